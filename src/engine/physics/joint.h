// Joints: hold a body to another (or to the world when no connected body is set).
//
// The joint is made when both bodies are in the simulation and remade when settings change. A
// break force (N) or torque (N·m) above which the joint breaks; a broken joint destroys itself.
// Linked bodies do not collide unless enableCollision is set.
#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class TypeBuilder;
class Rigidbody;
struct JointEntry;

enum class JointMotion : uint8_t { Locked, Limited, Free };

class Joint : public Component {
 public:
  static void Describe(TypeBuilder<Joint>& type);
  Rigidbody* GetConnectedBody() const { return _connectedBody.Get(); }
  void SetConnectedBody(Rigidbody* body);
  /// Local to this object.
  Vector3 GetAnchor() const { return _anchor; }
  void SetAnchor(Vector3 anchor);
  float GetBreakForce() const { return _breakForce; }
  void SetBreakForce(float force);
  float GetBreakTorque() const { return _breakTorque; }
  void SetBreakTorque(float torque);
  bool GetEnableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool enable);
  JointEntry* Entry() const { return _entry; }
  void Changed();

 protected:
  Joint() = default;
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnOnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsImpl;
  Ref<Rigidbody> _connectedBody;
  Vector3 _anchor{0};
  float _breakForce = 1e30f;
  float _breakTorque = 1e30f;
  bool _enableCollision = false;
  bool _broken = false;
  JointEntry* _entry = nullptr;
};

class FixedJoint final : public Joint {
 public:
  static void Describe(TypeBuilder<FixedJoint>& type);
};

/// Six axes, each locked, limited or free; angular axes may be driven by motors. The joint frame
/// has X along `axis` and Y along `secondaryAxis` (local to this object). Angles in degrees. After
/// editing fields on a live joint, call Changed() to remake it (SetMotor acts at once).
class ConfigurableJoint final : public Joint {
 public:
  static void Describe(TypeBuilder<ConfigurableJoint>& type);
  Vector3 axis{1, 0, 0};
  Vector3 secondaryAxis{0, 1, 0};
  JointMotion xMotion = JointMotion::Locked, yMotion = JointMotion::Locked, zMotion = JointMotion::Locked;
  JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
              angularZMotion = JointMotion::Free;
  float linearLimit = 0;  // metres, for limited linear axes
  Vector3 lowAngularLimit{-45, -45, -45};
  Vector3 highAngularLimit{45, 45, 45};
  /// Per angular axis: motor target velocity (rad/s) and most torque (N·m); 0 torque is no motor.
  Vector3 motorVelocity{0};
  Vector3 motorMaxTorque{0};
  /// Current angles of the joint frame, radians, in the order X, Y, Z.
  Vector3 GetAngles() const;
  void SetMotor(Vector3 velocity, Vector3 maxTorque);
};

}  // namespace engine
