/*
 * Drives transforms from ticks that the components start themselves and whose kind their update
 * type picks. The follower works out an anchor from its target, chooses goal values axis by axis,
 * then jumps or eases to them; its tick is started on awake, and a flag decides whether a tick
 * does anything. The constraints read their held values once when holding starts and write them
 * back at each tick until stopped. The mover adds one tick's travel to its own position. The
 * per-tick methods are public, so a direct call does the same work as a tick.
 */
#include "game/behaviours/transform_followers.h"

#include "engine/base/type_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

using engine::Vector3;

// The four setters have different C++ names but are registered under the one name SetTarget, each
// with its own argument type.
void TransformFollower::Describe(engine::TypeBuilder<TransformFollower>& type) {
  using T = TransformFollower;
  type.Base<engine::Component>()
      .Field("_isFollowMainCamera", &T::_isFollowMainCamera)
      .Note("Whether the main camera becomes the target when the object is created.")
      .Field("FollowTarget", &T::FollowTarget)
      .Note("The transform followed; when it is gone following stops.")
      .Field("_updateType", &T::_updateType)
      .Note(
          "When the object follows: each frame, each physics step, after each frame, at the end of each "
          "frame, or only when Follow is called.")
      .Field("_offset", &T::_offset)
      .Note(
          "Added to the target's position, in metres: along the target's own axes with `_isLocalOffset`, "
          "else along the world's.")
      .Field("_setInitialOffset", &T::_setInitialOffset)
      .Note(
          "With `_isLocalOffset`, whether the offset is measured from where the object is when following "
          "starts.")
      .Field("_isLocalOffset", &T::_isLocalOffset)
      .Note("Whether `_offset` is in the target's own axes (turning and scaling with it).")
      .Field("_isXFollow", &T::_isXFollow)
      .Note("Whether the object's X follows the target's (with the offset); off keeps its own.")
      .Field("_isYFollow", &T::_isYFollow)
      .Note("Whether the object's Y follows the target's (with the offset); off keeps its own.")
      .Field("_isZFollow", &T::_isZFollow)
      .Note("Whether the object's Z follows the target's (with the offset); off keeps its own.")
      .Field("_isKeepSameRotation", &T::_isKeepSameRotation)
      .Note("Whether the object's rotation follows too, on the chosen Euler axes.")
      .Field("_isXFollowRot", &T::_isXFollowRot)
      .Note("With `_isKeepSameRotation`, whether the Euler angle about X follows the target's.")
      .Field("_isYFollowRot", &T::_isYFollowRot)
      .Note("With `_isKeepSameRotation`, whether the Euler angle about Y follows the target's.")
      .Field("_isZFollowRot", &T::_isZFollowRot)
      .Note("With `_isKeepSameRotation`, whether the Euler angle about Z follows the target's.")
      .Field("_smoothFollow", &T::_smoothFollow)
      .Note("Whether the object eases toward its goal instead of jumping to it.")
      .Field("_followSpeed", &T::_followSpeed)
      .Note(
          "With `_smoothFollow`, the fraction of the gap closed per second of the chosen tick (at least 1 "
          "per tick closes it at once); 0 stays put.")
      .Field("_maxDistance", &T::_maxDistance)
      .Note(
          "With `_smoothFollow`, the farthest the object may lag behind the target, in metres; 0 or less is "
          "no leash.")
      .Field("_destroyOnMainTargetNull", &T::_destroyOnMainTargetNull)
      .Note("Whether the object destroys itself when the target is gone.")
      .Field("_framesToPass", &T::_framesToPass)
      .Note("How many ticks are skipped between follows (0 follows every tick).")
      .Property("IsFollowing", &T::GetIsFollowing)
      .Note("Whether the object follows a target; false once the target is gone.")
      .Operation("SetTarget", &T::SetTarget)
      .Note(
          "Follows the given transform (or the transform of the given object, body or collider), measuring "
          "the offset when asked to.")
      .Operation("SetTarget", &T::SetTargetObject)
      .Note(
          "Follows the transform of the given object (none stops following at the next tick), measuring the "
          "offset when asked to.")
      .Operation("SetTarget", &T::SetTargetBody)
      .Note(
          "Follows the transform of the given body (none stops following at the next tick), measuring the "
          "offset when asked to.")
      .Operation("SetTarget", &T::SetTargetCollider)
      .Note(
          "Follows the transform of the given collider (none stops following at the next tick), measuring "
          "the offset when asked to.")
      .Operation("UpdateTargetFollowing", &T::UpdateTargetFollowing)
      .Note("Measures the offset when asked to, and starts following.")
      .Operation("Follow", &T::Follow)
      .Note("Moves (and turns) the object toward the target once, when following.");
}

