// The puppet's balance: losing it, the ground watch, getting up, regaining it, death, and the
// triggers that unpin (damage, contact, falling, uneven ground, tilt).
#include "characters/abilities/ability_controller.h"
#include "characters/abilities/damage_ability.h"
#include "characters/abilities/inventory_ability.h"
#include "characters/abilities/puppet_ability.h"
#include "characters/animation_monitor.h"
#include "core/physics/rigidbody_cached_velocities.h"
#include "core/tags/tag_extensions.h"
#include "core/tags/tag_pair_helper.h"
#include "core/timers/timers_controller.h"
#include "core/values/helpers_and_extensions.h"
#include "core/values/math_helpers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace characters {

using engine::Vector3;

namespace {

// Returns 0 when either vector is almost zero, where an angle has no meaning. The test uses the
// product of the squared lengths: 1 and 1e-8 give 1e-16 and return 0, while 1 and 1e-7 give 1e-14
// and are measured. An axis left at zero therefore stays below any positive limit.
float AngleBetween(Vector3 a, Vector3 b) {
  if (glm::dot(a, a) * glm::dot(b, b) < 1e-15f) return 0;
  return engine::math::Angle(a, b);
}
// Drops pitch and roll so that the character stands upright: Euler angles (20, 75, 10) become (0,
// 75, 0).
engine::Quaternion YawOnly(engine::Quaternion rotation) {
  return engine::math::Euler({0, engine::math::EulerAngles(rotation).y, 0});
}
}  // namespace

// Takes collisions, movement and rotation away from the character so that it doesn't work against
// the falling doll. The platform flags go off as well, because the position is now taken from the
// hips. OnRegainBalance undoes all of this.
void PuppetAbility::SwitchBodyOff() {
  AbilityController* host = GetAbilityController();
  if (!host) return;
  host->DetectCollisions(false);
  host->SetMovementMode(MovementMode::None, 0);
  host->SetRotationMode(RotationMode::None);
  host->SetImpartPlatformMovement(false);
  host->SetImpartPlatformRotation(false);
  host->SetImpartPlatformVelocity(false);
}

// Cancels what is left of an earlier get-up before starting a new fall. Without that, the old
// routine could still reach OnRegainBalance and switch the body back on while the doll is falling.
void PuppetAbility::LoseBalance() {
  StopRoutine(_waitForBalanceRegainRoutine);
  _waitForBalanceRegainRoutine = {};
  core::TimersController* timers = core::TimersController::Instance();
  if (timers) {
    // A leftover clip timer would set _getUpAnimationDone during a later get-up and end it too
    // soon.
    timers->RemoveTimer(_getUpAnimationTimerTag, false);
    timers->RemoveTimer(_getUpDelayTimerTag, false);
  }
  // Cleared before the timer starts, so that the end of the new delay cannot be overwritten.
  _isGetUpDelayEnded = false;
  if (timers)
    timers->StartTimer(_minGetUpDelay, _getUpDelayTimerTag,
                       engine::Bind(this, &PuppetAbility::GetUpDelayEnded));
  SwitchBodyOff();
  SwitchEquipmentVisibility(false);
  if (_fixMusclesOnLoseBalance) FixMusclePositionsAndRotations();
  // Stopping the old watch first leaves a single routine moving the host and requesting GetUp.
  StopRoutine(_groundCheckingRoutine);
  _groundCheckingRoutine = StartRoutine(GroundCheckingRoutine());
}

// Called on a change between ground and air, not each frame, so that a clip is not restarted while
// the situation stays the same. The preset is applied first and doesn't depend on whether clips
// are disabled.
void PuppetAbility::ReactOn(bool onGround) {
  if (!DisableFallingHumanoidConfigs)
    ApplyHumanoidConfig(onGround ? _onGroundHumanoidConfig.Get() : _inAirHumanoidConfig.Get());
  if (DisableFallingAnimations) return;
  AbilityController* host = GetAbilityController();
  AnimationMonitor* monitor = host ? host->GetAnimationMonitor() : nullptr;
  const core::AnimationInfo& animation =
      onGround ? _loseBalanceOnGroundAnimation : _loseBalanceInAirAnimation;
  if (monitor && animation.IsExist()) monitor->PlayAnimation(animation);
}

