/*
 * Deals damage to the damagables that a trigger or cast container reports. Entering colliders are
 * damaged at once and their damagables listed; leaving ones are taken off the list. DamageCycle,
 * started from OnAwake if repeating is on, damages the listed ones again after each wait. Both
 * ways end in DamageOne, which works out the push direction and the hit point.
 */
#include "items/damage/damager.h"

#include <algorithm>

#include "engine/base/math.h"
#include "engine/base/type_registry.h"

namespace items {

void Damager::Describe(engine::TypeBuilder<Damager>& type) {
  type.Field("_damagerInfo", &Damager::_damagerInfo)
      .Note("The damage dealt to each damagable the container finds.")
      .Field("_damageTriggerType", &Damager::_damageTriggerType)
      .Note("Whether damagables are found by a trigger's container or a cast's container.")
      .Field("_triggerObjectsContainer", &Damager::_triggerObjectsContainer)
      .Note("The trigger container whose colliders are damaged as they enter, for the Trigger kind.")
      .Field("_raycastObjectsContainer", &Damager::_raycastObjectsContainer)
      .Note("The cast container whose colliders are damaged as they are hit, for the Raycast kind.")
      .Field("_damageWhileInsideTrigger", &Damager::_damageWhileInsideTrigger)
      .Note("Damages every damagable still inside again after each `_timeBetweenDamages`.")
      .Field("_timeBetweenDamages", &Damager::_timeBetweenDamages)
      .Note("The wait, in seconds, between repeated damages; 0 or less repeats every frame.")
      .Field("_damageOriginType", &Damager::_damageOriginType)
      .Note(
          "Which way the push goes: along `_damageForceDirectionVector`, along the transform's forward, or "
          "away from the transform.")
      .Field("_damageForceDirectionVector", &Damager::_damageForceDirectionVector)
      .Note("The push's direction, in world space, for the vector kind; its length scales the push.")
      .Field("_damageForceDirectionTransform", &Damager::_damageForceDirectionTransform)
      .Note("The transform whose forward the push follows, or from which it pushes away.")
      .Operation("GetSceneObjectAsDamager", &Damager::GetSceneObjectAsDamager)
      .Note("Makes this object the damage's damager.");
}

// The flag is read here to start the cycle and after each pass to go on. Switching it off ends the
// cycle, and switching it on again does not restart it by itself.
void Damager::OnAwake() {
  if (_damageWhileInsideTrigger) DamageCycle();
}

// Only the container of the chosen kind counts; one set for the other kind is ignored. Null means
// there is nothing to listen to.
engine::Event<engine::Ref<engine::Collider>>* Damager::AddedEvent() {
  if (_damageTriggerType == DamageTriggerTypes::Trigger && _triggerObjectsContainer) {
    return &_triggerObjectsContainer->OnObjectAdded;
  }
  if (_damageTriggerType == DamageTriggerTypes::Raycast && _raycastObjectsContainer) {
    return &_raycastObjectsContainer->OnObjectAdded;
  }
  return nullptr;
}

// Has to choose the container by the same rule as AddedEvent, or targets would be listed from one
// container and removed by another.
engine::Event<engine::Ref<engine::Collider>>* Damager::RemovedEvent() {
  if (_damageTriggerType == DamageTriggerTypes::Trigger && _triggerObjectsContainer) {
    return &_triggerObjectsContainer->OnObjectRemoved;
  }
  if (_damageTriggerType == DamageTriggerTypes::Raycast && _raycastObjectsContainer) {
    return &_raycastObjectsContainer->OnObjectRemoved;
  }
  return nullptr;
}

void Damager::OnOnEnable() {
  if (auto* added = AddedEvent()) added->AddListener(engine::Bind(this, &Damager::OnTargetEnter));
  if (auto* removed = RemovedEvent()) removed->AddListener(engine::Bind(this, &Damager::OnTargetExit));
}

// Looks the events up again, so the kind and the containers must not change while this is enabled.
void Damager::OnOnDisable() {
  if (auto* added = AddedEvent()) added->RemoveListener(engine::Bind(this, &Damager::OnTargetEnter));
  if (auto* removed = RemovedEvent()) removed->RemoveListener(engine::Bind(this, &Damager::OnTargetExit));
}

void Damager::OnTargetEnter(engine::Ref<engine::Collider> collider) {
  if (!collider) return;
  IDamagable* damagable = FindDamagable(*collider);
  // Holds the result of the latest lookup, on entering or leaving, and becomes null when the
  // collider has no damagable.
  _damagable = damagable;
  if (!damagable) return;
  DamageOne(*damagable, collider.Get());
  // One entry per collider: a damagable with two colliders inside is listed twice and damaged
  // twice in each pass.
  _damagables.emplace_back(damagable);
}

void Damager::OnTargetExit(engine::Ref<engine::Collider> collider) {
  // With a cast, an empty collider names no target to look up, so the list is swept for references
  // that have become empty.
  if (_damageTriggerType == DamageTriggerTypes::Raycast && !collider) {
    // Runs from the back because erasing shifts only the entries behind, which were already
    // visited. With three entries i takes 2, 1, 0, and the test before the decrement stops the
    // unsigned index from wrapping.
    for (size_t i = _damagables.size(); i-- > 0;) {
      if (!_damagables[i]) _damagables.erase(_damagables.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return;
  }
  if (!collider) return;
  IDamagable* damagable = FindDamagable(*collider);
  _damagable = damagable;
  if (!damagable) return;
  auto found = std::find(_damagables.begin(), _damagables.end(), engine::Ref<IDamagable>(damagable));
  // Drops a single entry, matching the single one added on entering.
  if (found != _damagables.end()) _damagables.erase(found);
}

void Damager::DamageCycle() {
  const std::vector<engine::Ref<IDamagable>> listed = _damagables;  // a damage may change the list
  // Working on the copy, a target that leaves during the pass is still damaged in it, and one that
  // enters waits for the next pass.
  for (const engine::Ref<IDamagable>& entry : listed) {
    if (IDamagable* damagable = entry.Get()) DamageOne(*damagable, nullptr);
  }
  // Read after the damages, so a reaction that clears the flag makes this the last pass.
  if (_damageWhileInsideTrigger)
    ScheduleRepeat(_timeBetweenDamages, engine::Bind(this, &Damager::DamageCycle));
}

void Damager::DamageOne(IDamagable& damagable, const engine::Collider* collider) {
  // Without a collider the push acts on the damagable itself, not at the world's origin.
  const engine::Vector3 fallback = damagable.GetSceneObject().GetTransform().GetPosition();
  // The hit point is the collider's point nearest to the push's origin. Repeated damage has no
  // collider and uses the damagable's own position.
  auto closestTo = [&](engine::Vector3 point) { return collider ? collider->ClosestPoint(point) : fallback; };
  engine::Vector3 direction{0};
  engine::Vector3 position{0};
  switch (_damageOriginType) {
    case DamageForceDirectionTypes::ForceTowardVector:
      // Not normalised, unlike the other kinds: (0, 2, 0) pushes twice as hard as (0, 1, 0).
      direction = _damageForceDirectionVector.GetValue();
      position = closestTo(GetTransform().GetPosition());
      break;
    // This kind and the next read `_damageForceDirectionTransform`, which must be set for them.
    case DamageForceDirectionTypes::ForceTowardTransform:
      direction = engine::math::Normalized(_damageForceDirectionTransform->GetForward());
      position = closestTo(_damageForceDirectionTransform->GetPosition());
      break;
    case DamageForceDirectionTypes::ForceFromTransform:
      // Aims at the damagable's position, not at the hit point. From a transform at the origin, a
      // damagable at (3, 0, 4) is pushed along (0.6, 0, 0.8).
      direction = engine::math::Normalized(fallback - _damageForceDirectionTransform->GetPosition());
      position = closestTo(_damageForceDirectionTransform->GetPosition());
      break;
  }
  _damagerInfo.MakeDamage(damagable, 1, direction, position);
}

}  // namespace items
