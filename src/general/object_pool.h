// ObjectPool: hands out copies ("clones") of prototype scene objects and takes them back for
// reuse. The first service of start-up.
//
// Idle clones wait, inactive, under one "Container N" object per prototype below the pool's
// object (kept across scene loads). The pool never destroys a clone; it only grows. A clone that
// its owner destroyed is never returned and stays counted as handed out.
#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "general/singletons.h"

namespace general {

/// A pooled object restores its own state on reuse.
class IResettable {
 public:
  virtual ~IResettable() = default;
  virtual void ResetSettings() = 0;
};

class ObjectPool : public ComponentSingleton<ObjectPool> {
 public:
  /// One clone.
  struct PoolContainer {
    engine::Ref<engine::SceneObject> sceneObject;
    std::map<std::type_index, engine::Ref<engine::Component>> entityDictionary;
    std::vector<engine::Ref<IResettable>> resettables;

    engine::SceneObject* SceneObject() const { return sceneObject.Get(); }
    /// The clone's first component that is a T (asked once, answer kept, empty too).
    template <class T>
    bool TryGetEntity(T*& entity);
    void ResetAll();
  };
  /// The clones of one prototype.
  struct PoolCollection {
    engine::Ref<engine::Transform> ParentContainer;
    std::vector<std::shared_ptr<PoolContainer>> PassiveList;
    std::vector<std::shared_ptr<PoolContainer>> ActiveList;
  };

  /// A clone, parented to `parent` (the root when null) with its world pose kept, activated.
  engine::SceneObject* GetFromPool(engine::SceneObject& prototype, engine::Transform* parent = nullptr);
  engine::SceneObject* GetFromPool(engine::SceneObject& prototype, engine::Vector3 position,
                                   engine::Quaternion rotation, engine::Transform* parent = nullptr);
  /// The clone's T, placed, with unit local scale and activated; null when the clone has no T.
  template <class T>
  T* GetFromPool(T& prototype, engine::Vector3 position, engine::Quaternion rotation,
                 engine::Transform* parent = nullptr);
  template <class T>
  T* GetFromPool(T& prototype, engine::Transform* parent = nullptr) {
    return GetFromPool(prototype, engine::Vector3(0.0f), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), parent);
  }
  /// Deactivates the object; a clone handed out by the pool goes back under its container.
  void ReturnToPool(engine::SceneObject& clone);
  template <class T>
  void ReturnToPool(T* clone) {
    if (clone) ReturnToPool(clone->GetSceneObject());
  }

  /// The identifier of a prototype or clone (a new prototype gets the next one).
  int GetIdentifier(engine::SceneObject& object);
  PoolCollection& GetCollection(int identifier);

  static void Describe(engine::TypeBuilder<ObjectPool>& type);

 private:
  std::shared_ptr<PoolContainer> TakeClone(engine::SceneObject& prototype);

  std::unordered_map<engine::Ref<engine::SceneObject>, int> identifiers;
  std::map<int, PoolCollection> clones;
  int idCounter = -1;
};

template <class T>
bool ObjectPool::PoolContainer::TryGetEntity(T*& entity) {
  auto found = entityDictionary.find(typeid(T));
  if (found == entityDictionary.end()) {
    engine::SceneObject* object = sceneObject.Get();
    engine::Component* component =
        object ? dynamic_cast<engine::Component*>(object->GetComponent<T>()) : nullptr;
    found = entityDictionary.emplace(typeid(T), component).first;
  }
  entity = dynamic_cast<T*>(found->second.Get());
  return entity != nullptr;
}

template <class T>
T* ObjectPool::GetFromPool(T& prototype, engine::Vector3 position, engine::Quaternion rotation,
                           engine::Transform* parent) {
  std::shared_ptr<PoolContainer> container = TakeClone(prototype.GetSceneObject());
  T* entity = nullptr;
  if (!container->TryGetEntity(entity)) return nullptr;
  engine::Transform& transform = entity->GetTransform();
  transform.SetParent(parent, true);
  transform.SetPositionAndRotation(position, rotation);
  transform.SetLocalScale(engine::Vector3(1.0f));
  container->SceneObject()->SetActive(true);
  return entity;
}

}  // namespace general
