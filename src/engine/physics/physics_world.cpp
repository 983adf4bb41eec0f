// The simulation step: sync from transforms, two substeps, reports, write-back.
#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/base/log.h"
#include "engine/physics/bullet_world_private.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Combines surfaces per collider pair, as the average of both sides.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                      const btCollisionObjectWrapper* wrap1, int, int index1) {
  // A compound body holds several colliders, so the child index is needed to find the one touched.
  Collider* a = ResolveCollider(wrap0->getCollisionObject(), index0);
  Collider* b = ResolveCollider(wrap1->getCollisionObject(), index1);
  if (a && b) {
    // Replaces the product Bullet uses by default: frictions 0.4 and 0.8 give 0.6, not 0.32. If
    // either side has no collider, Bullet's values stay.
    point.m_combinedFriction = (a->GetFriction() + b->GetFriction()) * 0.5f;
    point.m_combinedRestitution = (a->GetBounciness() + b->GetBounciness()) * 0.5f;
  }
  return true;
}

// Decides which bodies may form a broadphase pair. Bullet asks when a pair is about to be added,
// so changed rules do not reach pairs already in the cache.
class LayerFilter final : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(PhysicsImpl& impl) : _impl(impl) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    auto* a = static_cast<btCollisionObject*>(proxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(proxy1->m_clientObject);
    // Triggers find what they touch with contact tests; they need no pairs.
    if (a->getUserIndex() >= 0 || b->getUserIndex() >= 0) return false;
    auto* ea = static_cast<BodyEntry*>(a->getUserPointer());
    auto* eb = static_cast<BodyEntry*>(b->getUserPointer());
    // Two entries without a Rigidbody are both static scenery and never need a pair.
    if (!ea || !eb || ea == eb || (!ea->body && !eb->body)) return false;
    if (ea->body && !ea->body->GetDetectCollisions()) return false;
    if (eb->body && !eb->body->GetDetectCollisions()) return false;
    // The layer is that of the entry's owner, not of each collider's own object.
    if (!_impl.LayersCollide(ea->owner->GetLayer(), eb->owner->GetLayer())) return false;
    // One collider pair that is not ignored is enough to keep the whole body pair.
    for (Collider* ca : ea->solids)
      for (Collider* cb : eb->solids)
        if (!_impl.Ignored(*ca, *cb)) return true;
    // Reached with solids on both sides only when every combination is ignored, which gives false.
    // An empty side has nothing to ignore, so the pair is kept.
    return ea->solids.empty() || eb->solids.empty();
  }

 private:
  PhysicsImpl& _impl;
};

// NaN and infinity survive addition, and opposite infinities give NaN, so testing each sum covers
// all its parts.
bool Finite(const btTransform& pose) {
  const btVector3& o = pose.getOrigin();
  btQuaternion q = pose.getRotation();
  return std::isfinite(o.x() + o.y() + o.z()) && std::isfinite(q.x() + q.y() + q.z() + q.w());
}

// A pose that code set to a non-finite value goes back to where the simulation has the object.
void RefusePose(BodyEntry& entry) {
  Log::Error("{}: refused a non-finite pose", entry.owner->GetPath());
  // Bullet holds the centre-of-mass pose, so the offset is undone to get the object's. Without a
  // rigid body there is no pose to return to, and the object goes to the origin.
  btTransform pose =
      entry.rigid ? entry.rigid->getWorldTransform() * entry.com.inverse() : btTransform::getIdentity();
  entry.owner->GetTransform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
  entry.Synced();
}

std::pair<int, int> PairKey(const Collider& a, const Collider& b) {
  return std::minmax(a.GetInstanceID(), b.GetInstanceID());
}

}  // namespace

// For a simulated body the pose comes from Bullet, which can be ahead of the scene transform
// during a step. Its world transform is owner * com, so the inverse offset recovers the owner.
btTransform BodyEntry::OwnerPose() const {
  if (rigid && body) return rigid->getWorldTransform() * com.inverse();
  return PoseOf(*owner);
}

PhysicsImpl::PhysicsImpl() {
  configuration = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                    configuration.get());
  world->setGravity(ToBt(gravity));
  world->getSolverInfo().m_numIterations = 10;
  // Bullet's penetration is negative when shapes overlap. At 0 every overlap is corrected by split
  // impulse, which separates bodies without adding to their velocity.
  world->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
  filter = std::make_unique<LayerFilter>(*this);
  world->getPairCache()->setOverlapFilterCallback(filter.get());
  // This hook is one global for the whole process, shared by all physics worlds.
  gContactAddedCallback = &CombineMaterials;
}

// Constraints refer to the bodies, so they go before the entries do.
PhysicsImpl::~PhysicsImpl() {
  for (auto& [id, joint] : jointEntries)
    if (joint->constraint) world->removeConstraint(joint->constraint.get());
  jointEntries.clear();
  for (auto& [key, entry] : entries) DestroyEntry(*entry);
  entries.clear();
}

