/*
 * Turns jump presses into launches and keeps the jump's state until the character lands. Input
 * only records a press, in Jump; OnMove then tries to launch it on later movement steps through
 * DoJump and CanJump, adds the hold push and picks the air animation. The flags and _jumpCount
 * carry the state between steps and are reset by OnLanded or by deactivation. Movement steps do
 * nothing until the landing listener is attached, so a jump cannot start before a landing can end
 * it.
 */
#include "characters/abilities/jump_ability.h"

#include <fmt/format.h>

#include "characters/abilities/ability_controller.h"
#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"

namespace characters {

// The Jump operation is bound to JumpDefault, which takes no argument and passes -1, so it uses
// JumpImpulse just as the button does.
void JumpAbility::Describe(engine::TypeBuilder<JumpAbility>& type) {
  using J = JumpAbility;
  type.Base<AbilityBase>()
      .Field("JumpMaxCount", &J::JumpMaxCount)
      .Note(
          "How many jumps the character may make before landing again (2 for a double jump); 0 never jumps.")
      .Field("JumpImpulse", &J::JumpImpulse)
      .Note(
          "The upward speed a jump gives, in metres a second (it keeps a faster upward speed the character "
          "already has).")
      .Field("JumpPreGroundedTime", &J::JumpPreGroundedTime)
      .Note(
          "How long a press waits to become a jump, in seconds, for a press made just before landing; 0 "
          "waits as long as it is held.")
      .Field("JumpPostGroundedTime", &J::JumpPostGroundedTime)
      .Note(
          "How long after walking off an edge the character may still make its ground jump, in seconds; 0 "
          "allows none.")
      .Field("JumpMaxHoldTime", &J::JumpMaxHoldTime)
      .Note(
          "How long holding the button keeps pushing the jump higher (0.5 seconds of physics time unless "
          "given).")
      .Field("JumpHoldForce", &J::JumpHoldForce)
      .Note(
          "The upward push each physics step while the button is held within the hold time, before the "
          "character starts falling.")
      .Field("JumpHoldForceMode", &J::JumpHoldForceMode)
      .Note("The force mode of the hold push.")
      .Field("_jumpAnimation", &J::_jumpAnimation)
      .Note("The animation played as the jump button is pressed.")
      .Field("_jumpingUpAnimation", &J::_jumpingUpAnimation)
      .Note("The animation played while rising in the air.")
      .Field("_fallingAnimation", &J::_fallingAnimation)
      .Note("The animation played while falling; without it, no air animations play.")
      .Field("_landingAnimation", &J::_landingAnimation)
      .Note("The animation played on landing from a fast enough fall.")
      .Field("_minCharacterFallSpeedToPlayLanding", &J::_minCharacterFallSpeedToPlayLanding)
      .Note("The least downward speed on landing that plays the landing animation, in metres a second.")
      .Field("_startJumpInputInfo", &J::_startJumpInputInfo)
      .Note("The button that jumps.")
      .Field("_stopJumpInputInfo", &J::_stopJumpInputInfo)
      .Note("The button whose release stops pushing the jump higher.")
      .Field("_onJump", &J::_onJump)
      .Note("Raised when a jump is pressed while the character is on the ground.")
      .Field("_onLanding", &J::_onLanding)
      .Note("Raised when the character lands.")
      .Property("IsJumping", &J::_isJumping)
      .Note("Whether the character is in the air from a jump.")
      .Property("JumpCount", &J::_jumpCount)
      .Note("How many jumps the character has made since it last landed.")
      .Operation("Jump", &J::JumpDefault)
      .Note("Presses jump with the jump impulse: the character jumps on the next move step that allows it.")
      .Operation("StopJumping", &J::StopJumping)
      .Note("Releases the jump: the hold push stops.");
}

// The hold limit counts physics time, in step with the pushes it limits: with steps of 0.02 s, the
// default 0.5 s allows about 25 of them.
JumpAbility::JumpAbility() {
  JumpMaxHoldTime.Time = core::DoubleValue(0.5);
  JumpMaxHoldTime.Scheduler = core::TimersController::Scheduler::FixedTimeScale;
}

void JumpAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  // The instance ID in the tag keeps the hold timers of two characters apart, so removing one
  // leaves the other running.
  _jumpHoldTimeTag = engine::StableHash(fmt::format("{0}_JumpHoldTime", GetInstanceID()));
  // Read once here; InAirAnimation relies on this flag, so the falling animation has to be set
  // before the ability wakes.
  _isFallingAnimationExist = _fallingAnimation.IsExist();
}

// Attaching waits for the fixed update. Until then OnMove returns early and a press is only
// recorded.
void JumpAbility::OnAbilityEnable() {
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->WaitForFixedUpdate(engine::Bind(this, &JumpAbility::AttachLandingListener));
}

