#include "game/behaviours/force_adders.h"

#include <fmt/format.h>

#include "core/routines/routine_controller.h"
#include "core/timers/timers_controller.h"
#include "core/values/math_helpers.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tweening/tweens.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kTiny = 1e-5f;

Vector3 Drop(Vector3 d, bool x, bool y, bool z) {
  if (x) d.x = 0;
  if (y) d.y = 0;
  if (z) d.z = 0;
  return d;
}

// The way to a target: its unit direction, with the magnitude scaled by the distance. A bound of 0
// or less would divide by it; the magnitude then stays as configured.
Vector3 TowardTarget(Vector3 target, Vector3 from, float maxDistance, float& magnitude) {
  const Vector3 way = target - from;
  const float length = glm::length(way);
  if (maxDistance > 0) magnitude = magnitude * length / maxDistance;
  return length <= kTiny ? Vector3(0) : way / length;
}

// A zero direction stays zero: rounding it would invent an axis.
Vector3 Round(Vector3 d) {
  return core::MathHelpers::IsZero(d) ? d : core::MathHelpers::AxisRound(d);
}

std::shared_ptr<bool> StartRunTimer(engine::Component* owner, core::TimerInfo& timer) {
  auto ended = std::make_shared<bool>(false);
  core::TimersController::Instance()->StartTimer(timer, 0, engine::Bind(owner, [ended] { *ended = true; }));
  return ended;
}

}  // namespace

engine::Routine RigidbodyPusher::PushEachStep(engine::Ref<RigidbodyPusher> self) {
  self->FirstStep();
  const std::shared_ptr<bool> timerEnd = StartRunTimer(self.Get(), self->_forceTime);
  if (!self->_infinityForceTime && *timerEnd) co_return;
  while (true) {
    co_yield engine::Wait::FixedStep();
    if (!self) co_return;
    self->Push();
    if (!self->_infinityForceTime && *timerEnd) co_return;
  }
}

void RigidbodyPusher::OnAwake() {
  _accelerationTweenID = engine::StableHash(fmt::format("{}_AccelerationTween", GetInstanceID()));
}

void RigidbodyPusher::GetRigidbody() {
  if (auto* body = GetSceneObject().GetComponent<engine::Rigidbody>()) _rigidbody = body;
}

void RigidbodyPusher::StartPush() {
  if (engine::Tweens::IsTweening(_accelerationTweenID)) engine::Tweens::KillById(_accelerationTweenID);
  core::RoutineController::Instance()->RoutineStart(PushEachStep(this), RoutineID());
}

void RigidbodyPusher::StopPush() {
  if (engine::Tweens::IsTweening(_accelerationTweenID)) engine::Tweens::KillById(_accelerationTweenID);
  if (core::RoutineController* routines = core::RoutineController::Instance())
    routines->RoutineStopByID(RoutineID());
}

void RigidbodyPusher::RampUpForce() {
  const float target = _force.GetValue();
  _force.SetValue(0);
  engine::Tweens::To(
      this, [this] { return _force.GetValue(); }, [this](float v) { _force.SetValue(v); }, target,
      _accelerationTime.GetValue())
      .SetUpdate(engine::UpdateType::Fixed)
      .SetId(_accelerationTweenID);
}

void RigidbodyPusher::RoundDirectionVector(bool directionIsVector) {
  if (directionIsVector && _roundDirectionToOneAxis)
    _directionVector.SetValue(core::MathHelpers::AxisRound(_directionVector.GetValue()));
}

Vector3 RigidbodyPusher::TransformForward() const {
  return _directionTransform ? engine::math::Normalized(_directionTransform->GetForward()) : Vector3(0);
}

Vector3 RigidbodyPusher::FinishDirection(Vector3 d, bool directionIsVector) const {
  if (_roundDirectionToOneAxis && !directionIsVector) d = Round(d);
  return Drop(d, _ignoreXVelocity, _ignoreYVelocity, _ignoreZVelocity);
}

bool RigidbodyPusher::MovesKinematicBody(const engine::Rigidbody& body) const {
  return _forceMode == engine::ForceMode::VelocityChange && body.IsKinematic();
}