Collider* PhysicsImpl::Resolve(const btCollisionObject* object, int childIndex) const {
  return ResolveCollider(object, childIndex);
}

bool PhysicsImpl::Ignored(const Collider& a, const Collider& b) const {
  return ignoredPairs.count(PairKey(a, b)) != 0;
}

// Removes every trace of a collider by id from both rounds, so no later round reaches a dead
// pointer through a pair.
void PhysicsImpl::ForgetCollider(Collider& collider) {
  int id = collider.GetInstanceID();
  for (auto* pairs : {&current, &previous})
    for (auto it = pairs->begin(); it != pairs->end();)
      it = it->first.first == id || it->first.second == id ? pairs->erase(it) : std::next(it);
  // Queued reports are blanked rather than erased, so the positions of the others do not shift.
  // Slots from `queued` on are leftovers.
  for (size_t i = 0; i < queued; ++i)
    if (queue[i].pair.a == &collider || queue[i].pair.b == &collider)
      queue[i].pair.a = queue[i].pair.b = nullptr;
}

// Finds or makes this round's record for a sorted id pair. `isNew` tells the caller to fill in the
// sides; a new record starts with null colliders.
PairRecord& PhysicsImpl::Pair(std::pair<int, int> key, bool& isNew) {
  if (auto found = current.find(key); found != current.end()) {
    isNew = false;
    return found->second;
  }
  isNew = true;
  if (spareRecords.empty()) return current.try_emplace(key).first->second;
  // Reuses a whole map node from an earlier round, which saves allocating one. Every field must be
  // reset here, or the old pair's values would show through.
  PairMap::node_type node = std::move(spareRecords.back());
  spareRecords.pop_back();
  node.key() = key;
  PairRecord& record = node.mapped();
  record.a = record.b = nullptr;
  record.trigger = false;
  record.relativeVelocity = record.impulseOnA = Vector3(0);
  record.points.clear();  // keeps its storage
  return current.insert(std::move(node)).position->second;
}

// Starts a new round: the last round becomes `previous` and `current` ends up empty. `previous`
// has to be drained into the spares first, as the swap hands its map to `current`.
void PhysicsImpl::RollPairs() {
  while (!previous.empty()) spareRecords.push_back(previous.extract(previous.begin()));
  std::swap(previous, current);
}

// Copies the record, so later changes to the pair do not alter the report. The queue keeps its
// slots between rounds and `queued` counts the live ones.
void PhysicsImpl::Enqueue(QueuedReport::Kind kind, const PairRecord& record) {
  if (queued == queue.size()) {
    queue.push_back({kind, record});
  } else {
    queue[queued].kind = kind;
    queue[queued].pair = record;  // copies into the points' storage already there
  }
  ++queued;
}

// Moves an entry's trigger objects to their place relative to the owner. The bounds must be
// refreshed too, or the broadphase would look for overlaps at the old place.
void PhysicsImpl::FollowTriggers(BodyEntry& entry) {
  if (entry.triggers.empty()) return;
  btTransform pose = entry.OwnerPose();
  for (TriggerObject& trigger : entry.triggers) {
    trigger.object->setWorldTransform(pose * trigger.local);
    world->updateSingleAabb(trigger.object.get());
  }
}

// Any difference in the bits changes the input, so this suits checks for identical runs, not for
// nearly equal poses.
uint64_t PhysicsWorld::PoseHash() const {
  uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](float value) {
    uint32_t bits = std::bit_cast<uint32_t>(value == 0 ? 0.0f : value);  // -0 and 0 hash alike
    // Bytes are taken lowest first by shifting, so the result does not depend on the machine's
    // byte order: 1.0f feeds 00, 00, 80, 3f.
    for (int i = 0; i < 4; ++i) {
      hash ^= (bits >> (8 * i)) & 0xffu;
      hash *= 1099511628211ull;
    }
  };
  for (auto& [id, body] : _impl->bodies) {
    Vector3 p = body->GetPosition();
    Quaternion q = body->GetRotation();
    for (float value : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(value);
  }
  return hash;
}

// Carries scene transforms into Bullet for entries whose version has changed since the last sync;
// unchanged ones keep their simulated pose.
void PhysicsImpl::PushTransforms() {
  for (BodyEntry* entry : ordered) {
    uint64_t version = entry->owner->GetTransform().GetVersion();
    if (entry->MembersMoved(version != entry->version)) {
      entry->versions.assign(1, -1);
      topologyDirty = true;
    }
    if (version == entry->version) continue;
    entry->version = version;
    btTransform pose = PoseOf(*entry->owner) * entry->com;
    if (!Finite(pose)) {
      RefusePose(*entry);
      continue;
    }
    if (entry->rigid) {
      if (entry->body && entry->body->IsKinematic()) {
        // Queries see the new pose at once; the step moves the body there over its substeps.
        if (!entry->hasTarget) entry->stepStart = entry->rigid->getWorldTransform();
        // stepStart is taken only on the first move, before the pose below overwrites it. Several
        // moves before a step thus still start from where the body really was.
        entry->hasTarget = true;
        entry->target = pose;
        entry->rigid->setWorldTransform(pose);
      } else {
        // A body that is not kinematic is teleported. It is then woken, as a sleeping one would
        // hang at the new place without falling.
        entry->rigid->setCenterOfMassTransform(pose);
        entry->rigid->activate(true);
      }
      world->updateSingleAabb(entry->rigid.get());
    }
    FollowTriggers(*entry);
  }
}

