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

#include "core/timing/timer_info.h"
#include "core/values/base_value.h"
#include "engine/base/routine.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "items/weapons/projectile.h"

namespace game {

/// Runs a pusher's first step, then its push once per physics step until its timer ends.
template <class Pusher>
engine::Routine PushEachStep(engine::Ref<Pusher> self);

class RigidbodyForceAdder final : public engine::Component {
 public:
  enum class DirectionTypes : int32_t { Vector3 = 0, Transform = 1, TargetVector3 = 2, TargetTransform = 3 };
  enum class ForcePositionTypes : int32_t { LocalVectorPosition = 0, TransformPosition = 1 };
  static void Describe(engine::TypeBuilder<RigidbodyForceAdder>& type);

  void StartForce();
  void StopForce();
  void GetRigidbody();

  bool _onStart = false;
  items::CustomRigidbodyConstraints _rigidbodyConstraints = items::CustomRigidbodyConstraints::None;
  engine::Ref<engine::Rigidbody> _rigidbody;
  DirectionTypes _directionType = DirectionTypes::Vector3;
  core::Vector3Value _directionVector;
  engine::Ref<engine::Transform> _directionTransform;
  core::Vector3Value _directionTargetVector;
  engine::Ref<engine::Transform> _directionTargetTransform;
  float _maxDistanceToTarget = 1;
  bool _isLocal = false;
  bool _roundDirectionToOneAxis = false;
  bool _addForceAtPosition = false;
  ForcePositionTypes _forcePositionType = ForcePositionTypes::LocalVectorPosition;
  core::Vector3Value _forceLocalVectorPosition;
  engine::Ref<engine::Transform> _forceTransformPosition;
  core::FloatValue _force;
  engine::ForceMode _forceMode = engine::ForceMode::Force;
  core::FloatValue _accelerationTime;
  core::FloatValue _maxVelocity;
  bool _ignoreXVelocity = false;
  bool _ignoreYVelocity = false;
  bool _ignoreZVelocity = false;
  core::TimerInfo _forceTime;
  bool _infinityForceTime = false;

 private:
  void OnAwake() override;
  void OnStart() override;
  friend engine::Routine PushEachStep<RigidbodyForceAdder>(engine::Ref<RigidbodyForceAdder> self);
  void FirstStep();
  void Push();
  std::string RoutineID() const;

  int _accelerationTweenID = 0;
};

class RigidbodyTorquer final : public engine::Component {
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
  void GetRigidbody();

  bool _onStart = false;
  uint32_t _rigidbodyConstraints = engine::FreezeNone;
  engine::Ref<engine::Rigidbody> _rigidbody;
  DirectionTypes _directionType = DirectionTypes::Vector3;
  core::Vector3Value _directionVector;
  engine::Ref<engine::Transform> _directionTransform;
  core::Vector3Value _directionTargetVector;
  engine::Ref<engine::Transform> _directionTargetTransform;
  float _maxDistanceToTarget = 1;
  engine::Vector3 _upVector{0, 1, 0};
  bool _isLocal = false;
  bool _roundDirectionToOneAxis = false;
  core::FloatValue _force;
  engine::ForceMode _forceMode = engine::ForceMode::Force;
  core::FloatValue _accelerationTime;
  core::FloatValue _maxAngularVelocity;
  bool _ignoreXVelocity = false;
  bool _ignoreYVelocity = false;
  bool _ignoreZVelocity = false;
  core::TimerInfo _forceTime;
  bool _infinityForceTime = false;

 private:
  void OnAwake() override;
  void OnStart() override;
  friend engine::Routine PushEachStep<RigidbodyTorquer>(engine::Ref<RigidbodyTorquer> self);
  void FirstStep();
  void Push();
  std::string RoutineID() const;

  int _accelerationTweenID = 0;
};

}  // namespace game
