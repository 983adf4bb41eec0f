#include "general/object_pool.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/scenes.h"
#include "engine/base/serde.h"
#include "engine/scene/transform.h"

namespace general {

void ObjectPool::PoolContainer::ResetAll() {
  for (const engine::Ref<IResettable>& resettable : resettables)
    if (IResettable* alive = resettable.Get()) alive->ResetSettings();
}

int ObjectPool::GetIdentifier(engine::SceneObject& object) {
  auto [entry, isNew] = identifiers.try_emplace(engine::Ref<engine::SceneObject>(&object), idCounter + 1);
  if (isNew) idCounter = entry->second;
  return entry->second;
}

ObjectPool::PoolCollection& ObjectPool::GetCollection(int identifier) {
  auto found = clones.find(identifier);
  if (found != clones.end()) return found->second;
  engine::SceneObject* holder =
      GetWorld().CreateSceneObject(fmt::format("Container {}", identifier), &GetTransform());
  engine::Transform& transform = holder->GetTransform();
  transform.SetLocalPosition(engine::Vector3(0.0f));
  transform.SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  transform.SetLocalScale(engine::Vector3(1.0f));
  PoolCollection& collection = clones[identifier];
  collection.ParentContainer = &transform;
  return collection;
}

std::shared_ptr<ObjectPool::PoolContainer> ObjectPool::TakeClone(engine::SceneObject& prototype) {
  int identifier = GetIdentifier(prototype);
  PoolCollection& collection = GetCollection(identifier);
  std::shared_ptr<PoolContainer> container;
  if (!collection.PassiveList.empty()) {
    container = collection.PassiveList.front();
    collection.PassiveList.erase(collection.PassiveList.begin());
  } else {
    engine::SceneObject* clone = engine::Instantiate(prototype);
    clone->SetName(prototype.GetName());
    clone->SetActive(false);
    container = std::make_shared<PoolContainer>();
    container->sceneObject = clone;
    std::vector<IResettable*> found;
    clone->GetComponentsInChildren(found, true);
    container->resettables.assign(found.begin(), found.end());
    identifiers[engine::Ref<engine::SceneObject>(clone)] = identifier;
  }
  container->ResetAll();
  collection.ActiveList.push_back(container);
  if (engine::SceneObject* clone = container->SceneObject()) clone->GetTransform().SetParent(nullptr, true);
  return container;
}

engine::SceneObject* ObjectPool::GetFromPool(engine::SceneObject& prototype, engine::Transform* parent) {
  std::shared_ptr<PoolContainer> container = TakeClone(prototype);
  engine::SceneObject* clone = container->SceneObject();
  clone->GetTransform().SetParent(parent, true);
  clone->SetActive(true);
  return clone;
}

engine::SceneObject* ObjectPool::GetFromPool(engine::SceneObject& prototype, engine::Vector3 position,
                                             engine::Quaternion rotation, engine::Transform* parent) {
  std::shared_ptr<PoolContainer> container = TakeClone(prototype);
  engine::SceneObject* clone = container->SceneObject();
  clone->GetTransform().SetParent(parent, true);
  clone->GetTransform().SetPositionAndRotation(position, rotation);
  clone->SetActive(true);
  return clone;
}

void ObjectPool::ReturnToPool(engine::SceneObject& clone) {
  clone.SetActive(false);
  PoolCollection& collection = GetCollection(GetIdentifier(clone));
  auto found =
      std::find_if(collection.ActiveList.begin(), collection.ActiveList.end(),
                   [&clone](const std::shared_ptr<PoolContainer>& c) { return c->SceneObject() == &clone; });
  if (found == collection.ActiveList.end()) return;
  std::shared_ptr<PoolContainer> container = *found;
  collection.ActiveList.erase(found);
  collection.PassiveList.push_back(container);
  clone.GetTransform().SetParent(collection.ParentContainer.Get(), true);
}

void ObjectPool::Describe(engine::TypeBuilder<ObjectPool>& type) {
  type.Base<SelfInstancingComponent>();
}

}  // namespace general
