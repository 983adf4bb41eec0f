// Small level components that set one physical or hierarchy property of bodies or objects, at
// start or when a scene event calls their operation: collision detection, centre of mass, drag,
// a constant kinematic move, the sleep threshold, a speed limit, interpolation that follows the
// time scale, layers, ignored collider pairs, re-centring a parent and leaving the parent. Each
// refers to the scene's bodies, colliders and objects; none owns them. No messages.
#pragma once

#include <vector>

#include "core/values/base_value.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/streams.h"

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

/// Moves a kinematic body at every physics step to its own object's position plus the direction
/// times speed times the step (the direction is not normalised).
class RigidbodyMover final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RigidbodyMover>& type);

  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Vector3 _moveDirection{0};
  float _moveSpeed = 0;

 private:
  void OnFixedUpdate() override;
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

/// Keeps its body interpolated while the game runs slower than the threshold, and switches the
/// interpolation off in the first frame in which normal speed has really come back.
class TimeScaleBasedInterpolationSwitcher final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TimeScaleBasedInterpolationSwitcher>& type);
  void OnTimeScaleChange(float timeScale);
  bool HasPendingSwitchOff() const { return _timeScaleChangeWaiter.IsActive(); }

  float _minTimeScaleToInterpolate = 1;

 private:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;

  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Subscription _timeScaleChangeWaiter;
};

class LayerSwitcher final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<LayerSwitcher>& type);
  void SwitchLayer();
  void SwitchLayer(int layer);

  bool _switchOnStart = false;
  int _switchToLayer = 0;
  std::vector<engine::Ref<engine::SceneObject>> _sceneObjectsToSwitch;
  bool _switchAllChildrenSceneObjects = false;

 private:
  void OnStart() override;
};

class ColliderIgnore final : public engine::Component {
 public:
  struct CollidersPair {
    static void Describe(engine::TypeBuilder<CollidersPair>& type);
    engine::Ref<engine::Collider> Collider1;
    engine::Ref<engine::Collider> Collider2;
  };
  static void Describe(engine::TypeBuilder<ColliderIgnore>& type);
  void SwitchCollisionIgnorance(bool ignore);

  bool _ignoreOnStart = false;
  std::vector<CollidersPair> _collidersPairs;

 private:
  void OnStart() override;
};

class CenterParent final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CenterParent>& type);
  void CenterParentToTarget();
  void CenterParentToMesh();
  void CenterParentToChild();

  bool _toMeshCenter = false;
};

class Unparenter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Unparenter>& type);
  void Unparent();
  void Unparent(engine::Ref<engine::Transform> transformToUnparent);

  bool _unparentOnCreation = false;
  bool _destroyComponentAfterUnparent = true;

 private:
  void OnAwake() override;
};

}  // namespace game
