// The rig at work: targets read after animation, pins and motors before each substep, mapping.
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/animation/ragdoll_rig.h"
#include "engine/animation/skeleton.h"
#include "engine/physics/bullet_world_private.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

// A body 0.1 m from its target gets 1.5 m/s on top of the target's own velocity.
constexpr float kPinGain = 15;     // 1/s: how fast a position error is closed
constexpr float kMuscleGain = 15;  // 1/s: how fast an angle error is closed
constexpr float kMaxPinAcceleration = 150;
constexpr float kLimpTorque = 0.01f;
constexpr float kMinInertiaRadius = 0.2f;

// Joint angles as the six-axis joint measures them (X, then Y, then Z), from the rotation of
// the joint frame on the parent relative to the one on the child.
Vector3 JointAngles(Quaternion child, Quaternion parent, Quaternion restRelative, Quaternion frame) {
  // At rest the child equals parent × restRelative, so the product is the identity and the angles
  // are zero. A child turned 30 degrees past rest about the frame's x axis gives a relative turn
  // of -30, which the formulas below return as x = -30 degrees. The target angles and the joint's
  // own angles are subtracted in DriveMuscle, so both must keep this sign.
  Quaternion relative = glm::inverse(frame) * glm::inverse(child) * parent * restRelative * frame;
  glm::mat3 m = glm::mat3_cast(relative);
  // glm indexes a matrix by column first, so e(5) is column 1, row 2.
  auto e = [&m](int i) { return m[i / 3][i % 3]; };
  Vector3 xyz(0);
  float fi = e(2);
  // When y reaches ±90 degrees, x and z turn about the same line and can't be told apart: z is set
  // to 0 and x takes the whole turn.
  if (fi < 1) {
    if (fi > -1) {
      xyz = {std::atan2(-e(5), e(8)), std::asin(std::clamp(fi, -1.0f, 1.0f)), std::atan2(-e(1), e(0))};
    } else {
      xyz = {-std::atan2(e(3), e(4)), -math::kPi / 2, 0};
    }
  } else {
    xyz = {std::atan2(e(3), e(4)), math::kPi / 2, 0};
  }
  return -xyz;
}

// Brings an angle difference to the short way round: from 170 to -170 degrees is -340, which
// becomes +20.
float WrapAngle(float a) {
  while (a > math::kPi) a -= 2 * math::kPi;
  while (a < -math::kPi) a += 2 * math::kPi;
  return a;
}

// Builds the joint frame with x along the axis and y as near to the secondary axis as a right
// angle allows. Axis (1, 0, 0) with secondary (0, 1, 0) gives the identity.
Quaternion FrameOf(const ConfigurableJoint& joint) {
  Vector3 x = math::Normalized(joint.axis);
  if (glm::length(x) < 1e-5f) x = math::kRight;
  Vector3 z = glm::cross(x, joint.secondaryAxis);
  // A secondary axis parallel to x spans no plane with it; up replaces it, or forward when x
  // itself is close to vertical.
  if (glm::length(z) < 1e-5f) z = glm::cross(x, std::abs(x.y) < 0.9f ? math::kUp : math::kForward);
  z = math::Normalized(z);
  Vector3 y = glm::cross(z, x);
  return glm::quat_cast(glm::mat3(x, y, z));
}

}  // namespace

// Undoes what MapMuscle wrote to the bones. Otherwise a bone that the animation doesn't write
// would keep its mapped pose, and the next ReadTargetsAndMap would take that for animation.
void RagdollRig::RestoreAnimatedPose() {
  Skeleton* skeleton = _skeleton.Get();
  if (!skeleton || !_mapped) return;
  _mapped = false;
  for (int b = 0; b < skeleton->GetBoneCount() && static_cast<size_t>(b) < _animatedPositions.size(); ++b)
    if (Transform* bone = skeleton->GetBone(b)) {
      bone->SetLocalPosition(_animatedPositions[static_cast<size_t>(b)]);
      bone->SetLocalRotation(_animatedRotations[static_cast<size_t>(b)]);
    }
}

void RagdollRig::FixMusclePositionsAndRotations() {
  // Forces the restore below even when nothing has been mapped since the last one.
  _mapped = true;
  RestoreAnimatedPose();
}

