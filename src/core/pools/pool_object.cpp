#include "core/pools/pool_object.h"

#include "core/timers/timers_controller.h"
#include "engine/scene/scene_object.h"

namespace core {

void PoolObject::Describe(engine::TypeBuilder<PoolObject>& type) {
  type.Field("SwitchSceneObjectActivation", &PoolObject::SwitchSceneObjectActivation)
      .Field("OnObjectSpawned", &PoolObject::OnObjectSpawned)
      .Field("OnObjectDespawned", &PoolObject::OnObjectDespawned)
      .Property("IsSpawned", &PoolObject::IsSpawned)
      .Operation("Spawn", &PoolObject::Spawn)
      .Operation("Despawn", &PoolObject::Despawn);
}

void PoolObject::Spawn() {
  _isSpawned = true;
  if (SwitchSceneObjectActivation) GetSceneObject().SetActive(true);
  if (TimersController* timers = TimersController::Instance())
    timers->StartTimer(1, 0, TimersController::Scheduler::Frame,
                       engine::Bind(this, [this] { OnObjectSpawned.Invoke(); }));
}

void PoolObject::Despawn() {
  _isSpawned = false;
  if (SwitchSceneObjectActivation) GetSceneObject().SetActive(false);
  OnObjectDespawned.Invoke();
}

}  // namespace core
