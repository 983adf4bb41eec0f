// Registers the ui module's types: the game's popups, the HUD and the shop's views. Call after the
// game module's registration; safe to call more than once.
#pragma once

namespace ui {
void RegisterUiTypes();
}
