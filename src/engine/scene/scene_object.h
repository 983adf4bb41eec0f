// SceneObject: a named node of a scene with a Transform and components.
//
// The world owns it (through its ObjectTable); hold it through Ref<SceneObject>. Its components
// and children die with it. Layer is 0 to 31; the engine tag is one plain string.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;
class Transform;

class SceneObject final : public Object {
 public:
  Transform& GetTransform() const { return *_transform; }
  World& GetWorld() const { return *_world; }
  Scene* GetScene() const { return _scene; }

  bool IsActiveSelf() const { return _activeSelf; }
  bool IsActiveInHierarchy() const { return _activeInHierarchy; }
  /// Activation runs enable hooks (and awake/start as due) or disable hooks below this object.
  void SetActive(bool active);

  int GetLayer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }
  const std::string& GetTag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }

  /// Adds a component of a registered or plain type; its awake (and enable) hooks run at once
  /// when the object is active.
  template <class T>
  T* AddComponent() {
    auto component = std::make_unique<T>();
    return static_cast<T*>(Attach(std::move(component), TypeOfComponent<T>()));
  }
  Component* AddComponent(const TypeInfo& type);

  /// The first component that is a T (a class or an interface), or null.
  template <class T>
  T* GetComponent() const {
    for (Component* component : _components)
      if (!component->_destroying)
        if (T* match = dynamic_cast<T*>(component)) return match;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (Component* component : _components)
      if (!component->_destroying)
        if (T* match = dynamic_cast<T*>(component)) out.push_back(match);
  }
  /// Searches this object, then its children depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  /// Searches this object, then its parents.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  const std::vector<Component*>& Components() const { return _components; }
  void SetSceneInternal(Scene* scene) { _scene = scene; }
  std::string GetPath() const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  SceneObject() = default;
  Component* Attach(std::unique_ptr<Component> component, const TypeInfo* type);
  template <class T>
  static const TypeInfo* TypeOfComponent();

  World* _world = nullptr;
  Scene* _scene = nullptr;
  Transform* _transform = nullptr;
  std::vector<Component*> _components;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroying = false;
};

}  // namespace engine

#include "engine/scene/transform.h"

namespace engine {

template <class T>
const TypeInfo* SceneObject::TypeOfComponent() {
  return FindTypeOf<T>();
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (includeInactive || _activeInHierarchy)
    if (T* found = GetComponent<T>()) return found;
  for (Transform* child : _transform->GetChildren())
    if (T* found = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (includeInactive || _activeInHierarchy) GetComponents<T>(out);
  for (Transform* child : _transform->GetChildren())
    child->GetSceneObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = _transform; t; t = t->GetParent()) {
    const SceneObject& object = t->GetSceneObject();
    if (includeInactive || object._activeInHierarchy)
      if (T* found = object.GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _sceneObject->GetComponent<T>();
}

template <class T>
T* Component::AddComponent() const {
  return _sceneObject->AddComponent<T>();
}

}  // namespace engine
