#include "characters/abilities/crouch_ability.h"

#include <fmt/format.h>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/ability_input.h"
#include "engine/base/hash.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"
#include "engine/tweening/tweens.h"

namespace characters {

void CrouchAbility::Describe(engine::TypeBuilder<CrouchAbility>& type) {
  using C = CrouchAbility;
  type.Base<AbilityBase>()
      .Field("_crouchCapsuleHeight", &C::_crouchCapsuleHeight)
      .Field("_changeMaxWalkSpeed", &C::_changeMaxWalkSpeed)
      .Field("_maxWalkSpeed", &C::_maxWalkSpeed)
      .Field("_changeRotationRate", &C::_changeRotationRate)
      .Field("_rotationRate", &C::_rotationRate)
      .Field("_changeLocomotionClampMagnitude", &C::_changeLocomotionClampMagnitude)
      .Field("_locomotionClampMagnitude", &C::_locomotionClampMagnitude)
      .Field("_useFullBodyIKForCrouchAnimation", &C::_useFullBodyIKForCrouchAnimation)
      .Field("_fullBodyIK", &C::_fullBodyIK)
      .Field("_weightTweenSpeed", &C::_weightTweenSpeed)
      .Field("_startCrouchAnimationInfo", &C::_startCrouchAnimationInfo)
      .Field("_stopCrouchAnimationInfo", &C::_stopCrouchAnimationInfo)
      .Field("_crouchLocomotionInfo", &C::_crouchLocomotionInfo)
      .Field("_crouchInputInfo", &C::_crouchInputInfo)
      .Field("_stopCrouchOnRelease", &C::_stopCrouchOnRelease)
      .Field("OnStartCrouch", &C::OnStartCrouch)
      .Field("OnStopCrouch", &C::OnStopCrouch)
      .Property("IsCrouched", &C::IsCrouched)
      .Operation("StartCrouch", &C::StartCrouch)
      .Operation("StopCrouch", &C::StopCrouch);
}

void CrouchAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  _weightTweenID = engine::StableHash(fmt::format("{0}_CrouchFBBIKWeightTween", GetInstanceID()));
  if (_useFullBodyIKForCrouchAnimation && !_fullBodyIK)
    engine::Log::Error("[CrouchAbility]: {} tweens a full-body IK weight but has no solver", GetPath());
  AbilityController* host = GetAbilityController();
  if (!host) return;
  if (engine::CharacterMover* mover = host->GetCharacterMovement())
    if (engine::CapsuleCollider* capsule = mover->GetCapsule()) {
      _cachedCapsuleHeight = capsule->GetHeight();
      _cachedCapsuleCenterY = capsule->GetCenter().y;
    }
  _cachedMaxWalkSpeed = host->GetMaxWalkSpeed();
  _cachedRotationRate = host->GetRotationRate();
  if (AnimationMonitor* monitor = host->GetAnimationMonitor()) {
    _cachedLocomotionInfo = monitor->GetLocomotionInfo();
    _cachedLocomotionClampMagnitude = monitor->GetLocomotionAnimationClampMagnitude();
  }
}

void CrouchAbility::OnInitPlayerInput() {
  // The button is polled each frame; nothing is subscribed.
  _crouchInputInfo.EventType = engine::InputEventType::Update;
}

void CrouchAbility::OnHandleInput() {
  if (_isCrouched) {
    if (_stopCrouchOnRelease ? !IsButtonHeld(*this, _crouchInputInfo) : IsButtonDown(*this, _crouchInputInfo))
      StopCrouch();
  } else if (IsButtonDown(*this, _crouchInputInfo)) {
    StartCrouch();
  }
}

void CrouchAbility::SetActive(bool isActive) {
  AbilityBase::SetActive(isActive);
  if (!isActive && _isCrouched) {
    _isCrouched = true;  // the stop below runs whatever the flag says
    const bool wasActive = _isActive;
    _isActive = true;
    StopCrouch();
    _isActive = wasActive;
  }
}

void CrouchAbility::SetCapsuleHeight(float height) {
  AbilityController* host = GetAbilityController();
  engine::CharacterMover* mover = host ? host->GetCharacterMovement() : nullptr;
  engine::CapsuleCollider* capsule = mover ? mover->GetCapsule() : nullptr;
  if (!capsule) return;
  // The feet stay where they are: the centre moves down with the height.
  capsule->SetHeight(height);
  capsule->SetCenter({capsule->GetCenter().x, _cachedCapsuleCenterY - (_cachedCapsuleHeight - height) / 2,
                      capsule->GetCenter().z});
}

void CrouchAbility::SetStandStill() {
  AbilityController* host = GetAbilityController();
  host->SetMaxWalkSpeed(0);
  host->SetRotationRate(0);
  if (AnimationMonitor* monitor = host->GetAnimationMonitor())
    monitor->SetLocomotionAnimationClampMagnitude(0);
}