void JumpAbility::AttachLandingListener() {
  AbilityController* host = GetAbilityController();
  // The flag keeps a repeated call from adding the listener twice, which would handle one landing
  // two times.
  if (!host || _isLandingEventListening) return;
  host->OnLandEvent.AddListener(engine::Bind(this, &JumpAbility::OnLanded));
  _isLandingEventListening = true;
}

void JumpAbility::OnAbilityDisable() {
  if (AbilityController* host = GetAbilityController())
    host->OnLandEvent.RemoveListener(engine::Bind(this, &JumpAbility::OnLanded));
  // Clearing the flag also stops OnMove until the listener is attached again.
  _isLandingEventListening = false;
}

void JumpAbility::OnInitPlayerInput() {
  SubscribeToInputEvents(_startJumpInputInfo);
  SubscribeToInputEvents(_stopJumpInputInfo);
}

void JumpAbility::OnDeinitPlayerInput() {
  UnsubscribeFromInputEvents(_startJumpInputInfo);
  UnsubscribeFromInputEvents(_stopJumpInputInfo);
}

void JumpAbility::OnInputAction(const engine::InputActionEventData& data) {
  if (!IsActive() || IsReloading()) return;
  // If both inputs match the same event, the jump is taken and the stop is not.
  if (SameInput(_startJumpInputInfo, data, false))
    Jump(-1);
  else if (SameInput(_stopJumpInputInfo, data, false))
    StopJumping();
}

void JumpAbility::RemoveHoldTimer() {
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->RemoveTimer(_jumpHoldTimeTag, false);
}

void JumpAbility::Jump(float jumpImpulse) {
  AbilityController* host = GetAbilityController();
  if (!host || !IsActive() || IsReloading()) return;
  // -1 is a marker compared exactly; other values, 0 included, are taken as given.
  _jumpImpulse = jumpImpulse == -1 ? JumpImpulse.GetValue() : jumpImpulse;
  _jumpButtonPressed = true;
  _pressLaunched = false;
  _jumpButtonHeldDownTime = 0;
  if (AnimationMonitor* monitor = host->GetAnimationMonitor()) monitor->PlayAnimation(_jumpAnimation);
  // Set before the timer starts, because the timer's callback is what clears it when the hold time
  // runs out.
  _jumpHoldTimeRunning = true;
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->StartTimer(JumpMaxHoldTime, _jumpHoldTimeTag,
                       engine::Bind(this, [this] { _jumpHoldTimeRunning = false; }));
  // Raised on the press itself, before a launch is known to follow. A press in the air does not
  // raise it.
  if (host->IsGrounded()) _onJump.Invoke();
}

void JumpAbility::StopJumping() {
  // Worked out before the flags below are cleared, or it would come out false. _isJumping stays
  // set on release, since the character is still in the air.
  const bool unlaunched = _jumpButtonPressed && !_pressLaunched && !_isJumping;
  _jumpButtonPressed = false;
  _jumpHoldTimeRunning = false;
  _jumpButtonHeldDownTime = 0;
  RemoveHoldTimer();
  // A press that never launched on the ground would keep the others blocked until a landing
  // that will not come.
  AbilityController* host = GetAbilityController();
  if (unlaunched && host && host->IsGrounded()) UnblockOtherAbilities();
}

// The order within a step matters. DoJump comes first, so a launch gets its first hold push in the
// same step. InAirAnimation comes last and sets _isFallingDown, which stops the push from the next
// step on.
void JumpAbility::OnMove() {
  AbilityController* host = GetAbilityController();
  if (!host || !_isLandingEventListening) return;
  if (!IsActive()) {
    if (_isJumping) StopJumping();
    return;
  }
  DoJump();
  if (_isJumping && _jumpButtonPressed && _jumpHoldTimeRunning && !_isFallingDown) {
    // The push goes against gravity, whichever way that points, and not along world y.
    const engine::Vector3 up = -engine::math::Normalized(host->GetGravityVector());
    if (engine::CharacterMover* mover = host->GetCharacterMovement())
      mover->AddForce(up * JumpHoldForce.GetValue(), JumpHoldForceMode);
  }
  InAirAnimation();
}

void JumpAbility::DoJump() {
  AbilityController* host = GetAbilityController();
  if (!host || !_jumpButtonPressed) return;
  // The step's time is added before the window is tested. With JumpPreGroundedTime 0.2 and steps
  // of 0.02 s, a press can launch for about ten steps; after that only a new press can.
  _jumpButtonHeldDownTime += host->GetDeltaTime();
  if (_pressLaunched) return;
  // Comes before the launch tests, so a press that is still waiting, or has waited too long,
  // blocks the others as well.
  BlockOtherAbilities();
  const float preGrounded = JumpPreGroundedTime.GetValue();
  if (preGrounded > 0 && _jumpButtonHeldDownTime > preGrounded) return;
  if (!CanJump()) return;
  // The character leaves walking mode before the launch, and CanJump needs the falling state for
  // later air jumps. The 0.1 s without constraint keeps the ground from catching the character as
  // it takes off.
  host->SetMovementMode(MovementMode::Falling, 0);
  if (engine::CharacterMover* mover = host->GetCharacterMovement()) mover->unconstrainedTimer = 0.1f;
  host->LaunchCharacter(CalculateJumpImpulse(), true, false);
  _isJumping = true;
  _pressLaunched = true;
  ++_jumpCount;
}

