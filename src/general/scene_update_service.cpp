/*
 * Runs the registered updatables from the engine's fixed, normal and late update hooks, raising an
 * event after each pass. Add and remove calls touch just the two queues; Flush, at the end of the
 * late update, applies them to the main list and resets the count that the passes use. Until then
 * the list stays fixed, so handlers may register or remove objects while a pass is running.
 */
#include "general/scene_update_service.h"

#include <algorithm>

namespace general {

namespace {
template <class C>
bool Contains(const C& list, const engine::Ref<IUpdatable>& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Resolves each Ref and asks IsActive just before the call, so an object destroyed or switched off
// by an earlier one in the same pass is skipped.
template <class Call>
void Walk(const std::vector<engine::Ref<IUpdatable>>& list, int count, Call call) {
  for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i)
    if (IUpdatable* updatable = list[static_cast<size_t>(i)].Get(); updatable && updatable->IsActive())
      call(*updatable);
}
}  // namespace

void SceneUpdateService::AddUpdatableObject(IUpdatable* value) {
  engine::Ref<IUpdatable> ref = value;
  if (!value) return;
  // Adding again what is queued for removal keeps it: the add cancels the removal.
  if (auto removal = std::find(queueToRemoveUpdate.begin(), queueToRemoveUpdate.end(), ref);
      removal != queueToRemoveUpdate.end())
    queueToRemoveUpdate.erase(removal);
  // An object whose removal was just cancelled is still in the list and returns here, keeping its
  // place in the call order.
  if (Contains(allUpdatableObjects, ref) || Contains(queueToAddUpdate, ref)) return;
  queueToAddUpdate.push_back(ref);
}

void SceneUpdateService::RemoveUpdatableObject(IUpdatable* value) {
  engine::Ref<IUpdatable> ref = value;
  if (!value || Contains(queueToRemoveUpdate, ref)) return;
  // Unknown objects are ignored, so a removal can't linger and cancel a later add. One added this
  // frame stays in both queues until Flush drops it.
  if (Contains(allUpdatableObjects, ref) || Contains(queueToAddUpdate, ref))
    queueToRemoveUpdate.push_back(ref);
}

void SceneUpdateService::OnFixedUpdate() {
  Walk(allUpdatableObjects, updatableObjectCount, [](IUpdatable& u) { u.OnPhysicsUpdate(); });
  OnPhysicsUpdateEvent.Invoke();
}

void SceneUpdateService::OnUpdate() {
  Walk(allUpdatableObjects, updatableObjectCount, [](IUpdatable& u) { u.OnUpdate(); });
  OnUpdateEvent.Invoke();
}

void SceneUpdateService::OnLateUpdate() {
  Walk(allUpdatableObjects, updatableObjectCount, [](IUpdatable& u) { u.OnLateUpdate(); });
  OnLateUpdateEvent.Invoke();
  // Comes after the event, so changes made by its handlers are applied in this frame too. An
  // object added during OnUpdate misses this frame's late update.
  Flush();
}

// An object is never in both the main list and the add queue, because AddUpdatableObject checks
// both; one erase per removal is therefore enough. Removals go first so that a cancelled add never
// reaches the list. With A and B registered, A removed and C added, the result is B, C and a count
// of 2.
void SceneUpdateService::Flush() {
  for (const engine::Ref<IUpdatable>& removed : queueToRemoveUpdate) {
    if (auto found = std::find(allUpdatableObjects.begin(), allUpdatableObjects.end(), removed);
        found != allUpdatableObjects.end()) {
      allUpdatableObjects.erase(found);
    } else if (auto queued = std::find(queueToAddUpdate.begin(), queueToAddUpdate.end(), removed);
               queued != queueToAddUpdate.end()) {
      queueToAddUpdate.erase(queued);
    }
  }
  queueToRemoveUpdate.clear();
  allUpdatableObjects.insert(allUpdatableObjects.end(), queueToAddUpdate.begin(), queueToAddUpdate.end());
  queueToAddUpdate.clear();
  // Runs after the append so that it also drops objects destroyed while they waited in the add
  // queue.
  std::erase_if(allUpdatableObjects, [](const engine::Ref<IUpdatable>& ref) { return !ref; });
  updatableObjectCount = static_cast<int>(allUpdatableObjects.size());
}

void SceneUpdateService::Describe(engine::TypeBuilder<SceneUpdateService>& type) {
  type.Base<engine::Component>()
      .Field("OnUpdateEvent", &SceneUpdateService::OnUpdateEvent)
      .Note("Raised each frame after the registered objects' updates.")
      .Field("OnPhysicsUpdateEvent", &SceneUpdateService::OnPhysicsUpdateEvent)
      .Note("Raised each physics step after the registered objects' physics updates.")
      .Field("OnLateUpdateEvent", &SceneUpdateService::OnLateUpdateEvent)
      .Note("Raised after the frame, after the registered objects' late updates.");
}

// The property goes through the accessors, and a change counts from the next time Walk asks.
void UpdatableObject::Describe(engine::TypeBuilder<UpdatableObject>& type) {
  type.Base<engine::Component>()
      .Interface<IUpdatable>()
      .Property("IsActive", &UpdatableObject::IsActive, &UpdatableObject::SetIsActive)
      .Note("Whether the service calls this object; inactive ones are skipped.");
}

}  // namespace general
