#include "characters/abilities/climb_ability.h"

#include <fmt/format.h>

#include <algorithm>

#include "characters/abilities/ability_controller.h"
#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tweening/tweens.h"

namespace characters {

void ClimbPointAnimation::Describe(engine::TypeBuilder<ClimbPointAnimation>& type) {
  // The marker's height is what picks the row: a row without one is refused.
  type.Field("_climbPoint", &ClimbPointAnimation::_climbPoint, engine::Required)
      .Field("_climbAnimation", &ClimbPointAnimation::_climbAnimation)
      .Field("_relativeCharacterPositionToClimbPoint",
             &ClimbPointAnimation::_relativeCharacterPositionToClimbPoint);
}

void ClimbAbility::Describe(engine::TypeBuilder<ClimbAbility>& type) {
  using C = ClimbAbility;
  type.Base<AbilityBase>()
      .Field("_climbPointAnimations", &C::_climbPointAnimations)
      .Field("_climbPointRaycaster", &C::_climbPointRaycaster)
      .Field("_climbPointColliderChecker", &C::_climbPointColliderChecker)
      .Field("_tweenToClimbPointSpeed", &C::_tweenToClimbPointSpeed)
      .Field("_climbPointNormalMaxDeviation", &C::_climbPointNormalMaxDeviation)
      .Field("_climbOnlyWhileInAir", &C::_climbOnlyWhileInAir)
      .Field("_climbOnlyWhileMoveForward", &C::_climbOnlyWhileMoveForward)
      .Field("_obstacleRaycaster", &C::_obstacleRaycaster)
      .Field("_obstacleColliderChecker", &C::_obstacleColliderChecker)
      .Field("OnStartClimb", &C::OnStartClimb)
      .Field("OnStopClimb", &C::OnStopClimb)
      .Property("IsClimbing", &C::IsClimbing)
      .Operation("CheckClimbPoints", &C::CheckClimbPoints)
      .Operation("StopClimb", &C::StopClimb);
}

namespace {
float HeightOf(const ClimbPointAnimation& row) {
  return row._climbPoint ? row._climbPoint->GetPosition().y : 0;
}
}  // namespace

void ClimbAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  _tweenToClimbPointID = engine::StableHash(fmt::format("{0}_TweenToClimbPoint", GetInstanceID()));
  // Insertion keeps rows of one height in their order.
  for (size_t i = 1; i < _climbPointAnimations.size(); ++i)
    for (size_t j = i; j > 0 && HeightOf(_climbPointAnimations[j]) < HeightOf(_climbPointAnimations[j - 1]);
         --j)
      std::swap(_climbPointAnimations[j], _climbPointAnimations[j - 1]);
  if (AbilityController* host = GetAbilityController())
    _cachedImpartPlatform = ImpartPlatformSettings::Of(*host);
}

engine::Transform& ClimbAbility::Container() const {
  AbilityController* host = GetAbilityController();
  engine::SceneObject* container = host->GetCharacterContainer();
  return container ? container->GetTransform() : host->GetTransform();
}

void ClimbAbility::OnAbilityFixedUpdate() {
  AbilityController* host = GetAbilityController();
  if (!host || !IsActive() || _isClimbing) return;
  if (_climbOnlyWhileInAir && host->IsGrounded()) return;
  if (_climbOnlyWhileMoveForward &&
      Container().InverseTransformDirection(host->GetMovementDirection()).z < 0.5f)
    return;
  CheckClimbPoints();
}

bool ClimbAbility::ObstacleBetween(engine::Vector3 from, engine::Vector3 to) {
  const float length = glm::length(to - from);
  if (length <= 1e-5f) return false;
  _obstacleRaycaster.SetOriginType(core::Raycaster::PositionTypes::Vector3);
  _obstacleRaycaster.SetDirectionType(core::Raycaster::PositionTypes::Vector3);
  _obstacleRaycaster.GetOriginVector().SetValue(from);
  _obstacleRaycaster.GetDirectionVector().SetValue((to - from) / length);
  _obstacleRaycaster.GetMaxDistance().SetValue(length);
  const int count = _obstacleRaycaster.Cast();
  const auto hits = _obstacleRaycaster.GetRaycastHits();
  for (int i = 0; i < count; ++i) {
    const engine::Collider* collider = hits[static_cast<size_t>(i)].collider;
    if (collider && _obstacleColliderChecker.IsColliderPassed(*collider, &GetTransform())) return true;
  }
  return false;
}

void ClimbAbility::CheckClimbPoints() {
  AbilityController* host = GetAbilityController();
  engine::RaycastHit top;
  if (!host || !_climbPointRaycaster.CastAndGetNearestHit(top, _climbPointColliderChecker)) return;
  const float cosine =
      std::clamp(glm::dot(engine::math::Normalized(top.normal), engine::math::kUp), -1.0f, 1.0f);
  if (std::acos(cosine) * engine::math::kRadToDeg > _climbPointNormalMaxDeviation + 1e-4f) return;
  engine::CharacterMover* mover = host->GetCharacterMovement();
  const float height = mover && mover->GetCapsule() ? mover->GetCapsule()->GetHeight() : 2;
  const engine::Vector3 normal = engine::math::Normalized(top.normal);
  // Lifted off the top a little, so the cast does not start inside it.
  if (ObstacleBetween(top.point + normal * 0.01f, top.point + normal * height)) return;
  const engine::Vector3 origin = _climbPointRaycaster.GetOrigin();
  const engine::Vector3 body = host->GetPosition();
  if (ObstacleBetween({body.x, origin.y, body.z}, origin)) return;
  for (const ClimbPointAnimation& row : _climbPointAnimations) {
    if (HeightOf(row) < top.point.y) continue;
    if (!row.IsEmpty()) StartClimb(row, top);
    return;
  }
}

}  // namespace characters