void RigidbodyForceAdder::Describe(engine::TypeBuilder<RigidbodyForceAdder>& type) {
  using F = RigidbodyForceAdder;
  type.Base<engine::Component>()
      .Field("_onStart", &F::_onStart)
      .Field("_rigidbodyConstraints", &F::_rigidbodyConstraints)
      .Field("_rigidbody", &F::_rigidbody)
      .Field("_directionType", &F::_directionType)
      .Field("_directionVector", &F::_directionVector)
      .Field("_directionTransform", &F::_directionTransform)
      .Field("_directionTargetVector", &F::_directionTargetVector)
      .Field("_directionTargetTransform", &F::_directionTargetTransform)
      .Field("_maxDistanceToTarget", &F::_maxDistanceToTarget)
      .Field("_isLocal", &F::_isLocal)
      .Field("_roundDirectionToOneAxis", &F::_roundDirectionToOneAxis)
      .Field("_addForceAtPosition", &F::_addForceAtPosition)
      .Field("_forcePositionType", &F::_forcePositionType)
      .Field("_forceLocalVectorPosition", &F::_forceLocalVectorPosition)
      .Field("_forceTransformPosition", &F::_forceTransformPosition)
      .Field("_force", &F::_force)
      .Field("_forceMode", &F::_forceMode)
      .Field("_accelerationTime", &F::_accelerationTime)
      .Field("_maxVelocity", &F::_maxVelocity)
      .Field("_ignoreXVelocity", &F::_ignoreXVelocity)
      .Field("_ignoreYVelocity", &F::_ignoreYVelocity)
      .Field("_ignoreZVelocity", &F::_ignoreZVelocity)
      .Field("_forceTime", &F::_forceTime)
      .Field("_infinityForceTime", &F::_infinityForceTime)
      .Operation("StartForce", &F::StartForce)
      .Operation("StopForce", &F::StopForce)
      .Operation("GetRigidbody", &F::GetRigidbody)
      .Property("RigidbodyConstraints", &F::GetRigidbodyConstraints, &F::SetRigidbodyConstraints)
      .Property("DirectionType", &F::GetDirectionType, &F::SetDirectionType)
      .Property("DirectionVector", &F::GetDirectionVector, &F::SetDirectionVector)
      .Property("DirectionTransform", &F::GetDirectionTransform, &F::SetDirectionTransform)
      .Property("DirectionTargetVector", &F::GetDirectionTargetVector, &F::SetDirectionTargetVector)
      .Property("DirectionTargetTransform", &F::GetDirectionTargetTransform, &F::SetDirectionTargetTransform)
      .Property("MaxDistanceToTarget", &F::GetMaxDistanceToTarget, &F::SetMaxDistanceToTarget)
      .Property("IsLocal", &F::GetIsLocal, &F::SetIsLocal)
      .Property("RoundDirectionToOneAxis", &F::GetRoundDirectionToOneAxis, &F::SetRoundDirectionToOneAxis)
      .Property("AddForceAtPosition", &F::GetAddForceAtPosition, &F::SetAddForceAtPosition)
      .Property("ForcePositionType", &F::GetForcePositionType, &F::SetForcePositionType)
      .Property("ForceLocalVectorPosition", &F::GetForceLocalVectorPosition, &F::SetForceLocalVectorPosition)
      .Property("ForceTransformPosition", &F::GetForceTransformPosition, &F::SetForceTransformPosition)
      .Property("Force", &F::GetForce, &F::SetForce)
      .Property("ForceMode", &F::GetForceMode, &F::SetForceMode)
      .Property("AccelerationTime", &F::GetAccelerationTime, &F::SetAccelerationTime)
      .Property("MaxVelocity", &F::GetMaxVelocity, &F::SetMaxVelocity)
      .Property("IgnoreXVelocity", &F::GetIgnoreXVelocity, &F::SetIgnoreXVelocity)
      .Property("IgnoreYVelocity", &F::GetIgnoreYVelocity, &F::SetIgnoreYVelocity)
      .Property("IgnoreZVelocity", &F::GetIgnoreZVelocity, &F::SetIgnoreZVelocity)
      .Property("ForceTime", &F::GetForceTime, &F::SetForceTime)
      .Property("InfinityForceTime", &F::GetInfinityForceTime, &F::SetInfinityForceTime);
}

void RigidbodyForceAdder::OnStart() {
  if (_onStart) StartForce();
}

