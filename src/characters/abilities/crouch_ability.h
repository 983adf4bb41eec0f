// CrouchAbility: while crouched the mover's capsule is lower and the locomotion mixer may be a
// crouching one. The body stands still (walk speed, rotation rate and locomotion clamp 0) while
// the start and stop animations play; afterwards each of the three takes the crouch value when
// its change flag is set, otherwise the value cached at creation.
//
// Blocks the other abilities from the start of a crouch until the stop animation has ended. A
// start or stop animation cut short by another one on its layer ends its wait as if it had ended.
// Deactivating the ability (another ability blocking it) stands the character up. The full-body
// IK solver is the scene's; only its body effector's position weight is tweened, and only when
// `_useFullBodyIKForCrouchAnimation`. Heights are metres, rates degrees per second.
#pragma once

#include "characters/abilities/ability_base.h"
#include "characters/animation_monitor.h"
#include "engine/animation/full_body_ik.h"

namespace characters {

class CrouchAbility final : public AbilityBase {
 public:
  static void Describe(engine::TypeBuilder<CrouchAbility>& type);
  void SetActive(bool isActive) override;

  void StartCrouch();
  void StopCrouch();
  void StartBodyWeightTween(float endValue, engine::Delegate<> callback = {});
  bool IsCrouched() const { return _isCrouched; }

  float _crouchCapsuleHeight = 1;
  bool _changeMaxWalkSpeed = false;
  float _maxWalkSpeed = 0;
  bool _changeRotationRate = false;
  float _rotationRate = 0;
  bool _changeLocomotionClampMagnitude = false;
  float _locomotionClampMagnitude = 0.5f;
  bool _useFullBodyIKForCrouchAnimation = false;
  engine::Ref<engine::FullBodyIK> _fullBodyIK;
  float _weightTweenSpeed = 1;
  core::AnimationInfo _startCrouchAnimationInfo;
  core::AnimationInfo _stopCrouchAnimationInfo;
  MixerTransition2DInfo _crouchLocomotionInfo;
  core::InputInfo _crouchInputInfo;
  bool _stopCrouchOnRelease = true;
  engine::Event<> OnStartCrouch;
  engine::Event<> OnStopCrouch;

 private:
  void OnAbilityAwake() override;
  void OnInitPlayerInput() override;
  void OnHandleInput() override;
  void OnAbilityUpdate() override;
  void CrouchLocomotion();
  void ResetAfterStop();
  void SetStandStill();
  void SetCapsuleHeight(float height);

  bool _isCrouched = false;
  float _cachedCapsuleHeight = 2;
  float _cachedCapsuleCenterY = 1;
  MixerTransition2DInfo _cachedLocomotionInfo;
  float _cachedMaxWalkSpeed = 0;
  float _cachedRotationRate = 0;
  float _cachedLocomotionClampMagnitude = 1;
  int _weightTweenID = 0;
  // The step waiting for the start or stop animation's end; another animation on the same layer
  // takes that end away, so the wait also ends when the animation no longer plays.
  enum class Waiting { None, Start, Stop } _waiting = Waiting::None;
};

}  // namespace characters