// Waits for the weight tweens to finish, then follows the hips each frame until the state changes,
// death sets in, or the hips or host are gone.
engine::Routine PuppetAbility::GroundCheckingRoutine() {
  while (!IsAllWeightTweensCompleted()) co_yield nullptr;
  // Both start false so that the first pass reacts whichever way the ray turns out. For the
  // results hit, hit, miss, hit, ReactOn is called with true, not called, then called with false
  // and with true.
  bool onGround = false, inAir = false;
  for (;; co_yield nullptr) {
    engine::RagdollMuscle* hips = _hipsMuscle.Get();
    AbilityController* host = GetAbilityController();
    if (_isDead || PuppetState != PuppetStates::Unpinned || !hips || !host) co_return;
    const Vector3 hipsPosition = hips->GetTransform().GetPosition();
    // The switched-off body doesn't move by itself; this keeps the character where the doll is, so
    // it can stand up there.
    host->SetPosition(hipsPosition, false);
    _groundHitsCount = engine::Physics::RaycastNonAlloc(hipsPosition, -engine::math::kUp, _groundHits,
                                                        _groundDistanceToFallState, GetGroundLayerMask(),
                                                        engine::QueryTriggerInteraction::Ignore);
    if (_groundHitsCount > 0) {
      if (!onGround) {
        onGround = true;
        inAir = false;
        ReactOn(true);
      }
      engine::Rigidbody* body = hips->GetRigidbody();
      if (body && glm::length(body->GetVelocity()) <= _minVelocityToGetUp) {
        // The hits of the cast come in no guaranteed order, so the nearest one is picked. This
        // must come before the request for GetUp, which reads _groundHit.
        core::HelpersAndExtensions::GetNearestHit(_groundHits, hipsPosition, _groundHit, _groundHitsCount);
        // The loop goes on after the request. If the state has changed, the check at the top ends
        // the routine on the next pass; if it is still Unpinned, the request is repeated next
        // frame.
        SetPuppetState(PuppetStates::GetUp);
      }
    } else if (!inAir) {
      inAir = true;
      onGround = false;
      ReactOn(false);
    }
  }
}

// Places the upright character where the doll lies and picks the clip that matches its pose. Needs
// _groundHit from the ground watch. The default preset goes back on first, replacing the one
// chosen for lying or falling.
void PuppetAbility::GetUp() {
  AbilityController* host = GetAbilityController();
  engine::RagdollMuscle* hips = _hipsMuscle.Get();
  if (!host || !hips) return;
  ApplyHumanoidConfig(_defaultHumanoidConfig.Get());
  if (engine::CharacterMover* mover = host->GetCharacterMovement()) mover->ClearAccumulatedForces();
  host->SetPosition(_groundHit.point, true);
  const engine::Transform& hipsTransform = hips->GetTransform();
  const float a = AngleBetween(hipsTransform.TransformDirection(_hipsForwardDirection), _groundHit.normal);
  const Vector3 u = hipsTransform.TransformDirection(_hipsUpwardDirection);
  const Vector3 spine = engine::math::Normalized(u);
  // Skipped for a zero-length spine axis, from which no rotation can be built.
  if (glm::dot(spine, spine) > 0) host->SetRotation(engine::math::LookRotation(spine, engine::math::kUp));
  // The hips' front points away from the ground when the doll lies on its back. With a normal of
  // (0, 1, 0), a front of (0, 1, 0) gives 0 degrees and the back clip, and (0, -1, 0) gives 180
  // and the front clip. Exactly 90 counts as on the back.
  const bool onBack = a <= 90;
  // Someone on their back rises facing their feet, someone on their front facing their head. With
  // the spine pointing to +X the character turns to -X in the first case and to +X in the second.
  host->RotateTowards(onBack ? -u : u, true, true);
  // The spine of a doll on a slope is rarely level, so the tilt it brought in is removed and the
  // heading kept.
  host->SetRotation(YawOnly(host->GetRotation()));
  StopRoutine(_waitForBalanceRegainRoutine);
  _waitForBalanceRegainRoutine =
      StartRoutine(BalanceRegainRoutine(onBack ? &_getUpFromBackAnimation : &_getUpFromFrontAnimation));
}

// The pointer is read after the coroutine has started, so it must refer to something that lives as
// long as the ability. GetUp passes the address of a member.
engine::Routine PuppetAbility::BalanceRegainRoutine(const core::AnimationInfo* animation) {
  // Without a clip this stays true and the weight tweens alone decide when balance is back.
  _getUpAnimationDone = true;
  AbilityController* host = GetAbilityController();
  AnimationMonitor* monitor = host ? host->GetAnimationMonitor() : nullptr;
  if (animation->IsExist()) {
    // Cleared before the timer is started, since the timer's callback is what sets it again.
    _getUpAnimationDone = false;
    if (monitor) monitor->PlayAnimation(*animation);
    if (core::TimersController* timers = core::TimersController::Instance())
      timers->StartTimer(animation->RealDuration() + _getUpAnimationEndTimeOffset, _getUpAnimationTimerTag,
                         core::TimersController::Scheduler::TimeScale,
                         engine::Bind(this, &PuppetAbility::GetUpAnimationEnded));
  }
  while (!(IsAllWeightTweensCompleted() && _getUpAnimationDone)) co_yield nullptr;
  OnRegainBalance();
}

