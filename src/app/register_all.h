// Registers the types of every module, in include order. Safe to call more than once.
#pragma once

namespace app {
void RegisterAllTypes();
}
