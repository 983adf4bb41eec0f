#include "characters/abilities/speed_abilities.h"

#include <cmath>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/ability_input.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace characters {

void WalkAbility::Describe(engine::TypeBuilder<WalkAbility>& type) {
  type.Base<AbilityBase>()
      .Field("_speedMultiplier", &WalkAbility::_speedMultiplier)
      .Field("_walkOnlyForward", &WalkAbility::_onlyForward)
      .Field("_locomotionAnimationClampMagnitude", &WalkAbility::_locomotionAnimationClampMagnitude)
      .Field("_walkInputInfo", &WalkAbility::_inputInfo)
      .Property("IsWalking", &WalkAbility::IsWalking)
      .Operation("StartWalk", &WalkAbility::StartWalk)
      .Operation("StopWalk", &WalkAbility::StopWalk);
}

void SprintAbility::Describe(engine::TypeBuilder<SprintAbility>& type) {
  type.Base<AbilityBase>()
      .Field("_speedMultiplier", &SprintAbility::_speedMultiplier)
      .Field("_sprintOnlyForward", &SprintAbility::_onlyForward)
      .Field("_reduceStamina", &SprintAbility::_reduceStamina)
      .Field("_attributes", &SprintAbility::_attributes)
      .Field("_staminaAttributeName", &SprintAbility::_staminaAttributeName)
      .Field("_staminaReduceSpeed", &SprintAbility::_staminaReduceSpeed)
      .Field("_minStaminaToStartSprint", &SprintAbility::_minStaminaToStartSprint)
      .Field("_locomotionAnimationClampMagnitude", &SprintAbility::_locomotionAnimationClampMagnitude)
      .Field("_sprintInputInfo", &SprintAbility::_inputInfo)
      .Property("IsSprinting", &SprintAbility::IsSprinting)
      .Operation("StartSprint", &SprintAbility::StartSprint)
      .Operation("StopSprint", &SprintAbility::StopSprint);
}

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
  _cachedMaxWalkSpeed = host->GetMaxWalkSpeed();
  if (AnimationMonitor* monitor = host->GetAnimationMonitor())
    _cachedLocomotionAnimationClampMagnitude = monitor->GetLocomotionAnimationClampMagnitude();
}

void SpeedChangeAbility::OnHandleInput() {
  if (IsButtonHeld(*this, _inputInfo))
    Start();
  else
    Stop();
}

void SpeedChangeAbility::OnAbilityLateUpdate() {
  if (_isOn && _onlyForward && !IsMovingForward()) Stop();
}

void SpeedChangeAbility::Start() {
  AbilityController* host = GetAbilityController();
  if (!host || !IsActive() || _isOn) return;
  if (_onlyForward && !IsMovingForward()) return;
  if (!CanStart()) return;
  BlockOtherAbilities();
  _isOn = true;
  host->SetMaxWalkSpeed(_speedMultiplier * _cachedMaxWalkSpeed);
  if (AnimationMonitor* monitor = host->GetAnimationMonitor())
    monitor->SetLocomotionAnimationClampMagnitude(_locomotionAnimationClampMagnitude);
}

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

void SprintAbility::OnAbilityAwake() {
  SpeedChangeAbility::OnAbilityAwake();
  // Without them a sprint that spends stamina could never start.
  if (_reduceStamina && (!_attributes || !_staminaAttributeName))
    engine::Log::Error("[SprintAbility]: {} spends stamina but names no attributes or stamina", GetPath());
}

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
  if (std::abs(Stamina()) <= 0.1f) {
    Stop();
    return;
  }
  const float step = static_cast<float>(GetWorld().Time().fixedDeltaTime);
  _attributes->ChangeAttributeByValue(_staminaAttributeName,
                                      -(step * _staminaReduceSpeed * SpeedRatio(*host)));
}

}  // namespace characters
