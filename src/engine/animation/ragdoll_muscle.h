// RagdollMuscle: one body of a ragdoll rig and its relay, on the body's scene object.
//
// Names the animated bone it is pinned to, its motor strength (N·m) and multipliers of the rig's
// pin and muscle weights. The rig fills in the rest when it sets up: its index, the parent muscle
// (the body its joint connects to) and the rest pose. Holds references only.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

template <class T>
class TypeBuilder;
class RagdollRig;

class RagdollMuscle final : public Component {
 public:
  enum class DisconnectMode : uint8_t { Sever, Explode };
  static void Describe(TypeBuilder<RagdollMuscle>& type);

  RagdollRig* GetRig() const;
  int GetIndex() const { return _index; }
  int GetParentIndex() const { return _parent; }
  Transform* GetTarget() const { return _target.Get(); }
  Rigidbody* GetRigidbody() const { return _body.Get(); }
  ConfigurableJoint* GetJoint() const { return _joint.Get(); }
  const std::vector<Ref<Collider>>& GetColliders() const { return _colliders; }
  float GetPinWeight() const { return _pinWeight; }
  void SetPinWeight(float weight) { _pinWeight = weight; }
  float GetMuscleWeight() const { return _muscleWeight; }
  void SetMuscleWeight(float weight) { _muscleWeight = weight; }
  bool IsConnected() const { return _connected; }
  /// The velocity of the target pose, m/s, that the pin aims for.
  Vector3 GetMappedVelocity() const { return _targetVelocity; }
  void SetMappedVelocity(Vector3 velocity) { _targetVelocity = velocity; }
  /// The pose the pin aims for, world space.
  Vector3 GetTargetPosition() const;
  Quaternion GetTargetRotation() const;
  /// Takes this muscle (and those below) out of its rig; nothing once it is out.
  void Disconnect(DisconnectMode mode, bool deactivate);

 private:
  friend class RagdollRig;
  Ref<Transform> _target;
  float _strength = 100;
  float _pinWeight = 1;
  float _muscleWeight = 1;

  Ref<RagdollRig> _rig;
  int _index = -1, _parent = -1;
  Ref<Rigidbody> _body;
  Ref<ConfigurableJoint> _joint;
  std::vector<Ref<Collider>> _colliders;
  bool _connected = true;
  Vector3 _offsetPosition{0};  // this body's pose in its bone's space
  Quaternion _offsetRotation{1, 0, 0, 0};
  Quaternion _restRelative{1, 0, 0, 0};  // inverse(parent rotation) × rotation at rest
  Vector3 _parentAnchor{0};              // the joint's anchor in the parent body's space
  Vector3 _targetLocalPosition{0};       // target pose in the skeleton root's space
  Quaternion _targetLocalRotation{1, 0, 0, 0};
  Vector3 _targetVelocity{0};
  Vector3 _targetAngles{0}, _targetAngleRates{0};
  bool _hasTarget = false;
};

}  // namespace engine