void RagdollRig::ReadTargetsAndMap(float deltaTime) {
  Skeleton* skeleton = _skeleton.Get();
  if (!skeleton) return;
  // The pose is stored before any mapping, since this is what RestoreAnimatedPose puts back.
  for (int b = 0; b < skeleton->GetBoneCount() && static_cast<size_t>(b) < _animatedPositions.size(); ++b)
    if (Transform* bone = skeleton->GetBone(b)) {
      _animatedPositions[static_cast<size_t>(b)] = bone->GetLocalPosition();
      _animatedRotations[static_cast<size_t>(b)] = bone->GetLocalRotation();
    }
  // Every target is read before the first bone is mapped: mapping a bone carries its child bones
  // along, and later muscles would read a pose already pulled toward the bodies.
  for (auto& m : _muscles)
    if (m) ReadTarget(*m, deltaTime);
  if (_mode == Mode::Kinematic)
    for (auto& m : _muscles)
      if (m && m->_connected && m->_body) {
        m->_body->MovePosition(m->GetTargetPosition());
        m->_body->MoveRotation(m->GetTargetRotation());
      }
  if (_mode != Mode::Disabled)
    for (auto& m : _muscles)
      if (m) MapMuscle(*m);
  CheckFreeze(deltaTime);
}

void RagdollRig::MoveMusclesToBones() {
  for (auto& m : _muscles) {
    if (!m || !m->_target || !m->_connected) continue;
    Transform& bone = *m->_target;
    m->GetTransform().SetPositionAndRotation(bone.GetPosition() + bone.GetRotation() * m->_offsetPosition,
                                             bone.GetRotation() * m->_offsetRotation);
    // Until the next ReadTarget sets it again, DriveMuscle also applies no pin or motor to this
    // muscle.
    m->_hasTarget = false;  // no mapped velocity across the jump
    if (m->_body && m->GetSceneObject().IsActiveInHierarchy()) {
      m->_body->SetVelocity(Vector3(0));
      m->_body->SetAngularVelocity(Vector3(0));
    }
  }
}

void RagdollRig::ReadTarget(RagdollMuscle& m, float deltaTime) {
  Transform& root = _skeleton->GetTransform();
  Transform& bone = *m._target;
  Quaternion rotation = bone.GetRotation() * m._offsetRotation;
  Vector3 position = bone.GetPosition() + bone.GetRotation() * m._offsetPosition;
  // Taken before the stored target is overwritten, and through the root's present pose. The
  // velocity below therefore holds the motion relative to the skeleton root: 0.03 m in 0.02 s
  // gives 1.5 m/s.
  Vector3 previous = m.GetTargetPosition();
  bool had = m._hasTarget;
  // Kept in the root's space so that the target moves along with the skeleton between two reads.
  m._targetLocalPosition = root.InverseTransformPoint(position);
  m._targetLocalRotation = glm::inverse(root.GetRotation()) * rotation;
  m._hasTarget = true;
  if (had && deltaTime > 0) m._targetVelocity = (position - previous) / deltaTime;
  if (m._parent >= 0 && m._joint) {
    RagdollMuscle& parent = *_muscles[static_cast<size_t>(m._parent)];
    // The parent's bone is used, not its body, so the angles describe the animated pose however
    // far the bodies have strayed.
    Quaternion parentRotation = parent._target->GetRotation() * parent._offsetRotation;
    Vector3 angles = JointAngles(rotation, parentRotation, m._restRelative, FrameOf(*m._joint));
    if (had && deltaTime > 0) {
      Vector3 rate(0);
      // Without the wrap, a step from 179 to -179 degrees would count as -358 degrees instead of 2
      // and spin the motor backward.
      for (int i = 0; i < 3; ++i) rate[i] = WrapAngle(angles[i] - m._targetAngles[i]) / deltaTime;
      m._targetAngleRates = rate;
    }
    m._targetAngles = angles;
  }
}

// Inverts the offsets taken in Setup to find where the bone belongs for the body's present pose.
// Parents must be mapped before children, because moving a parent bone shifts the bones under it.
void RagdollRig::MapMuscle(RagdollMuscle& m) {
  float weight = m._connected ? _mappingWeight : 1.0f;
  if (weight <= 0 || !m.GetSceneObject().IsActiveInHierarchy()) return;
  _mapped = true;
  Transform& bone = *m._target;
  Transform& body = m.GetTransform();
  Quaternion rotation = body.GetRotation() * glm::inverse(m._offsetRotation);
  Vector3 position = body.GetPosition() - rotation * m._offsetPosition;
  bone.SetPositionAndRotation(math::Lerp(bone.GetPosition(), position, weight),
                              math::Slerp(bone.GetRotation(), rotation, weight));
}

void RagdollRig::ApplyMode() {
  _appliedMode = _mode;
  for (auto& m : _muscles) {
    if (!m || !m->_body) continue;
    bool enable = _mode != Mode::Disabled;
    // A disconnected muscle keeps its active state, so a mode change doesn't bring back a limb
    // that was switched off.
    if (m->GetSceneObject().IsActiveSelf() != enable && m->_connected) m->GetSceneObject().SetActive(enable);
    if (!enable) continue;
    bool kinematic = _mode == Mode::Kinematic || _state == State::Frozen;
    if (m->_body->IsKinematic() != kinematic) m->_body->SetIsKinematic(kinematic);
    // The body starts with its target's speed, so a switch to Active in mid-motion doesn't begin
    // from a standstill.
    if (_mode == Mode::Active && m->_hasTarget && _state == State::Alive)
      m->_body->SetVelocity(m->_targetVelocity);
  }
}

