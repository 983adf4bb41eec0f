/*
 * Supplies the target handling and the attack steps that the enemy machines' states call from
 * their updates and exits. The target changes through SetCurrentTarget, which moves one death
 * listener along with it; that death comes back through OnTargetDeath and empties the target.
 * CacheAttackValues has to run before the first ApplyAttackValues, because RestoreAttackValues
 * puts back what it stored. A step whose ability is absent is skipped.
 */
#include "characters/ai/enemy_state_machine.h"

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/aim_ability.h"
#include "characters/abilities/damage_ability.h"
#include "characters/abilities/inventory_ability.h"
#include "characters/abilities/nav_mesh_agent_ability.h"
#include "core/tags/tag_extensions.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace characters {

// Setting the same target again returns early, so it does not gain a second listener.
// OnTargetDeath is virtual, so the bound call reaches a derived machine's override.
void EnemyStateMachine::SetCurrentTarget(engine::Ref<items::IDamagable> target) {
  if (target == CurrentTarget) return;
  const auto listener = engine::Bind(this, &EnemyStateMachine::OnTargetDeath);
  if (items::IDamagable* old = CurrentTarget.Get()) old->GetDamagableInfo().OnDeath.RemoveListener(listener);
  CurrentTarget = target;
  if (items::IDamagable* next = CurrentTarget.Get()) next->GetDamagableInfo().OnDeath.AddListener(listener);
}

// Runs while the target's OnDeath is being raised, so the listener comes off that event from
// inside its own call.
void EnemyStateMachine::OnTargetDeath(items::DamageInfoPtr) {
  SetCurrentTarget({});
}

void EnemyStateMachine::OnOwnerDeath(items::DamageInfoPtr) {
  if (NavMeshAgentAbility* agent = _navMeshAgentAbility.Get()) agent->StopMovement();
  if (InventoryAbility* inventory = _inventoryAbility.Get())
    inventory->StopUsingEquipment(_equipmentSlotForAttack, false);
}

float EnemyStateMachine::OwnHealth() const {
  DamageAbility* damage = _damageAbility.Get();
  // 0 counts as dead in IsOwnerDead, so a machine without a damage ability idles in its states.
  return damage ? damage->GetHealth() : 0;
}

bool EnemyStateMachine::HasLivingTarget() const {
  items::IDamagable* target = CurrentTarget.Get();
  return target && target->GetHealth() > 0;
}

engine::Vector3 EnemyStateMachine::BodyPosition() const {
  const AbilityController* body = _abilityController.Get();
  return body ? body->GetPosition() : GetTransform().GetPosition();
}

engine::Vector3 EnemyStateMachine::TargetPosition() const {
  items::IDamagable* target = CurrentTarget.Get();
  // The origin is a filler, not a place to go: callers test the target before they use this
  // position.
  return target ? target->GetSceneObject().GetTransform().GetPosition() : engine::Vector3(0);
}

void EnemyStateMachine::CacheAttackValues() {
  AbilityController* body = _abilityController.Get();
  if (!body) return;
  body->ReadMovementValues(_cachedMovementValues);
}

void EnemyStateMachine::ApplyAttackValues() {
  AbilityController* body = _abilityController.Get();
  if (!body) return;
  // Each flag decides whether its value is written. RestoreAttackValues passes the same flags, so
  // a value that was not changed for the attack is not overwritten afterwards.
  body->SetMovementValues({_maxWalkSpeed, _rotationRate, _locomotionClampMagnitude}, _changeMaxWalkSpeed,
                          _changeRotationRate, _changeLocomotionClampMagnitude);
}

void EnemyStateMachine::RestoreAttackValues() {
  AbilityController* body = _abilityController.Get();
  if (!body) return;
  body->SetMovementValues(_cachedMovementValues, _changeMaxWalkSpeed, _changeRotationRate,
                          _changeLocomotionClampMagnitude);
}

