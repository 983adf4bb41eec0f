// Registers the core framework's types. Call after engine::RegisterEngineTypes(); safe to call
// more than once.
#pragma once

namespace core {
void RegisterCoreTypes();
}
