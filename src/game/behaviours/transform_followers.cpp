#include "game/behaviours/transform_followers.h"

#include "engine/base/serde.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

using engine::Vector3;

void TransformFollower::Describe(engine::TypeBuilder<TransformFollower>& type) {
  using T = TransformFollower;
  type.Base<engine::Component>()
      .Field("_isFollowMainCamera", &T::_isFollowMainCamera)
      .Field("FollowTarget", &T::FollowTarget)
      .Field("_updateType", &T::_updateType)
      .Field("_offset", &T::_offset)
      .Field("_setInitialOffset", &T::_setInitialOffset)
      .Field("_isLocalOffset", &T::_isLocalOffset)
      .Field("_isXFollow", &T::_isXFollow)
      .Field("_isYFollow", &T::_isYFollow)
      .Field("_isZFollow", &T::_isZFollow)
      .Field("_isKeepSameRotation", &T::_isKeepSameRotation)
      .Field("_isXFollowRot", &T::_isXFollowRot)
      .Field("_isYFollowRot", &T::_isYFollowRot)
      .Field("_isZFollowRot", &T::_isZFollowRot)
      .Field("_smoothFollow", &T::_smoothFollow)
      .Field("_followSpeed", &T::_followSpeed)
      .Field("_maxDistance", &T::_maxDistance)
      .Field("_destroyOnMainTargetNull", &T::_destroyOnMainTargetNull)
      .Field("_framesToPass", &T::_framesToPass)
      .Property("IsFollowing", &T::GetIsFollowing)
      .Operation("SetTarget", &T::SetTarget)
      .Operation("SetTarget", &T::SetTargetObject)
      .Operation("SetTarget", &T::SetTargetBody)
      .Operation("SetTarget", &T::SetTargetCollider)
      .Operation("UpdateTargetFollowing", &T::UpdateTargetFollowing)
      .Operation("Follow", &T::Follow);
}

void TransformFollower::OnAwake() {
  if (_isFollowMainCamera)
    if (engine::Camera* camera = engine::Camera::GetMain()) FollowTarget = &camera->GetTransform();
  if (FollowTarget) UpdateTargetFollowing();
  _tick.Start(*this, _updateType, engine::Bind(this, &TransformFollower::Follow));
}

void TransformFollower::SetTarget(engine::Ref<engine::Transform> target) {
  FollowTarget = target;
  UpdateTargetFollowing();
}
void TransformFollower::SetTargetObject(engine::Ref<engine::SceneObject> target) {
  SetTarget(target ? &target->GetTransform() : nullptr);
}
void TransformFollower::SetTargetBody(engine::Ref<engine::Rigidbody> target) {
  SetTarget(target ? &target->GetTransform() : nullptr);
}
void TransformFollower::SetTargetCollider(engine::Ref<engine::Collider> target) {
  SetTarget(target ? &target->GetTransform() : nullptr);
}

void TransformFollower::UpdateTargetFollowing() {
  engine::Transform* target = FollowTarget.Get();
  if (_setInitialOffset && _isLocalOffset && target)
    _offset = target->InverseTransformPoint(GetTransform().GetPosition());
  _isFollowing = true;
}

void TransformFollower::Follow() {
  if (!_isFollowing) return;
  if (_framesPassed < _framesToPass) {
    ++_framesPassed;
    return;
  }
  engine::Transform* target = FollowTarget.Get();
  if (!target) {
    _isFollowing = false;
    if (_destroyOnMainTargetNull) GetWorld().Destroy(&GetSceneObject());
    return;
  }
  _framesPassed = 0;
  engine::Transform& self = GetTransform();
  _transformPosition = self.GetPosition();
  _transformRotation = self.GetEulerAngles();
  _followTargetPosition = target->GetPosition();
  _followTargetRotation = target->GetEulerAngles();
  const Vector3 anchor = _isLocalOffset ? target->TransformPoint(_offset) : _followTargetPosition + _offset;
  _targetVector = {_isXFollow ? anchor.x : _transformPosition.x, _isYFollow ? anchor.y : _transformPosition.y,
                   _isZFollow ? anchor.z : _transformPosition.z};
  const Vector3 goalAngles{_isXFollowRot ? _followTargetRotation.x : _transformRotation.x,
                           _isYFollowRot ? _followTargetRotation.y : _transformRotation.y,
                           _isZFollowRot ? _followTargetRotation.z : _transformRotation.z};
  if (!_smoothFollow) {
    self.SetPosition(_targetVector);
    if (_isKeepSameRotation) self.SetEulerAngles(goalAngles);
    return;
  }
  const float factor = engine::math::Clamp01(TickDeltaTime(*this, _updateType) * _followSpeed);
  _lerpResult = engine::math::Lerp(_transformPosition, _targetVector, factor);
  if (_maxDistance > 0 && glm::length(_lerpResult - _followTargetPosition) > _maxDistance)
    _lerpResult =
        _followTargetPosition + engine::math::Normalized(_lerpResult - _followTargetPosition) * _maxDistance;
  self.SetPosition(_lerpResult);
  if (_isKeepSameRotation) self.SetEulerAngles(engine::math::Lerp(_transformRotation, goalAngles, factor));
}

