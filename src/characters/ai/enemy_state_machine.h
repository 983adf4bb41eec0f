// EnemyStateMachine: what the two enemy machines share. They drive an AI character only through
// its abilities: walking through NavMeshAgentAbility, aiming through AimAbility and attacking
// with the equippable of one slot through InventoryAbility; health comes from its DamageAbility.
//
// This holds the target (an IDamagable whose death alone is listened to, whatever replaces it),
// the attack values that an attack state puts on the body and takes back (cached at start), the
// attack cast test and the attack step. The abilities, the target and the casts' colliders are
// the scene's; the machine refers to them. Health of 0 or less makes every state update idle.
#pragma once

#include <vector>

#include "characters/ai/state_machine.h"
#include "characters/movement_values.h"
#include "core/detection/collider_checker.h"
#include "core/detection/raycaster.h"
#include "core/tags/tag.h"
#include "core/values/base_value.h"
#include "items/damage/damage_info.h"
#include "items/definitions/equippable_info.h"

namespace engine {
class Collider;
}

namespace characters {

class AbilityController;
class AimAbility;
class DamageAbility;
class InventoryAbility;
class NavMeshAgentAbility;

class EnemyStateMachine : public AbstractFiniteStateMachine {
 public:
  enum class TargetTypes : int32_t { Damagable = 0, SOTag = 1 };

  items::IDamagable* GetCurrentTarget() const { return CurrentTarget.Get(); }
  /// Moves the death listener from the old target to the new one.
  void SetCurrentTarget(engine::Ref<items::IDamagable> target);
  virtual void OnTargetDeath(items::DamageInfoPtr damageInfo);
  /// Stops walking and the attack.
  void OnOwnerDeath(items::DamageInfoPtr damageInfo);

  /// The own health; 0 without a damage ability.
  float OwnHealth() const;
  bool IsOwnerDead() const { return OwnHealth() <= 0; }
  /// The target's object exists and its health is above 0.
  bool HasLivingTarget() const;
  engine::Vector3 BodyPosition() const;
  engine::Vector3 TargetPosition() const;

  engine::Ref<AbilityController> _abilityController;
  engine::Ref<NavMeshAgentAbility> _navMeshAgentAbility;
  engine::Ref<InventoryAbility> _inventoryAbility;
  engine::Ref<DamageAbility> _damageAbility;
  items::EquipmentSlots _equipmentSlotForAttack{};
  bool _attackOnRaycastReached = false;
  core::Raycaster _attackRaycaster;
  core::ColliderChecker _attackColliderChecker;
  bool _attackAfterAim = false;
  engine::Ref<AimAbility> _aimAbility;
  core::Vector3Value _aimOffset;
  bool _changeMaxWalkSpeed = false;
  float _maxWalkSpeed = 0;
  bool _changeRotationRate = false;
  float _rotationRate = 0;
  bool _changeLocomotionClampMagnitude = false;
  float _locomotionClampMagnitude = 0.5f;
  TargetTypes _targetType = TargetTypes::Damagable;
  engine::Ref<items::IDamagable> _targetDamagable;
  std::vector<engine::Ref<core::Tag>> _targetSOTags;

  // Steps the states share.
  void CacheAttackValues();
  void ApplyAttackValues();
  void RestoreAttackValues();
  /// The attack cast reaches a collider that passes the checker.
  bool IsAttackCastPassed();
  /// Uses the attack slot unless it is in use or, with `_attackAfterAim`, not fully aimed.
  void AttackStep();
  /// Once the attack slot is fully aimed, moves the aim toward `aimed`; before, starts the aim
  /// and puts it at `starting` at once.
  void AimAt(engine::Vector3 aimed, engine::Vector3 starting);
  /// Ends the attack: the attack values go back, the slot stops, and the aim with `_attackAfterAim`.
  void LeaveAttack();

 protected:
  /// Picks the target at start (by reference or by tags) and listens to its death.
  void FindTargetAtStart();
  /// The IDamagable of a collider's object, or else of its attached body's object.
  static engine::Ref<items::IDamagable> DamagableOf(const engine::Collider* collider);

  engine::Ref<items::IDamagable> CurrentTarget;
  MovementValues _cachedMovementValues;
};

}  // namespace characters