// Reverses SwitchBodyOff and finishes the get-up. The muscles are fixed first, while the body is
// still off, and Normal is requested last, when the character can move and collide again.
void PuppetAbility::OnRegainBalance() {
  AbilityController* host = GetAbilityController();
  if (_fixMusclesOnRegainBalance) FixMusclePositionsAndRotations();
  if (host) {
    host->SetRotationMode(_cachedRotationMode);
    host->SetRotation(YawOnly(host->GetRotation()));
    // Done before walking is switched on, so that forces gathered while the doll lay don't move
    // the character on its first step.
    if (engine::CharacterMover* mover = host->GetCharacterMovement()) mover->ClearAccumulatedForces();
    host->SetMovementMode(MovementMode::Walking, 0);
    // The platform flags come back after the next fixed update rather than together with the
    // movement mode.
    if (core::TimersController* timers = core::TimersController::Instance())
      timers->WaitForFixedUpdate(engine::Bind(this, &PuppetAbility::RestorePlatformFlags));
    host->DetectCollisions(true);
  }
  SwitchEquipmentVisibility(true);
  SetPuppetState(PuppetStates::Normal);
}

void PuppetAbility::RestorePlatformFlags() {
  if (AbilityController* host = GetAbilityController()) {
    host->SetImpartPlatformMovement(_cachedImpartPlatformMovement);
    host->SetImpartPlatformRotation(_cachedImpartPlatformRotation);
    host->SetImpartPlatformVelocity(_cachedImpartPlatformVelocity);
  }
}

// Does nothing unless hiding is enabled and the character has an inventory. LoseBalance and
// OnDeath hide, OnRegainBalance shows; after death nothing here shows the items again.
void PuppetAbility::SwitchEquipmentVisibility(bool visible) {
  AbilityController* host = GetAbilityController();
  InventoryAbility* inventory = host ? host->GetAbility<InventoryAbility>() : nullptr;
  if (!_hideEquipmentOnLoseBalance || !inventory) return;
  for (items::EquipmentSlots slot : _equipmentSlotsToHide)
    inventory->SwitchItemsMeshesVisibility(slot, visible);
}

void PuppetAbility::OnDeath() {
  // Set before anything else because the ground watch and the three standing checks test it and
  // end themselves. Only the regain routine, which doesn't test it, has to be stopped by hand.
  _isDead = true;
  SwitchEquipmentVisibility(false);
  StopRoutine(_waitForBalanceRegainRoutine);
  _waitForBalanceRegainRoutine = {};
  SwitchBodyOff();
  // Killing takes precedence when both options are set, so the freeze option has an effect only
  // with the kill option off. The death preset is applied in either case.
  if (_killPuppetOnDeath)
    Kill();
  else if (_freezePuppetOnDeath)
    Freeze();
  ApplyHumanoidConfig(_onDeathHumanoidConfig.Get());
}

