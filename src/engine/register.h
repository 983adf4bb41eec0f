// Registers the engine's own types (scene objects, transforms, data assets and what each engine
// folder adds). Safe to call more than once.
#pragma once

namespace engine {
void RegisterEngineTypes();
}