std::string RigidbodyForceAdder::RoutineID() const {
  return fmt::format("{}_ForceRoutine", GetInstanceID());
}

void RigidbodyForceAdder::StartForce() {
  if (!_rigidbody || !IsEnabled()) return;
  _rigidbody->SetConstraints(static_cast<uint32_t>(_rigidbodyConstraints));
  StartPush();
}

void RigidbodyForceAdder::StopForce() {
  StopPush();
}

void RigidbodyForceAdder::FirstStep() {
  if (_forceMode == engine::ForceMode::VelocityChange && _accelerationTime.GetValue() != 0) RampUpForce();
  RoundDirectionVector(_directionType == DirectionTypes::Vector3);
}

void RigidbodyForceAdder::Push() {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body) return;
  float magnitude = _force.GetValue();
  Vector3 d(0);
  switch (_directionType) {
    case DirectionTypes::Vector3:
      d = _directionVector.GetValue();
      break;
    case DirectionTypes::Transform:
      d = TransformForward();
      break;
    case DirectionTypes::TargetVector3:
      d = TowardTarget(_directionTargetVector.GetValue(), body->GetPosition(), _maxDistanceToTarget,
                       magnitude);
      break;
    case DirectionTypes::TargetTransform:
      if (_directionTargetTransform)
        d = TowardTarget(_directionTargetTransform->GetPosition(), body->GetPosition(), _maxDistanceToTarget,
                         magnitude);
      break;
  }
  d = FinishDirection(d, _directionType == DirectionTypes::Vector3);
  if (_addForceAtPosition) {
    const Vector3 point =
        _forcePositionType == ForcePositionTypes::TransformPosition
            ? (_forceTransformPosition ? _forceTransformPosition->GetPosition() : body->GetPosition())
            : body->GetTransform().TransformPoint(_forceLocalVectorPosition.GetValue());
    body->AddForceAtPosition(magnitude * d, point, _forceMode);
  } else if (MovesKinematicBody(*body)) {
    const float step = static_cast<float>(GetWorld().Time().fixedDeltaTime);
    body->MovePosition(GetTransform().GetPosition() + d * (magnitude * step));
  } else if (_isLocal) {
    body->AddRelativeForce(magnitude * d, _forceMode);
  } else {
    body->AddForce(magnitude * d, _forceMode);
  }
  const float limit = _maxVelocity.GetValue();
  const Vector3 velocity = body->GetVelocity();
  if (limit > 0 && glm::dot(velocity, velocity) > limit * limit)
    body->SetVelocity(engine::math::Normalized(velocity) * limit);
}

