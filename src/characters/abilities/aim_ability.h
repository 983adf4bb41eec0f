// AimAbility: aims the item a character holds in an equipment slot.
//
// Each aimable slot has an aim IK solver (and optionally a recoil effect) on the rig. Aiming a
// slot fades the solver's weight in, moves its target toward what the player points at (or what
// the AI sets), turns the body toward it, plays the weapon's aim animation, slows the body when
// so configured, blocks the abilities of the stop list and shows the combat crosshair through
// the bus; stopping fades the weight out and undoes all of it. The solvers, recoil effects and
// transforms are the rig's; the ability only refers to them. Requests that do not fit are
// refused silently. Stopping works even after the item has left the slot (the item's own steps
// are then skipped), so the character is never left blocked.
#pragma once

#include <map>
#include <vector>

#include "characters/abilities/ability_base.h"
#include "characters/abilities/inventory_ability.h"
#include "characters/movement_values.h"
#include "core/detection/collider_checker.h"
#include "core/detection/raycaster.h"
#include "core/tags/tag.h"
#include "engine/animation/aim_ik.h"
#include "engine/animation/recoil.h"
#include "engine/base/task.h"

namespace characters {

/// The aim solver of one slot and its recoil effect (may be empty).
struct EquipmentSlotAim {
  static void Describe(engine::TypeBuilder<EquipmentSlotAim>& type);
  items::EquipmentSlots EquipmentSlot{};
  engine::Ref<engine::AimIK> AimIK;
  engine::Ref<engine::Recoil> Recoil;
};

/// Where a target comes from, shared by the aim and look-at abilities.
enum class AimTargetTypes { None = 0, TopDownAimInput = 1, CameraForward = 2, MousePoint = 3 };

/// How one slot is targeted.
struct EquipmentSlotAimTargetType {
  static void Describe(engine::TypeBuilder<EquipmentSlotAimTargetType>& type);
  items::EquipmentSlots EquipmentSlot{};
  AimTargetTypes AimTargetType = AimTargetTypes::None;
  core::InputInfo HorizontalAimInputInfo;
  core::InputInfo VerticalAimInputInfo;
  engine::Vector3 MousePointOffset{0};
  bool IsTopDown = false;
  core::Raycaster ObstacleRaycaster;
  core::ColliderChecker ObstacleColliderChecker;
};

class AimAbility : public AbilityBase {
 public:
  using Slot = items::EquipmentSlots;
  using AimTargetTypes = characters::AimTargetTypes;
  static void Describe(engine::TypeBuilder<AimAbility>& type);

  void StartAim(Slot equipmentSlot);
  void StopAim(Slot equipmentSlot);
  void SetAimIKPosition(Slot equipmentSlot, engine::Vector3 position, bool setPositionImmediately);
  bool IsAiming(Slot equipmentSlot, bool checkWeightFullness) const;
  bool IsAnyEquipmentAiming() const { return !_aimingTweenIDs.empty(); }
  bool IsFacingRight() const;
  void SetActive(bool isActive) override;
  /// The targeting pass over every target-type row.
  void AimTargeting(bool setPositionImmediately);

  const std::vector<EquipmentSlotAim>& GetEquipmentAims() const { return _equipmentAims; }
  bool GetCanTurningTowardsAim() const { return CanTurningTowardsAim; }
  void SetCanTurningTowardsAim(bool value) { CanTurningTowardsAim = value; }
  /// The row of a slot, or null.
  const EquipmentSlotAim* AimOf(Slot slot) const;