void TransformConstraints::Describe(engine::TypeBuilder<TransformConstraints>& type) {
  using T = TransformConstraints;
  type.Base<engine::Component>()
      .Field("_constrainOnStart", &T::_constrainOnStart)
      .Field("_constraintTarget", &T::_constraintTarget)
      .Field("_constraints", &T::_constraints)
      .Field("_updateType", &T::_updateType)
      .Field("_constrainToInitialPosition", &T::_constrainToInitialPosition)
      .Field("_customConstraintPosition", &T::_customConstraintPosition)
      .Field("_constrainToInitialRotation", &T::_constrainToInitialRotation)
      .Field("_customConstraintRotation", &T::_customConstraintRotation)
      .Property("IsConstraining", &T::GetIsConstraining)
      .Operation("StartConstraint", &T::StartConstraint)
      .Operation("StopConstraint", &T::StopConstraint)
      .Operation("Constraint", &T::Constraint)
      .Operation("GetSelfTransformTarget", &T::GetSelfTransformTarget);
}

void TransformConstraints::OnStart() {
  if (_constrainOnStart) StartConstraint();
}

void TransformConstraints::StartConstraint() {
  if (!IsActiveAndEnabled() || _isConstraining) return;
  engine::Transform* target = _constraintTarget.Get();
  _isConstraining = true;
  _constraintPosition =
      _constrainToInitialPosition && target ? target->GetPosition() : _customConstraintPosition;
  _constraintRotation =
      _constrainToInitialRotation && target ? target->GetEulerAngles() : _customConstraintRotation;
  UpdateTick::Start(*this, _updateType, engine::Bind(this, &TransformConstraints::Constraint),
                    _constraintDisposable, _constraintRoutine);
}

void TransformConstraints::StopConstraint() {
  if (!_isConstraining) return;
  _isConstraining = false;
  UpdateTick::Stop(*this, _constraintDisposable, _constraintRoutine);
}

void TransformConstraints::Constraint() {
  engine::Transform* target = _constraintTarget.Get();
  if (!target) return;
  Vector3 position = target->GetPosition();
  Vector3 angles = target->GetEulerAngles();
  for (int axis = 0; axis < 3; ++axis) {
    if (_constraints & (engine::FreezePositionX << axis)) position[axis] = _constraintPosition[axis];
    if (_constraints & (engine::FreezeRotationX << axis)) angles[axis] = _constraintRotation[axis];
  }
  if (_constraints & engine::FreezePosition) target->SetPosition(position);
  if (_constraints & engine::FreezeRotation) target->SetEulerAngles(angles);
}

void TransformMover::Describe(engine::TypeBuilder<TransformMover>& type) {
  using T = TransformMover;
  type.Base<engine::Component>()
      .Field("_updateType", &T::_updateType)
      .Field("_moveDirection", &T::_moveDirection)
      .Field("_moveSpeed", &T::_moveSpeed)
      .Operation("MoveTransform", &T::MoveTransform);
}

void TransformMover::OnStart() {
  _tick.Start(*this, _updateType, engine::Bind(this, &TransformMover::MoveTransform));
}

void TransformMover::MoveTransform() {
  GetTransform().SetPosition(GetTransform().GetPosition() +
                             _moveDirection * (_moveSpeed * TickDeltaTime(*this, _updateType)));
}

}  // namespace game
