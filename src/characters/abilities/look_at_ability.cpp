/*
 * Points a look-at solver at a target and, if allowed, turns the body after it. StartLookAt takes
 * over the body's rotation, fades the solver in and makes one immediate targeting pass; each late
 * update then makes a smoothed one. A pass computes a world point from the chosen target mode and
 * hands it to SetLookAtPosition, which moves the solver's target and decides on turning.
 * StopLookAt undoes the takeover with the rotation settings cached at awake, so awake has to run
 * first.
 */
#include "characters/abilities/look_at_ability.h"

#include <fmt/format.h>

#include <cmath>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/ability_input.h"
#include "core/values/math_helpers.h"
#include "engine/base/hash.h"
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/tweening/tweens.h"

namespace characters {

// Binds names to members for the type registry. IsLookingAt is bound as a plain field: writing it
// blocks no abilities and fades no weight, which is the work of StartLookAt and StopLookAt.
void LookAtAbility::Describe(engine::TypeBuilder<LookAtAbility>& type) {
  using L = LookAtAbility;
  // Each Note describes the entry registered just before it, so the two have to be moved together.
  type.Base<AbilityBase>()
      .Field("_lookAtIK", &L::_lookAtIK)
      .Note("The look-at IK solver that turns the head toward the target; empty looks at nothing.")
      .Field("_lookAtWeightTweenSpeed", &L::_lookAtWeightTweenSpeed)
      .Note("How fast the look-at weight fades in and out, in weight a second.")
      .Field("_lookAtMoveSpeed", &L::_lookAtMoveSpeed)
      .Note(
          "How fast the look point follows its target, as the fraction of the gap closed a second (at most "
          "all of it in a step).")
      .Field("_minLookAtTargetDistance", &L::_minLookAtTargetDistance)
      .Note(
          "The least distance from the origin to the look point, in metres; a nearer target is moved out to "
          "it.")
      .Field("_is2D", &L::_is2D)
      .Note(
          "Looks on the side-on plane: mouse targets on the plane facing the camera, top-down input on "
          "screen axes, and turning as a side-on character.")
      .Field("_lookAtOriginTransform", &L::_lookAtOriginTransform)
      .Note("The point that look distances and turning are measured from; empty uses the ability's object.")
      .Field("_angleToStartTurning", &L::_angleToStartTurning)
      .Note(
          "The least angle, in degrees, between the origin's facing and the target that turns the body; 0 "
          "always turns.")
      .Field("_lookAtTargetType", &L::_lookAtTargetType)
      .Note(
          "Where the look target comes from: nothing, the aim input axes (top-down), the camera's forward "
          "cast, or the mouse point on the ground plane.")
      .Field("HorizontalAimInputInfo", &L::HorizontalAimInputInfo)
      .Note("The sideways aim axis of the top-down target type.")
      .Field("VerticalAimInputInfo", &L::VerticalAimInputInfo)
      .Note("The forward aim axis of the top-down target type.")
      .Field("MousePointOffset", &L::MousePointOffset)
      .Note("Added to the mouse-point target, in metres.")
      .Field("ObstacleRaycaster", &L::ObstacleRaycaster)
      .Note(
          "The cast along the camera's forward that finds the target; without a hit, the target is at the "
          "cast's length.")
      .Field("ObstacleColliderChecker", &L::ObstacleColliderChecker)
      .Note("Which colliders the camera cast may hit.")
      .Field("_turnLeftAnimationInfo", &L::_turnLeftAnimationInfo)
      .Note("The animation played when looking turns the body to the left.")
      .Field("_turnRightAnimationInfo", &L::_turnRightAnimationInfo)
      .Note("The animation played when looking turns the body to the right.")
      .Field("IsLookingAt", &L::IsLookingAt)
      .Note("Whether the character is looking at a target.")
      .Field("CanTurningTowardsAim", &L::CanTurningTowardsAim)
      .Note("Turns the body toward the look point while looking; off leaves its facing alone.")
      .Property("GetLookAtDirection", &L::GetLookAtDirection)
      .Note(
          "The unit vector from the origin to the look point; zero when they are 1e-5 metres or less apart "
          "or without a solver.")
      .Property("IsFacingRight", &L::IsFacingRight)
      .Note("Whether the character's container faces right (its yaw below 180 degrees).")
      .Operation("StartLookAt", &L::StartLookAt)
      .Note(
          "Starts looking at the target, if the ability is active: fades the look-at weight in and stops the "
          "body turning by itself.")
      .Operation("StopLookAt", &L::StopLookAt)
      .Note("Stops looking: fades the weight out and gives the body back its rotation mode.");
}

void LookAtAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  // The id includes the instance id, so that killing one character's fade by id leaves the fades
  // of others running.
  _lookAtIKTweenID = engine::StableHash(fmt::format("{0}_LookAtIKTween", GetInstanceID()));
  // The solver starts without influence; the pose stays the animation's until a look fades it in.
  if (engine::LookAtIK* solver = _lookAtIK.Get()) solver->SetWeight(0);
  if (AbilityController* host = GetAbilityController()) {
    // These are the values StopLookAt gives back. They are taken once, here, so a rotation mode
    // set between awake and a look is not the one restored.
    _cachedRotationMode = host->GetRotationMode();
    _cachedMoveTowardsLookRotation = host->GetMoveTowardsLookRotation();
  }
}

