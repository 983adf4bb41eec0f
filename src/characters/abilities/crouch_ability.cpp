/*
 * Switches the character between standing and crouched, each change in two stages. StartCrouch and
 * StopCrouch change the capsule at once, hold the character still and play a clip; when the clip
 * ends, CrouchLocomotion or ResetAfterStop applies the movement values for the new pose.
 * `_waiting` records which clip is pending, so an update can finish the change if the clip was cut
 * short. The standing values come from a snapshot taken when the ability wakes.
 */
#include "characters/abilities/crouch_ability.h"

#include <fmt/format.h>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/ability_input.h"
#include "engine/base/hash.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/tweening/tweens.h"

namespace characters {

// The three `_change` flags choose, value by value, between the crouch setting beside them and the
// value cached at waking; CrouchLocomotion makes that choice.
void CrouchAbility::Describe(engine::TypeBuilder<CrouchAbility>& type) {
  using C = CrouchAbility;
  type.Base<AbilityBase>()
      .Field("_crouchCapsuleHeight", &C::_crouchCapsuleHeight)
      .Note("The height of the character's capsule while crouched, in metres; its feet stay where they are.")
      .Field("_changeMaxWalkSpeed", &C::_changeMaxWalkSpeed)
      .Note("Sets the body's top speed to the crouch speed while crouched; off keeps the speed it had.")
      .Field("_maxWalkSpeed", &C::_maxWalkSpeed)
      .Note("The body's top speed while crouched, in metres a second.")
      .Field("_changeRotationRate", &C::_changeRotationRate)
      .Note("Sets the body's rotation rate to the crouch rate while crouched; off keeps the rate it had.")
      .Field("_rotationRate", &C::_rotationRate)
      .Note("The body's rotation rate while crouched, in degrees a second.")
      .Field("_changeLocomotionClampMagnitude", &C::_changeLocomotionClampMagnitude)
      .Note(
          "Sets the locomotion animation's clamp to the crouch clamp while crouched; off keeps the clamp it "
          "had.")
      .Field("_locomotionClampMagnitude", &C::_locomotionClampMagnitude)
      .Note("The locomotion animation's clamp while crouched, 1 at full speed.")
      .Field("_useFullBodyIKForCrouchAnimation", &C::_useFullBodyIKForCrouchAnimation)
      .Note("Tweens the full-body IK's body effector weight to 1 on crouching and to 0 on standing up.")
      .Field("_fullBodyIK", &C::_fullBodyIK)
      .Note("The full-body IK whose body effector weight is tweened.")
      .Field("_weightTweenSpeed", &C::_weightTweenSpeed)
      .Note("How fast the body effector weight changes, in weight a second.")
      .Field("_startCrouchAnimationInfo", &C::_startCrouchAnimationInfo)
      .Note(
          "The animation played on crouching; the character stands still until it ends, then moves with the "
          "crouch values.")
      .Field("_stopCrouchAnimationInfo", &C::_stopCrouchAnimationInfo)
      .Note("The animation played on standing up; the character stands still until it ends.")
      .Field("_crouchLocomotionInfo", &C::_crouchLocomotionInfo)
      .Note("The locomotion blend space played while crouched; none keeps the normal one.")
      .Field("_crouchInputInfo", &C::_crouchInputInfo)
      .Note("The button that crouches.")
      .Field("_stopCrouchOnRelease", &C::_stopCrouchOnRelease)
      .Note("Stands up when the crouch button is released; off stands up on the next press.")
      .Field("OnStartCrouch", &C::OnStartCrouch)
      .Note("Raised when the character crouches.")
      .Field("OnStopCrouch", &C::OnStopCrouch)
      .Note("Raised when the character stands up.")
      .Property("IsCrouched", &C::IsCrouched)
      .Note("Whether the character is crouched.")
      .Operation("StartCrouch", &C::StartCrouch)
      .Note(
          "Crouches, if the ability is active and the character is standing: lowers the capsule, plays the "
          "start animation and blocks other abilities.")
      .Operation("StopCrouch", &C::StopCrouch)
      .Note(
          "Stands up, if crouched: restores the capsule, plays the stop animation and then the normal "
          "movement values.");
}

// Takes the standing values once. Speed, rotation rate or locomotion changed by other code later
// on is replaced by this snapshot when the character stands up.
void CrouchAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  _weightTweenID = engine::StableHash(fmt::format("{0}_CrouchFBBIKWeightTween", GetInstanceID()));
  // Only reported: crouching still works, and StartBodyWeightTween returns early without a solver.
  if (_useFullBodyIKForCrouchAnimation && !_fullBodyIK)
    engine::Log::Error("[CrouchAbility]: {} tweens a full-body IK weight but has no solver", GetPath());
  AbilityController* host = GetAbilityController();
  if (!host) return;
  if (engine::CharacterMover* mover = host->GetCharacterMovement())
    if (engine::CapsuleCollider* capsule = mover->GetCapsule()) {
      // SetCapsuleHeight works out each centre from this pair.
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

// With `_stopCrouchOnRelease` the crouch lasts as long as the button is held; otherwise one press
// crouches and the next stands up. The else keeps a single press from doing both in the same
// frame.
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
    // StopCrouch refuses to run on an inactive ability, and the base call has just made it
    // inactive. The flag is therefore raised for the call and put back afterwards, so a
    // deactivated character does not stay crouched.
    const bool wasActive = _isActive;
    _isActive = true;
    StopCrouch();
    _isActive = wasActive;
  }
}