void CrouchAbility::StartCrouch() {
  AbilityController* host = GetAbilityController();
  if (!host || !IsActive() || _isCrouched) return;
  BlockOtherAbilities();
  _isCrouched = true;
  AnimationMonitor* monitor = host->GetAnimationMonitor();
  if (monitor && _stopCrouchAnimationInfo.IsExist())
    monitor->RemoveCallback(_stopCrouchAnimationInfo.LayerIndex);
  SetCapsuleHeight(_crouchCapsuleHeight);
  SetStandStill();
  if (monitor && _startCrouchAnimationInfo.IsExist() &&
      monitor->PlayAnimation(_startCrouchAnimationInfo, engine::Bind(this, &CrouchAbility::CrouchLocomotion)))
    _waiting = Waiting::Start;
  else
    CrouchLocomotion();
  if (_useFullBodyIKForCrouchAnimation) StartBodyWeightTween(1);
  OnStartCrouch.Invoke();
}

void CrouchAbility::OnAbilityUpdate() {
  AbilityController* host = GetAbilityController();
  AnimationMonitor* monitor = host ? host->GetAnimationMonitor() : nullptr;
  if (_waiting == Waiting::None || !monitor) return;
  const core::AnimationInfo& info =
      _waiting == Waiting::Start ? _startCrouchAnimationInfo : _stopCrouchAnimationInfo;
  if (monitor->IsAnimationPlaying(info)) return;
  monitor->RemoveCallback(info.LayerIndex);
  if (_waiting == Waiting::Start)
    CrouchLocomotion();
  else
    ResetAfterStop();
}

void CrouchAbility::CrouchLocomotion() {
  _waiting = Waiting::None;
  AbilityController* host = GetAbilityController();
  if (!host) return;
  host->SetMaxWalkSpeed(_changeMaxWalkSpeed ? _maxWalkSpeed : _cachedMaxWalkSpeed);
  host->SetRotationRate(_changeRotationRate ? _rotationRate : _cachedRotationRate);
  AnimationMonitor* monitor = host->GetAnimationMonitor();
  if (!monitor) return;
  monitor->SetLocomotionAnimationClampMagnitude(
      _changeLocomotionClampMagnitude ? _locomotionClampMagnitude : _cachedLocomotionClampMagnitude);
  if (_crouchLocomotionInfo.IsExist()) monitor->PlayLocomotion(_crouchLocomotionInfo);
}

void CrouchAbility::StopCrouch() {
  AbilityController* host = GetAbilityController();
  if (!host || !_isCrouched || !IsActive()) return;
  _isCrouched = false;
  SetCapsuleHeight(_cachedCapsuleHeight);
  SetStandStill();
  AnimationMonitor* monitor = host->GetAnimationMonitor();
  if (monitor && _startCrouchAnimationInfo.IsExist())
    monitor->RemoveCallback(_startCrouchAnimationInfo.LayerIndex);
  if (monitor && _stopCrouchAnimationInfo.IsExist() &&
      monitor->PlayAnimation(_stopCrouchAnimationInfo, engine::Bind(this, &CrouchAbility::ResetAfterStop)))
    _waiting = Waiting::Stop;
  else
    ResetAfterStop();
  if (_useFullBodyIKForCrouchAnimation) StartBodyWeightTween(0);
  OnStopCrouch.Invoke();
}

void CrouchAbility::ResetAfterStop() {
  _waiting = Waiting::None;
  AbilityController* host = GetAbilityController();
  if (!host) return;
  host->SetMaxWalkSpeed(_cachedMaxWalkSpeed);
  host->SetRotationRate(_cachedRotationRate);
  if (AnimationMonitor* monitor = host->GetAnimationMonitor()) {
    monitor->SetLocomotionAnimationClampMagnitude(_cachedLocomotionClampMagnitude);
    if (_crouchLocomotionInfo.IsExist()) monitor->PlayLocomotion(_cachedLocomotionInfo);
  }
  UnblockOtherAbilities();
}

void CrouchAbility::StartBodyWeightTween(float endValue, engine::Delegate<> callback) {
  if (engine::Tweens::IsTweening(_weightTweenID)) engine::Tweens::KillById(_weightTweenID);
  engine::FullBodyIK* solver = _fullBodyIK.Get();
  if (!solver) return;
  engine::Ref<engine::FullBodyIK> target(solver);
  engine::Tweens::To(
      solver, [target] { return target ? target->GetBodyEffector().positionWeight : 0.0f; },
      [target](float v) {
        if (target) target->GetBodyEffector().positionWeight = v;
      },
      endValue, _weightTweenSpeed)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(_weightTweenID)
      .OnComplete(std::move(callback));
}

}  // namespace characters
