/*
 * Pushes or turns a body from a coroutine that wakes once per physics step. StartForce and
 * StartTorque first put the constraints on the body, then StartPush hands PushEachStep to the
 * RoutineController, which calls the type's FirstStep once and its Push after each wait. Push
 * picks a direction, passes it through FinishDirection and applies it as a force, a torque or a
 * direct move. The strength in `_force` is shared state: the ramp's tween writes it while Push
 * reads it, so both a start and a stop kill that tween first. OnAwake has to run before the first
 * start, because it makes the tween's id.
 */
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

// The length in metres up to which the way to a target counts as no direction at all, so that
// TowardTarget does not divide by zero or by a value close to it.
constexpr float kTiny = 1e-5f;

// The result is not normalised again, so a dropped axis also weakens the push: (0.6, 0.8, 0)
// without Y is (0.6, 0, 0), which pushes at 60 percent of the strength.
Vector3 Drop(Vector3 d, bool x, bool y, bool z) {
  if (x) d.x = 0;
  if (y) d.y = 0;
  if (z) d.z = 0;
  return d;
}

// The way to a target: its unit direction, with the magnitude scaled by the distance. A bound of 0
// or less would divide by it; the magnitude then stays as configured.
Vector3 TowardTarget(Vector3 target, Vector3 from, float maxDistance, float& magnitude) {
  // `magnitude` is both read and written, so callers pass a local copy. With a bound of 10, a
  // target 20 metres away turns a magnitude of 5 into 10, and one 5 metres away turns it into 2.5.
  const Vector3 way = target - from;
  const float length = glm::length(way);
  if (maxDistance > 0) magnitude = magnitude * length / maxDistance;
  // A body that stands on its target gets a zero direction and so no push, whatever the magnitude
  // is.
  return length <= kTiny ? Vector3(0) : way / length;
}

// A zero direction stays zero: rounding it would invent an axis.
Vector3 Round(Vector3 d) {
  return core::MathHelpers::IsZero(d) ? d : core::MathHelpers::AxisRound(d);
}

// Notes of the settings both pushers share; each type's own notes are in its Describe.
constexpr char kOnStartNote[] = "Whether the push starts by itself when the component starts.";
constexpr char kRigidbodyConstraintsNote[] =
    "The body's frozen axes, as bits (2, 4, 8: position X, Y, Z; 16, 32, 64: rotation X, Y, Z), put in "
    "place of the body's own at each start; 0 frees every axis.";
constexpr char kRigidbodyNote[] =
    "The body pushed; without one, a start does nothing. `GetRigidbody` takes the object's own.";
// Holds because Push multiplies the vector by the strength as it stands: (0, 2, 0) with a strength
// of 3 pushes with 6. Only rounding to one axis brings the length to 1.
constexpr char kDirectionVectorNote[] =
    "With the Vector3 direction type: the direction, not normalised, so its length scales the push.";
constexpr char kDirectionTransformNote[] =
    "With the transform direction type: the transform whose forward axis, normalised, is the direction; "
    "none gives no push.";
constexpr char kDirectionTargetVectorNote[] = "With TargetVector3: the world point aimed at from the body.";
constexpr char kDirectionTargetTransformNote[] =
    "With TargetTransform: the transform whose position is aimed at from the body; none gives no push.";
constexpr char kMaxDistanceToTargetNote[] =
    "With the target direction types: the distance in metres at which the push has its set strength, "
    "which scales with the distance to the target (twice as far, twice as strong); 0 or less leaves it "
    "unscaled.";
// The two cases come from two places: RoundDirectionVector writes the rounded vector back at the
// start, while FinishDirection rounds the other types at each step through Round, which lets zero
// pass.
constexpr char kRoundDirectionToOneAxisNote[] =
    "Whether the direction is rounded to its largest axis, as a unit vector: `_directionVector` once at "
    "each start, keeping the rounded value (a zero one becomes -X), the other direction types at every "
    "step (a zero one stays zero).";
