// Registers the general module's types. Safe to call more than once.
#pragma once

namespace general {
void RegisterGeneralTypes();
}
