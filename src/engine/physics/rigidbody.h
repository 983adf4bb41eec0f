// Rigidbody: puts its object under the physics simulation.
//
// The body's colliders are those on its object and on children without a body of their own; they
// form one compound. Poses follow the transform when code moves it and are written back after
// every step. A kinematic body is moved by its transform or by MovePosition / MoveRotation and
// pushes others without being pushed. Non-finite poses, velocities and forces are refused with a
// logged error. Units: kg, m, s, rad.
#pragma once

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class TypeBuilder;
struct BodyEntry;

enum class RigidbodyInterpolation : uint8_t { None, Interpolate, Extrapolate };
/// Continuous modes sweep sphere colliders between substeps, so fast balls do not pass thin walls.
enum class CollisionDetectionMode : uint8_t {
  Discrete,
  Continuous,
  ContinuousDynamic,
  ContinuousSpeculative
};
/// Frozen axes, as bits.
enum RigidbodyConstraints : uint32_t {
  FreezeNone = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody final : public Component {
 public:
  static void Describe(TypeBuilder<Rigidbody>& type);

  float GetMass() const { return _mass; }
  void SetMass(float mass);
  float GetDrag() const { return _drag; }
  void SetDrag(float drag);
  float GetAngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  bool GetUseGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool kinematic);
  uint32_t GetConstraints() const { return _constraints; }
  void SetConstraints(uint32_t constraints);
  RigidbodyInterpolation GetInterpolation() const { return _interpolation; }
  void SetInterpolation(RigidbodyInterpolation mode) { _interpolation = mode; }
  CollisionDetectionMode GetCollisionDetectionMode() const { return _collisionDetection; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode) { _collisionDetection = mode; }
  /// Whether contacts of this body are reported (and it collides at all).
  bool GetDetectCollisions() const { return _detectCollisions; }
  void SetDetectCollisions(bool detect);
  /// Local to the object; automatic (volume-weighted collider centres) until set.
  Vector3 GetCenterOfMass() const { return _centerOfMass; }
  void SetCenterOfMass(Vector3 local);
  Vector3 GetWorldCenterOfMass() const;
  /// Diagonal inertia, kg·m²; computed from the colliders until set.
  Vector3 GetInertiaTensor() const;
  void SetInertiaTensor(Vector3 inertia);
  float GetMaxAngularVelocity() const { return _maxAngularVelocity; }
  void SetMaxAngularVelocity(float value) { _maxAngularVelocity = value; }

  Vector3 GetVelocity() const;
  void SetVelocity(Vector3 velocity);
  Vector3 GetAngularVelocity() const;
  void SetAngularVelocity(Vector3 velocity);
  /// The world velocity of a world point moving with the body.
  Vector3 GetPointVelocity(Vector3 worldPoint) const;
  Vector3 GetPosition() const;
  Quaternion GetRotation() const;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  /// Kinematic bodies: moves there during the next step, pushing what is in the way.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  bool IsSleeping() const;
  /// The speeds (m/s, rad/s) below which the body may fall asleep.
  Vector2 GetSleepThresholds() const { return {_sleepLinear, _sleepAngular}; }
  void SetSleepThresholds(float linear, float angular);

  /// The simulation's record of this body (null while it is not simulated).
  BodyEntry* Entry() const;

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnOnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct BodyEntry;
  friend struct PhysicsImpl;
  bool CheckFinite(Vector3 value, const char* what) const;

  float _mass = 1;
  float _drag = 0;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  uint32_t _constraints = FreezeNone;
  RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
  CollisionDetectionMode _collisionDetection = CollisionDetectionMode::Discrete;
  bool _detectCollisions = true;
  bool _automaticCenterOfMass = true;
  Vector3 _centerOfMass{0};
  bool _automaticInertia = true;
  Vector3 _inertia{0};
  float _maxAngularVelocity = 7;
  float _sleepLinear = 0.2f;
  float _sleepAngular = 0.6f;

  BodyEntry* _entry = nullptr;
};

}  // namespace engine
