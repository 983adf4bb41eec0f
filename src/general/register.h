// Registers the general module's types. Call after engine::RegisterEngineTypes(); safe to call
// more than once.
#pragma once

namespace general {
void RegisterGeneralTypes();
}
