/*
 * Looks up assets by name through the current world and builds scene objects from templates, which
 * hold either a data path or a function. The Serde at the end stores a template as its path
 * string, so that form survives saving and loading.
 */
#include "general/resources.h"

#include "engine/assets/resources.h"
#include "engine/assets/scenes.h"
#include "engine/base/data_node.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace general {

void Resources::SetLoader(Loader loader) {
  engine::World::Current().Get<Resources>()._loader = std::move(loader);
}

engine::Object* Resources::Load(std::string_view name) {
  engine::World& world = engine::World::Current();
  Resources& resources = world.Get<Resources>();
  // An installed loader replaces the engine's lookup entirely; a null from it is returned as it
  // is, with no second try.
  if (resources._loader) return resources._loader(name);
  return engine::Resources::Load(world, name, engine::TypeOf<engine::DataAsset>());
}

ObjectTemplate ObjectTemplate::FromDataPath(std::string dataPath) {
  // The lambda copies the path before the move below empties it. Instantiate uses _dataPath
  // directly, but a set _make is what makes the template test true.
  ObjectTemplate result(
      [dataPath] { return engine::InstantiateTemplate(engine::World::Current(), dataPath); });
  result._dataPath = std::move(dataPath);
  return result;
}

engine::SceneObject* ObjectTemplate::Instantiate(engine::Transform* parent) const {
  if (!_dataPath.empty()) return engine::InstantiateTemplate(engine::World::Current(), _dataPath, parent);
  engine::SceneObject* made = _make ? _make() : nullptr;
  // A maker takes no parent, so its object is attached after it has been made.
  if (made && parent) made->GetTransform().SetParent(parent, false);
  return made;
}

}  // namespace general

const engine::TypeInfo& engine::Serde<general::ObjectTemplate>::Type() {
  return Serde<std::string>::Type();
}

void engine::Serde<general::ObjectTemplate>::Read(general::ObjectTemplate& value, const DataNode& node,
                                                  LoadContext& context) {
  if (node.IsNull()) {
    value = {};
    return;
  }
  std::string dataPath;
  Serde<std::string>::Read(dataPath, node, context);
  // An empty string becomes an empty template, just like null; FromDataPath would give one that
  // tests true.
  value = dataPath.empty() ? general::ObjectTemplate() : general::ObjectTemplate::FromDataPath(dataPath);
}

void engine::Serde<general::ObjectTemplate>::Write(const general::ObjectTemplate& value, DataWriter& out) {
  // Templates made in code have no path, so they are written as null too and read back empty.
  if (value.DataPath().empty())
    out.SetNull();
  else
    Serde<std::string>::Write(value.DataPath(), out);
}
