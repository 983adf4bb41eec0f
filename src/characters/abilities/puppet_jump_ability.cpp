/*
 * Carries a ragdoll jump from the button press to the landing. Jump() claims the character and
 * picks one of three routes (wall, animation end, timer), each of which leads to Unpin(); that
 * step drops the puppet and, when asked, queues Push() for a fixed update. The way back is not
 * called from here: OnRegainBalance() listens to the puppet's own event, undoes what Unpin()
 * changed and starts the reload. _isJumping and _unpinned record how far the jump has got, so that
 * late callbacks and balance events without a jump do nothing.
 */
#include "characters/abilities/puppet_jump_ability.h"

#include <fmt/format.h>

#include "characters/abilities/ability_controller.h"
#include "core/timers/timers_controller.h"
#include "engine/base/errors.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace characters {

void PuppetJumpAbility::Describe(engine::TypeBuilder<PuppetJumpAbility>& type) {
  using P = PuppetJumpAbility;
  type.Base<AbilityBase>()
      .Field("_forwardForce", &P::_forwardForce)
      .Note(
          "The forward speed given to the pushed rigidbodies, in metres a second along the character's "
          "forward.")
      .Field("_upwardForce", &P::_upwardForce)
      .Note("The upward speed given to the pushed rigidbodies, in metres a second.")
      .Field("_puppetHumanoidConfigOnJump", &P::_puppetHumanoidConfigOnJump)
      .Note(
          "The ragdoll preset applied for the jump, and taken back when the puppet stands again; empty keeps "
          "the puppet's.")
      .Field("_rigidbodiesToPush", &P::_rigidbodiesToPush)
      .Note("The ragdoll's rigidbodies whose velocity the jump sets.")
      .Field("_changeToUnpinLayerOnStart", &P::_changeToUnpinLayerOnStart)
      .Note("Moves the puppet's colliders to their fallen layer as the jump starts.")
      .Field("_wallRaycaster", &P::_wallRaycaster)
      .Note("The cast that finds a wall in front: then the puppet falls without a push.")
      .Field("_wallColliderChecker", &P::_wallColliderChecker)
      .Note("Which colliders count as a wall.")
      .Field("_doJumpTimerOnWallNear", &P::_doJumpTimerOnWallNear)
      .Note("The wait before falling at a wall; 0 falls at once.")
      .Field("_jumpAnimationInfo", &P::_jumpAnimationInfo)
      .Note("The animation played as the jump starts.")
      .Field("_doJumpOnAnimationEnd", &P::_doJumpOnAnimationEnd)
      .Note("Launches when the jump animation ends; off launches after the jump timer.")
      .Field("_doJumpTimer", &P::_doJumpTimer)
      .Note("The wait before the launch, when it does not wait for the animation's end.")
      .Field("_jumpInputInfo", &P::_jumpInputInfo)
      .Note("The button that jumps.")
      .Field("OnJump", &P::OnJump)
      .Note("Raised as the puppet leaves the ground.")
      .Property("IsJumping", &P::_isJumping)
      .Note("Whether a jump runs, until the puppet stands again.")
      .Operation("Jump", &P::Jump)
      .Note(
          "Jumps by ragdoll: if the ability is active, not reloading and the puppet stands, the puppet falls "
          "and its rigidbodies are pushed forward and up.");
}

// The lookup goes by name and then through dynamic_cast, so an ability of another type under that
// name counts as missing and throws, as does a missing controller.
void PuppetJumpAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  if (AbilityController* host = GetAbilityController())
    _puppetAbility = dynamic_cast<PuppetAbility*>(host->GetAbility("PuppetAbility"));
  if (!_puppetAbility)
    throw engine::DataError(GetSceneObject().GetPath() +
                            ": PuppetJumpAbility needs a PuppetAbility on the character");
  // The instance ID in the hashed text keeps the tags of different instances apart, so removing
  // this timer by tag does not reach for another character's jump. An ID of 42 hashes
  // "42_DoJumpTimer".
  _doJumpTimerTag = engine::StableHash(fmt::format("{0}_DoJumpTimer", GetInstanceID()));
}