void TransformFollower::OnAwake() {
  // A main camera, when there is one, replaces a target set in the scene; without one the set
  // target stays.
  if (_isFollowMainCamera)
    if (engine::Camera* camera = engine::Camera::GetMain()) FollowTarget = &camera->GetTransform();
  if (FollowTarget) UpdateTargetFollowing();
  // The tick starts even without a target. Follow returns at once while nothing is followed, so a
  // later SetTarget takes effect without starting a tick of its own.
  _tick.Start(*this, _updateType, engine::Bind(this, &TransformFollower::Follow));
}

// The other three setters end here. A null target still turns following on: the next Follow that
// is not skipped finds no target, turns it off and, with `_destroyOnMainTargetNull`, destroys the
// object.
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
  // Overwrites `_offset` with the object's present place in the target's axes, so following begins
  // without a jump. With an unturned, unscaled target at x 10 and the object at x 12, the offset
  // becomes 2 on X; when the target moves to x 15, the anchor is x 17. If either flag is off,
  // `_offset` keeps its set value.
  if (_setInitialOffset && _isLocalOffset && target)
    _offset = target->InverseTransformPoint(GetTransform().GetPosition());
  _isFollowing = true;
}

// One follow step: skip count, target check, goal per axis, then a jump or an eased move. The skip
// count comes before the target check, so a lost target is noticed on the next tick that is not
// skipped.
void TransformFollower::Follow() {
  if (!_isFollowing) return;
  // With `_framesToPass` at 2, two ticks are counted and left, the third moves the object and sets
  // the count back to 0.
  if (_framesPassed < _framesToPass) {
    ++_framesPassed;
    return;
  }
  engine::Transform* target = FollowTarget.Get();
  // Clearing the flag makes later ticks return at the top, so the destroy request is made once for
  // each time following was started.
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
  // TransformPoint undoes the InverseTransformPoint of UpdateTargetFollowing, so a local offset
  // turns and scales with the target, while a world offset is simply added.
  const Vector3 anchor = _isLocalOffset ? target->TransformPoint(_offset) : _followTargetPosition + _offset;
  // An axis that is not followed takes the object's own current value as its goal, so both the
  // jump and the easing leave it where it is. With only X followed, an anchor of (4, 5, 6) and the
  // object at (1, 2, 3) give (4, 2, 3).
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
  // The factor is a share of the gap that remains, so the steps shrink as the object nears its
  // goal. A tick of 0.02 s at speed 5 gives 0.1: a gap of 10 m closes by 1 m, then by 0.9 m. The
  // clamp keeps a long tick or a high speed from overshooting.
  const float factor = engine::math::Clamp01(TickDeltaTime(*this, _updateType) * _followSpeed);
  _lerpResult = engine::math::Lerp(_transformPosition, _targetVector, factor);
  // The leash is measured from the target's own position, not from the anchor with its offset.
  // With a leash of 5 m, an eased point 8 m from the target is pulled along the same line to 5 m.
  // An offset longer than the leash is therefore cut to the leash's length. The test also means
  // the vector being normalised is longer than zero.
  if (_maxDistance > 0 && glm::length(_lerpResult - _followTargetPosition) > _maxDistance)
    _lerpResult =
        _followTargetPosition + engine::math::Normalized(_lerpResult - _followTargetPosition) * _maxDistance;
  self.SetPosition(_lerpResult);
  // The same factor eases the angles, so turning and moving close the same share of their gaps in
  // a tick.
  if (_isKeepSameRotation) self.SetEulerAngles(engine::math::Lerp(_transformRotation, goalAngles, factor));
}

void TransformConstraints::Describe(engine::TypeBuilder<TransformConstraints>& type) {
  using T = TransformConstraints;
  type.Base<engine::Component>()
      .Field("_constrainOnStart", &T::_constrainOnStart)
      .Note("Whether holding starts when the component starts.")
      .Field("_constraintTarget", &T::_constraintTarget)
      .Note("The transform whose chosen axes are held; none holds nothing.")
      .Field("_constraints", &T::_constraints)
      .Note(
          "The held axes, as the bits of the bodies' freeze constraints (position X, Y, Z and rotation X, Y, "
          "Z).")
      .Field("_updateType", &T::_updateType)
      .Note(
          "When the axes are put back: each frame, each physics step, after each frame, at the end of each "
          "frame, or only when Constraint is called.")
      .Field("_constrainToInitialPosition", &T::_constrainToInitialPosition)
      .Note(
          "Whether the held position is the target's when holding starts; off holds "
          "`_customConstraintPosition`.")
      .Field("_customConstraintPosition", &T::_customConstraintPosition)
      .Note("The world position held on the chosen axes, in metres, when not held at the initial one.")
      .Field("_constrainToInitialRotation", &T::_constrainToInitialRotation)
      .Note(
          "Whether the held rotation is the target's when holding starts; off holds "
          "`_customConstraintRotation`.")
      .Field("_customConstraintRotation", &T::_customConstraintRotation)
      .Note("The Euler angles held on the chosen axes, in degrees, when not held at the initial ones.")
      .Property("IsConstraining", &T::GetIsConstraining)
      .Note("Whether the axes are being held.")
      .Operation("StartConstraint", &T::StartConstraint)
      .Note("Reads the held values and starts holding; ignored while disabled or already holding.")
      .Operation("StopConstraint", &T::StopConstraint)
      .Note("Stops holding.")
      .Operation("Constraint", &T::Constraint)
      .Note("Puts the target's chosen axes back to the held values once.")
      .Operation("GetSelfTransformTarget", &T::GetSelfTransformTarget)
      .Note("Makes the component's own transform the one held.");
}

