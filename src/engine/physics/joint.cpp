// Joints over six-axis spring constraints (angles in rotation order XYZ).
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/physics/bullet_world_private.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Null when there is no current world, so a setter called outside one just stores its value.
PhysicsImpl* Impl() {
  World* world = World::TryCurrent();
  return world ? &world->Get<PhysicsWorld>().Impl() : nullptr;
}

// Builds a right-handed frame with `axis` as X. `secondary` only picks the plane: Y is recomputed
// as Z cross X, so the three stay perpendicular. Axis (1,0,0) with secondary (1,1,0) gives Z
// (0,0,1) and Y (0,1,0).
btMatrix3x3 Basis(Vector3 axis, Vector3 secondary) {
  Vector3 x = math::Normalized(axis);
  if (glm::length(x) < 1e-5f) x = math::kRight;
  Vector3 z = glm::cross(x, secondary);
  // A zero secondary, or one parallel to X, spans no plane. Up takes its place unless X is itself
  // nearly vertical, when forward does.
  if (glm::length(z) < 1e-5f) z = glm::cross(x, glm::abs(x.y) < 0.9f ? math::kUp : math::kForward);
  z = math::Normalized(z);
  Vector3 y = glm::cross(z, x);
  // btMatrix3x3 takes its values row by row, so this order puts the axes in the columns.
  return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// Bullet reads equal ends as a locked axis and low above high as a free one, hence 1, -1. Axes 0
// to 2 are linear, 3 to 5 angular.
void Limit(btGeneric6DofSpring2Constraint& c, int axis, JointMotion motion, float low, float high) {
  if (motion == JointMotion::Locked)
    c.setLimit(axis, 0, 0);
  else if (motion == JointMotion::Limited)
    c.setLimit(axis, low, high);
  else
    c.setLimit(axis, 1, -1);
}

}  // namespace

// Does nothing for an unknown id, so disabling, destroying and breaking may each call it for the
// same joint.
void PhysicsImpl::DestroyJoint(int id) {
  auto it = jointEntries.find(id);
  if (it == jointEntries.end()) return;
  // The world holds a raw pointer to the constraint, so it must be removed before the erase frees
  // it.
  if (it->second->constraint) world->removeConstraint(it->second->constraint.get());
  if (it->second->joint->_entry == it->second.get()) it->second->joint->_entry = nullptr;
  jointEntries.erase(it);
}