constexpr char kAccelerationTimeNote[] =
    "With VelocityChange: the seconds over which the strength ramps up from 0 to its value at each start, "
    "on the physics steps; 0 or less gives it at once. A stop keeps the level reached, which the next "
    "start ramps up to.";
// The last push is due to the order in PushEachStep, which pushes first and reads the timer's flag
// afterwards. Changing that order makes this text untrue.
constexpr char kForceTimeNote[] =
    "How long each push lasts from its start (the timer's length and scheduler); the step in which it runs "
    "out still pushes. 0 or less pushes nothing unless `_infinityForceTime`.";
constexpr char kInfinityForceTimeNote[] =
    "Whether the push goes on past `_forceTime` until it is stopped or the component is destroyed.";
constexpr char kStopNote[] =
    "Stops the push and drops a running ramp; a ramped strength keeps the level it reached.";
constexpr char kGetRigidbodyNote[] =
    "Takes the body on this object into `_rigidbody`; without one, `_rigidbody` keeps what it held.";

// The axes are those of the given direction because FinishDirection drops components before Push
// applies `_isLocal`. For a local push, ignoring Y therefore removes the body's own Y axis, not
// the world's.
std::string IgnoreAxisNote(char axis) {
  return fmt::format(
      "Whether the direction's {} component is set to 0 before each push, in the axes the "
      "direction is given in.",
      axis);
}

// Starts the timer and returns a flag that turns true when it ends. The callback holds its own
// share of the flag, so the flag outlives a routine that is replaced or stopped early. Each run
// gets a new flag, so an end reported to an earlier run's callback cannot finish the current one.
std::shared_ptr<bool> StartRunTimer(engine::Component* owner, core::TimerInfo& timer) {
  auto ended = std::make_shared<bool>(false);
  core::TimersController::Instance()->StartTimer(timer, 0, engine::Bind(owner, [ended] { *ended = true; }));
  return ended;
}

}  // namespace

// Takes a Ref and not a plain pointer, because the component can be destroyed while the routine
// waits between steps.
engine::Routine RigidbodyPusher::PushEachStep(engine::Ref<RigidbodyPusher> self) {
  // Comes before the first wait, so the ramp has already set the strength to 0 and a direction
  // vector is already rounded when the first Push reads them.
  self->FirstStep();
  const std::shared_ptr<bool> timerEnd = StartRunTimer(self.Get(), self->_forceTime);
  // Catches a timer that has ended before StartTimer returned, as with a length of 0. Without this
  // check such a run would still push once, since the loop tests the flag only after pushing.
  if (!self->_infinityForceTime && *timerEnd) co_return;
  while (true) {
    co_yield engine::Wait::FixedStep();
    // Has to be the first thing after the wait: everything below goes through `self`, which may
    // have become empty in the meantime.
    if (!self) co_return;
    self->Push();
    // The flag is read again at each step, and so is `_infinityForceTime`. Clearing that setting
    // during a run whose timer has already ended finishes the run after the next push.
    if (!self->_infinityForceTime && *timerEnd) co_return;
  }
}

// Builds the tween's id from the instance id, so that killing one component's ramp leaves the
// others alone. A subclass that overrides OnAwake has to call this one, or its id stays 0 like
// that of every other such component.
void RigidbodyPusher::OnAwake() {
  _accelerationTweenID = engine::StableHash(fmt::format("{}_AccelerationTween", GetInstanceID()));
}

void RigidbodyPusher::GetRigidbody() {
  if (auto* body = GetSceneObject().GetComponent<engine::Rigidbody>()) _rigidbody = body;
}

void RigidbodyPusher::StartPush() {
  // Must come before the routine starts. The old tween would otherwise go on writing `_force` next
  // to the new ramp, and a kill after the start could hit the new ramp, which uses the same id.
  if (engine::Tweens::IsTweening(_accelerationTweenID)) engine::Tweens::KillById(_accelerationTweenID);
  core::RoutineController::Instance()->RoutineStart(PushEachStep(this), RoutineID());
}

