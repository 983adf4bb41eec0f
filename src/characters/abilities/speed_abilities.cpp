/*
 * Turns a held button into a changed top walk speed and animation clamp, and back. The shared base
 * does the work: OnHandleInput() asks for Start() or Stop() on each call, and _isOn makes repeated
 * requests harmless. The normal values are read once in OnAbilityAwake(), and both directions work
 * from them, so multipliers never pile up. Sprinting adds its own condition through CanStart() and
 * its own reasons to stop in the fixed update.
 */
#include "characters/abilities/speed_abilities.h"

#include <cmath>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/ability_input.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace characters {

// The registered name _walkOnlyForward is bound to the inherited member _onlyForward, which
// SprintAbility registers as _sprintOnlyForward; the two names differ although the member is
// shared.
void WalkAbility::Describe(engine::TypeBuilder<WalkAbility>& type) {
  type.Base<AbilityBase>()
      .Field("_speedMultiplier", &WalkAbility::_speedMultiplier)
      .Note(
          "Multiplies the body's top walk speed (as it was when the ability woke) while walking; 0 stands "
          "still.")
      .Field("_walkOnlyForward", &WalkAbility::_onlyForward)
      .Note("Walks only while the character moves more forward than sideways, and stops walking otherwise.")
      .Field("_locomotionAnimationClampMagnitude", &WalkAbility::_locomotionAnimationClampMagnitude)
      .Note("The locomotion animation's clamp while walking, 1 at full speed.")
      .Field("_walkInputInfo", &WalkAbility::_inputInfo)
      .Note("The button held to walk.")
      .Property("IsWalking", &WalkAbility::IsWalking)
      .Note("Whether the character walks slowly.")
      .Operation("StartWalk", &WalkAbility::StartWalk)
      .Note("Starts walking slowly, if the ability is active (and the character moves forward, when asked).")
      .Operation("StopWalk", &WalkAbility::StopWalk)
      .Note("Stops walking slowly, giving back the top speed and animation clamp.");
}

void SprintAbility::Describe(engine::TypeBuilder<SprintAbility>& type) {
  type.Base<AbilityBase>()
      .Field("_speedMultiplier", &SprintAbility::_speedMultiplier)
      .Note("Multiplies the body's top walk speed (as it was when the ability woke) while sprinting.")
      .Field("_sprintOnlyForward", &SprintAbility::_onlyForward)
      .Note(
          "Sprints only while the character moves more forward than sideways, and stops sprinting otherwise.")
      .Field("_reduceStamina", &SprintAbility::_reduceStamina)
      .Note("Spends stamina while sprinting, and stops the sprint when it runs out.")
      .Field("_attributes", &SprintAbility::_attributes)
      .Note("The attributes that hold the stamina.")
      .Field("_staminaAttributeName", &SprintAbility::_staminaAttributeName)
      .Note("The name of the stamina attribute.")
      .Field("_staminaReduceSpeed", &SprintAbility::_staminaReduceSpeed)
      .Note("The stamina spent a second at full speed (less at lower speeds).")
      .Field("_minStaminaToStartSprint", &SprintAbility::_minStaminaToStartSprint)
      .Note("The least stamina that starts a sprint.")
      .Field("_locomotionAnimationClampMagnitude", &SprintAbility::_locomotionAnimationClampMagnitude)
      .Note("The locomotion animation's clamp while sprinting (2 plays it at twice the full-speed blend).")
      .Field("_sprintInputInfo", &SprintAbility::_inputInfo)
      .Note("The button held to sprint.")
      .Property("IsSprinting", &SprintAbility::IsSprinting)
      .Note("Whether the character sprints.")
      .Operation("StartSprint", &SprintAbility::StartSprint)
      .Note(
          "Starts sprinting, if the ability is active and there is stamina enough (and the character moves "
          "forward, when asked); leaving the ground stops it.")
      .Operation("StopSprint", &SprintAbility::StopSprint)
      .Note("Stops sprinting, giving back the top speed and animation clamp.");
}

// The comparison is strict and ignores vertical speed. A local velocity of (1, 0, 2) passes since
// 2 > 1, while (-2, 0, 2) fails on the tie and (0, 0, -3) fails for moving back. Standing still
// fails too (0 > 0), so with _onlyForward set the character must already be moving before Start()
// works.
bool SpeedChangeAbility::IsMovingForward() const {
  AbilityController* host = GetAbilityController();
  if (!host) return false;
  const engine::Vector3 local = host->GetTransform().InverseTransformDirection(host->GetVelocity());
  return local.z > std::abs(local.x);
}

void SpeedChangeAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  AbilityController* host = GetAbilityController();
  if (!host) return;
  // Stop() returns to this value, not to the speed in force when Start() ran, so a top speed set
  // by other code after this point is replaced. Without a monitor the clamp cache keeps its
  // default of 1.
  _cachedMaxWalkSpeed = host->GetMaxWalkSpeed();
  if (AnimationMonitor* monitor = host->GetAnimationMonitor())
    _cachedLocomotionAnimationClampMagnitude = monitor->GetLocomotionAnimationClampMagnitude();
}

// The button's state decides on each call, so a walk or sprint begun through StartWalk() or
// StartSprint() ends the next time this runs with the button up.
void SpeedChangeAbility::OnHandleInput() {
  if (IsButtonHeld(*this, _inputInfo))
    Start();
  else
    Stop();
}

// Start() tests the direction only once, so a turn sideways has to be caught here. If the button
// stays held, OnHandleInput() starts again once the movement points forward.
void SpeedChangeAbility::OnAbilityLateUpdate() {
  if (_isOn && _onlyForward && !IsMovingForward()) Stop();
}

void SpeedChangeAbility::Start() {
  AbilityController* host = GetAbilityController();
  if (!host || !IsActive() || _isOn) return;
  if (_onlyForward && !IsMovingForward()) return;
  if (!CanStart()) return;
  // Blocking comes after all the refusals and together with _isOn, so each block is matched by the
  // one unblock in Stop().
  BlockOtherAbilities();
  _isOn = true;
  // The factor applies to the cached speed, not the current one. With 6 m/s cached, the default
  // walk factor 0.5 gives 3 m/s and the default sprint factor 1.5 gives 9 m/s.
  host->SetMaxWalkSpeed(_speedMultiplier * _cachedMaxWalkSpeed);
  if (AnimationMonitor* monitor = host->GetAnimationMonitor())
    monitor->SetLocomotionAnimationClampMagnitude(_locomotionAnimationClampMagnitude);
}

// Unlike Start(), this does not ask IsActive(), so an ability that became inactive while on can
// still give back the speed and lift its block.
void SpeedChangeAbility::Stop() {
  if (!_isOn) return;
  _isOn = false;
  if (AbilityController* host = GetAbilityController()) {
    host->SetMaxWalkSpeed(_cachedMaxWalkSpeed);
    if (AnimationMonitor* monitor = host->GetAnimationMonitor())
      monitor->SetLocomotionAnimationClampMagnitude(_cachedLocomotionAnimationClampMagnitude);
  }
  UnblockOtherAbilities();
}

// The check only logs; the ability stays in place and the character is still created.
void SprintAbility::OnAbilityAwake() {
  SpeedChangeAbility::OnAbilityAwake();
  // Without them a sprint that spends stamina could never start.
  if (_reduceStamina && (!_attributes || !_staminaAttributeName))
    engine::Log::Error("[SprintAbility]: {} spends stamina but names no attributes or stamina", GetPath());
}

// Missing attributes read as 0 stamina, which refuses a start at the default threshold and ends a
// running sprint in the fixed update.
float SprintAbility::Stamina() {
  return _attributes ? _attributes->GetAttributeValue(_staminaAttributeName) : 0;
}

bool SprintAbility::CanStart() {
  return !_reduceStamina || Stamina() >= _minStaminaToStartSprint;
}

void SprintAbility::OnAbilityFixedUpdate() {
  AbilityController* host = GetAbilityController();
  if (!_isOn || !host) return;
  if (!host->IsGrounded()) {
    Stop();
    return;
  }
  if (!_reduceStamina) return;
  // The tolerance is there because repeated float subtraction seldom lands exactly on 0. This test
  // also guards the dereference of _attributes below: an empty reference reads as 0 and returns
  // here.
  if (std::abs(Stamina()) <= 0.1f) {
    Stop();
    return;
  }
  const float step = static_cast<float>(GetWorld().Time().fixedDeltaTime);
  // The change is signed, hence the minus. A step of 0.02 s at the default 1 unit a second and a
  // speed ratio of 0.5 takes 0.01 stamina.
  _attributes->ChangeAttributeByValue(_staminaAttributeName,
                                      -(step * _staminaReduceSpeed * SpeedRatio(*host)));
}

}  // namespace characters