void PuppetJumpAbility::OnAbilityEnable() {
  if (PuppetAbility* puppet = _puppetAbility.Get())
    puppet->OnBalanceRegain.AddListener(engine::Bind(this, &PuppetJumpAbility::OnRegainBalance));
}

// The listener is removed through a newly built binding, so object and method must stay the same
// pair that OnAbilityEnable() added.
void PuppetJumpAbility::OnAbilityDisable() {
  if (PuppetAbility* puppet = _puppetAbility.Get())
    puppet->OnBalanceRegain.RemoveListener(engine::Bind(this, &PuppetJumpAbility::OnRegainBalance));
}

void PuppetJumpAbility::OnInputAction(const engine::InputActionEventData& data) {
  if (IsActive() && SameInput(_jumpInputInfo, data, false)) Jump();
}

// One passing collider is enough, whatever its place among the hits. Only the first count entries
// are read, and a cast without hits gives false.
bool PuppetJumpAbility::IsWallNear() {
  const int count = _wallRaycaster.Cast();
  const auto hits = _wallRaycaster.GetRaycastHits();
  for (int i = 0; i < count; ++i) {
    const engine::Collider* collider = hits[static_cast<size_t>(i)].collider;
    if (collider && _wallColliderChecker.IsColliderPassed(*collider, &GetTransform())) return true;
  }
  return false;
}

void PuppetJumpAbility::Jump() {
  AbilityController* host = GetAbilityController();
  PuppetAbility* puppet = _puppetAbility.Get();
  if (!host || !puppet || IsReloading() || !IsActive() || _isJumping) return;
  // A puppet that is already falling or getting up cannot jump; this is tested before anything is
  // blocked or changed, so a refused jump leaves no trace.
  if (puppet->GetPuppetState() != PuppetStates::Normal) return;
  BlockOtherAbilities();
  // Must be set before any route below, because Unpin() returns at once while it is false and some
  // routes call Unpin() directly.
  _isJumping = true;
  host->SetMovementMode(MovementMode::None, 0);
  // The wall is looked for once, here. The answer holds for the whole jump, even if the character
  // is clear of the wall when the delay ends.
  const bool wallNear = IsWallNear();
  if (_changeToUnpinLayerOnStart) puppet->ChangePuppetCollidersLayer(PuppetStates::Unpinned);
  core::TimersController* timers = core::TimersController::Instance();
  AnimationMonitor* monitor = host->GetAnimationMonitor();
  // At a wall the puppet falls without a push. A wait of 0, or no timers controller, unpins right
  // here, before the animation is requested; otherwise the animation runs during the wait.
  if (wallNear) {
    if (timers && _doJumpTimerOnWallNear.Time.GetValue() != 0)
      timers->StartTimer(_doJumpTimerOnWallNear, _doJumpTimerTag,
                         engine::Bind(this, &PuppetJumpAbility::UnpinWithoutPush));
    else
      Unpin(false);
    if (monitor) monitor->PlayAnimation(_jumpAnimationInfo);
    return;
  }
  // The launch hangs on the animation's callback. Without a monitor no callback would come, so the
  // puppet is unpinned with its push at once.
  if (_doJumpOnAnimationEnd) {
    if (monitor)
      monitor->PlayAnimation(_jumpAnimationInfo, engine::Bind(this, &PuppetJumpAbility::UnpinWithPush));
    else
      Unpin(true);
    return;
  }
  if (monitor) monitor->PlayAnimation(_jumpAnimationInfo);
  if (timers)
    timers->StartTimer(_doJumpTimer, _doJumpTimerTag, engine::Bind(this, &PuppetJumpAbility::UnpinWithPush));
}