void RigidbodyPusher::StopPush() {
  if (engine::Tweens::IsTweening(_accelerationTweenID)) engine::Tweens::KillById(_accelerationTweenID);
  // The controller may be absent here, and then dropping the ramp is all that is done.
  if (core::RoutineController* routines = core::RoutineController::Instance())
    routines->RoutineStopByID(RoutineID());
}

// Reads the target from `_force` itself and then overwrites it, so the configured strength lives
// only in the tween while the ramp runs. If a ramp to 10 is stopped at 4, `_force` holds 4 and the
// next start climbs from 0 to 4.
void RigidbodyPusher::RampUpForce() {
  const float target = _force.GetValue();
  _force.SetValue(0);
  engine::Tweens::To(
      this, [this] { return _force.GetValue(); }, [this](float v) { _force.SetValue(v); }, target,
      _accelerationTime.GetValue())
      .SetUpdate(engine::UpdateType::Fixed)
      .SetId(_accelerationTweenID);
}

// Overwrites the setting: (0.2, 0.9, 0) becomes (0, 1, 0) and stays so after the push. A vector
// set while a push is running is used unrounded until the next start.
void RigidbodyPusher::RoundDirectionVector(bool directionIsVector) {
  if (directionIsVector && _roundDirectionToOneAxis)
    _directionVector.SetValue(core::MathHelpers::AxisRound(_directionVector.GetValue()));
}

Vector3 RigidbodyPusher::TransformForward() const {
  return _directionTransform ? engine::math::Normalized(_directionTransform->GetForward()) : Vector3(0);
}

// Rounding comes before dropping, and the order matters. With X ignored, (0.9, 0.3, 0) rounds to
// (1, 0, 0) and then drops to zero, so nothing is pushed; the other way round it would push along
// Y.
Vector3 RigidbodyPusher::FinishDirection(Vector3 d, bool directionIsVector) const {
  if (_roundDirectionToOneAxis && !directionIsVector) d = Round(d);
  return Drop(d, _ignoreXVelocity, _ignoreYVelocity, _ignoreZVelocity);
}

// Asked at every step, so a body that becomes kinematic during a push, or stops being so, changes
// over at the next step. In the other force modes a kinematic body still goes through the ordinary
// force or torque call.
bool RigidbodyPusher::MovesKinematicBody(const engine::Rigidbody& body) const {
  return _forceMode == engine::ForceMode::VelocityChange && body.IsKinematic();
}