void RigidbodyTorquer::Describe(engine::TypeBuilder<RigidbodyTorquer>& type) {
  using T = RigidbodyTorquer;
  type.Base<engine::Component>()
      .Field("_onStart", &T::_onStart)
      .Field("_rigidbodyConstraints", &T::_rigidbodyConstraints)
      .Field("_rigidbody", &T::_rigidbody)
      .Field("_directionType", &T::_directionType)
      .Field("_directionVector", &T::_directionVector)
      .Field("_directionTransform", &T::_directionTransform)
      .Field("_directionTargetVector", &T::_directionTargetVector)
      .Field("_directionTargetTransform", &T::_directionTargetTransform)
      .Field("_maxDistanceToTarget", &T::_maxDistanceToTarget)
      .Field("_upVector", &T::_upVector)
      .Field("_isLocal", &T::_isLocal)
      .Field("_roundDirectionToOneAxis", &T::_roundDirectionToOneAxis)
      .Field("_force", &T::_force)
      .Field("_forceMode", &T::_forceMode)
      .Field("_accelerationTime", &T::_accelerationTime)
      .Field("_maxAngularVelocity", &T::_maxAngularVelocity)
      .Field("_ignoreXVelocity", &T::_ignoreXVelocity)
      .Field("_ignoreYVelocity", &T::_ignoreYVelocity)
      .Field("_ignoreZVelocity", &T::_ignoreZVelocity)
      .Field("_forceTime", &T::_forceTime)
      .Field("_infinityForceTime", &T::_infinityForceTime)
      .Operation("StartTorque", &T::StartTorque)
      .Operation("StopTorque", &T::StopTorque)
      .Operation("GetRigidbody", &T::GetRigidbody)
      .Property("RigidbodyConstraints", &T::GetRigidbodyConstraints, &T::SetRigidbodyConstraints)
      .Property("DirectionType", &T::GetDirectionType, &T::SetDirectionType)
      .Property("DirectionVector", &T::GetDirectionVector, &T::SetDirectionVector)
      .Property("DirectionTransform", &T::GetDirectionTransform, &T::SetDirectionTransform)
      .Property("DirectionTargetVector", &T::GetDirectionTargetVector, &T::SetDirectionTargetVector)
      .Property("DirectionTargetTransform", &T::GetDirectionTargetTransform, &T::SetDirectionTargetTransform)
      .Property("MaxDistanceToTarget", &T::GetMaxDistanceToTarget, &T::SetMaxDistanceToTarget)
      .Property("UpVector", &T::GetUpVector, &T::SetUpVector)
      .Property("IsLocal", &T::GetIsLocal, &T::SetIsLocal)
      .Property("RoundDirectionToOneAxis", &T::GetRoundDirectionToOneAxis, &T::SetRoundDirectionToOneAxis)
      .Property("Force", &T::GetForce, &T::SetForce)
      .Property("ForceMode", &T::GetForceMode, &T::SetForceMode)
      .Property("AccelerationTime", &T::GetAccelerationTime, &T::SetAccelerationTime)
      .Property("MaxAngularVelocity", &T::GetMaxAngularVelocity, &T::SetMaxAngularVelocity)
      .Property("IgnoreXVelocity", &T::GetIgnoreXVelocity, &T::SetIgnoreXVelocity)
      .Property("IgnoreYVelocity", &T::GetIgnoreYVelocity, &T::SetIgnoreYVelocity)
      .Property("IgnoreZVelocity", &T::GetIgnoreZVelocity, &T::SetIgnoreZVelocity)
      .Property("ForceTime", &T::GetForceTime, &T::SetForceTime)
      .Property("InfinityForceTime", &T::GetInfinityForceTime, &T::SetInfinityForceTime);
}

void RigidbodyTorquer::OnStart() {
  if (_onStart) StartTorque();
}

std::string RigidbodyTorquer::RoutineID() const {
  return fmt::format("{}_TorqueRoutine", GetInstanceID());
}

void RigidbodyTorquer::StartTorque() {
  if (!IsEnabled() || !_rigidbody) return;
  _rigidbody->SetConstraints(_rigidbodyConstraints);
  _rigidbody->SetMaxAngularVelocity(_maxAngularVelocity.GetValue());
  StartPush();
}

void RigidbodyTorquer::StopTorque() {
  StopPush();
}

void RigidbodyTorquer::FirstStep() {
  if (_forceMode == engine::ForceMode::VelocityChange) RampUpForce();
  RoundDirectionVector(_directionType == DirectionTypes::Vector3);
}

void RigidbodyTorquer::Push() {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body) return;
  float magnitude = _force.GetValue();
  Vector3 d(0);
  switch (_directionType) {
    case DirectionTypes::Vector3:
      d = _directionVector.GetValue();
      break;
    case DirectionTypes::TransformForward:
      d = TransformForward();
      break;
    case DirectionTypes::TargetVector3:
    case DirectionTypes::TargetTransform: {
      const bool point = _directionType == DirectionTypes::TargetVector3;
      if (!point && !_directionTargetTransform) break;
      const Vector3 target =
          point ? _directionTargetVector.GetValue() : _directionTargetTransform->GetPosition();
      // The axis square to both the up axis and the way, so the body rolls toward the target.
      d = glm::cross(_upVector, TowardTarget(target, body->GetPosition(), _maxDistanceToTarget, magnitude));
      break;
    }
  }
  d = FinishDirection(d, _directionType == DirectionTypes::Vector3);
  if (MovesKinematicBody(*body)) {
    const float step = static_cast<float>(GetWorld().Time().fixedDeltaTime);
    body->MoveRotation(engine::math::Euler(GetTransform().GetEulerAngles() + d * (magnitude * step)));
  } else if (_isLocal) {
    body->AddTorque(body->GetTransform().TransformDirection(magnitude * d), _forceMode);
  } else {
    body->AddTorque(magnitude * d, _forceMode);
  }
}

}  // namespace game
