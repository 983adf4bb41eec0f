// Components that move or turn a transform every tick without physics.
//
// TransformFollower: follows a target transform (or the main camera) per axis with an offset,
// optional smoothing (a fraction of the way per second) and a leash in metres; it stops when the
// target is gone and may then destroy its own object. TransformConstraints: puts chosen position
// and rotation axes of a transform back to held values each tick. TransformMover: moves its
// object at a constant velocity (direction times speed, metres per second). Each refers to the
// transforms it moves or follows; the scene owns them. Ticks are chosen by core::UpdateTypes.
#pragma once

#include "core/events/names.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "game/behaviours/update_tick.h"

namespace game {

class TransformFollower final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TransformFollower>& type);

  void SetTarget(engine::Ref<engine::Transform> target);
  void SetTargetObject(engine::Ref<engine::SceneObject> target);
  void SetTargetBody(engine::Ref<engine::Rigidbody> target);
  void SetTargetCollider(engine::Ref<engine::Collider> target);
  /// Measures the offset when asked to and starts following.
  void UpdateTargetFollowing();
  void Follow();
  bool GetIsFollowing() const { return _isFollowing; }

  bool _isFollowMainCamera = false;
  engine::Ref<engine::Transform> FollowTarget;
  core::UpdateTypes _updateType = core::UpdateTypes::Frame;
  engine::Vector3 _offset{0};
  bool _setInitialOffset = false;
  bool _isLocalOffset = false;
  bool _isXFollow = false, _isYFollow = false, _isZFollow = false;
  bool _isKeepSameRotation = false;
  bool _isXFollowRot = false, _isYFollowRot = false, _isZFollowRot = false;
  bool _smoothFollow = false;
  float _followSpeed = 0;
  float _maxDistance = 0;  // metres; 0 or less: no leash
  bool _destroyOnMainTargetNull = false;
  int _framesToPass = 0;

 private:
  void OnAwake() override;

  bool _isFollowing = false;
  int _framesPassed = 0;
  // Work values of one follow, kept so that a follow allocates nothing.
  engine::Vector3 _targetVector{0};
  engine::Vector3 _lerpResult{0};
  engine::Vector3 _transformPosition{0};
  engine::Vector3 _transformRotation{0};
  engine::Vector3 _followTargetPosition{0};
  engine::Vector3 _followTargetRotation{0};
  UpdateTick _tick;
};

class TransformConstraints final : public engine::Component {
 public:
  /// The frozen axes, as bits; the same values as the bodies' constraints.
  using CustomRigidbodyConstraints = engine::RigidbodyConstraints;
  static void Describe(engine::TypeBuilder<TransformConstraints>& type);

  /// Ignored while disabled or already constraining; reads the held values now.
  void StartConstraint();
  void StopConstraint();
  void Constraint();
  void GetSelfTransformTarget() { _constraintTarget = &GetTransform(); }
  bool GetIsConstraining() const { return _isConstraining; }

  bool _constrainOnStart = false;
  engine::Ref<engine::Transform> _constraintTarget;
  uint32_t _constraints = engine::FreezeNone;
  core::UpdateTypes _updateType = core::UpdateTypes::Frame;
  bool _constrainToInitialPosition = false;
  engine::Vector3 _customConstraintPosition{0};
  bool _constrainToInitialRotation = false;
  engine::Vector3 _customConstraintRotation{0};  // Euler degrees

 private:
  void OnStart() override;

  bool _isConstraining = false;
  engine::Subscription _constraintDisposable;
  engine::RoutineHandle _constraintRoutine;
  engine::Vector3 _constraintPosition{0};
  engine::Vector3 _constraintRotation{0};
};

class TransformMover final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TransformMover>& type);
  void MoveTransform();

  core::UpdateTypes _updateType = core::UpdateTypes::Frame;
  engine::Vector3 _moveDirection{0};  // not normalised
  float _moveSpeed = 0;

 private:
  void OnStart() override;
  UpdateTick _tick;
};

}  // namespace game
