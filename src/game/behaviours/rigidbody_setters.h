// Small level components that set one property of a rigid body, at start or when a scene event
// calls their operation: collision detection, centre of mass, drag, the sleep threshold and a
// speed limit. Each refers to the scene's bodies; none owns them. No messages.
#pragma once

#include <vector>

#include "core/values/base_value.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace game {

class RigidbodyCollisionDetectionSwitcher final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RigidbodyCollisionDetectionSwitcher>& type);
  void SwitchCollisionDetection(bool enable);

  bool _switchOnStart = false;
  bool _detectCollisions = true;
  engine::Ref<engine::Rigidbody> _rigidbody;

 private:
  void OnStart() override;
};

/// Puts the centre of mass of its object's body at the body's origin. The engine's inertia is
/// always about the body's own axes, so its rotation is the identity already.
class RigidbodyCOMIntertiaTensorResetter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RigidbodyCOMIntertiaTensorResetter>& type);

 private:
  void OnStart() override;
};

class RigidbodyDragSetter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RigidbodyDragSetter>& type);
  void SetDrag(float drag);
  void SetAngularDrag(float angularDrag);

  bool _setOnStart = false;
  float _startDragValue = -1;  // -1 leaves the drag as it is
  float _startAngularDragValue = -1;
  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;

 private:
  void OnStart() override;
};

/// Sets the body's linear sleep speed (m/s) when created.
class RigidbodySleepThresholdSetter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RigidbodySleepThresholdSetter>& type);

  engine::Ref<engine::Rigidbody> _rigidbody;
  float _sleepThreshold = 0;

 private:
  void OnAwake() override;
};

class RigidbodyVelocityClamper final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RigidbodyVelocityClamper>& type);
  void GetRigidbodyComponent();

  engine::Ref<engine::Rigidbody> _rigidbody;
  core::FloatValue _maxVelocity;

 private:
  void OnFixedUpdate() override;
};

}  // namespace game
