/*
 * Switches objects on and off, attaches components and builds printable paths. The flags are set
 * here, while the world runs the hooks that follow from them.
 */
#include "engine/scene/scene_object.h"

#include "engine/base/serde.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active || _destroying) return;
  _activeSelf = active;
  Transform* parent = _transform->GetParent();
  bool parentActive = parent ? parent->GetSceneObject().IsActiveInHierarchy() : true;
  // Under an inactive parent Activate returns at once, so only the flag changes and the hooks wait
  // for the parent.
  if (active)
    _world->Activate(*this, parentActive);
  else if (_activeInHierarchy)
    _world->Deactivate(*this);
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
  if (!type.create || !type.fromObject) return nullptr;
  std::unique_ptr<Object> object = type.create();
  auto* component = dynamic_cast<Component*>(object.get());
  if (!component) return nullptr;
  // Released only after the cast succeeded, so a failed cast still frees the object.
  object.release();
  return Attach(std::unique_ptr<Component>(component), &type);
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type) {
  Component* raw = _world->_objects.Add(std::move(component), type);
  raw->_sceneObject = this;
  raw->SetName(GetName());
  _components.push_back(raw);
  if (_activeInHierarchy) {
    _world->AwakeComponent(*raw);
    // OnAwake may have disabled, deactivated or destroyed the component, so each condition is read
    // again.
    if (raw->_enabled && _activeInHierarchy && !raw->_destroying) _world->EnableComponent(*raw);
  }
  return raw;
}

std::string SceneObject::GetPath() const {
  std::string path;
  for (const Transform* t = _transform; t; t = t->GetParent())
    path = "/" + t->GetSceneObject().GetName() + path;
  return path;
}

}  // namespace engine
