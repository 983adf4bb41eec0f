// Building Bullet bodies from Rigidbodies and colliders, and rebuilding them when they change.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world_private.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

// Returns the nearest Rigidbody at or above the collider that is in the bodies map; one that is
// not in it is passed over and the walk goes on to the parents. Null means the collider gets a
// static entry of its own.
Rigidbody* OwningBody(const Collider& collider, const std::map<int, Rigidbody*>& bodies) {
  for (const Transform* t = &collider.GetTransform(); t; t = t->GetParent())
    if (auto* body = t->GetSceneObject().GetComponent<Rigidbody>())
      if (bodies.count(body->GetInstanceID())) return body;
  return nullptr;
}

// Uses the bounding box, not the true volume: a sphere of radius 0.5 counts as 1, not 0.52. The
// floor keeps a flat or zero-size shape from weighing nothing, so the total BuildEntry divides by
// stays above zero.
float Volume(const btCollisionShape& shape) {
  btVector3 low, high;
  shape.getAabb(btTransform::getIdentity(), low, high);
  btVector3 size = high - low;
  return std::max(size.x() * size.y() * size.z(), 1e-9f);
}

}  // namespace

void BodyEntry::Synced() {
  version = owner->GetTransform().GetVersion();
  for (Member& m : members) m.version = m.collider->GetTransform().GetVersion();
}

// Tells whether a member has changed relative to its owner since its version was last stored.
// There is no early return, so every changed member gets its new version stored and is judged once
// per change.
bool BodyEntry::MembersMoved(bool ownerMoved) {
  bool moved = false;
  for (Member& m : members) {
    const Transform& t = m.collider->GetTransform();
    if (t.GetVersion() == m.version) continue;
    m.version = t.GetVersion();
    if (t.GetLossyScale() != m.scale) moved = true;
    if (&m.collider->GetSceneObject() == owner) continue;
    if (!ownerMoved) {
      moved = true;
      continue;
    }
    // The owner moved too, so only a change in the pose relative to it counts. The limit is on the
    // squared length, so an offset under 0.00001 passes as rounding.
    btTransform local = LocalPose(*m.collider, PoseOf(*owner));
    moved |= (local.getOrigin() - m.local.getOrigin()).length2() > 1e-10f ||
             (local.getRotation() - m.local.getRotation()).length2() > 1e-10f;
  }
  return moved;
}