const engine::Transform& LookAtAbility::Origin() const {
  return _lookAtOriginTransform ? *_lookAtOriginTransform : GetTransform();
}

// Does nothing when inactive, already looking or without a controller, so repeated calls neither
// block abilities twice nor restart the fade.
void LookAtAbility::StartLookAt() {
  AbilityController* host = GetAbilityController();
  if (!IsActive() || IsLookingAt || !host) return;
  BlockOtherAbilities();
  // Set before the targeting pass below, because SetLookAtPosition returns at once while this is
  // false.
  IsLookingAt = true;
  host->SetRotationMode(RotationMode::None);
  host->SetMoveTowardsLookRotation(false);
  FadeWeight(1);
  // The first pass places the target immediately; otherwise the solver would sweep in from
  // wherever the last look ended.
  LookAtTargeting(true);
}

// The guard makes a stop without a look harmless: SetActive(false) calls this each time, and
// without it the cached rotation mode would overwrite the current one.
void LookAtAbility::StopLookAt() {
  if (!IsLookingAt) return;
  IsLookingAt = false;
  FadeWeight(0);
  if (AbilityController* host = GetAbilityController()) {
    host->SetRotationMode(_cachedRotationMode);
    host->SetMoveTowardsLookRotation(_cachedMoveTowardsLookRotation);
  }
  UnblockOtherAbilities();
}

void LookAtAbility::SetActive(bool isActive) {
  AbilityBase::SetActive(isActive);
  if (!isActive) StopLookAt();
}

// Starts from the solver's present weight, so an interrupted fade turns round without a jump.
// Being speed based, it takes time by distance: at the default 8 a second, 0 to 1 lasts 0.125 s
// and 0.5 to 0 half that.
void LookAtAbility::FadeWeight(float end) {
  engine::Tweens::KillById(_lookAtIKTweenID);
  // The lambdas hold their own reference and test it on each call, since the solver may be
  // destroyed while the tween runs.
  engine::Ref<engine::LookAtIK> solver = _lookAtIK;
  engine::Tweens::To(
      this, [solver] { return solver ? solver->GetWeight() : 0.0f; },
      [solver](float weight) {
        if (solver) solver->SetWeight(weight);
      },
      end, _lookAtWeightTweenSpeed)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(_lookAtIKTweenID);
}

engine::Vector3 LookAtAbility::GetLookAtDirection() const {
  engine::LookAtIK* solver = _lookAtIK.Get();
  if (!solver) return engine::Vector3(0);
  const engine::Vector3 offset = solver->GetTargetPosition() - Origin().GetPosition();
  const float distance = glm::length(offset);
  // The threshold avoids dividing by a length near zero; callers must be ready for a zero vector.
  return distance > 1e-5f ? offset / distance : engine::Vector3(0);
}

bool LookAtAbility::IsFacingRight() const {
  return aim_targeting::IsFacingRight(GetAbilityController());
}