// Remakes every registered joint's constraint, not just the changed one, whenever anything has set
// jointsDirty. anyBreakable is worked out afresh on the way.
void PhysicsImpl::BuildJoints() {
  if (!jointsDirty) return;
  jointsDirty = false;
  anyBreakable = false;
  for (auto& [id, joint] : joints) {
    auto& slot = jointEntries[id];
    if (!slot) slot = std::make_unique<JointEntry>();
    slot->joint = joint;
    joint->_entry = slot.get();
    if (slot->constraint) world->removeConstraint(slot->constraint.get());
    slot->constraint.reset();
    Rigidbody* own = joint->GetComponent<Rigidbody>();
    Rigidbody* other = joint->GetConnectedBody();
    BodyEntry* ea = own ? own->Entry() : nullptr;
    BodyEntry* eb = other ? other->Entry() : nullptr;
    // A joint whose body is not simulated yet keeps its slot without a constraint. It is tried
    // again only once jointsDirty is set anew.
    if (!ea || !ea->rigid || (other && (!eb || !eb->rigid))) continue;
    // The frames are measured once and kept over rebuilds. Two linked bodies that have sagged
    // apart are thus pulled back to their first alignment when, say, the break force changes;
    // Changed() clears the flag to measure again.
    if (!slot->framed) {
      Transform& t = joint->GetTransform();
      auto* configurable = dynamic_cast<ConfigurableJoint*>(joint);
      // Inside this block `world` is the joint's frame in world space and hides the dynamics world
      // member.
      btTransform world(
          configurable ? Basis(configurable->axis, configurable->secondaryAxis) : btMatrix3x3::getIdentity(),
          ToBt(t.TransformPoint(joint->GetAnchor())));
      // Basis() works in the object's space, so the object's rotation is applied on top; the
      // origin is already a world point.
      world.setBasis(btMatrix3x3(ToBt(t.GetRotation())) * world.getBasis());
      slot->frameA = PoseOf(ea->body->GetSceneObject()).inverse() * world;
      slot->frameB = eb ? PoseOf(eb->body->GetSceneObject()).inverse() * world : world;
      slot->framed = true;
    }
    // Stored frames are relative to the object, while Bullet wants them relative to the centre of
    // mass. Converting at each rebuild picks up a centre of mass that has moved since.
    btTransform frameA = ea->com.inverse() * slot->frameA;
    std::unique_ptr<btGeneric6DofSpring2Constraint> c;
    if (eb)
      c = std::make_unique<btGeneric6DofSpring2Constraint>(*ea->rigid, *eb->rigid, frameA,
                                                           eb->com.inverse() * slot->frameB, RO_XYZ);
    else
      c = std::make_unique<btGeneric6DofSpring2Constraint>(*ea->rigid, frameA, RO_XYZ);
    if (auto* cj = dynamic_cast<ConfigurableJoint*>(joint)) {
      Limit(*c, 0, cj->xMotion, -cj->linearLimit, cj->linearLimit);
      Limit(*c, 1, cj->yMotion, -cj->linearLimit, cj->linearLimit);
      Limit(*c, 2, cj->zMotion, -cj->linearLimit, cj->linearLimit);
      JointMotion angular[3] = {cj->angularXMotion, cj->angularYMotion, cj->angularZMotion};
      // Negating a range also swaps its ends: -20 to 60 degrees becomes -60 to 20, about -1.05 to
      // 0.35 radians.
      for (int i = 0; i < 3; ++i) {
        // The constraint measures angles the other way round.
        Limit(*c, 3 + i, angular[i], -cj->highAngularLimit[i] * math::kDegToRad,
              -cj->lowAngularLimit[i] * math::kDegToRad);
        if (cj->motorMaxTorque[i] > 0) {
          c->enableMotor(3 + i, true);
          c->setTargetVelocity(3 + i, -cj->motorVelocity[i]);
          c->setMaxMotorForce(3 + i, cj->motorMaxTorque[i]);
        }
      }
    } else {
      for (int i = 0; i < 6; ++i) c->setLimit(i, 0, 0);
    }
    // Covers the three linear axes only; the angular ones keep Bullet's default error correction.
    for (int i = 0; i < 3; ++i) c->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, i);
    // Bullet has one breaking threshold per constraint, so the smaller of the two settings
    // governs. The defaults of 1e30 stay above the cut-off and leave the joint unbreakable.
    float breakAt = std::min(joint->GetBreakForce(), joint->GetBreakTorque());
    if (breakAt < 1e29f) {
      // The threshold is an impulse per substep of 0.01 s: 500 N becomes 5 N·s.
      c->setBreakingImpulseThreshold(breakAt * 0.01f);
      anyBreakable = true;
    }
    // The second argument turns collisions between the linked bodies off, hence the negation.
    world->addConstraint(c.get(), !joint->GetEnableCollision());
    slot->constraint = std::move(c);
  }
}

// Bullet disables a constraint whose impulse passes its threshold, so a disabled one here means a
// broken joint.
void PhysicsImpl::CheckBrokenJoints() {
  if (!anyBreakable) return;
  // Collected first because DestroyJoint erases from jointEntries, which must not happen while
  // looping over it.
  std::vector<Joint*> broken;
  for (auto& [id, slot] : jointEntries)
    if (slot->constraint && !slot->constraint->isEnabled()) broken.push_back(slot->joint);
  for (Joint* joint : broken) {
    // Set before the destroy so that OnOnEnable refuses to register the joint again.
    joint->_broken = true;
    DestroyJoint(joint->GetInstanceID());
    joints.erase(joint->GetInstanceID());
    World::Current().Destroy(joint);
  }
}

// Without an entry there is nothing to remeasure: an enabled joint is then still waiting for its
// first build, and a disabled one gets a fresh entry when enabled.
void Joint::Changed() {
  if (PhysicsImpl* impl = Impl(); impl && _entry) {
    impl->jointsDirty = true;
    _entry->framed = false;
  }
}
void Joint::SetConnectedBody(Rigidbody* body) {
  _connectedBody = body;
  Changed();
}
void Joint::SetAnchor(Vector3 anchor) {
  _anchor = anchor;
  Changed();
}
void Joint::SetBreakForce(float force) {
  _breakForce = force;
  // Marks a rebuild but leaves `framed` alone, so the bodies keep their alignment.
  if (PhysicsImpl* impl = Impl()) impl->jointsDirty = true;
}
void Joint::SetBreakTorque(float torque) {
  _breakTorque = torque;
  if (PhysicsImpl* impl = Impl()) impl->jointsDirty = true;
}
void Joint::SetEnableCollision(bool enable) {
  _enableCollision = enable;
  if (PhysicsImpl* impl = Impl()) impl->jointsDirty = true;
}

