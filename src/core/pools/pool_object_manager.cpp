#include "core/pools/pool_object_manager.h"

#include "core/values/helpers_and_extensions.h"
#include "engine/scene/scene_object.h"

namespace core {

void PoolObjectManager::Describe(engine::TypeBuilder<PoolObjectManager>& type) {
  type.Field("_createPoolOnStart", &PoolObjectManager::_createPoolOnStart)
      .Field("PoolTemplate", &PoolObjectManager::PoolTemplate)
      .Field("PoolSize", &PoolObjectManager::PoolSize)
      .Field("PoolParent", &PoolObjectManager::PoolParent)
      .Field("DestroyObjectsOnDestroy", &PoolObjectManager::DestroyObjectsOnDestroy)
      .Field("_poolObjects", &PoolObjectManager::_poolObjects, engine::Runtime)
      .Field("_objectIndex", &PoolObjectManager::_objectIndex, engine::Runtime)
      .Operation("CreatePool", &PoolObjectManager::CreatePoolFromData)
      .Operation("Get", &PoolObjectManager::Get)
      .Operation("DestroyPoolObjects", &PoolObjectManager::DestroyPoolObjects);
}

void PoolObjectManager::OnStart() {
  if (_createPoolOnStart) CreatePool({});
}

void PoolObjectManager::OnOnDestroy() {
  if (DestroyObjectsOnDestroy) DestroyPoolObjects();
}

void PoolObjectManager::CreatePool(engine::Delegate<> callback) {
  StartRoutine(Fill(std::move(callback)));
}

engine::Routine PoolObjectManager::Fill(engine::Delegate<> callback) {
  for (int32_t i = 0; i < PoolSize.GetValue(); ++i) {
    // A failed instantiation completes its handle empty, so the filling goes on without it.
    co_yield PoolTemplate.InstantiateAsync(PoolParent.Get(), engine::Bind(this, &PoolObjectManager::Add));
  }
  if (callback) callback();
}

void PoolObjectManager::Add(engine::SceneObject* instance) {
  PoolObject* poolObject = instance->GetComponent<PoolObject>();
  if (!poolObject) poolObject = instance->AddComponent<PoolObject>();
  _poolObjects.push_back(poolObject);
  poolObject->Despawn();
}

engine::SceneObject* PoolObjectManager::Get() {
  for (const auto& entry : _poolObjects) {
    if (PoolObject* poolObject = entry.Get(); poolObject && !poolObject->IsSpawned()) {
      poolObject->Spawn();
      return &poolObject->GetSceneObject();
    }
  }
  const auto count = static_cast<int32_t>(_poolObjects.size());
  for (int32_t step = 0; step < count; ++step) {
    _objectIndex = _objectIndex + 1 >= count ? 0 : _objectIndex + 1;
    if (PoolObject* poolObject = _poolObjects[static_cast<size_t>(_objectIndex)].Get()) {
      poolObject->Despawn();
      poolObject->Spawn();
      return &poolObject->GetSceneObject();
    }
  }
  return nullptr;
}

void PoolObjectManager::DestroyPoolObjects() {
  for (auto it = _poolObjects.rbegin(); it != _poolObjects.rend(); ++it)
    if (PoolObject* poolObject = it->Get())
      HelpersAndExtensions::Release(&poolObject->GetSceneObject(), false);
}

}  // namespace core