// Takes a world position and needs an active look, a solver and a controller. Immediate calls put
// the solver's target right there, others move it part of the way by this frame's time.
void LookAtAbility::SetLookAtPosition(engine::Vector3 position, bool setPositionImmediately) {
  engine::LookAtIK* solver = _lookAtIK.Get();
  AbilityController* host = GetAbilityController();
  if (!IsActive() || !IsLookingAt || !solver || !host) return;
  const engine::Transform& origin = Origin();
  // With the default minimum of 2, a target 0.5 m from the origin is pushed out to 2 m, which
  // keeps the head from twisting toward a point almost inside it.
  position = aim_targeting::PushOut(origin.GetPosition(), position, _minLookAtTargetDistance);
  solver->SetTargetPosition(
      setPositionImmediately ? position
                             : aim_targeting::Follow(solver->GetTargetPosition(), position, _lookAtMoveSpeed,
                                                     static_cast<float>(GetWorld().Time().deltaTime)));
  // Asserted again on each pass, so that a rotation mode set by other code during the look does
  // not compete with the turning below.
  host->SetRotationMode(RotationMode::None);
  host->SetMoveTowardsLookRotation(false);
  if (!CanTurningTowardsAim) return;
  // The body is steered by the full target, not by the smoothed point the solver has reached, so
  // its turn does not wait for the head.
  const engine::Vector3 direction = engine::math::Normalized(position - origin.GetPosition());
  const float angle = aim_targeting::SignedAngle(origin.GetForward(), direction, GetTransform().GetUp());
  // With a threshold of 45, an angle of -30 leaves the body alone and -60 turns it. With 0 no
  // angle is below the threshold, so TurnBody runs on each pass.
  if (std::abs(angle) < _angleToStartTurning) return;
  aim_targeting::TurnBody(*host, angle, direction, _is2D, IsFacingRight(), _turnLeftAnimationInfo,
                          _turnRightAnimationInfo);
}

// Turns the target mode into one world point. Where a mode yields no point, it returns without
// touching the solver, whose last target then stays in force.
void LookAtAbility::LookAtTargeting(bool setPositionImmediately) {
  engine::World& world = GetWorld();
  const engine::Transform& origin = Origin();
  engine::Vector3 target(0);
  switch (_lookAtTargetType) {
    case AimTargetTypes::MousePoint: {
      engine::Vector3 hit;
      // The plane passes through the origin's position: upright and facing along z for the side-on
      // view, horizontal otherwise.
      const engine::Vector3 normal = _is2D ? engine::Vector3(0, 0, -1) : engine::Vector3(0, 1, 0);
      if (!aim_targeting::MousePlanePoint(world, origin.GetPosition(), normal, hit)) return;
      target = hit + MousePointOffset;
      break;
    }
    case AimTargetTypes::CameraForward:
      target = aim_targeting::CameraForwardPoint(world, ObstacleRaycaster, ObstacleColliderChecker);
      break;
    case AimTargetTypes::TopDownAimInput: {
      const engine::Vector2 v{AxisValue(*this, HorizontalAimInputInfo),
                              AxisValue(*this, VerticalAimInputInfo)};
      if (_is2D) {
        // Input is stretched to 100 m on the screen axes, so half a push to the right aims 50 m to
        // the right. With both axes at zero the target is the origin itself.
        target = origin.GetPosition() + engine::Vector3(100 * v.x, 100 * v.y, 0);
        break;
      }
      engine::Vector3 input(v.x, 0, v.y);
      AbilityController* host = GetAbilityController();
      if (engine::Transform* eye = host ? host->GetCameraTransform() : nullptr)
        input = core::MathHelpers::RelativeTo(input, *eye, GetTransform().GetUp(), true);
      target = origin.TransformPoint(100.0f * input);
      // The target takes the solver's height, so a stick aim looks level rather than down at the
      // origin's height.
      if (engine::LookAtIK* solver = _lookAtIK.Get()) target.y = solver->GetTransform().GetPosition().y;
      break;
    }
    case AimTargetTypes::None:
      return;
  }
  SetLookAtPosition(target, setPositionImmediately);
}

// Late update follows the frame's ordinary updates, so the target is computed from where things
// ended up. While not looking, no cast or input read is made.
void LookAtAbility::OnAbilityLateUpdate() {
  if (IsLookingAt) LookAtTargeting(false);
}

}  // namespace characters