// Only registers the joint; BuildJoints makes the constraint later, when the bodies can be looked
// up.
void Joint::OnOnEnable() {
  if (_broken) return;
  PhysicsImpl& impl = GetWorld().Get<PhysicsWorld>().Impl();
  impl.joints[GetInstanceID()] = this;
  impl.jointsDirty = true;
}
// Dropping the entry drops its frames too, so a joint enabled again holds the bodies as they stand
// then.
void Joint::OnOnDisable() {
  PhysicsImpl& impl = GetWorld().Get<PhysicsWorld>().Impl();
  impl.joints.erase(GetInstanceID());
  impl.DestroyJoint(GetInstanceID());
}
void Joint::OnOnDestroy() {
  OnOnDisable();
}

// Returns zeros while there is no constraint, which looks the same as a joint at rest.
Vector3 ConfigurableJoint::GetAngles() const {
  auto* c = Entry() ? dynamic_cast<btGeneric6DofSpring2Constraint*>(Entry()->constraint.get()) : nullptr;
  if (!c) return Vector3(0);
  // Refreshes the angles from the bodies' present poses; otherwise they would date from the last
  // solve.
  c->calculateTransforms();
  return -Vector3(c->getAngle(0), c->getAngle(1), c->getAngle(2));
}

// Stores the values first, so a later rebuild sets up the same motor, then changes the live
// constraint without needing one.
void ConfigurableJoint::SetMotor(Vector3 velocity, Vector3 maxTorque) {
  motorVelocity = velocity;
  motorMaxTorque = maxTorque;
  auto* c = Entry() ? dynamic_cast<btGeneric6DofSpring2Constraint*>(Entry()->constraint.get()) : nullptr;
  if (!c) return;
  for (int i = 0; i < 3; ++i) {
    c->enableMotor(3 + i, maxTorque[i] > 0);
    c->setTargetVelocity(3 + i, -velocity[i]);
    c->setMaxMotorForce(3 + i, maxTorque[i]);
  }
  c->getRigidBodyA().activate();
}

// `_broken` and `_entry` are run-time state and are not registered.
void Joint::Describe(TypeBuilder<Joint>& type) {
  type.Base<Component>()
      .Field("_connectedBody", &Joint::_connectedBody)
      .Note("The body held to; none holds to the world.")
      .Field("_anchor", &Joint::_anchor)
      .Note("Where the joint sits, in this object's space.")
      .Field("_breakForce", &Joint::_breakForce)
      .Note("The force in newtons above which the joint breaks and destroys itself.")
      .Field("_breakTorque", &Joint::_breakTorque)
      .Note("The torque in newton-metres above which the joint breaks and destroys itself.")
      .Field("_enableCollision", &Joint::_enableCollision)
      .Note("Lets the linked bodies collide with each other.");
}
void FixedJoint::Describe(TypeBuilder<FixedJoint>& type) {
  type.Base<Joint>();
}
void ConfigurableJoint::Describe(TypeBuilder<ConfigurableJoint>& type) {
  type.Base<Joint>()
      .Field("axis", &ConfigurableJoint::axis)
      .Note("The joint frame's X axis, in this object's space.")
      .Field("secondaryAxis", &ConfigurableJoint::secondaryAxis)
      .Note("The joint frame's Y axis, in this object's space.")
      .Field("xMotion", &ConfigurableJoint::xMotion)
      .Note("Whether motion along the frame's X is locked, limited or free.")
      .Field("yMotion", &ConfigurableJoint::yMotion)
      .Note("Whether motion along the frame's Y is locked, limited or free.")
      .Field("zMotion", &ConfigurableJoint::zMotion)
      .Note("Whether motion along the frame's Z is locked, limited or free.")
      .Field("angularXMotion", &ConfigurableJoint::angularXMotion)
      .Note("Whether turning about the frame's X is locked, limited or free.")
      .Field("angularYMotion", &ConfigurableJoint::angularYMotion)
      .Note("Whether turning about the frame's Y is locked, limited or free.")
      .Field("angularZMotion", &ConfigurableJoint::angularZMotion)
      .Note("Whether turning about the frame's Z is locked, limited or free.")
      .Field("linearLimit", &ConfigurableJoint::linearLimit)
      .Note("How far limited linear axes may move, in metres.")
      .Field("lowAngularLimit", &ConfigurableJoint::lowAngularLimit)
      .Note("The lowest angle of each limited angular axis, in degrees.")
      .Field("highAngularLimit", &ConfigurableJoint::highAngularLimit)
      .Note("The highest angle of each limited angular axis, in degrees.")
      .Field("motorVelocity", &ConfigurableJoint::motorVelocity)
      .Note("The target speed of each angular axis's motor, in radians a second.")
      .Field("motorMaxTorque", &ConfigurableJoint::motorMaxTorque)
      .Note("The most torque each angular axis's motor gives, in newton-metres; 0 is no motor.");
}

}  // namespace engine
