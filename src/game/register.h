// Registers the game module's types: the level flow, the ball, traps and level behaviours. Call
// after every module below it; safe to call more than once.
#pragma once

namespace game {
void RegisterGameTypes();
}