// Standing height 2 with centre 1 and a crouch height of 1.2 gives a centre of 1 - 0.4 = 0.6, so
// the bottom stays at 0. Working from the cached values rather than the current ones means
// repeated calls do not drift, and passing the cached height restores the cached centre exactly.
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

// A temporary state for the length of a clip: CrouchLocomotion or ResetAfterStop has to follow, or
// the character stays rooted. The controller is not checked here, so callers do that first.
void CrouchAbility::SetStandStill() {
  AbilityController* host = GetAbilityController();
  host->SetMaxWalkSpeed(0);
  host->SetRotationRate(0);
  if (AnimationMonitor* monitor = host->GetAnimationMonitor())
    monitor->SetLocomotionAnimationClampMagnitude(0);
}

// Does nothing when already crouched. It may interrupt standing up, since `_isCrouched` is cleared
// at the start of that change and not at its end.
void CrouchAbility::StartCrouch() {
  AbilityController* host = GetAbilityController();
  if (!host || !IsActive() || _isCrouched) return;
  BlockOtherAbilities();
  _isCrouched = true;
  AnimationMonitor* monitor = host->GetAnimationMonitor();
  // When standing up is interrupted, the stop clip's callback would otherwise run ResetAfterStop
  // and give a crouched character its standing speed.
  if (monitor && _stopCrouchAnimationInfo.IsExist())
    monitor->RemoveCallback(_stopCrouchAnimationInfo.LayerIndex);
  SetCapsuleHeight(_crouchCapsuleHeight);
  SetStandStill();
  // If there is no monitor or clip, or the clip does not start, no callback will come, so the
  // crouch values are applied right away.
  if (monitor && _startCrouchAnimationInfo.IsExist() &&
      monitor->PlayAnimation(_startCrouchAnimationInfo, engine::Bind(this, &CrouchAbility::CrouchLocomotion)))
    _waiting = Waiting::Start;
  else
    CrouchLocomotion();
  if (_useFullBodyIKForCrouchAnimation) StartBodyWeightTween(1);
  // Raised as the crouch begins, which can be before the start clip has ended.
  OnStartCrouch.Invoke();
}

// Covers a clip that stopped playing without its callback, for instance because another took over
// its layer. Without this the character would stay at zero speed.
void CrouchAbility::OnAbilityUpdate() {
  AbilityController* host = GetAbilityController();
  AnimationMonitor* monitor = host ? host->GetAnimationMonitor() : nullptr;
  if (_waiting == Waiting::None || !monitor) return;
  const core::AnimationInfo& info =
      _waiting == Waiting::Start ? _startCrouchAnimationInfo : _stopCrouchAnimationInfo;
  if (monitor->IsAnimationPlaying(info)) return;
  // Removed before the change is finished by hand, so that the callback cannot finish it a second
  // time.
  monitor->RemoveCallback(info.LayerIndex);
  if (_waiting == Waiting::Start)
    CrouchLocomotion();
  else
    ResetAfterStop();
}

// Second stage of crouching, reached from the start clip's callback, from the update or directly.
// A value whose flag is off must still be written, because SetStandStill has zeroed it.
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
  // Without a crouch blend space the current locomotion goes on playing.
  if (_crouchLocomotionInfo.IsExist()) monitor->PlayLocomotion(_crouchLocomotionInfo);
}

// Mirrors StartCrouch with the cached height. Other abilities remain blocked until ResetAfterStop,
// so none of them can start during the stop clip.
void CrouchAbility::StopCrouch() {
  AbilityController* host = GetAbilityController();
  if (!host || !_isCrouched || !IsActive()) return;
  _isCrouched = false;
  SetCapsuleHeight(_cachedCapsuleHeight);
  SetStandStill();
  AnimationMonitor* monitor = host->GetAnimationMonitor();
  // If the start clip is still running, its callback would put crouch values on a character that
  // is standing up.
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

// Second stage of standing up: restores the snapshot and, as the last step, releases the other
// abilities.
void CrouchAbility::ResetAfterStop() {
  _waiting = Waiting::None;
  AbilityController* host = GetAbilityController();
  if (!host) return;
  host->SetMaxWalkSpeed(_cachedMaxWalkSpeed);
  host->SetRotationRate(_cachedRotationRate);
  if (AnimationMonitor* monitor = host->GetAnimationMonitor()) {
    monitor->SetLocomotionAnimationClampMagnitude(_cachedLocomotionClampMagnitude);
    // The normal locomotion needs replaying only if a crouch blend space had replaced it.
    if (_crouchLocomotionInfo.IsExist()) monitor->PlayLocomotion(_cachedLocomotionInfo);
  }
  UnblockOtherAbilities();
}

// Moves the weight from wherever it is now, so reversing halfway does not jump: from 0.4 to 1 at a
// speed of 2 takes 0.3 s. The callback runs on completion only, not when there is no solver.
void CrouchAbility::StartBodyWeightTween(float endValue, engine::Delegate<> callback) {
  // One tween per ability: an older one would pull the weight toward the opposite end.
  if (engine::Tweens::IsTweening(_weightTweenID)) engine::Tweens::KillById(_weightTweenID);
  engine::FullBodyIK* solver = _fullBodyIK.Get();
  if (!solver) return;
  // The lambdas hold a reference they can test, because the solver may be gone before the tween
  // ends.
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
