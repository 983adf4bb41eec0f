// Private: the Bullet objects behind PhysicsWorld, one entry per body or static collider.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class SceneObject;

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return Quaternion(q.w(), q.x(), q.y(), q.z());
}

/// Relative speed, m/s, above which a new contact between two moving bodies marks both as struck.
constexpr float kStrikeSpeed = 1;

struct TriggerObject {
  Collider* collider = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  btTransform local;  // relative to the owner's pose
};

/// A Rigidbody with its colliders, or one static collider.
struct BodyEntry {
  Rigidbody* body = nullptr;
  SceneObject* owner = nullptr;
  std::vector<Collider*> solids;  // compound child i is solids[i]
  std::vector<int> versions;      // shape versions the entry was built from
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  std::vector<TriggerObject> triggers;
  btTransform com = btTransform::getIdentity();  // body frame relative to the owner's pose
  uint64_t version = ~0ull;                      // owner transform version the pose was last synced with
  btVector3 preLinear{0, 0, 0}, preAngular{0, 0, 0};
  Vector3 force{0}, torque{0};  // applied in every substep of the next step
  bool hasTarget = false;
  bool struck = false;  // another moving body hit it in this step (a new contact above kStrikeSpeed)
  btTransform target;
  btTransform stepStart;  // a kinematic body's pose when its target was set
  bool bouncy = false;
  bool stepped = false;
  btTransform previousPose, currentPose;  // owner poses after the last two steps, for interpolation

  // Each member's transform version, local pose and scale as built: a member moved or scaled
  // relative to the owner makes the entry stale.
  struct Member {
    Collider* collider;
    uint64_t version;
    btTransform local;
    Vector3 scale;
  };
  std::vector<Member> members;

  bool IsDynamic() const { return body && rigid && !body->IsKinematic(); }
  btTransform OwnerPose() const;
  /// Records the owner's and members' transform versions after the engine moved them.
  void Synced();
  /// Whether a member was moved or scaled relative to the owner (by code) since the last sync.
  bool MembersMoved(bool ownerMoved);
};

/// The collider behind a collision object: its trigger, or the solid of compound child `childIndex`
/// (the first for a negative or unknown index); null for an object that is not a body's.
inline Collider* ResolveCollider(const btCollisionObject* object, int childIndex) {
  auto* entry = static_cast<BodyEntry*>(object->getUserPointer());
  if (!entry) return nullptr;
  int trigger = object->getUserIndex();
  if (trigger >= 0)
    return static_cast<size_t>(trigger) < entry->triggers.size() ? entry->triggers[trigger].collider
                                                                 : nullptr;
  if (entry->solids.empty()) return nullptr;
  if (childIndex < 0 || static_cast<size_t>(childIndex) >= entry->solids.size()) childIndex = 0;
  return entry->solids[static_cast<size_t>(childIndex)];
}

struct PairRecord {
  Collider* a = nullptr;  // lower instance id
  Collider* b = nullptr;
  bool trigger = false;
  Vector3 relativeVelocity{0};  // b's minus a's, before the solve
  Vector3 impulseOnA{0};
  std::vector<ContactPoint> points;  // from a's side
};

struct JointEntry {
  Joint* joint = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  bool framed = false;
  btTransform frameA, frameB;  // relative to each owner's pose (B: to the world without a body)
};

struct QueuedReport {
  enum Kind { Enter, Stay, Exit } kind;
  PairRecord pair;
};

struct PhysicsImpl {
  PhysicsImpl();
  ~PhysicsImpl();

  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::unique_ptr<btOverlapFilterCallback> filter;

  std::map<int, Collider*> colliders;  // by instance id: a stable order
  std::map<int, Rigidbody*> bodies;
  std::map<int, Joint*> joints;
  std::map<int64_t, std::unique_ptr<BodyEntry>> entries;
  std::vector<BodyEntry*> ordered;  // the entries in key order, for the walks of every step
  std::map<int, std::unique_ptr<JointEntry>> jointEntries;
  bool topologyDirty = false;
  bool jointsDirty = false;
  bool anyBreakable = false;  // whether some joint has a break force, so that steps look for broken ones

  uint32_t layerIgnore[32] = {};
  std::set<std::pair<int, int>> ignoredPairs;
  bool queriesHitTriggers = true;
  Vector3 gravity{0, -9.81f, 0};

  using PairMap = std::map<std::pair<int, int>, PairRecord>;
  PairMap current, previous;
  // Records of pairs that ended, kept to be filled again: touching that goes on from step to
  // step allocates nothing.
  std::vector<PairMap::node_type> spareRecords;
  std::vector<RaycastHit> queryHits;  // reused by every query and sweep, never kept past one
  // Reports waiting for delivery are queue[0, queued); the rest are kept for their storage.
  std::vector<QueuedReport> queue;
  size_t queued = 0;
  // Scratch lists of one step or one delivery, kept for their storage.
  std::vector<int> substepIds;
  std::vector<std::pair<BodyEntry*, btVector3>> sweepStarts;
  std::vector<Collider*> touching;
  std::vector<Ref<Component>> listeners;
  std::vector<IContactListener*> listenerScratch;
  Collision collision;
  bool installed = false;
  bool inSubstep = false;
  std::map<int, std::function<void(float)>> substepCallbacks;
  int nextSubstepCallback = 1;

  void Rebuild();
  void BuildEntry(BodyEntry& entry, const std::vector<Collider*>& members);
  void DestroyEntry(BodyEntry& entry);
  void BuildJoints();
  void CheckBrokenJoints();
  void DestroyJoint(int id);
  void PushTransforms();
  void ForgetCollider(Collider& collider);
  Collider* Resolve(const btCollisionObject* object, int childIndex) const;
  static BodyEntry* EntryOf(const Collider& collider) { return collider._entry; }
  bool Ignored(const Collider& a, const Collider& b) const;
  bool LayersCollide(int a, int b) const { return !(layerIgnore[a & 31] >> (b & 31) & 1u); }
  /// The record of a pair this step; `isNew` tells whether it was made (blank) just now.
  PairRecord& Pair(std::pair<int, int> key, bool& isNew);
  /// Moves this step's records to `previous` and recycles the older ones.
  void RollPairs();
  void Enqueue(QueuedReport::Kind kind, const PairRecord& record);
  void CollectContacts();
  void CollectTriggers();
  void SweepFastBodies(const std::vector<std::pair<BodyEntry*, btVector3>>& before);
  void FollowTriggers(BodyEntry& entry);
  bool HitsTriggers(QueryTriggerInteraction mode) const {
    return mode == QueryTriggerInteraction::Collide ||
           (mode == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  }
};

void ApplyBodySettings(BodyEntry& entry);
/// Builds the Bullet shape of a collider, scaled by its object's scale.
std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider);
/// The collider's pose (centre applied) relative to `ownerPose`.
btTransform LocalPose(const Collider& collider, const btTransform& ownerPose);
btTransform PoseOf(const SceneObject& object);

}  // namespace engine