// Not a plain query: the last branch changes _jumpCount. Call it only where a true result is
// followed by a launch, as in DoJump.
bool JumpAbility::CanJump() {
  AbilityController* host = GetAbilityController();
  const int maxCount = JumpMaxCount.GetValue();
  if (!host || !IsActive() || maxCount == 0 || _jumpCount >= maxCount) return false;
  if (_jumpCount > 0) return host->IsFalling();
  if (host->IsWalking()) return true;
  if (!host->IsFalling()) return false;
  // With 0.1 s, a character 0.05 s off the edge still makes its ground jump, and the count goes
  // from 0 to 1. At 0.15 s with JumpMaxCount 2, the count becomes 1 here and 2 in DoJump, so it
  // gets one air jump; with JumpMaxCount 1 it gets none.
  const float coyote = JumpPostGroundedTime.GetValue();
  if (coyote > 0 && host->GetFallingTime() < coyote) return true;
  if (maxCount <= 1) return false;
  ++_jumpCount;  // the missed ground jump is used up
  return true;
}

// Takes the larger speed, so a jump does not slow a rising character: with impulse 5, rising at 7
// m/s gives 7, and falling at 3 m/s gives 5. The host is used unchecked because DoJump has checked
// it.
engine::Vector3 JumpAbility::CalculateJumpImpulse() {
  AbilityController* host = GetAbilityController();
  const engine::Vector3 up = host->GetUpVector();
  return up * std::max(_jumpImpulse, glm::dot(up, host->GetVelocity()));
}

// Also runs after walking off an edge without a jump, so the other abilities are blocked then too,
// until the landing. An animation that is already playing is left alone, or it would restart on
// each step.
void JumpAbility::InAirAnimation() {
  AbilityController* host = GetAbilityController();
  AnimationMonitor* monitor = host ? host->GetAnimationMonitor() : nullptr;
  if (!_isFallingAnimationExist || !monitor || host->IsGrounded()) return;
  const engine::Vector3 down = engine::math::Normalized(host->GetGravityVector());
  // This is the speed against gravity: below 0 is falling, while exactly 0, at the top of a jump,
  // still counts as rising.
  if (glm::dot(host->GetVelocity(), -down) < 0) {
    if (monitor->IsAnimationPlaying(_fallingAnimation)) return;
    BlockOtherAbilities();
    monitor->PlayAnimation(_fallingAnimation);
    _isFallingDown = true;
    return;
  }
  if (monitor->IsAnimationPlaying(_jumpingUpAnimation)) return;
  // Lets the press animation finish before the rising one takes over.
  if (_jumpAnimation.IsExist() && monitor->IsAnimationPlaying(_jumpAnimation)) return;
  BlockOtherAbilities();
  monitor->PlayAnimation(_jumpingUpAnimation);
}

void JumpAbility::OnLanded() {
  AbilityController* host = GetAbilityController();
  if (!host || !IsActive()) return;
  _jumpCount = 0;
  // Cleared before StopJumping runs below, which then sees no waiting press and does not unblock
  // the others; that is done explicitly after it.
  _isJumping = _jumpButtonPressed = _isFallingDown = _jumpHoldTimeRunning = false;
  _pressLaunched = false;
  RemoveHoldTimer();
  StartReload();
  if (AnimationMonitor* monitor = host->GetAnimationMonitor()) {
    monitor->ResetLocomotionAnimation();
    // Falling is negative y here: with a threshold of 2, landing at -3 m/s plays the animation and
    // landing at -1 m/s does not.
    if (host->GetCachedVelocity().y <= -_minCharacterFallSpeedToPlayLanding)
      monitor->PlayAnimation(_landingAnimation);
  }
  StopJumping();
  UnblockOtherAbilities();
  _onLanding.Invoke();
}

// Switching off drops the jump much as a landing does, but it cancels the reload instead of
// starting one and raises no landing event.
void JumpAbility::SetActive(bool isActive) {
  AbilityBase::SetActive(isActive);
  if (isActive) return;
  _jumpButtonPressed = _pressLaunched = false;
  _jumpButtonHeldDownTime = 0;
  _jumpCount = 0;
  _isJumping = _isFallingDown = _jumpHoldTimeRunning = false;
  RemoveHoldTimer();
  StopReload();
  UnblockOtherAbilities();
}

}  // namespace characters