// Turns Bullet's manifolds, which are per body pair, into records per collider pair. One manifold
// can therefore feed several records, and several manifolds one record.
void PhysicsImpl::CollectContacts() {
  int count = dispatcher->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* objectA = manifold->getBody0();
    const btCollisionObject* objectB = manifold->getBody1();
    auto* ea = static_cast<BodyEntry*>(objectA->getUserPointer());
    auto* eb = static_cast<BodyEntry*>(objectB->getUserPointer());
    if (!ea || !eb || objectA->getUserIndex() >= 0 || objectB->getUserIndex() >= 0) continue;
    for (int j = 0; j < manifold->getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      // Manifolds also keep points that are close but not touching; anything over 1 mm apart is
      // left out.
      if (point.getDistance() > 0.001f) continue;
      Collider* ca = Resolve(objectA, point.m_index0);
      Collider* cb = Resolve(objectB, point.m_index1);
      if (!ca || !cb) continue;
      // Side `a` is always the lower instance id. Bullet's normal points from B to A, so it is
      // flipped with the sides: with ids 12 and 7, 7 becomes `a` and the normal points towards it.
      bool swap = ca->GetInstanceID() > cb->GetInstanceID();
      BodyEntry* first = swap ? eb : ea;
      BodyEntry* second = swap ? ea : eb;
      Vector3 normal = FromBt(point.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
      bool isNew;
      PairRecord& record = Pair(PairKey(*ca, *cb), isNew);
      if (isNew) {
        record.a = swap ? cb : ca;
        record.b = swap ? ca : cb;
        record.relativeVelocity = FromBt(second->preLinear - first->preLinear);
        record.points.clear();
        // Only a fresh hit between two dynamic bodies counts as a strike; a pair present in the
        // previous round is a continuing contact.
        if (ea->IsDynamic() && eb->IsDynamic() && !previous.count(PairKey(*ca, *cb)) &&
            glm::length(record.relativeVelocity) > kStrikeSpeed)
          ea->struck = eb->struck = true;
      }
      // Caps the stored points, not the impulse: of ten points eight are kept, but all ten add to
      // the total.
      if (record.points.size() < 8) {
        Vector3 at = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        record.points.push_back({at, normal, point.getDistance(), record.a, record.b});
      }
      record.impulseOnA += normal * point.getAppliedImpulse();
    }
  }
}

// Tests each trigger against the world directly, as LayerFilter gives triggers no pairs. The rules
// that filter applies are therefore repeated below.
void PhysicsImpl::CollectTriggers() {
  struct Touching final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    std::vector<Collider*>* found = nullptr;
    // Accepts every candidate, bypassing Bullet's group and mask test.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
      // Bullet may pass the two objects in either order, so the trigger has to be recognised
      // before the other side is read.
      bool selfFirst = wrap0->getCollisionObject() == self;
      const btCollisionObject* other = selfFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
      // A collider can yield several contact points but is listed once.
      if (Collider* c = ResolveCollider(other, selfFirst ? index1 : index0))
        if (std::find(found->begin(), found->end(), c) == found->end()) found->push_back(c);
      return 0;
    }
  };
  auto detects = [](const BodyEntry& e) { return !e.body || e.body->GetDetectCollisions(); };
  for (BodyEntry* entry : ordered)
    for (TriggerObject& trigger : entry->triggers) {
      if (!detects(*entry)) continue;
      Touching test;
      test.self = trigger.object.get();
      touching.clear();
      test.found = &touching;
      world->contactTest(trigger.object.get(), test);
      for (Collider* other : touching) {
        BodyEntry* otherEntry = other->_entry;
        if (!otherEntry || otherEntry == entry || (!entry->body && !otherEntry->body) ||
            !detects(*otherEntry))
          continue;
        if (!LayersCollide(entry->owner->GetLayer(), otherEntry->owner->GetLayer())) continue;
        if (Ignored(*trigger.collider, *other)) continue;
        bool isNew;
        PairRecord& record = Pair(PairKey(*trigger.collider, *other), isNew);
        // Two overlapping triggers find each other in turn; the second finding meets the existing
        // record and stops here.
        if (!isNew) continue;
        bool triggerFirst = trigger.collider->GetInstanceID() < other->GetInstanceID();
        record.a = triggerFirst ? trigger.collider : other;
        record.b = triggerFirst ? other : trigger.collider;
        record.trigger = true;
      }
    }
}

}  // namespace engine
