/*
 * Keeps its object across scene loads, or gives it up when another one already bears its name. At
 * creation it searches the world's roots and their children, depth first, for its own name, then
 * either releases the object and stops or makes it a root and marks it to stay.
 */
#include "game/flow/persistent_scene_object.h"

#include <functional>
#include <string>

#include "core/values/helpers_and_extensions.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace game {

namespace {

engine::SceneObject* FindByName(engine::World& world, const std::string& name) {
  std::function<engine::SceneObject*(engine::SceneObject&)> find = [&](engine::SceneObject& object) {
    if (object.GetName() == name) return &object;
    for (engine::Transform* child : object.GetTransform().GetChildren())
      if (engine::SceneObject* found = find(child->GetSceneObject())) return found;
    // The lambda's return type is deduced, so this null must have the same pointer type as the
    // other returns.
    return static_cast<engine::SceneObject*>(nullptr);
  };
  for (engine::SceneObject* root : world.AllRoots())
    if (engine::SceneObject* found = find(*root)) return found;
  return nullptr;
}

}  // namespace

void PersistentSceneObject::Describe(engine::TypeBuilder<PersistentSceneObject>& type) {
  type.Base<engine::Component>()
      .Field("_destroySameSceneObject", &PersistentSceneObject::_destroySameSceneObject)
      .Note(
          "Whether the object releases itself at creation when another object already bears its name; off "
          "always keeps it.");
}

void PersistentSceneObject::OnAwake() {
  engine::SceneObject& self = GetSceneObject();
  if (_destroySameSceneObject) {
    engine::SceneObject* same = FindByName(GetWorld(), self.GetName());
    // The search covers this object too, so a match counts only when it is a different one.
    if (same && same != &self) {
      core::HelpersAndExtensions::Release(&self, false);
      return;
    }
  }
  if (self.GetTransform().GetParent()) self.GetTransform().SetParent(nullptr, true);
  GetWorld().DontDestroyOnLoad(self);
}

}  // namespace game