bool EnemyStateMachine::IsAttackCastPassed() {
  if (!_attackRaycaster.CastAndGetNearestHit(_attackColliderChecker)) return false;
  // The index relies on the cast having returned true, which is taken to mean that the first slot
  // holds a hit.
  const engine::Collider* collider = _attackRaycaster.GetRaycastHits()[0].collider;
  return collider && _attackColliderChecker.IsColliderPassed(*collider, &GetTransform());
}

void EnemyStateMachine::AttackStep() {
  InventoryAbility* inventory = _inventoryAbility.Get();
  if (!inventory) return;
  // An item still in use is left to finish; an empty slot passes this test and goes on.
  if (const items::Equippable* held = inventory->GetEquippableByEquipmentSlot(_equipmentSlotForAttack);
      held && held->IsUsing())
    return;
  if (_attackAfterAim) {
    const AimAbility* aim = _aimAbility.Get();
    // With `_attackAfterAim` set but no aim ability, the attack never starts.
    if (!aim || !aim->IsAiming(_equipmentSlotForAttack, true)) return;
  }
  inventory->PrepareToUseEquipment(_equipmentSlotForAttack);
}

void EnemyStateMachine::AimAt(engine::Vector3 aimed, engine::Vector3 starting) {
  AimAbility* aim = _aimAbility.Get();
  if (!aim) return;
  // Until the slot is fully aimed, each call starts the aim again and puts it at `starting`, so it
  // follows a moving target from the first frame.
  if (aim->IsAiming(_equipmentSlotForAttack, true)) {
    aim->SetAimIKPosition(_equipmentSlotForAttack, aimed, false);
    return;
  }
  aim->StartAim(_equipmentSlotForAttack);
  aim->SetAimIKPosition(_equipmentSlotForAttack, starting, true);
}

void EnemyStateMachine::LeaveAttack() {
  RestoreAttackValues();
  if (InventoryAbility* inventory = _inventoryAbility.Get())
    inventory->StopUsingEquipment(_equipmentSlotForAttack, false);
  if (AimAbility* aim = _aimAbility.Get(); aim && _attackAfterAim) aim->StopAim(_equipmentSlotForAttack);
}

void EnemyStateMachine::FindTargetAtStart() {
  if (_targetType == TargetTypes::Damagable) {
    SetCurrentTarget(_targetDamagable);
    return;
  }
  core::TaggedObjects tagged;
  if (!core::TagExtensions::TryFindAllWithAllTags(_targetSOTags, tagged)) return;
  engine::Ref<engine::SceneObject> nearest;
  // Only the nearest tagged object is tried. With objects at 3 m and 5 m, if the one at 3 m has no
  // IDamagable, neither on itself nor on a Rigidbody above it, no target is set.
  core::HelpersAndExtensions::GetNearestSceneObject(tagged, BodyPosition(), nearest);
  engine::SceneObject* object = nearest.Get();
  if (!object) return;
  items::IDamagable* damagable = object->GetComponent<items::IDamagable>();
  if (!damagable)
    if (auto* body = object->GetComponentInParent<engine::Rigidbody>())
      damagable = body->GetSceneObject().GetComponent<items::IDamagable>();
  if (damagable) SetCurrentTarget(engine::Ref<items::IDamagable>(damagable));
}

engine::Ref<items::IDamagable> EnemyStateMachine::DamagableOf(const engine::Collider* collider) {
  if (!collider) return {};
  if (auto* own = collider->GetSceneObject().GetComponent<items::IDamagable>())
    return engine::Ref<items::IDamagable>(own);
  // A collider on a child object, such as a limb, leads to the IDamagable on the body it belongs
  // to.
  if (engine::Rigidbody* body = collider->GetAttachedRigidbody())
    if (auto* attached = body->GetSceneObject().GetComponent<items::IDamagable>())
      return engine::Ref<items::IDamagable>(attached);
  return {};
}

}  // namespace characters
