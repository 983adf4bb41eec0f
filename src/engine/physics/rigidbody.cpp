/*
 * Carries a body's settings and motion calls over to its record in the simulation. Setters store
 * the value in the component, then either apply it to the live record or mark the record to be
 * made anew at the next sync. Velocities and impulses reach the Bullet body at once, while forces
 * added outside a substep and kinematic targets wait in the record for the next step. Most methods
 * get the record through Entry(), which may rebuild the simulation and may still return null, so
 * they test it before use. Enabling and disabling enter the body in the shared PhysicsImpl and
 * take it out.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/physics/bullet_world_private.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Goes through the component's own world and not Physics::Current(), so a body reaches the
// simulation it belongs to.
PhysicsImpl& ImplOf(const Component& c) {
  return c.GetWorld().Get<PhysicsWorld>().Impl();
}

// Settings that change the body's mass or shape make it anew at the next sync.
void Remake(Rigidbody& body) {
  // The single -1 replaces the stored versions so that the record counts as out of date. A body
  // without a record needs only the flag; its stored settings are there when one is built.
  if (BodyEntry* entry = body.Entry()) entry->versions.assign(1, -1);
  ImplOf(body).topologyDirty = true;
}

}  // namespace

// Though const, this can rebuild the simulation. A disabled body without a record gets null, so
// callers must test the result.
BodyEntry* Rigidbody::Entry() const {
  // A body added this frame joins the simulation on first use, so it can be thrown at once.
  if (!_entry && IsActiveAndEnabled()) ImplOf(*this).Rebuild();
  return _entry;
}

// Returns false after logging, so that a setter can leave before it changes anything; the text in
// what names the value in the message.
bool Rigidbody::CheckFinite(Vector3 value, const char* what) const {
  if (Finite(value)) return true;
  Log::Error("{}: refused a non-finite {} ({}, {}, {})", GetPath(), what, value.x, value.y, value.z);
  return false;
}

void Rigidbody::SetMass(float mass) {
  // Bullet takes a mass of 0 to mean a static body, so zero is refused along with negative and
  // non-finite values.
  if (!std::isfinite(mass) || mass <= 0) {
    Log::Error("{}: refused mass {}; it must be above 0", GetPath(), mass);
    return;
  }
  _mass = mass;
  Remake(*this);
}
void Rigidbody::SetDrag(float drag) {
  // Stored before the apply, because ApplyBodySettings is handed only the record. While the body
  // is not simulated the value just waits here.
  _drag = drag;
  if (Entry()) ApplyBodySettings(*_entry);
}
void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = drag;
  if (Entry()) ApplyBodySettings(*_entry);
}
void Rigidbody::SetUseGravity(bool use) {
  _useGravity = use;
  if (Entry()) ApplyBodySettings(*_entry);
}
void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting the same value again costs no remake.
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  Remake(*this);
}
void Rigidbody::SetConstraints(uint32_t constraints) {
  _constraints = constraints;
  if (Entry()) ApplyBodySettings(*_entry);
}
void Rigidbody::SetDetectCollisions(bool detect) {
  // Without this return, a repeated call would drop live contacts and make them enter again.
  if (_detectCollisions == detect) return;
  _detectCollisions = detect;
  // Switched off, its contacts end without exits; switched on, what it touches enters anew.
  if (BodyEntry* entry = Entry()) {
    // Done before Remake, while the record still lists the colliders it was built with.
    for (Collider* c : entry->solids) ImplOf(*this).ForgetCollider(*c);
    for (TriggerObject& t : entry->triggers) ImplOf(*this).ForgetCollider(*t.collider);
  }
  Remake(*this);
}
void Rigidbody::SetCenterOfMass(Vector3 local) {
  if (!CheckFinite(local, "centre of mass")) return;
  _centerOfMass = local;
  // A centre set by hand ends the automatic one, and no setter here switches it back on.
  _automaticCenterOfMass = false;
  Remake(*this);
}
Vector3 Rigidbody::GetWorldCenterOfMass() const {
  if (Entry() && _entry->rigid) return FromBt(_entry->rigid->getCenterOfMassPosition());
  // Without a simulated body the stored local centre is placed by the transform's position and
  // rotation, leaving out its scale. An unrotated object at (1,0,0) with centre (0,0.5,0) gives
  // (1,0.5,0).
  return GetTransform().GetPosition() + GetTransform().GetRotation() * _centerOfMass;
}
Vector3 Rigidbody::GetInertiaTensor() const {
  return _inertia;
}
void Rigidbody::SetInertiaTensor(Vector3 inertia) {
  if (!CheckFinite(inertia, "inertia")) return;
  _inertia = inertia;
  _automaticInertia = false;
  Remake(*this);
}
void Rigidbody::SetSleepThresholds(float linear, float angular) {
  _sleepLinear = linear;
  _sleepAngular = angular;
  if (Entry()) ApplyBodySettings(*_entry);
}

Vector3 Rigidbody::GetVelocity() const {
  // A record can exist without a rigid body, so both are tested; either one missing reads as
  // standing still.
  return Entry() && _entry->rigid ? FromBt(_entry->rigid->getLinearVelocity()) : Vector3(0);
}
void Rigidbody::SetVelocity(Vector3 velocity) {
  if (!CheckFinite(velocity, "velocity") || !Entry() || !_entry->rigid || _isKinematic) return;
  // The linear factor is 0 on a frozen axis: (3,4,0) with Y frozen becomes (3,0,0).
  _entry->rigid->setLinearVelocity(ToBt(velocity) * _entry->rigid->getLinearFactor());
  // Bullet does not move a sleeping body, so it has to be woken for the new velocity to show.
  _entry->rigid->activate(true);
}
Vector3 Rigidbody::GetAngularVelocity() const {
  return Entry() && _entry->rigid ? FromBt(_entry->rigid->getAngularVelocity()) : Vector3(0);
}
void Rigidbody::SetAngularVelocity(Vector3 velocity) {
  if (!CheckFinite(velocity, "angular velocity") || !Entry() || !_entry->rigid || _isKinematic) return;
  float length = glm::length(velocity);
  // Scales the whole vector, which keeps the axis of the turn: 14 rad/s under the default cap of 7
  // is halved.
  if (length > _maxAngularVelocity) velocity *= _maxAngularVelocity / length;
  _entry->rigid->setAngularVelocity(ToBt(velocity) * _entry->rigid->getAngularFactor());
  _entry->rigid->activate(true);
}
Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  if (!Entry() || !_entry->rigid) return Vector3(0);
  btRigidBody& rigid = *_entry->rigid;
  // Bullet wants the offset from the centre of mass, not from the object's origin, and adds the
  // turning part to the linear velocity. Turning at 2 rad/s about Y, a point 1 m along X adds
  // (0,0,-2).
  return FromBt(rigid.getVelocityInLocalPoint(ToBt(worldPoint) - rigid.getCenterOfMassPosition()));
}
Vector3 Rigidbody::GetPosition() const {
  // A transform moved by code since the last sync holds the pose the body will take.
  if (!Entry() || GetTransform().GetVersion() != _entry->version) return GetTransform().GetPosition();
  return FromBt(_entry->OwnerPose().getOrigin());
}
Quaternion Rigidbody::GetRotation() const {
  // Picks its source by the same test as GetPosition, so the two describe one pose.
  if (!Entry() || GetTransform().GetVersion() != _entry->version) return GetTransform().GetRotation();
  return FromBt(_entry->OwnerPose().getRotation());
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // Kinematic targets and forces exclude each other: only a dynamic record goes on, and the rigid
  // body is used below on the strength of that test.
  if (!CheckFinite(force, "force") || !Entry() || !_entry->IsDynamic()) return;
  btRigidBody& rigid = *_entry->rigid;
  // Turns the acceleration into a force, F = m a, so both modes can share one path: 3 m/s² on 2 kg
  // is 6 N.
  if (mode == ForceMode::Acceleration) force *= _mass;
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration:
      // Added in a substep callback it acts in that substep; otherwise over the whole next step.
      if (ImplOf(*this).inSubstep)
        rigid.applyCentralForce(ToBt(force));
      else
        _entry->force += force;
      break;
    case ForceMode::Impulse:
      rigid.applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      // Bullet's impulse call applies the inverse mass and the linear factor itself. Setting the
      // velocity does neither, so the factor that holds frozen axes is applied by hand and the
      // mass stays out.
      rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBt(force) * rigid.getLinearFactor());
      break;
  }
  rigid.activate(true);
}
void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
  // Turns the force from the body's axes into the world's: on a body turned 90 degrees about Y, a
  // push along +Z acts along +X.
  AddForce(GetRotation() * force, mode);
}
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  // Both values are checked before either call, so a bad point cannot leave the push applied
  // without its torque.
  if (!CheckFinite(force, "force") || !CheckFinite(worldPoint, "force position")) return;
  // Mass-scaled modes become the force or impulse that they stand for, which then turns the body.
  if (mode == ForceMode::Acceleration) force *= _mass, mode = ForceMode::Force;
  // AddTorque would read the unchanged modes as angular acceleration or angular velocity, which a
  // force times an arm is not. A change of 3 m/s on 2 kg becomes an impulse of 6 N·s.
  if (mode == ForceMode::VelocityChange) force *= _mass, mode = ForceMode::Impulse;
  // Measured from the centre of mass, so a force whose line passes through it gives no torque. An
  // arm of (1,0,0) and a force of (0,0,10) give (0,-10,0).
  Vector3 arm = worldPoint - GetWorldCenterOfMass();
  AddForce(force, mode);
  AddTorque(glm::cross(arm, force), mode);
}
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!CheckFinite(torque, "torque") || !Entry() || !_entry->IsDynamic()) return;
  btRigidBody& rigid = *_entry->rigid;
  btVector3 t = ToBt(torque);
  if (mode == ForceMode::Acceleration) {
    const btMatrix3x3& basis = rigid.getWorldTransform().getBasis();
    // The inertia is diagonal only in the body's own axes. The transpose of the basis, its
    // inverse, takes the acceleration there, the inertia scales it, and the basis brings it back.
    // Unrotated, inertia (1,2,3) and acceleration (0,4,0) give a torque of (0,8,0).
    t = basis * (rigid.getLocalInertia() * (basis.transpose() * t));
  }
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration:
      // As with forces, a torque added outside a substep gathers in the record for the next step.
      if (ImplOf(*this).inSubstep)
        rigid.applyTorque(t);
      else
        _entry->torque += FromBt(t);
      break;
    case ForceMode::Impulse:
      rigid.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      rigid.setAngularVelocity(rigid.getAngularVelocity() + t * rigid.getAngularFactor());
      break;
  }
  rigid.activate(true);
}
void Rigidbody::MovePosition(Vector3 position) {
  if (!CheckFinite(position, "position") || !Entry() || !_entry->rigid) return;
  // A body that is not kinematic is placed through its transform at once, without a target to move
  // to.
  if (!_isKinematic) {
    GetTransform().SetPosition(position);
    return;
  }
  // Starts from a target already pending, so MoveRotation followed by MovePosition keeps the new
  // rotation. Targets are poses of the centre of mass; the inverse of com takes them back to the
  // object's pose.
  btTransform pose = _entry->hasTarget ? _entry->target * _entry->com.inverse() : _entry->OwnerPose();
  pose.setOrigin(ToBt(position));
  // Taken only with the first target, so a second call before the step does not change where the
  // motion starts.
  if (!_entry->hasTarget) _entry->stepStart = _entry->rigid->getWorldTransform();
  // With the centre of mass at (0,1,0) and no rotation, moving to (5,0,0) sets the target at
  // (5,1,0).
  _entry->target = pose * _entry->com;
  _entry->hasTarget = true;
}
void Rigidbody::MoveRotation(Quaternion rotation) {
  // One test covers all four parts: a NaN or an infinity makes the sum non-finite, and opposite
  // infinities add up to NaN.
  if (!std::isfinite(rotation.x + rotation.y + rotation.z + rotation.w)) {
    Log::Error("{}: refused a non-finite rotation", GetPath());
    return;
  }
  if (!Entry() || !_entry->rigid) return;
  if (!_isKinematic) {
    GetTransform().SetRotation(rotation);
    return;
  }
  // The counterpart of MovePosition: a pending target keeps its position here while its rotation
  // is replaced.
  btTransform pose = _entry->hasTarget ? _entry->target * _entry->com.inverse() : _entry->OwnerPose();
  pose.setRotation(ToBt(glm::normalize(rotation)));
  if (!_entry->hasTarget) _entry->stepStart = _entry->rigid->getWorldTransform();
  _entry->target = pose * _entry->com;
  _entry->hasTarget = true;
}

bool Rigidbody::IsSleeping() const {
  // Only ISLAND_SLEEPING counts. A body that merely wants to deactivate is still awake, and one
  // that is not simulated is never asleep.
  return Entry() && _entry->rigid && _entry->rigid->getActivationState() == ISLAND_SLEEPING;
}

// Builds no record yet. The map entry and the flag leave that to the next sync, or to the first
// call of Entry().
void Rigidbody::OnOnEnable() {
  PhysicsImpl& impl = ImplOf(*this);
  impl.bodies[GetInstanceID()] = this;
  impl.topologyDirty = true;
  Physics::Install(GetWorld());
}
void Rigidbody::OnOnDisable() {
  PhysicsImpl& impl = ImplOf(*this);
  // Taken out before the rebuild below, which must no longer find this body.
  impl.bodies.erase(GetInstanceID());
  impl.topologyDirty = true;
  // Its colliders change body: what they touch now is new, and nothing they touched leaves.
  if (_entry) {
    for (Collider* c : _entry->solids) impl.ForgetCollider(*c);
    for (TriggerObject& t : _entry->triggers) impl.ForgetCollider(*t.collider);
  }
  // Rebuilds at once so the simulation does not go on with the disabled body; a world that is
  // quitting skips that work.
  if (!GetWorld().IsQuitting()) impl.Rebuild();
}
void Rigidbody::OnOnDestroy() {}

// Settings are described by member pointer, but the two velocities by getter and setter, so a
// velocity written through the registry still gets the finite check and the frozen axes, and a
// turning speed its cap.
void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
  type.Base<Component>()
      .Field("_mass", &Rigidbody::_mass)
      .Note("The body's mass in kilograms.")
      .Field("_drag", &Rigidbody::_drag)
      .Note("Slows the body's motion: it keeps exp(-drag) of its speed each second; 0 none.")
      .Field("_angularDrag", &Rigidbody::_angularDrag)
      .Note("Slows the body's turning the same way; 0 none.")
      .Field("_useGravity", &Rigidbody::_useGravity)
      .Note("Lets gravity pull the body.")
      .Field("_isKinematic", &Rigidbody::_isKinematic)
      .Note(
          "Moves the body by its transform or by MovePosition and MoveRotation; it pushes others without "
          "being pushed.")
      .Field("_constraints", &Rigidbody::_constraints)
      .Note("The frozen axes of position and rotation, as bits.")
      .Field("_interpolation", &Rigidbody::_interpolation)
      .Note("Smooths the drawn pose between physics steps: None, Interpolate or Extrapolate.")
      .Field("_collisionDetection", &Rigidbody::_collisionDetection)
      .Note(
          "Continuous modes sweep sphere colliders between substeps, so fast balls do not pass thin walls; "
          "Discrete does not.")
      .Field("_detectCollisions", &Rigidbody::_detectCollisions)
      .Note("Off, the body collides with nothing and reports no contacts.")
      .Field("_automaticCenterOfMass", &Rigidbody::_automaticCenterOfMass)
      .Note("Computes the centre of mass from the colliders; off, the center of mass field holds.")
      .Field("_centerOfMass", &Rigidbody::_centerOfMass)
      .Note("The centre of mass in the object's space, used when not automatic.")
      .Field("_automaticInertia", &Rigidbody::_automaticInertia)
      .Note("Computes the inertia from the colliders; off, the inertia field holds.")
      .Field("_inertia", &Rigidbody::_inertia)
      .Note("The diagonal inertia in kilogram square metres, used when not automatic.")
      .Field("_maxAngularVelocity", &Rigidbody::_maxAngularVelocity)
      .Note("The fastest the body may turn, in radians a second.")
      .Field("_sleepLinear", &Rigidbody::_sleepLinear)
      .Note("The speed in metres a second below which the body may fall asleep.")
      .Field("_sleepAngular", &Rigidbody::_sleepAngular)
      .Note("The turning speed in radians a second below which the body may fall asleep.")
      .Property("Velocity", &Rigidbody::GetVelocity, &Rigidbody::SetVelocity, FieldFlags::Runtime)
      .Note(
          "The body's velocity in metres a second, 0 while it is not simulated; setting it does nothing to a "
          "kinematic body, keeps frozen axes, and refuses a non-finite value with a logged error.")
      .Property("AngularVelocity", &Rigidbody::GetAngularVelocity, &Rigidbody::SetAngularVelocity,
                FieldFlags::Runtime)
      .Note(
          "The body's turning speed in radians a second about each world axis; setting it caps it at the max "
          "angular velocity and does nothing to a kinematic body.");
}

}  // namespace engine
