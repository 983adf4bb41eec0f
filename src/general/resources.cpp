#include "general/resources.h"

#include "engine/assets/resources.h"
#include "engine/scene/world.h"

namespace general {

void Resources::SetLoader(Loader loader) {
  engine::World::Current().Get<Resources>()._loader = std::move(loader);
}

engine::Object* Resources::Load(std::string_view name) {
  engine::World& world = engine::World::Current();
  Resources& resources = world.Get<Resources>();
  if (resources._loader) return resources._loader(name);
  return engine::Resources::Load(world, name, engine::TypeOf<engine::DataAsset>());
}

}  // namespace general