// The base named here is engine::Component, not RigidbodyPusher, so the shared members are listed
// in full. A setting added to RigidbodyPusher needs an entry both here and in the torquer's
// Describe. The names are plain strings, so renaming a member does not rename its entry.
void RigidbodyForceAdder::Describe(engine::TypeBuilder<RigidbodyForceAdder>& type) {
  using F = RigidbodyForceAdder;
  type.Base<engine::Component>()
      .Field("_onStart", &F::_onStart)
      .Note(kOnStartNote)
      .Field("_rigidbodyConstraints", &F::_rigidbodyConstraints)
      .Note(kRigidbodyConstraintsNote)
      .Field("_rigidbody", &F::_rigidbody)
      .Note(kRigidbodyNote)
      .Field("_directionType", &F::_directionType)
      .Note(
          "Where the force's direction comes from: Vector3 (`_directionVector`), Transform "
          "(`_directionTransform`'s forward axis), or the way from the body to `_directionTargetVector` "
          "(TargetVector3) or to `_directionTargetTransform` (TargetTransform).")
      .Field("_directionVector", &F::_directionVector)
      .Note(kDirectionVectorNote)
      .Field("_directionTransform", &F::_directionTransform)
      .Note(kDirectionTransformNote)
      .Field("_directionTargetVector", &F::_directionTargetVector)
      .Note(kDirectionTargetVectorNote)
      .Field("_directionTargetTransform", &F::_directionTargetTransform)
      .Note(kDirectionTargetTransformNote)
      .Field("_maxDistanceToTarget", &F::_maxDistanceToTarget)
      .Note(kMaxDistanceToTargetNote)
      .Field("_isLocal", &F::_isLocal)
      .Note(
          "Whether the direction is taken in the body's own axes (turned by its rotation) rather than the "
          "world's; a push at a position and a kinematic move ignore it.")
      .Field("_roundDirectionToOneAxis", &F::_roundDirectionToOneAxis)
      .Note(kRoundDirectionToOneAxisNote)
      .Field("_addForceAtPosition", &F::_addForceAtPosition)
      .Note(
          "Whether the force acts at the point set by `_forcePositionType`, so that it turns the body too; "
          "the direction then stays in world axes and a kinematic body is not moved.")
      .Field("_forcePositionType", &F::_forcePositionType)
      .Note(
          "With `_addForceAtPosition`: the point is `_forceLocalVectorPosition` in the body's space "
          "(LocalVectorPosition) or `_forceTransformPosition`'s position (TransformPosition).")
      .Field("_forceLocalVectorPosition", &F::_forceLocalVectorPosition)
      .Note(
          "With LocalVectorPosition: the point the force acts at, in the body's own space (moved, turned "
          "and scaled with it).")
      .Field("_forceTransformPosition", &F::_forceTransformPosition)
      .Note(
          "With TransformPosition: the transform at whose position the force acts; none acts at the "
          "body's position.")
      .Field("_force", &F::_force)
      .Note(
          "How hard it pushes at each physics step, read at every step: newtons for Force, metres a second "
          "squared for Acceleration, newton-seconds for Impulse, metres a second for VelocityChange. 0 "
          "pushes nothing; a negative value pushes the other way.")
      .Field("_forceMode", &F::_forceMode)
      .Note(
          "How the force acts (`_force` gives its unit): Force and Acceleration over the step, Impulse and "
          "VelocityChange at once; Acceleration and VelocityChange ignore the mass. VelocityChange moves a "
          "kinematic body at that speed instead, and ramps with `_accelerationTime`.")
      .Field("_accelerationTime", &F::_accelerationTime)
      .Note(kAccelerationTimeNote)
      .Field("_maxVelocity", &F::_maxVelocity)
      .Note(
          "The fastest the body may move, in metres a second: after each push a faster body is slowed to "
          "it; 0 or less sets no limit.")
      .Field("_ignoreXVelocity", &F::_ignoreXVelocity)
      .Note(IgnoreAxisNote('X'))
      .Field("_ignoreYVelocity", &F::_ignoreYVelocity)
      .Note(IgnoreAxisNote('Y'))
      .Field("_ignoreZVelocity", &F::_ignoreZVelocity)
      .Note(IgnoreAxisNote('Z'))
      .Field("_forceTime", &F::_forceTime)
      .Note(kForceTimeNote)
      .Field("_infinityForceTime", &F::_infinityForceTime)
      .Note(kInfinityForceTimeNote)
      .Operation("StartForce", &F::StartForce)
      .Note(
          "Puts `_rigidbodyConstraints` on the body and starts pushing it at every physics step, in place "
          "of a push already running; does nothing while disabled or without a body.")
      .Operation("StopForce", &F::StopForce)
      .Note(kStopNote)
      .Operation("GetRigidbody", &F::GetRigidbody)
      .Note(kGetRigidbodyNote)
      .Property("RigidbodyConstraints", &F::_rigidbodyConstraints)
      .Property("DirectionType", &F::_directionType)
      .Property("DirectionVector", &F::_directionVector)
      .Property("DirectionTransform", &F::_directionTransform)
      .Property("DirectionTargetVector", &F::_directionTargetVector)
      .Property("DirectionTargetTransform", &F::_directionTargetTransform)
      .Property("MaxDistanceToTarget", &F::_maxDistanceToTarget)
      .Property("IsLocal", &F::_isLocal)
      .Property("RoundDirectionToOneAxis", &F::_roundDirectionToOneAxis)
      .Property("AddForceAtPosition", &F::_addForceAtPosition)
      .Property("ForcePositionType", &F::_forcePositionType)
      .Property("ForceLocalVectorPosition", &F::_forceLocalVectorPosition)
      .Property("ForceTransformPosition", &F::_forceTransformPosition)
      .Property("Force", &F::_force)
      .Property("ForceMode", &F::_forceMode)
      .Property("AccelerationTime", &F::_accelerationTime)
      .Property("MaxVelocity", &F::_maxVelocity)
      .Property("IgnoreXVelocity", &F::_ignoreXVelocity)
      .Property("IgnoreYVelocity", &F::_ignoreYVelocity)
      .Property("IgnoreZVelocity", &F::_ignoreZVelocity)
      .Property("ForceTime", &F::_forceTime)
      .Property("InfinityForceTime", &F::_infinityForceTime);
}

