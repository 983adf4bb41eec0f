#include "general/resources.h"

#include "engine/scene/world.h"

namespace general {

void Resources::SetLoader(Loader loader) {
  engine::World::Current().Get<Resources>()._loader = std::move(loader);
}

engine::Object* Resources::Load(std::string_view name) {
  Resources& resources = engine::World::Current().Get<Resources>();
  return resources._loader ? resources._loader(name) : nullptr;
}

}  // namespace general
