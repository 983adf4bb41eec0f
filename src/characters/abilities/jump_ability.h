// JumpAbility: the character's jump. A press is remembered (for at most `JumpPreGroundedTime`
// seconds of body time when that is above 0) and launches in the body's movement step when the
// body may jump: on the ground, within the coyote time `JumpPostGroundedTime` after starting to
// fall, or in the air while jumps are left (`JumpMaxCount`). Holding the button adds
// `JumpHoldForce` against gravity each step until the hold timer runs out, the button is released
// or the falling animation starts. Landing resets the count and starts the reload.
//
// Every press may launch once: a press made in the air after a launch is an air jump while jumps
// are left. The press blocks the other abilities; a press released without a launch while on the
// ground releases them again, and landing always does. The hold timer is on the TimersController
// under `_jumpHoldTimeTag`; the landing listener is on the body's OnLandEvent. Speeds m/s.
#pragma once

#include "characters/abilities/ability_base.h"
#include "core/animation/animation_info.h"
#include "core/values/base_value.h"

namespace characters {

class JumpAbility : public AbilityBase {
 public:
  static void Describe(engine::TypeBuilder<JumpAbility>& type);
  void SetActive(bool isActive) override;
  JumpAbility();

  bool IsJumping() const { return _isJumping; }
  int GetJumpCount() const { return _jumpCount; }
  void SetJumpCount(int value) { _jumpCount = value; }

  /// -1 stands for `JumpImpulse`.
  virtual void Jump(float jumpImpulse);
  void JumpDefault() { Jump(-1); }
  virtual void StopJumping();
  virtual void DoJump();
  virtual bool CanJump();
  virtual engine::Vector3 CalculateJumpImpulse();
  virtual void InAirAnimation();
  virtual void OnLanded();

  core::IntValue JumpMaxCount{1};
  core::FloatValue JumpImpulse{5};
  core::FloatValue JumpPreGroundedTime;
  core::FloatValue JumpPostGroundedTime{0.1f};
  core::TimerInfo JumpMaxHoldTime;
  core::FloatValue JumpHoldForce{2.5f};
  engine::ForceMode JumpHoldForceMode = engine::ForceMode::Impulse;
  core::AnimationInfo _jumpAnimation;
  core::AnimationInfo _jumpingUpAnimation;
  core::AnimationInfo _fallingAnimation;
  core::AnimationInfo _landingAnimation;
  float _minCharacterFallSpeedToPlayLanding = 2;
  core::InputInfo _startJumpInputInfo;
  core::InputInfo _stopJumpInputInfo;
  engine::Event<> _onJump;
  engine::Event<> _onLanding;

 protected:
  void OnAbilityAwake() override;
  void OnAbilityEnable() override;
  void OnAbilityDisable() override;
  void OnInitPlayerInput() override;
  void OnDeinitPlayerInput() override;
  void OnMove() override;
  void OnInputAction(const engine::InputActionEventData& data) override;

  bool _isJumping = false;
  int _jumpCount = 0;
  bool _isLandingEventListening = false;
  float _jumpImpulse = 0;
  bool _jumpButtonPressed = false;
  bool _pressLaunched = false;
  float _jumpButtonHeldDownTime = 0;
  bool _jumpHoldTimeRunning = false;
  int _jumpHoldTimeTag = 0;
  bool _isFallingAnimationExist = false;
  bool _isFallingDown = false;

 private:
  void AttachLandingListener();
  void RemoveHoldTimer();
};

}  // namespace characters