void RigidbodyForceAdder::OnStart() {
  if (_onStart) StartForce();
}

// The suffix differs from the torquer's and the instance id differs per component, so several
// pushers on one object run side by side without replacing each other's routine.
std::string RigidbodyForceAdder::RoutineID() const {
  return fmt::format("{}_ForceRoutine", GetInstanceID());
}

void RigidbodyForceAdder::StartForce() {
  if (!_rigidbody || !IsEnabled()) return;
  // Replaces the body's whole mask and does not add to it: 18, which is 2 + 16, freezes position X
  // and rotation X and frees the rest. StopForce does not put the earlier mask back.
  _rigidbody->SetConstraints(static_cast<uint32_t>(_rigidbodyConstraints));
  StartPush();
}

// Has no check for a body or for being enabled, so a push can also be stopped after the component
// was disabled.
void RigidbodyForceAdder::StopForce() {
  StopPush();
}

void RigidbodyForceAdder::FirstStep() {
  // With an acceleration time of 0 no tween is made and `_force` is left alone, so the first push
  // already has the full strength.
  if (_forceMode == engine::ForceMode::VelocityChange && _accelerationTime.GetValue() != 0) RampUpForce();
  RoundDirectionVector(_directionType == DirectionTypes::Vector3);
}

void RigidbodyForceAdder::Push() {
  engine::Rigidbody* body = _rigidbody.Get();
  // The body can vanish while the push runs. The step is then skipped but the routine goes on, so
  // a body assigned later is pushed for the time that remains.
  if (!body) return;
  // A local copy, because TowardTarget scales it in place; scaling `_force` itself would build up
  // from step to step.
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
      // Without a transform `d` stays zero. The step still runs to its end, so the speed limit
      // below is applied all the same.
      if (_directionTargetTransform)
        d = TowardTarget(_directionTargetTransform->GetPosition(), body->GetPosition(), _maxDistanceToTarget,
                         magnitude);
      break;
  }
  d = FinishDirection(d, _directionType == DirectionTypes::Vector3);
  // Tested first, so a push at a position takes precedence over both the kinematic move and
  // `_isLocal`.
  if (_addForceAtPosition) {
    // For a body at (5, 0, 0) with scale 2 and no rotation, the local point (1, 0, 0) becomes the
    // world point (7, 0, 0). A missing transform falls back to the body's position.
    const Vector3 point =
        _forcePositionType == ForcePositionTypes::TransformPosition
            ? (_forceTransformPosition ? _forceTransformPosition->GetPosition() : body->GetPosition())
            : body->GetTransform().TransformPoint(_forceLocalVectorPosition.GetValue());
    body->AddForceAtPosition(magnitude * d, point, _forceMode);
  } else if (MovesKinematicBody(*body)) {
    // Here the strength is a speed, so it is multiplied by the step's length: 3 metres a second
    // with a step of 0.02 seconds moves 0.06 metres.
    const float step = static_cast<float>(GetWorld().Time().fixedDeltaTime);
    body->MovePosition(GetTransform().GetPosition() + d * (magnitude * step));
  } else if (_isLocal) {
    body->AddRelativeForce(magnitude * d, _forceMode);
  } else {
    body->AddForce(magnitude * d, _forceMode);
  }
  const float limit = _maxVelocity.GetValue();
  const Vector3 velocity = body->GetVelocity();
  // Comparing squares avoids a square root, and `limit > 0` is needed because squaring would make
  // -5 act like 5. With a limit of 5, the velocity (6, 8, 0) gives 100 > 25 and becomes (3, 4, 0).
  // The whole velocity is cut, including what other forces gave the body.
  if (limit > 0 && glm::dot(velocity, velocity) > limit * limit)
    body->SetVelocity(engine::math::Normalized(velocity) * limit);
}

