// Level pieces that act on rigid bodies touching them or inside their zones.
//
// RigidbodyBouncer: throws its body back (reflected off the contact, or straight back) when it
// hits a passing collider, from the velocity the body had before the hit. Attractor: pulls the
// bodies that entered its trigger or touched its collision source toward a point at every physics
// step, weaker near the point with `ConsiderRadius`. BoostZone: turns and launches the bodies
// that a trigger or cast container reports, once per entry, at every physics step while they are
// inside, or at every physics step until the zone's timer ends. All refer to the scene's bodies,
// sources and containers; bodies destroyed meanwhile are skipped. None sends bus messages.
#pragma once

#include <vector>

#include "core/detection/collider_checker.h"
#include "core/detection/contact_sources.h"
#include "core/detection/raycast_objects_container.h"
#include "core/detection/trigger_objects_container.h"
#include "core/timers/timer_info.h"
#include "core/values/base_value.h"
#include "engine/base/event.h"
#include "engine/base/routine.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/streams.h"

namespace game {

class RigidbodyBouncer final : public engine::Component, public engine::IContactListener {
 public:
  enum class BounceTypes : int32_t { Reflect = 0, Counter = 1 };
  static void Describe(engine::TypeBuilder<RigidbodyBouncer>& type);

  void OnBounce(const engine::Collision& collision);
  float GetBounceMultiplier() const { return _bounceMultiplier.GetValue(); }
  void SetBounceMultiplier(float value) { _bounceMultiplier.SetValue(value); }

  engine::Ref<engine::Rigidbody> _rigidbody;
  core::ColliderChecker _bounceColliderChecker;
  mutable core::FloatValue _bounceMultiplier{1};  // reading may draw a value or start a ramp
  engine::ForceMode _bounceForceMode = engine::ForceMode::Force;
  BounceTypes _bounceTypes = BounceTypes::Reflect;
  engine::Vector3 _cachedVelocity{0};

 private:
  void OnOnEnable() override;
  void OnStart() override;
  void Subscribe();
  void OnCollisionEnter(const engine::Collision& collision) override;
  void CacheVelocity();
  bool Listening() const { return IsActiveAndEnabled() && _rigidbody; }

  // Made at the first enable and kept: enabling again must not add a second bounce.
  bool _subscribed = false;
  engine::Subscription _steps;
};

class Attractor final : public engine::Component {
 public:
  enum class OriginTypes : int32_t { Vector3 = 0, Transform = 1 };
  static void Describe(engine::TypeBuilder<Attractor>& type);

  void AddAttractedRigidbody(engine::Ref<engine::Rigidbody> body);
  void RemoveAttractedRigidbody(engine::Ref<engine::Rigidbody> body);
  void OnTargetEnter(engine::Ref<engine::Collider> collider);
  void OnTargetExit(engine::Ref<engine::Collider> collider);
  const std::vector<engine::Ref<engine::Rigidbody>>& GetAttractedRigidbodies() const {
    return _attractedRigidbodies;
  }

  bool AttractOnTrigger = false;
  engine::Ref<core::TriggerEnterExitEvents> TriggerEnterExitEvents;
  bool RemoveIfExitTrigger = false;
  bool AttractOnCollision = false;
  engine::Ref<core::CollisionEnterExitEvents> CollisionEnterExitEvents;
  OriginTypes OriginType = OriginTypes::Vector3;
  core::Vector3Value OriginVector;
  bool IsOriginVectorRelative = false;
  engine::Ref<engine::Transform> OriginRelativeTransform;
  engine::Ref<engine::Transform> OriginTransform;
  core::FloatValue Force;
  engine::ForceMode ForceMode = engine::ForceMode::Force;
  bool ConsiderRadius = false;
  core::FloatValue Radius;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnFixedUpdate() override;
  engine::Vector3 Origin();

  std::vector<engine::Ref<engine::Rigidbody>> _attractedRigidbodies;
  engine::Ref<core::TriggerEnterExitEvents> _listenedTrigger;
  engine::Ref<core::CollisionEnterExitEvents> _listenedCollision;
  bool _listenedToExit = false;
};

class BoostZone final : public engine::Component {
 public:
  enum class BoostTriggerTypes : int32_t { Trigger = 0, Raycast = 1 };
  enum class BoostForceDirectionTypes : int32_t {
    ForceTowardVector = 0,
    ForceTowardTransform = 1,
    ForceTowardTargetTransform = 2
  };
  enum class RotateTypes : int32_t {
    None = 0,
    RotateTowardsBoostDirection = 1,
    RotateTowardsVector = 2,
    RotateTowardsTransform = 3
  };
  static void Describe(engine::TypeBuilder<BoostZone>& type);

  void OnTargetEnter(engine::Ref<engine::Collider> collider);
  void OnTargetExit(engine::Ref<engine::Collider> collider);
  void Boost(engine::Ref<engine::Rigidbody> body);
  void TransformOnBoost(engine::Ref<engine::Rigidbody> body);
  engine::Vector3 GetBoostDirection(engine::Ref<engine::Rigidbody> body);
  void ShowDebugInfo();
  const std::vector<engine::Ref<engine::Rigidbody>>& GetRigidbodiesInTrigger() const {
    return _rigidbodiesInTrigger;
  }

  BoostTriggerTypes _boostTriggerType = BoostTriggerTypes::Trigger;
  engine::Ref<core::ColliderTriggerObjectsContainer> _triggerObjectsContainer;
  engine::Ref<core::ColliderRaycastObjectsContainer> _raycastObjectsContainer;
  core::FloatValue _boostForce;
  engine::ForceMode _boostForceMode = engine::ForceMode::Force;
  bool _overrideVelocity = false;
  bool _boostWhileInsideTrigger = false;
  bool _boostUntilTimerEnd = false;
  core::TimerInfo _boostTimer;
  BoostForceDirectionTypes _boostDirectionType = BoostForceDirectionTypes::ForceTowardVector;
  core::Vector3Value _boostForceDirectionVector;
  bool _localSpace = false;
  engine::Ref<engine::Transform> _localSpaceTransform;
  engine::Ref<engine::Transform> _boostForceDirectionTransform;
  bool _boostWithTorque = false;
  core::FloatValue _torqueForce;
  engine::ForceMode _torqueForceMode = engine::ForceMode::Force;
  bool _overrideAngularVelocity = false;
  bool _relativeTorque = false;
  engine::Vector3 _torqueVector{0};
  RotateTypes _rotateTypes = RotateTypes::None;
  bool _rotateOnlyByY = false;
  engine::Vector3 _rotateTowardsVector{0, 0, 1};
  engine::Ref<engine::Transform> _rotateTowardsTransform;
  bool _relativeOffsetBeforeBoost = false;
  engine::Vector3 _relativeOffset{0};
  bool _invokeOnEveryBoost = false;
  engine::Event<> OnBoost;
  bool _showDebugInfo = false;
  bool _showOncePerRigidbody = false;

 private:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  engine::Routine BoostWhileInsideTrigger();
  engine::Routine BoostUntilTimerEnd(engine::Ref<engine::Rigidbody> body);
  engine::Rigidbody* FindBody(engine::Collider* collider) const;
  engine::Event<engine::Ref<engine::Collider>>* AddedEvent() const;
  engine::Event<engine::Ref<engine::Collider>>* RemovedEvent() const;

  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodiesInTrigger;
  engine::Ref<engine::Rigidbody> _rigidbody;
  int _boostTimerID = 0;
  engine::Ref<engine::Component> _listened;
};

}  // namespace game
