// LookAtAbility: turns a character's head and spine toward one target through a look-at IK
// solver, re-targeting after every frame's updates while it looks.
//
// It uses the aim ability's target modes. Looking blocks the abilities of the stop list, takes
// over the body's rotation and fades the solver's weight in; stopping fades it out and gives
// both back. The solver and the origin are the rig's; the ability refers to them. The throw
// ability starts and stops it around a throw aim and takes its throw direction from it.
#pragma once

#include "characters/abilities/aim_ability.h"
#include "engine/animation/look_at_ik.h"

namespace characters {

class LookAtAbility : public AbilityBase {
 public:
  static void Describe(engine::TypeBuilder<LookAtAbility>& type);

  void StartLookAt();
  void StopLookAt();
  void SetLookAtPosition(engine::Vector3 position, bool setPositionImmediately);
  void SetActive(bool isActive) override;
  /// The unit vector from the origin to the solver's target; zero when they are 1e-5 or less apart.
  engine::Vector3 GetLookAtDirection() const;
  bool IsFacingRight() const;
  /// One targeting pass by the target mode.
  void LookAtTargeting(bool setPositionImmediately);

  engine::LookAtIK* GetLookAtIK() const { return _lookAtIK.Get(); }
  bool GetCanTurningTowardsAim() const { return CanTurningTowardsAim; }
  void SetCanTurningTowardsAim(bool value) { CanTurningTowardsAim = value; }

  engine::Ref<engine::LookAtIK> _lookAtIK;
  float _lookAtWeightTweenSpeed = 8;
  float _lookAtMoveSpeed = 10;
  float _minLookAtTargetDistance = 2;
  bool _is2D = false;
  engine::Ref<engine::Transform> _lookAtOriginTransform;
  float _angleToStartTurning = 0;
  AimTargetTypes _lookAtTargetType = AimTargetTypes::None;
  core::InputInfo HorizontalAimInputInfo;
  core::InputInfo VerticalAimInputInfo;
  engine::Vector3 MousePointOffset{0};
  core::Raycaster ObstacleRaycaster;
  core::ColliderChecker ObstacleColliderChecker;
  core::AnimationInfo _turnLeftAnimationInfo;
  core::AnimationInfo _turnRightAnimationInfo;
  bool IsLookingAt = false;
  bool CanTurningTowardsAim = true;

 protected:
  void OnAbilityAwake() override;
  void OnAbilityLateUpdate() override;

 private:
  void FadeWeight(float end);
  const engine::Transform& Origin() const;

  RotationMode _cachedRotationMode = RotationMode::OrientToMovement;
  bool _cachedMoveTowardsLookRotation = false;
  int _lookAtIKTweenID = 0;
};

}  // namespace characters