// Decides from the force of a hit whether the doll loses balance, then passes that force on to the
// muscle that was struck. The threshold depends on the state and may be overridden by the
// damager's tags: with a limit of 50 and an override of 20, a force of 30 unpins only for the
// tagged damager.
void PuppetAbility::OnPostDamage(items::DamageInfoPtr damageInfo) {
  if (!damageInfo) return;
  const engine::SceneObject* damager = damageInfo->Damager.Get();
  float threshold = 0;
  if (PuppetState == PuppetStates::GetUp) {
    threshold = _minForceToUnpinWhileGetUp;
    core::TagPairHelper::GetValueFromArray(_minForceToUnpinWhileGetUpOverrideByTag, damager, threshold,
                                           threshold);
  } else if (PuppetState == PuppetStates::Normal) {
    threshold = _minForceToUnpin;
    core::TagPairHelper::GetValueFromArray(_minForceOverrideByTag, damager, threshold, threshold);
  }
  if (_collidersToPushOnDamageForce.empty()) return;
  // A doll that is already unpinned skips the threshold, so even weak hits push it around.
  if (glm::length(damageInfo->DamageForce) < threshold && PuppetState != PuppetStates::Unpinned) return;
  const Vector3 position = damageInfo->DamagePosition;
  // A position within about 1e-5 of the world origin is treated as not given, since there would be
  // no sensible point to push at.
  if (glm::dot(position, position) < 1e-10f) return;
  engine::Ref<engine::Collider> closest;
  core::HelpersAndExtensions::GetColliderWithClosestPoint(_collidersToPushOnDamageForce, position, closest);
  engine::RagdollRig* rig = _ragdollRig.Get();
  if (!closest || !rig) return;
  engine::RagdollMuscle* muscle = nullptr;
  // Looks up the muscle that owns the chosen collider. A listed collider that belongs to no muscle
  // of the rig ends the method without unpinning.
  for (int i = 0; i < rig->GetMuscleCount(); ++i)
    for (const auto& collider : rig->GetMuscle(i)->GetColliders())
      if (collider == closest) muscle = rig->GetMuscle(i);
  if (!muscle) return;
  engine::Ref<engine::RagdollMuscle> target(muscle);
  const Vector3 force = damageInfo->DamageForce;
  const engine::ForceMode mode = damageInfo->DamageForceMode;
  // The push runs from the callback, possibly some time later. So the values are copied instead of
  // keeping damageInfo, the references are tested again, and the closest point is worked out there
  // because the collider may have moved since the hit.
  SetPuppetState(PuppetStates::Unpinned, engine::Bind(this, [target, closest, position, force, mode] {
                   engine::Rigidbody* body = target ? target->GetRigidbody() : nullptr;
                   if (body && closest)
                     body->AddForceAtPosition(force, closest->ClosestPoint(position), mode);
                 }));
}

// Filters a contact step by step: allowed state, accepted collider, instant tags, then speed and
// direction. An object without a rigidbody can unpin through the instant tags alone.
void PuppetAbility::OnCollisionEnter(const engine::Collision& collision) {
  AbilityController* host = GetAbilityController();
  if (!_unpinOnCharacterCollision || !_isActive || _isDead || PuppetState == PuppetStates::Unpinned) return;
  if (!collision.collider || !host ||
      !_unpinColliderChecker.IsColliderPassed(*collision.collider, &GetTransform()))
    return;
  const engine::SceneObject& otherObject = collision.collider->GetSceneObject();
  if (core::TagExtensions::HasAnyTag(&otherObject, _instantUnpinTags)) {
    SetPuppetState(PuppetStates::Unpinned);
    return;
  }
  engine::Rigidbody* other = collision.rigidbody;
  if (!other) return;
  // Spin is taken into account just for objects tagged as having a velocity cache; for others it
  // stays zero.
  Vector3 w(0);
  if (core::TagExtensions::HasTag(&otherObject, core::kVelocityCacheTag))
    if (auto* cache = otherObject.GetComponent<core::RigidbodyCachedVelocities>())
      w = cache->GetCachedAngularVelocity();
  // Without contact points the centre of the bounds stands in. The offset passed on below is then
  // zero, so spin has no lever arm.
  const Vector3 contact =
      collision.contacts.empty() ? collision.collider->GetBounds().center : collision.contacts.front().point;
  // The collision has already changed the live velocity, so the character's cached one is used.
  // The result p is treated further down as a world velocity of the other body.
  const Vector3 v = collision.relativeVelocity + host->GetCachedVelocity();
  const Vector3 p =
      core::MathHelpers::GetPreCollisionPointVelocity(v, w, contact - collision.collider->GetBounds().center);
  // With the mass option on, a body of 20 at speed 3 scores 60 and passes a limit of 50; with it
  // off, the score is 3 and the contact is ignored.
  const float m = _multiplySpeedByMass ? other->GetMass() : 1.0f;
  float threshold = 0;
  if (PuppetState == PuppetStates::GetUp) {
    threshold = _minForceToUnpinWhileGetUp;
    core::TagPairHelper::GetValueFromArray(_minForceToUnpinWhileGetUpOverrideByTag, &otherObject, threshold,
                                           threshold);
  } else if (PuppetState == PuppetStates::Normal) {
    threshold = _minSpeedToUnpin;
    core::TagPairHelper::GetValueFromArray(_minSpeedToUnpinOverrideByTag, &otherObject, threshold, threshold);
  }
  if (glm::length(p) * m < threshold) return;
  const Vector3 d = engine::math::Normalized(p);
  // Flattened onto the plane across the character's up vector, so that a contact high or low on
  // the body doesn't change the direction. With a limit of 0.5, a head-on hit (1) passes and one
  // at a right angle (0) is rejected.
  const Vector3 c = engine::math::Normalized(core::MathHelpers::ProjectedOnPlane(
      ContainerTransform()->GetPosition() - contact, host->GetUpVector()));
  if (glm::dot(d, c) < _unpinMinCoDirection) return;
  SetPuppetState(PuppetStates::Unpinned);
  if (_onCollisionStopMultiplier < 1) {
    const Vector3 slowed = p * (1 - _onCollisionStopMultiplier);
    other->SetVelocity(slowed);
    // The velocity is written a second time after the fixed update, so that the contact response
    // of that step doesn't replace it. The body may be destroyed in between, hence the reference
    // and the test.
    engine::Ref<engine::Rigidbody> body(other);
    if (core::TimersController* timers = core::TimersController::Instance())
      timers->WaitForFixedUpdate(engine::Bind(this, [body, slowed] {
        if (body) body->SetVelocity(slowed);
      }));
  }
  OnContactUnpin.Invoke(collision);
}

