// Registers the types of the core framework. Call after engine::RegisterEngineTypes().
#pragma once

namespace core {

void RegisterCoreTypes();

}  // namespace core
