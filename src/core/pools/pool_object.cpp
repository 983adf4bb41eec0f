/*
 * Switches a pooled object between handed out and free, and announces both changes. Spawn leaves
 * its event to the timers controller, while Despawn raises its own before it returns.
 */
#include "core/pools/pool_object.h"

#include "core/timers/timers_controller.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"

namespace core {

void PoolObject::Describe(engine::TypeBuilder<PoolObject>& type) {
  type.Field("SwitchSceneObjectActivation", &PoolObject::SwitchSceneObjectActivation)
      .Note("Activates the object when it is handed out and deactivates it when it comes back.")
      .Field("OnObjectSpawned", &PoolObject::OnObjectSpawned)
      .Note("Raised one frame after the object is handed out.")
      .Field("OnObjectDespawned", &PoolObject::OnObjectDespawned)
      .Note(
          "Raised at once when the object comes back to the pool (also when a full pool takes it back to "
          "hand it out again).")
      .Property("IsSpawned", &PoolObject::IsSpawned)
      .Note("Whether the object is handed out; read only.")
      .Operation("Spawn", &PoolObject::Spawn)
      .Note(
          "Hands the object out: marks it spawned, activates it when switching, and raises OnObjectSpawned "
          "at the next frame.")
      .Operation("Despawn", &PoolObject::Despawn)
      .Note(
          "Gives the object back: marks it free, deactivates it when switching, and raises OnObjectDespawned "
          "now.");
}

void PoolObject::Spawn() {
  _isSpawned = true;
  if (SwitchSceneObjectActivation) GetSceneObject().SetActive(true);
  // The delay lets the code that received the object set it up before the listeners run. Without a
  // timers controller the object is still marked and activated, but the event is not raised.
  if (TimersController* timers = TimersController::Instance())
    timers->StartTimer(1, 0, TimersController::Scheduler::Frame,
                       engine::Bind(this, [this] { OnObjectSpawned.Invoke(); }));
}

void PoolObject::Despawn() {
  // The mark and the activation change before the event, so listeners already see a free object.
  // The former state is not checked: calling this on a free object raises the event again.
  _isSpawned = false;
  if (SwitchSceneObjectActivation) GetSceneObject().SetActive(false);
  OnObjectDespawned.Invoke();
}

}  // namespace core
