// RigidbodyForceAdder and RigidbodyTorquer: push a body at every physics step, for a timer's
// length or without end, with a force (optionally at a point) or a torque. The direction comes
// from a vector, a transform's forward axis, or the way to a target point or transform (which
// also scales the push by the distance over `_maxDistanceToTarget`); it may be rounded to one
// axis and have single axes dropped. VelocityChange ramps the magnitude up from 0 with a tween.
// Each push runs as a named routine of the RoutineController, one per component (a restart
// replaces it), and ends at the next step once its component is destroyed. The body and the
// transforms belong to the scene. An empty body or a disabled component does not start.
#pragma once

#include <memory>
#include <string>

#include "core/timers/timer_info.h"
#include "core/values/base_value.h"
#include "engine/base/routine.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "items/weapons/projectile.h"

namespace game {

/// What the force adder and the torquer share: the body, the direction settings, the push's
/// strength, ramp and length, and the routine that pushes once per physics step.
class RigidbodyPusher : public engine::Component {
 public:
  /// Takes the body on this object, when it has one.
  void GetRigidbody();

  bool _onStart = false;
  engine::Ref<engine::Rigidbody> _rigidbody;
  core::Vector3Value _directionVector;
  engine::Ref<engine::Transform> _directionTransform;
  core::Vector3Value _directionTargetVector;
  engine::Ref<engine::Transform> _directionTargetTransform;
  float _maxDistanceToTarget = 0;  // the scene sets it; 0 or less leaves the magnitude unscaled
  bool _isLocal = false;
  bool _roundDirectionToOneAxis = false;
  core::FloatValue _force;
  engine::ForceMode _forceMode = engine::ForceMode::Force;
  core::FloatValue _accelerationTime;
  bool _ignoreXVelocity = false;
  bool _ignoreYVelocity = false;
  bool _ignoreZVelocity = false;
  core::TimerInfo _forceTime;
  bool _infinityForceTime = false;

 protected:
  void OnAwake() override;
  /// Drops a running ramp and starts the push over, replacing the one running.
  void StartPush();
  /// Drops the ramp and stops the push.
  void StopPush();
  /// Tweens the force from 0 to its value over the acceleration time, on the physics steps.
  void RampUpForce();
  /// A direction vector set to be rounded is rounded once, at the start.
  void RoundDirectionVector(bool directionIsVector);
  /// The direction transform's forward axis; zero without one.
  engine::Vector3 TransformForward() const;
  /// Rounds a direction that was not given as a vector when asked, then drops the ignored axes.
  engine::Vector3 FinishDirection(engine::Vector3 direction, bool directionIsVector) const;
  /// A velocity-change push on a kinematic body moves it instead.
  bool MovesKinematicBody(const engine::Rigidbody& body) const;

 private:
  /// Runs the first step, then the push once per physics step until the timer ends.
  static engine::Routine PushEachStep(engine::Ref<RigidbodyPusher> self);
  virtual void FirstStep() = 0;
  virtual void Push() = 0;
  virtual std::string RoutineID() const = 0;

  int _accelerationTweenID = 0;
};

class RigidbodyForceAdder final : public RigidbodyPusher {
 public:
  enum class DirectionTypes : int32_t { Vector3 = 0, Transform = 1, TargetVector3 = 2, TargetTransform = 3 };
  enum class ForcePositionTypes : int32_t { LocalVectorPosition = 0, TransformPosition = 1 };
  static void Describe(engine::TypeBuilder<RigidbodyForceAdder>& type);

  void StartForce();
  void StopForce();

  items::CustomRigidbodyConstraints _rigidbodyConstraints = items::CustomRigidbodyConstraints::None;
  DirectionTypes _directionType = DirectionTypes::Vector3;
  bool _addForceAtPosition = false;
  ForcePositionTypes _forcePositionType = ForcePositionTypes::LocalVectorPosition;
  core::Vector3Value _forceLocalVectorPosition;
  engine::Ref<engine::Transform> _forceTransformPosition;
  core::FloatValue _maxVelocity;

 private:
  void OnStart() override;
  void FirstStep() override;
  void Push() override;
  std::string RoutineID() const override;
};

class RigidbodyTorquer final : public RigidbodyPusher {
 public:
  enum class DirectionTypes : int32_t {
    Vector3 = 0,
    TransformForward = 1,
    TargetVector3 = 2,
    TargetTransform = 3
  };
  static void Describe(engine::TypeBuilder<RigidbodyTorquer>& type);

  void StartTorque();
  void StopTorque();

  uint32_t _rigidbodyConstraints = engine::FreezeNone;
  DirectionTypes _directionType = DirectionTypes::Vector3;
  engine::Vector3 _upVector{0};  // the scene sets it; zero gives no torque toward a target
  core::FloatValue _maxAngularVelocity;

 private:
  void OnStart() override;
  void FirstStep() override;
  void Push() override;
  std::string RoutineID() const override;
};

}  // namespace game