// Shares the note constants with the force adder where the behaviour is the same. The direction,
// strength and mode have their own texts, because here the vector is an axis to turn around and
// the units are those of a torque.
void RigidbodyTorquer::Describe(engine::TypeBuilder<RigidbodyTorquer>& type) {
  using T = RigidbodyTorquer;
  type.Base<engine::Component>()
      .Field("_onStart", &T::_onStart)
      .Note(kOnStartNote)
      .Field("_rigidbodyConstraints", &T::_rigidbodyConstraints)
      .Note(kRigidbodyConstraintsNote)
      .Field("_rigidbody", &T::_rigidbody)
      .Note(kRigidbodyNote)
      .Field("_directionType", &T::_directionType)
      .Note(
          "The torque's axis: Vector3 (`_directionVector`), TransformForward (`_directionTransform`'s "
          "forward axis), or for TargetVector3 and TargetTransform the cross product of `_upVector` and "
          "the way to the target, which rolls the body toward it.")
      .Field("_directionVector", &T::_directionVector)
      .Note(kDirectionVectorNote)
      .Field("_directionTransform", &T::_directionTransform)
      .Note(kDirectionTransformNote)
      .Field("_directionTargetVector", &T::_directionTargetVector)
      .Note(kDirectionTargetVectorNote)
      .Field("_directionTargetTransform", &T::_directionTargetTransform)
      .Note(kDirectionTargetTransformNote)
      .Field("_maxDistanceToTarget", &T::_maxDistanceToTarget)
      .Note(kMaxDistanceToTargetNote)
      .Field("_upVector", &T::_upVector)
      .Note(
          "With the target direction types: the up axis that the way to the target is crossed with to "
          "give the torque axis; its length scales the torque, and zero gives none.")
      .Field("_isLocal", &T::_isLocal)
      .Note(
          "Whether the axis is taken in the body's own axes (turned by its transform) rather than the "
          "world's; a kinematic turn ignores it.")
      .Field("_roundDirectionToOneAxis", &T::_roundDirectionToOneAxis)
      .Note(kRoundDirectionToOneAxisNote)
      .Field("_force", &T::_force)
      .Note(
          "How hard it turns the body at each physics step, read at every step: newton-metres for Force, "
          "radians a second squared for Acceleration, newton-metre-seconds for Impulse, radians a second "
          "for VelocityChange. 0 turns nothing; a negative value turns the other way.")
      .Field("_forceMode", &T::_forceMode)
      .Note(
          "How the torque acts (`_force` gives its unit): Force and Acceleration over the step, Impulse "
          "and VelocityChange at once; Acceleration and VelocityChange ignore the inertia. VelocityChange "
          "turns a kinematic body instead, adding that many degrees a second to its Euler angles, and "
          "ramps with `_accelerationTime`.")
      .Field("_accelerationTime", &T::_accelerationTime)
      .Note(kAccelerationTimeNote)
      .Field("_maxAngularVelocity", &T::_maxAngularVelocity)
      .Note(
          "The fastest the body may turn, in radians a second, put on the body at each start; 0 stops its "
          "turning at every step.")
      .Field("_ignoreXVelocity", &T::_ignoreXVelocity)
      .Note(IgnoreAxisNote('X'))
      .Field("_ignoreYVelocity", &T::_ignoreYVelocity)
      .Note(IgnoreAxisNote('Y'))
      .Field("_ignoreZVelocity", &T::_ignoreZVelocity)
      .Note(IgnoreAxisNote('Z'))
      .Field("_forceTime", &T::_forceTime)
      .Note(kForceTimeNote)
      .Field("_infinityForceTime", &T::_infinityForceTime)
      .Note(kInfinityForceTimeNote)
      .Operation("StartTorque", &T::StartTorque)
      .Note(
          "Puts `_rigidbodyConstraints` and `_maxAngularVelocity` on the body and starts turning it at "
          "every physics step, in place of a torque already running; does nothing while disabled or "
          "without a body.")
      .Operation("StopTorque", &T::StopTorque)
      .Note(kStopNote)
      .Operation("GetRigidbody", &T::GetRigidbody)
      .Note(kGetRigidbodyNote)
      .Property("RigidbodyConstraints", &T::_rigidbodyConstraints)
      .Property("DirectionType", &T::_directionType)
      .Property("DirectionVector", &T::_directionVector)
      .Property("DirectionTransform", &T::_directionTransform)
      .Property("DirectionTargetVector", &T::_directionTargetVector)
      .Property("DirectionTargetTransform", &T::_directionTargetTransform)
      .Property("MaxDistanceToTarget", &T::_maxDistanceToTarget)
      .Property("UpVector", &T::_upVector)
      .Property("IsLocal", &T::_isLocal)
      .Property("RoundDirectionToOneAxis", &T::_roundDirectionToOneAxis)
      .Property("Force", &T::_force)
      .Property("ForceMode", &T::_forceMode)
      .Property("AccelerationTime", &T::_accelerationTime)
      .Property("MaxAngularVelocity", &T::_maxAngularVelocity)
      .Property("IgnoreXVelocity", &T::_ignoreXVelocity)
      .Property("IgnoreYVelocity", &T::_ignoreYVelocity)
      .Property("IgnoreZVelocity", &T::_ignoreZVelocity)
      .Property("ForceTime", &T::_forceTime)
      .Property("InfinityForceTime", &T::_infinityForceTime);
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
  // Handed to the body once per start, so a value changed during a run takes effect at the next
  // start. The force adder's `_maxVelocity` is instead read at each step.
  _rigidbody->SetMaxAngularVelocity(_maxAngularVelocity.GetValue());
  StartPush();
}