void RagdollRig::Drive(float substep) {
  if (_switchingMode) {
    ApplyMode();
    // The flag and the delegate are cleared before the call, so a callback that asks for another
    // mode change doesn't have its request wiped.
    _switchingMode = false;
    Delegate<> done = std::move(_modeDone);
    _modeDone = {};
    done.Invoke();
  }
  if (_mode != Mode::Active || _state == State::Frozen) return;
  if (_state == State::Dead && _deathFadeTime > 0)
    _muscleWeight = math::MoveTowards(_muscleWeight, _deadMuscleWeight, substep / _deathFadeTime);
  else if (_state == State::Dead)
    _muscleWeight = _deadMuscleWeight;
  // The character hears of a hit only after the step: until then the pins must not take the
  // hit's momentum away.
  _struck = false;
  // One struck body releases the pins of the whole rig for this substep, so this pass must finish
  // before any muscle is driven.
  for (auto& m : _muscles)
    if (m && m->_body)
      if (BodyEntry* entry = m->_body->Entry(); entry && entry->struck) _struck = true;
  for (auto& m : _muscles)
    if (m && m->_body && m->GetSceneObject().IsActiveInHierarchy()) DriveMuscle(*m, substep);
}

void RagdollRig::DriveMuscle(RagdollMuscle& m, float substep) {
  Rigidbody& body = *m._body;
  if (BodyEntry* entry = body.Entry(); entry && entry->rigid) {
    btRigidBody& rigid = *entry->rigid;
    rigid.setFlags(rigid.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    Vector3 inertia = body.GetInertiaTensor();
    // The inertia a mass would have at a radius of 0.2 m: a 5 kg body gets at least 0.2 kg·m²
    // about each axis.
    float least = body.GetMass() * kMinInertiaRadius * kMinInertiaRadius;
    if (inertia.x < least || inertia.y < least || inertia.z < least)
      body.SetInertiaTensor(glm::max(inertia, Vector3(least)));
  }
  if (!m._connected || !m._hasTarget) return;
  float pin = _struck ? 0.0f : _pinWeight * m._pinWeight;
  if (pin > 0) {
    Vector3 wanted = m._targetVelocity + (m.GetTargetPosition() - body.GetPosition()) * kPinGain;
    // The acceleration that reaches the wanted velocity within one substep; taking gravity off
    // makes the pin carry the body's weight too. From rest, 1.5 m/s in 0.02 s asks for 75 m/s²
    // before gravity.
    Vector3 acceleration = (wanted - body.GetVelocity()) / substep - Physics::GetGravity();
    acceleration = math::ClampMagnitude(acceleration, kMaxPinAcceleration);
    body.AddForce(acceleration * (pin * body.GetMass()), ForceMode::Force);
  }
  ConfigurableJoint* joint = m._joint.Get();
  if (!joint || m._parent < 0) return;
  float weight = _muscleWeight * m._muscleWeight;
  if (weight <= 0) {
    // Setting a motor wakes the body: a limp joint is set once, so the doll can fall asleep.
    Vector3 limp(m._strength * kLimpTorque);
    // Zero speed with a small torque acts as friction: a strength of 100 leaves 1 N·m.
    if (joint->motorMaxTorque != limp || joint->motorVelocity != Vector3(0))
      joint->SetMotor(Vector3(0), limp);
    return;
  }
  Vector3 current = joint->GetAngles();
  Vector3 velocity(0);
  // The target's own rate plus a correction: 0.1 rad of error adds 1.5 rad/s. The weight scales
  // the torque below, not this speed.
  for (int i = 0; i < 3; ++i)
    velocity[i] = m._targetAngleRates[i] + kMuscleGain * WrapAngle(m._targetAngles[i] - current[i]);
  joint->SetMotor(velocity, Vector3(m._strength * std::max(weight, kLimpTorque)));
}

void RagdollRig::CheckFreeze(float deltaTime) {
  if (!_freezing || _state == State::Frozen) return;
  bool still = true;
  // Sleeping bodies count as still, and disconnected ones are left out so that a loose limb can't
  // hold up the freeze.
  for (auto& m : _muscles)
    if (m && m->_connected && m->_body && !m->_body->IsSleeping() &&
        glm::length(m->_body->GetVelocity()) > _freezeSpeed)
      still = false;
  // One fast body restarts the count, so the second of rest must be unbroken.
  _stillTime = still ? _stillTime + deltaTime : 0;
  if (_stillTime < 1) return;
  // Set before ApplyMode, which reads the state to turn the bodies kinematic.
  _state = State::Frozen;
  _freezing = false;
  ApplyMode();
  OnFreeze.Invoke();
}

}  // namespace engine