// Drag 1 gives a damping of about 0.63, so 0.37 of the speed is left after a second; negative drag
// counts as 0. Entries without a Rigidbody have nothing to set and return early.
void ApplyBodySettings(BodyEntry& entry) {
  Rigidbody* body = entry.body;
  btRigidBody* rigid = entry.rigid.get();
  if (!body || !rigid) return;
  // Drag slows by e^-drag a second; Bullet's damping d keeps (1 - d) a second.
  rigid->setDamping(1 - std::exp(-std::max(0.0f, body->GetDrag())),
                    1 - std::exp(-std::max(0.0f, body->GetAngularDrag())));
  uint32_t c = body->GetConstraints();
  rigid->setLinearFactor(
      btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
  rigid->setAngularFactor(
      btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
  // The factors only scale later forces and impulses, so motion already under way on a frozen axis
  // is removed here: (3, 2, 1) with Y frozen becomes (3, 0, 1).
  rigid->setLinearVelocity(rigid->getLinearVelocity() * rigid->getLinearFactor());
  rigid->setAngularVelocity(rigid->getAngularVelocity() * rigid->getAngularFactor());
  Vector2 sleep = body->GetSleepThresholds();
  rigid->setSleepingThresholds(sleep.x, sleep.y);
  int flags = rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  rigid->setFlags(body->GetUseGravity() ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
  rigid->setGravity(body->GetUseGravity() ? ToBt(Physics::GetGravity()) : btVector3(0, 0, 0));
}

// Bullet holds plain pointers, so things go in order of use: objects leave the world before they
// are freed, and the body goes before its compound, the compound before the child shapes.
void PhysicsImpl::DestroyEntry(BodyEntry& entry) {
  for (TriggerObject& trigger : entry.triggers) world->removeCollisionObject(trigger.object.get());
  entry.triggers.clear();
  if (entry.rigid) {
    // Joints on this body go first; they are made anew for the new body.
    for (auto& [id, joint] : jointEntries) {
      btTypedConstraint* c = joint->constraint.get();
      if (c && (&c->getRigidBodyA() == entry.rigid.get() || &c->getRigidBodyB() == entry.rigid.get())) {
        world->removeConstraint(c);
        joint->constraint.reset();
      }
    }
    world->removeRigidBody(entry.rigid.get());
  }
  entry.rigid.reset();
  entry.compound.reset();
  entry.shapes.clear();
  // A collider may already belong to a newer entry, so its pointer is cleared only when it still
  // names this one.
  for (Collider* c : entry.solids)
    if (c->_entry == &entry) c->_entry = nullptr;
  entry.solids.clear();
  if (entry.body && entry.body->_entry == &entry) entry.body->_entry = nullptr;
  jointsDirty = true;
}

void PhysicsImpl::BuildEntry(BodyEntry& entry, const std::vector<Collider*>& members) {
  entry.owner = entry.body ? &entry.body->GetSceneObject() : &members.front()->GetSceneObject();
  btTransform ownerPose = PoseOf(*entry.owner);
  entry.versions.clear();
  entry.members.clear();
  entry.bouncy = false;
  std::vector<std::pair<Collider*, btTransform>> solids;
  for (Collider* c : members) {
    // Packs version and trigger state into one number: version 3 gives 7 as a trigger and 6 as a
    // solid. Rebuild must use the same formula and member order, or it would remake unchanged
    // entries.
    entry.versions.push_back(c->ShapeVersion() * 2 + (c->IsTrigger() ? 1 : 0));
    c->_entry = &entry;
    btTransform local = LocalPose(*c, ownerPose);
    entry.members.push_back({c, c->GetTransform().GetVersion(), local, c->GetTransform().GetLossyScale()});
    if (c->IsTrigger()) {
      TriggerObject trigger;
      trigger.collider = c;
      trigger.shape = MakeShape(*c);
      trigger.local = local;
      trigger.object = std::make_unique<btCollisionObject>();
      trigger.object->setCollisionShape(trigger.shape.get());
      trigger.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                        btCollisionObject::CF_STATIC_OBJECT);
      trigger.object->setUserPointer(&entry);
      // The rigid body carries the same user pointer with index -1, so the index tells which
      // trigger, or the body itself, a Bullet object stands for.
      trigger.object->setUserIndex(static_cast<int>(entry.triggers.size()));
      trigger.object->setWorldTransform(ownerPose * local);
      world->addCollisionObject(trigger.object.get(), btBroadphaseProxy::SensorTrigger,
                                btBroadphaseProxy::AllFilter);
      entry.triggers.push_back(std::move(trigger));
    } else {
      solids.emplace_back(c, local);
      entry.bouncy |= c->GetBounciness() > 0;
    }
  }
  // A group of triggers with no Rigidbody ends without a rigid body, so code using entry.rigid
  // must allow for null. A Rigidbody with no solids goes on with an empty compound.
  if (!entry.body && solids.empty()) return;
  entry.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
  for (auto& [c, local] : solids) entry.shapes.push_back(MakeShape(*c));
  btVector3 com(0, 0, 0);
  if (entry.body && !entry.body->_automaticCenterOfMass) {
    com = ToBt(entry.body->_centerOfMass);
  } else if (entry.body && !solids.empty()) {
    float total = 0;
    for (size_t i = 0; i < solids.size(); ++i) {
      float v = Volume(*entry.shapes[i]);
      // Weights each position by volume: volumes 1 and 3 at x 0 and 4 give 12 / 4 = 3.
      com += solids[i].second.getOrigin() * v;
      total += v;
    }
    com /= total;
    entry.body->_centerOfMass = FromBt(com);
  }
  entry.com = btTransform(btQuaternion::getIdentity(), com);
  for (size_t i = 0; i < solids.size(); ++i) {
    entry.solids.push_back(solids[i].first);
    // Bullet takes a body's origin as its centre of mass, so children are shifted back by it: with
    // the centre at x 3, a shape at 4 sits at 1.
    entry.compound->addChildShape(entry.com.inverse() * solids[i].second, entry.shapes[i].get());
  }
  bool dynamic = entry.body && !entry.body->IsKinematic();
  float mass = dynamic ? std::max(entry.body->GetMass(), 1e-6f) : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (dynamic) {
    if (!entry.body->_automaticInertia)
      inertia = ToBt(entry.body->_inertia);
    else if (!solids.empty())
      entry.compound->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(1, 1, 1) * mass * 0.4f * 0.25f;
    entry.body->_inertia = FromBt(inertia);
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, entry.compound.get(), inertia);
  info.m_startWorldTransform = ownerPose * entry.com;
  info.m_friction = 0.6f;
  entry.rigid = std::make_unique<btRigidBody>(info);
  entry.rigid->setUserPointer(&entry);
  entry.rigid->setUserIndex(-1);
  int flags = entry.rigid->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (entry.body && entry.body->IsKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  entry.rigid->setCollisionFlags(flags);
  if (entry.body) {
    if (entry.body->IsKinematic()) entry.rigid->setActivationState(DISABLE_DEACTIVATION);
    entry.rigid->setFlags(entry.body->GetUseGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    entry.body->_entry = &entry;
  }
  world->addRigidBody(entry.rigid.get());
  ApplyBodySettings(entry);
  entry.Synced();
  jointsDirty = true;
}

void PhysicsImpl::Rebuild() {
  if (!topologyDirty) return;
  topologyDirty = false;
  std::map<int64_t, std::pair<Rigidbody*, std::vector<Collider*>>> groups;
  // Bodies get even keys and lone colliders odd ones, so equal ids cannot clash: id 7 gives 14 or
  // 15. Bodies go in first so that one without colliders still has a group.
  for (auto& [id, body] : bodies) groups[int64_t{id} * 2].first = body;
  for (auto& [id, collider] : colliders) {
    Rigidbody* body = OwningBody(*collider, bodies);
    groups[body ? int64_t{body->GetInstanceID()} * 2 : int64_t{id} * 2 + 1].second.push_back(collider);
  }
  for (auto it = entries.begin(); it != entries.end();) {
    if (!groups.count(it->first)) {
      DestroyEntry(*it->second);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& [key, group] : groups) {
    auto& slot = entries[key];
    std::vector<Collider*> members = group.second;
    if (slot) {
      std::vector<Collider*> built = slot->solids;
      for (auto& trigger : slot->triggers) built.push_back(trigger.collider);
      std::vector<int> versions;
      for (Collider* c : members) versions.push_back(c->ShapeVersion() * 2 + (c->IsTrigger() ? 1 : 0));
      // The built list has solids before triggers, so both sides are sorted before the comparison;
      // the versions keep member order.
      std::vector<Collider*> sortedBuilt = built, sortedMembers = members;
      std::sort(sortedBuilt.begin(), sortedBuilt.end());
      std::sort(sortedMembers.begin(), sortedMembers.end());
      if (sortedBuilt == sortedMembers && versions == slot->versions) continue;
    }
    // A body made anew keeps its motion and what was asked of it for the next step.
    std::unique_ptr<BodyEntry> old = std::move(slot);
    bool moving = old && old->rigid;
    btVector3 linear = moving ? old->rigid->getLinearVelocity() : btVector3(0, 0, 0);
    btVector3 angular = moving ? old->rigid->getAngularVelocity() : btVector3(0, 0, 0);
    if (old) DestroyEntry(*old);
    slot = std::make_unique<BodyEntry>();
    slot->body = group.first;
    BuildEntry(*slot, members);
    if (moving && slot->rigid) {
      slot->rigid->setLinearVelocity(linear);
      slot->rigid->setAngularVelocity(angular);
      slot->force = old->force;
      slot->torque = old->torque;
      // The target and the step's start are poses of the body frame, which moves with the centre
      // of mass: a collider that grew or moved must not shift the owner by the difference.
      const btTransform reframe = old->com.inverse() * slot->com;
      slot->hasTarget = old->hasTarget;
      // With the centre of mass going from x 0 to 1, an unrotated target at 5 becomes 6, which
      // still puts the owner at 5.
      slot->target = old->target * reframe;
      slot->stepStart = old->stepStart * reframe;
      slot->stepped = old->stepped;
      slot->previousPose = old->previousPose;
      slot->currentPose = old->currentPose;
    }
  }
  // Filled anew because replaced or erased entries would leave dangling pointers here.
  ordered.clear();
  for (auto& [key, entry] : entries) ordered.push_back(entry.get());
}

}  // namespace engine