// Reached directly, from a timer or from an animation callback, and runs at most once a jump:
// _unpinned turns away a second call until OnRegainBalance() clears it.
void PuppetJumpAbility::Unpin(bool push) {
  PuppetAbility* puppet = _puppetAbility.Get();
  // A jump that ended before its delay ran out (knocked down and up again meanwhile) unpins nothing.
  if (!puppet || !_isJumping || _unpinned) return;
  _unpinned = true;
  // Both flags are saved before the next statement overwrites them; in the other order
  // OnRegainBalance() would put back true, and falling reactions would stay off after the jump.
  _cachedDisableFallingAnimations = puppet->DisableFallingAnimations;
  _cachedDisableFallingHumanoidConfigs = puppet->DisableFallingHumanoidConfigs;
  puppet->DisableFallingAnimations = puppet->DisableFallingHumanoidConfigs = true;
  // The preset is swapped in the callback handed to SetPuppetState(), which reads the old preset
  // just before replacing it. With no jump preset set, the cache stays empty and OnRegainBalance()
  // applies none.
  puppet->SetPuppetState(PuppetStates::Unpinned, engine::Bind(this, [this] {
                           PuppetAbility* rig = _puppetAbility.Get();
                           if (!rig || !_puppetHumanoidConfigOnJump) return;
                           _cachedPuppetHumanoidConfig =
                               rig->GetRagdollRig() ? rig->GetRagdollRig()->GetPreset() : nullptr;
                           rig->ApplyHumanoidConfig(_puppetHumanoidConfigOnJump.Get());
                         }));
  // The push is left to a fixed update, where physics velocities belong, instead of being made
  // here. A fall at a wall skips it but still raises OnJump.
  if (push)
    if (core::TimersController* timers = core::TimersController::Instance())
      timers->WaitForFixedUpdate(engine::Bind(this, &PuppetJumpAbility::Push));
  OnJump.Invoke();
}

// The velocity is assigned, not added, so each listed body loses its former motion and gets the
// same speed whatever its mass. With the default 3 and 5 and a character facing +z, that is (0, 5,
// 3) with y up. The facing is read now, not when Jump() ran, and empty references are skipped.
void PuppetJumpAbility::Push() {
  const engine::Vector3 forward = engine::math::Normalized(GetTransform().GetForward());
  const engine::Vector3 velocity =
      forward * _forwardForce.GetValue() + engine::math::kUp * _upwardForce.GetValue();
  for (const auto& body : _rigidbodiesToPush)
    if (engine::Rigidbody* rigidbody = body.Get()) rigidbody->SetVelocity(velocity);
}

// The puppet raises this after falls that were no jump too, so _isJumping is tested first;
// otherwise every recovery would unblock abilities and start a reload.
void PuppetJumpAbility::OnRegainBalance() {
  PuppetAbility* puppet = _puppetAbility.Get();
  if (!_isJumping || !puppet) return;
  UnblockOtherAbilities();
  _isJumping = false;
  // A character knocked down during the delay can stand again before the timer fires. Removing the
  // timer keeps it from unpinning a later jump too early.
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->RemoveTimer(_doJumpTimerTag, false);
  // Without an unpin nothing was changed, and the caches may be a former jump's.
  if (_unpinned) {
    puppet->DisableFallingAnimations = _cachedDisableFallingAnimations;
    puppet->DisableFallingHumanoidConfigs = _cachedDisableFallingHumanoidConfigs;
    if (_cachedPuppetHumanoidConfig) puppet->ApplyHumanoidConfig(_cachedPuppetHumanoidConfig.Get());
  }
  // Both are reset for the next jump: a leftover _unpinned would make its Unpin() return early,
  // and a leftover preset would be applied again after a jump that swapped none.
  _unpinned = false;
  _cachedPuppetHumanoidConfig = {};
  // The reload counts from the moment the puppet stands again, not from take-off.
  StartReload();
}

}  // namespace characters