  std::vector<EquipmentSlotAim> _equipmentAims;
  float _aimWeightTweenSpeed = 8;
  float _aimMoveSpeed = 10;
  float _minAimTargetDistance = 2;
  bool _stopAimOnReloading = true;
  bool _startAimWeightTweenAfterTimer = false;
  core::TimerInfo _beforeAimWeightTimerInfo;
  bool _stopAnimationAfterAimWeightTweenCompleted = false;
  std::vector<EquipmentSlotAimTargetType> _equipmentAimTargetTypes;
  std::vector<core::TagPair<items::EquipmentSlots>> _equipmentAimTransformsByTags;
  engine::Ref<engine::Transform> _aimOriginTransform;
  float _angleToStartTurning = 0;
  bool _is2D = false;
  bool _changeMaxWalkSpeed = false;
  float _maxWalkSpeed = 0;
  bool _changeRotationRate = false;
  float _rotationRate = 0;
  bool _changeLocomotionClampMagnitude = false;
  float _locomotionClampMagnitude = 0.5f;
  bool _checkObstacles = false;
  core::Raycaster _obstacleRaycaster;
  core::ColliderChecker _obstacleColliderChecker;
  bool _switchCombatPopupCrosshairOnAim = true;
  float _crosshairFadeDuration = 0.25f;
  core::AnimationInfo _turnLeftAnimationInfo;
  core::AnimationInfo _turnRightAnimationInfo;
  bool _ignoreInputWhileMouseOnUI = false;
  std::vector<EquipmentSlotInputInfo> _aimInputInfos;
  engine::Event<Slot> OnAimed;
  engine::Event<Slot> OnUnaimed;
  bool CanTurningTowardsAim = true;

 protected:
  void OnAbilityAwake() override;
  void OnAbilityLateUpdate() override;
  void OnInitPlayerInput() override;
  void OnHandleInput() override;

 private:
  engine::Task<> HideCrosshairWhenPopupOpens();
  void FadeWeight(Slot slot, float end, engine::Delegate<> onComplete);
  void FadeIn(Slot slot);
  void OnFadedIn(Slot slot);
  void OnFadedOut(Slot slot);
  void SwitchToIdleAnimation(items::Equippable* held);
  void RestoreMovementValues();
  void Turn(engine::Vector3 target);
  bool IsObstructed(Slot slot);
  void OnEquipmentUsed(engine::Ref<items::Equippable> equippable, bool successfully);
  engine::Vector3 TargetOf(EquipmentSlotAimTargetType& row, bool& skip);
  int TweenId(Slot slot) const;
  void SendCrosshair(bool visible, float duration);

  InventoryAbility* Inventory() const { return _inventoryAbility.Get(); }

  engine::Ref<InventoryAbility> _inventoryAbility;
  std::map<Slot, EquipmentSlotAim> _equipmentAimsDictionary;
  std::map<Slot, EquipmentSlotAim> _aimingEquipments;
  std::map<Slot, int> _aimingTweenIDs;
  std::map<Slot, engine::Ref<items::Equippable>> _listenedItems;  // whose uses kick the recoil
  RotationMode _cachedRotationMode = RotationMode::OrientToMovement;
  bool _cachedMoveTowardsLookRotation = false;
  bool _movementValueWasCached = false;
  MovementValues _cachedMovementValues;
  int _beforeAimWeightTweenTimerID = 0;
};

/// The shared targeting and turning of the aim and look-at abilities.
namespace aim_targeting {
/// A target nearer to `origin` than `minDistance` moved out along the same direction to exactly
/// that distance (a target on the origin stays there).
engine::Vector3 PushOut(engine::Vector3 origin, engine::Vector3 target, float minDistance);
/// `current` moved toward `target` by the fraction speed × deltaTime, clamped to 0..1.
engine::Vector3 Follow(engine::Vector3 current, engine::Vector3 target, float speed, float deltaTime);
/// The signed angle in degrees from `forward` to `direction` about `up` (0 counts as positive).
float SignedAngle(engine::Vector3 forward, engine::Vector3 direction, engine::Vector3 up);
/// Where the mouse ray meets the plane through `point` with `normal`; false when it misses.
bool MousePlanePoint(engine::World& world, engine::Vector3 point, engine::Vector3 normal,
                     engine::Vector3& hit);
/// The camera-forward cast: the nearest passing hit, else the point at the cast's length.
engine::Vector3 CameraForwardPoint(engine::World& world, core::Raycaster& raycaster,
                                   const core::ColliderChecker& checker);
/// Turns `body` toward `target` as both abilities do, playing the turn animations.
void TurnBody(AbilityController& body, float signedAngle, engine::Vector3 direction, bool is2D,
              bool isFacingRight, const core::AnimationInfo& left, const core::AnimationInfo& right);
/// The yaw of the body's character container is below 180.
bool IsFacingRight(const AbilityController* body);
}  // namespace aim_targeting

}  // namespace characters