void RigidbodyTorquer::StopTorque() {
  StopPush();
}

void RigidbodyTorquer::FirstStep() {
  // Tests the force mode alone and passes the acceleration time on to the tween as it is.
  if (_forceMode == engine::ForceMode::VelocityChange) RampUpForce();
  RoundDirectionVector(_directionType == DirectionTypes::Vector3);
}

// Follows the same path as the force adder's Push, but `d` is the axis to turn around, and there
// is no speed check at the end because the body received its limit in StartTorque.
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
    // Both target types share the cross product below and differ only in where the point comes
    // from. Up (0, 1, 0) and a way of (0, 0, 1) give the axis (1, 0, 0). A target straight along
    // the up axis gives zero and so no torque.
    case DirectionTypes::TargetTransform: {
      const bool point = _directionType == DirectionTypes::TargetVector3;
      // Must stay ahead of the next statement, which reads the transform's position; `d` is then
      // still zero.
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
    // Adds degrees to the Euler angles: a strength of 90 around (0, 1, 0) with a step of 0.02
    // seconds turns the body 1.8 degrees per step. The axis components are used as angle changes
    // for X, Y and Z.
    body->MoveRotation(engine::math::Euler(GetTransform().GetEulerAngles() + d * (magnitude * step)));
  } else if (_isLocal) {
    // Turns the torque from the body's axes into the world's first, so that both branches can use
    // the same AddTorque call.
    body->AddTorque(body->GetTransform().TransformDirection(magnitude * d), _forceMode);
  } else {
    body->AddTorque(magnitude * d, _forceMode);
  }
}

}  // namespace game
