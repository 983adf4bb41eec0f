/*
 * Registers the generation types and their enums with the type registry, with ModelBuilder's part
 * shape and part ahead of the component that holds them.
 */
#include "engine/base/type_registry.h"
#include "engine/generation/level_flow.h"
#include "engine/generation/level_generator.h"
#include "engine/generation/model_builder.h"
#include "engine/generation/tile.h"
#include "engine/register.h"

namespace engine {

void RegisterGenerationTypes() {
  Register<IntRange>();
  Register<TileEntry>();
  Register<GlobalPropSettings>();
  Register<LevelFlow>();
  Register<Doorway>();
  Register<Tile>();
  RegisterEnum<LevelGenerator::Status>();
  Register<LevelGenerator>();
  RegisterEnum<ModelBuilder::PartShape>();
  // Part is a nested type, so it is given a name of its own here.
  Register<ModelBuilder::Part>("ModelPart");
  Register<ModelBuilder>();
}

}  // namespace engine