// Holding waits for start rather than awake, so an initial pose is the one the target has by then.
void TransformConstraints::OnStart() {
  if (_constrainOnStart) StartConstraint();
}

void TransformConstraints::StartConstraint() {
  // A second start while holding would read the values anew and start another tick; the flag
  // prevents both until StopConstraint clears it.
  if (!IsActiveAndEnabled() || _isConstraining) return;
  engine::Transform* target = _constraintTarget.Get();
  _isConstraining = true;
  // The values are read here once, before the tick starts, and stay fixed while holding: later
  // changes to the custom fields or to the target count from the next start. Without a target the
  // custom values are taken, even when the initial ones were asked for.
  _constraintPosition =
      _constrainToInitialPosition && target ? target->GetPosition() : _customConstraintPosition;
  _constraintRotation =
      _constrainToInitialRotation && target ? target->GetEulerAngles() : _customConstraintRotation;
  // The subscription and the routine handle are kept as members because StopConstraint needs both
  // to end this tick.
  UpdateTick::Start(*this, _updateType, engine::Bind(this, &TransformConstraints::Constraint),
                    _constraintDisposable, _constraintRoutine);
}

// The target stays where the last tick put it; nothing is restored. A later start reads the held
// values afresh.
void TransformConstraints::StopConstraint() {
  if (!_isConstraining) return;
  _isConstraining = false;
  UpdateTick::Stop(*this, _constraintDisposable, _constraintRoutine);
}

// Does not look at `_isConstraining`, so a direct call works while not holding. It then uses the
// values of the last start, which are zero before the first one.
void TransformConstraints::Constraint() {
  engine::Transform* target = _constraintTarget.Get();
  // A missing target skips the tick but does not end holding; once a target is there again, it is
  // put to the values already held.
  if (!target) return;
  Vector3 position = target->GetPosition();
  Vector3 angles = target->GetEulerAngles();
  for (int axis = 0; axis < 3; ++axis) {
    // The shift relies on the X, Y and Z bits being neighbours in that order: axis 1 moves the X
    // bit one place, to Y. With X alone held at 3, a target at (5, 1, 2) goes to (3, 1, 2).
    if (_constraints & (engine::FreezePositionX << axis)) position[axis] = _constraintPosition[axis];
    if (_constraints & (engine::FreezeRotationX << axis)) angles[axis] = _constraintRotation[axis];
  }
  // The group masks cover all three axes, so a position or rotation with no held axis is not
  // written at all.
  if (_constraints & engine::FreezePosition) target->SetPosition(position);
  if (_constraints & engine::FreezeRotation) target->SetEulerAngles(angles);
}

void TransformMover::Describe(engine::TypeBuilder<TransformMover>& type) {
  using T = TransformMover;
  type.Base<engine::Component>()
      .Field("_updateType", &T::_updateType)
      .Note(
          "When the object moves: each frame, each physics step, after each frame, at the end of each frame, "
          "or only when MoveTransform is called.")
      .Field("_moveDirection", &T::_moveDirection)
      .Note("The direction of travel in world axes; not normalised, so its length scales the speed.")
      .Field("_moveSpeed", &T::_moveSpeed)
      .Note("The speed along `_moveDirection`, in metres a second; a negative value moves backward.")
      .Operation("MoveTransform", &T::MoveTransform)
      .Note("Moves the object by one tick's travel.");
}

// The delegate is bound to this component, and the update type is read here to choose the tick.
void TransformMover::OnStart() {
  _tick.Start(*this, _updateType, engine::Bind(this, &TransformMover::MoveTransform));
}

// The tick's length follows `_updateType`, which keeps the speed in metres per second whatever the
// tick rate. A direction of (0, 0, 2) at speed 3 over 0.02 s moves the object 0.12 m along Z,
// twice what a unit direction would give. A zero direction or speed leaves it in place.
void TransformMover::MoveTransform() {
  GetTransform().SetPosition(GetTransform().GetPosition() +
                             _moveDirection * (_moveSpeed * TickDeltaTime(*this, _updateType)));
}

}  // namespace game
