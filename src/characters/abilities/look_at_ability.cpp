#include "characters/abilities/look_at_ability.h"

#include <fmt/format.h>

#include <cmath>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/ability_input.h"
#include "core/values/math_helpers.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/scene/transform.h"
#include "engine/tweening/tweens.h"

namespace characters {

void LookAtAbility::Describe(engine::TypeBuilder<LookAtAbility>& type) {
  using L = LookAtAbility;
  type.Base<AbilityBase>()
      .Field("_lookAtIK", &L::_lookAtIK)
      .Field("_lookAtWeightTweenSpeed", &L::_lookAtWeightTweenSpeed)
      .Field("_lookAtMoveSpeed", &L::_lookAtMoveSpeed)
      .Field("_minLookAtTargetDistance", &L::_minLookAtTargetDistance)
      .Field("_is2D", &L::_is2D)
      .Field("_lookAtOriginTransform", &L::_lookAtOriginTransform)
      .Field("_angleToStartTurning", &L::_angleToStartTurning)
      .Field("_lookAtTargetType", &L::_lookAtTargetType)
      .Field("HorizontalAimInputInfo", &L::HorizontalAimInputInfo)
      .Field("VerticalAimInputInfo", &L::VerticalAimInputInfo)
      .Field("MousePointOffset", &L::MousePointOffset)
      .Field("ObstacleRaycaster", &L::ObstacleRaycaster)
      .Field("ObstacleColliderChecker", &L::ObstacleColliderChecker)
      .Field("_turnLeftAnimationInfo", &L::_turnLeftAnimationInfo)
      .Field("_turnRightAnimationInfo", &L::_turnRightAnimationInfo)
      .Field("IsLookingAt", &L::IsLookingAt)
      .Field("CanTurningTowardsAim", &L::CanTurningTowardsAim)
      .Property("GetLookAtDirection", &L::GetLookAtDirection)
      .Property("IsFacingRight", &L::IsFacingRight)
      .Operation("StartLookAt", &L::StartLookAt)
      .Operation("StopLookAt", &L::StopLookAt);
}

void LookAtAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  _lookAtIKTweenID = engine::StableHash(fmt::format("{0}_LookAtIKTween", GetInstanceID()));
  if (engine::LookAtIK* solver = _lookAtIK.Get()) solver->SetWeight(0);
  if (AbilityController* host = GetAbilityController()) {
    _cachedRotationMode = host->GetRotationMode();
    _cachedMoveTowardsLookRotation = host->GetMoveTowardsLookRotation();
  }
}

const engine::Transform& LookAtAbility::Origin() const {
  return _lookAtOriginTransform ? *_lookAtOriginTransform : GetTransform();
}

void LookAtAbility::StartLookAt() {
  AbilityController* host = GetAbilityController();
  if (!IsActive() || IsLookingAt || !host) return;
  BlockOtherAbilities();
  IsLookingAt = true;
  host->SetRotationMode(RotationMode::None);
  host->SetMoveTowardsLookRotation(false);
  FadeWeight(1);
  LookAtTargeting(true);
}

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

void LookAtAbility::FadeWeight(float end) {
  engine::Tweens::KillById(_lookAtIKTweenID);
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
  return distance > 1e-5f ? offset / distance : engine::Vector3(0);
}

bool LookAtAbility::IsFacingRight() const {
  return aim_targeting::IsFacingRight(GetAbilityController());
}

void LookAtAbility::SetLookAtPosition(engine::Vector3 position, bool setPositionImmediately) {
  engine::LookAtIK* solver = _lookAtIK.Get();
  AbilityController* host = GetAbilityController();
  if (!IsActive() || !IsLookingAt || !solver || !host) return;
  const engine::Transform& origin = Origin();
  position = aim_targeting::PushOut(origin.GetPosition(), position, _minLookAtTargetDistance);
  solver->SetTargetPosition(
      setPositionImmediately ? position
                             : aim_targeting::Follow(solver->GetTargetPosition(), position, _lookAtMoveSpeed,
                                                     static_cast<float>(GetWorld().Time().deltaTime)));
  host->SetRotationMode(RotationMode::None);
  host->SetMoveTowardsLookRotation(false);
  if (!CanTurningTowardsAim) return;
  const engine::Vector3 direction = engine::math::Normalized(position - origin.GetPosition());
  const float angle = aim_targeting::SignedAngle(origin.GetForward(), direction, GetTransform().GetUp());
  if (std::abs(angle) < _angleToStartTurning) return;
  aim_targeting::TurnBody(*host, angle, direction, _is2D, IsFacingRight(), _turnLeftAnimationInfo,
                          _turnRightAnimationInfo);
}

void LookAtAbility::LookAtTargeting(bool setPositionImmediately) {
  engine::World& world = GetWorld();
  const engine::Transform& origin = Origin();
  engine::Vector3 target(0);
  switch (_lookAtTargetType) {
    case AimTargetTypes::MousePoint: {
      engine::Vector3 hit;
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
        target = origin.GetPosition() + engine::Vector3(100 * v.x, 100 * v.y, 0);
        break;
      }
      engine::Vector3 input(v.x, 0, v.y);
      AbilityController* host = GetAbilityController();
      if (engine::Transform* eye = host ? host->GetCameraTransform() : nullptr)
        input = core::MathHelpers::RelativeTo(input, *eye, GetTransform().GetUp(), true);
      target = origin.TransformPoint(100.0f * input);
      if (engine::LookAtIK* solver = _lookAtIK.Get()) target.y = solver->GetTransform().GetPosition().y;
      break;
    }
    case AimTargetTypes::None:
      return;
  }
  SetLookAtPosition(target, setPositionImmediately);
}

void LookAtAbility::OnAbilityLateUpdate() {
  if (IsLookingAt) LookAtTargeting(false);
}

}  // namespace characters