// GetUp passes this test, so the standing checks also watch a character that is still rising. A
// doll already unpinned has nothing left to lose and is skipped.
bool PuppetAbility::StandingCheckAllowed() const {
  return _isActive && PuppetState != PuppetStates::Unpinned;
}

// Returns the hit count and hands back the origin, which callers need to find the nearest hit. The
// buffer is shared by two routines; each finishes reading it before it yields, so they don't
// disturb each other.
int PuppetAbility::CastStandingRay(Vector3& origin) {
  engine::Transform* container = ContainerTransform();
  origin = container->TransformPoint(_unpinOnFallOriginOffset);
  const Vector3 direction = _unpinOnFallCheckTransformDownDirection
                                ? -engine::math::Normalized(container->GetUp())
                                : _unpinOnFallCheckGroundDirection;
  return engine::Physics::RaycastNonAlloc(origin, direction, _standingHits, 2 * _unpinOnFallDistanceToGround,
                                          GetGroundLayerMask(), engine::QueryTriggerInteraction::Ignore);
}

// Unpins an airborne character when the ground is too far below or not found. A continue still
// runs the loop's co_yield, so a skipped check waits for the next frame instead of spinning.
engine::Routine PuppetAbility::FallCheckRoutine() {
  for (; !_isDead; co_yield nullptr) {
    AbilityController* host = GetAbilityController();
    if (!StandingCheckAllowed() || !host || host->IsGrounded()) continue;
    Vector3 origin;
    const int count = CastStandingRay(origin);
    engine::RaycastHit nearest;
    const bool found =
        count > 0 && core::HelpersAndExtensions::GetNearestHit(_standingHits, origin, nearest, count);
    // The ray reaches twice the limit, so distance has to be tested as well. With a limit of 3 the
    // ray is 6 long: ground at 2 keeps the balance, ground at 4 or no hit loses it.
    if (!found || nearest.distance >= _unpinOnFallDistanceToGround) SetPuppetState(PuppetStates::Unpinned);
  }
}

// The counterpart of the fall check for a grounded character. It needs a hit to judge the slope,
// so a miss changes nothing.
engine::Routine PuppetAbility::UnevenGroundCheckRoutine() {
  for (; !_isDead; co_yield nullptr) {
    AbilityController* host = GetAbilityController();
    if (!StandingCheckAllowed() || !host || !host->IsGrounded()) continue;
    Vector3 origin;
    const int count = CastStandingRay(origin);
    engine::RaycastHit nearest;
    if (count > 0 && core::HelpersAndExtensions::GetNearestHit(_standingHits, origin, nearest, count) &&
        AngleBetween(nearest.normal, _unpinOnUnevenGroundMainAxis) >= _unpinOnUnevenGroundMaxAngle)
      SetPuppetState(PuppetStates::Unpinned);
  }
}

// Runs on the ground and in the air alike. With both axes at (0, 1, 0) and a limit of 45, a lean
// of 50 degrees unpins and one of 30 does not.
engine::Routine PuppetAbility::RotationCheckRoutine() {
  for (; !_isDead; co_yield nullptr) {
    if (!StandingCheckAllowed()) continue;
    AbilityController* host = GetAbilityController();
    if (!host) continue;
    const Vector3 axis = host->GetTransform().TransformDirection(_unpinOnRotationCharacterAxis);
    if (AngleBetween(_unpinOnRotationMainAxis, axis) >= _unpinOnRotationMaxAngle)
      SetPuppetState(PuppetStates::Unpinned);
  }
}

}  // namespace characters
