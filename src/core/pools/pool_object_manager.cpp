/*
 * Fills a list with instances of one template and hands them out from it. Each instance arrives
 * through Add, which gives it a PoolObject if it has none and puts it in the free state. Get goes
 * by the PoolObject's own mark, so an object is returned by calling Despawn on it, without telling
 * the pool. Get can be called while the filling is still going on and then works with what has
 * been added so far.
 */
#include "core/pools/pool_object_manager.h"

#include "core/assets/fast_asset_reference_serde.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"

namespace core {

void PoolObjectManager::Describe(engine::TypeBuilder<PoolObjectManager>& type) {
  type.Field("_createPoolOnStart", &PoolObjectManager::_createPoolOnStart)
      .Note("Starts filling the pool when the component starts.")
      .Field("PoolTemplate", &PoolObjectManager::PoolTemplate)
      .Note("The template each pool object is made from.")
      .Field("PoolSize", &PoolObjectManager::PoolSize)
      .Note("How many objects the pool makes, one at a time (read again at each step); 0 or less makes none.")
      .Field("PoolParent", &PoolObjectManager::PoolParent)
      .Note("The transform the pool objects are made under; empty puts them at the scene root.")
      .Field("DestroyObjectsOnDestroy", &PoolObjectManager::DestroyObjectsOnDestroy)
      .Note("Releases every pool object when this component is destroyed.")
      .Field("_poolObjects", &PoolObjectManager::_poolObjects, engine::Runtime)
      .Note("The pool's objects in the order they were made.")
      .Field("_objectIndex", &PoolObjectManager::_objectIndex, engine::Runtime)
      .Note("The index of the object last taken back when every one was in use; -1 before the first.")
      .Operation("CreatePool", &PoolObjectManager::CreatePoolFromData)
      .Note("Starts filling the pool over the next frames, one object at a time.")
      .Operation("Get", &PoolObjectManager::Get)
      .Note(
          "Hands out the first free object, or, when all are in use, takes back the next in turn and hands "
          "it out again; null when the pool holds no live object.")
      .Operation("DestroyPoolObjects", &PoolObjectManager::DestroyPoolObjects)
      .Note("Releases the scene object of every live pool object, last first; the list is kept.");
}

void PoolObjectManager::OnStart() {
  if (_createPoolOnStart) CreatePool({});
}

void PoolObjectManager::OnOnDestroy() {
  if (DestroyObjectsOnDestroy) DestroyPoolObjects();
}

// Each call starts a filling of its own that appends to the same list, so a second call enlarges
// the pool.
void PoolObjectManager::CreatePool(engine::Delegate<> callback) {
  StartRoutine(Fill(std::move(callback)));
}

engine::Routine PoolObjectManager::Fill(engine::Delegate<> callback) {
  for (int32_t i = 0; i < PoolSize.GetValue(); ++i) {
    // A failed instantiation completes its handle empty, so the filling goes on without it.
    co_yield PoolTemplate.InstantiateAsync(PoolParent.Get(), engine::Bind(this, &PoolObjectManager::Add));
  }
  // Runs also when some instantiations failed or PoolSize is 0, so it does not prove that the pool
  // holds PoolSize objects.
  if (callback) callback();
}

void PoolObjectManager::Add(engine::SceneObject* instance) {
  PoolObject* poolObject = instance->GetComponent<PoolObject>();
  if (!poolObject) poolObject = instance->AddComponent<PoolObject>();
  _poolObjects.push_back(poolObject);
  // Marks the new instance free so that Get can find it. This also raises OnObjectDespawned once,
  // before the object was ever handed out.
  poolObject->Despawn();
}

engine::SceneObject* PoolObjectManager::Get() {
  // Goes through the list in the order the objects were made, so the earliest free one is
  // preferred. Entries whose object is gone are skipped.
  for (const auto& entry : _poolObjects) {
    if (PoolObject* poolObject = entry.Get(); poolObject && !poolObject->IsSpawned()) {
      poolObject->Spawn();
      return &poolObject->GetSceneObject();
    }
  }
  const auto count = static_cast<int32_t>(_poolObjects.size());
  // At most one full turn, so the loop ends even when no entry is alive.
  for (int32_t step = 0; step < count; ++step) {
    // With three entries the index goes from -1 to 0, 1, 2 and then, as 2 + 1 reaches the count,
    // back to 0. It is kept between calls, so successive calls take back different objects.
    _objectIndex = _objectIndex + 1 >= count ? 0 : _objectIndex + 1;
    if (PoolObject* poolObject = _poolObjects[static_cast<size_t>(_objectIndex)].Get()) {
      // The former user's hand-out ends properly first: OnObjectDespawned is raised and, when
      // switching, the object goes inactive and then active again.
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
