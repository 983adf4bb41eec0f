// Rays, sweeps and overlap tests into caller-owned buffers.
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/physics/query_callbacks_private.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Runs the transform sync before the implementation is handed out, so every query below tests the
// poses as they stand at the call, not those of the last step.
PhysicsImpl& Sync() {
  PhysicsWorld& physics = Physics::Current();
  physics.SyncTransforms();
  return physics.Impl();
}

// Returns a reference to the shared impl.queryHits, which it clears first, so a caller must use up
// the result before the next query runs. Every hit has distance 0 and a zero normal.
std::vector<RaycastHit>& Overlap(PhysicsImpl& impl, const btCollisionShape& shape, const btTransform& pose,
                                 QueryFilter filter) {
  // The probe lives on the stack and is never added to the world; contactTest takes it directly.
  // The callback needs its address to tell it from the object it touches.
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
  probe.setWorldTransform(pose);
  OverlapAll overlap;
  overlap.filter = filter;
  overlap.self = &probe;
  impl.queryHits.clear();
  overlap.hits = &impl.queryHits;
  impl.world->contactTest(&probe, overlap);
  return impl.queryHits;
}

// Sorts before it cuts, so a short buffer keeps the nearest hits: 5 hits into 2 slots give the
// nearest 2 and return 2. Equal distances fall back to the instance ID, which makes the order
// independent of the order in which Bullet reports.
int Fill(std::vector<RaycastHit>& hits, std::span<RaycastHit> out) {
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->GetInstanceID() < b.collider->GetInstanceID();
  });
  size_t n = std::min(hits.size(), out.size());
  std::copy_n(hits.begin(), n, out.begin());
  return static_cast<int>(n);
}

bool Valid(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Joins two passes in one buffer: an overlap test at the start pose, then the sweep itself.
// KeepNearest lets a collider found by both keep its overlap hit at distance 0.
int Sweep(const btConvexShape& shape, Vector3 origin, Quaternion rotation, Vector3 direction,
          float maxDistance, std::span<RaycastHit> out, uint32_t mask, QueryTriggerInteraction mode) {
  // Infinity is allowed as a distance and clamped below. NaN must be stopped here, because its
  // comparisons are all false and it would pass through the min and max unchanged.
  if (!Valid(origin) || !Valid(direction) || std::isnan(maxDistance)) {
    Log::Error("physics sweep refused a non-finite origin or direction");
    return 0;
  }
  PhysicsImpl& impl = Sync();
  QueryFilter filter{mask, impl.HitsTriggers(mode)};
  Vector3 dir = math::Normalized(direction);
  // Infinity becomes 1e6 and -5 becomes 0. An infinite length times a zero direction component
  // would make the end point NaN.
  float length = std::min(std::max(maxDistance, 0.0f), 1e6f);
  btTransform from(ToBt(rotation), ToBt(origin));
  std::vector<RaycastHit>& hits = Overlap(impl, shape, from, filter);
  // Overlaps carry no surface normal, so they get one facing back along the sweep. This runs
  // before the sweep adds its own hits, which keep their contact normals.
  for (RaycastHit& h : hits) h.normal = -dir;
  // A normalized direction has length 1, so 0.5 tells it from one that is zero. Without a
  // direction or length the overlaps alone are the answer, where a ray would return 0.
  if (length > 1e-6f && glm::length(dir) > 0.5f) {
    // Sweep hits join the overlaps in one buffer; what the shape starts inside stays at 0.
    SweepAll sweep;
    sweep.filter = filter;
    sweep.length = length;
    sweep.hits = &hits;
    btTransform to(ToBt(rotation), ToBt(origin + dir * length));
    impl.world->convexSweepTest(&shape, from, to, sweep, 0);
  }
  return Fill(hits, out);
}

// The points are the centres of the end spheres, and Bullet's capsule height is the distance
// between them without the caps. Points (0,0,0) and (0,2,0) with radius 0.5 give height 2, centre
// (0,1,0) and a total length of 3. Points that coincide keep the identity rotation, which avoids
// dividing by zero.
btCapsuleShape CapsuleBetween(Vector3 p1, Vector3 p2, float radius, btTransform& pose) {
  Vector3 axis = p2 - p1;
  float height = glm::length(axis);
  Quaternion rotation = height > 1e-6f ? math::FromToRotation(math::kUp, axis / height) : math::Identity();
  pose = btTransform(ToBt(rotation), ToBt((p1 + p2) * 0.5f));
  return btCapsuleShape(radius, height);
}

}  // namespace

namespace Physics {

int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> out, float maxDistance,
                    uint32_t mask, QueryTriggerInteraction mode) {
  if (!Valid(origin) || !Valid(direction) || std::isnan(maxDistance)) {
    Log::Error("physics raycast refused a non-finite origin or direction");
    return 0;
  }
  PhysicsImpl& impl = Sync();
  Vector3 dir = math::Normalized(direction);
  float length = std::min(std::max(maxDistance, 0.0f), 1e6f);
  if (glm::length(dir) < 0.5f || length <= 0) return 0;
  RayAll ray;
  ray.filter = {mask, impl.HitsTriggers(mode)};
  // The callback keeps both ends, since Bullet reports only a fraction of the way between them.
  ray.from = ToBt(origin);
  ray.to = ToBt(origin + dir * length);
  impl.queryHits.clear();
  ray.hits = &impl.queryHits;
  impl.world->rayTest(ray.from, ray.to, ray);
  return Fill(impl.queryHits, out);
}

std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                                   QueryTriggerInteraction mode) {
  // Grow the buffer until the hits fit with room to spare.
  std::vector<RaycastHit> hits(16);
  int count = RaycastNonAlloc(origin, direction, hits, maxDistance, mask, mode);
  // A full buffer may have been cut short, so the query runs again with four times the room.
  // Exactly 16 hits cost a second run with 64 slots, which returns 16 and ends the loop.
  while (static_cast<size_t>(count) == hits.size()) {
    hits.resize(hits.size() * 4);
    count = RaycastNonAlloc(origin, direction, hits, maxDistance, mask, mode);
  }
  hits.resize(static_cast<size_t>(count));
  return hits;
}

// One slot is enough for the nearest hit, because Fill sorts before it cuts. On a miss or refused
// input the hit stays reset.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t mask,
             QueryTriggerInteraction mode) {
  hit = {};
  return RaycastNonAlloc(origin, direction, std::span<RaycastHit>(&hit, 1), maxDistance, mask, mode) > 0;
}

int SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> out,
                       float maxDistance, uint32_t mask, QueryTriggerInteraction mode) {
  btSphereShape shape(std::max(radius, 0.0f));
  return Sweep(shape, origin, math::Identity(), direction, maxDistance, out, mask, mode);
}

bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                uint32_t mask, QueryTriggerInteraction mode) {
  hit = {};
  return SphereCastNonAlloc(origin, radius, direction, std::span<RaycastHit>(&hit, 1), maxDistance, mask,
                            mode) > 0;
}

// A non-finite end point makes the midpoint non-finite too, so the check in Sweep covers both
// points.
int CapsuleCastNonAlloc(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                        std::span<RaycastHit> out, float maxDistance, uint32_t mask,
                        QueryTriggerInteraction mode) {
  btTransform pose;
  btCapsuleShape shape = CapsuleBetween(point1, point2, std::max(radius, 0.0f), pose);
  return Sweep(shape, FromBt(pose.getOrigin()), FromBt(pose.getRotation()), direction, maxDistance, out, mask,
               mode);
}

int BoxCastNonAlloc(Vector3 center, Vector3 halfExtents, Vector3 direction, std::span<RaycastHit> out,
                    Quaternion orientation, float maxDistance, uint32_t mask, QueryTriggerInteraction mode) {
  btBoxShape shape(ToBt(glm::abs(halfExtents)));
  return Sweep(shape, center, glm::normalize(orientation), direction, maxDistance, out, mask, mode);
}

namespace {
// Overlap distances are all 0, so the instance ID alone sets the order, and a short buffer keeps
// the lowest IDs.
int FillColliders(std::vector<RaycastHit>& hits, std::span<Collider*> out) {
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.collider->GetInstanceID() < b.collider->GetInstanceID();
  });
  size_t n = std::min(hits.size(), out.size());
  for (size_t i = 0; i < n; ++i) out[i] = hits[i].collider;
  return static_cast<int>(n);
}
}  // namespace

int OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> out, uint32_t mask,
                          QueryTriggerInteraction mode) {
  PhysicsImpl& impl = Sync();
  btSphereShape shape(std::max(radius, 0.0f));
  return FillColliders(Overlap(impl, shape, btTransform(btQuaternion::getIdentity(), ToBt(center)),
                               {mask, impl.HitsTriggers(mode)}),
                       out);
}

int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> out, Quaternion orientation,
                       uint32_t mask, QueryTriggerInteraction mode) {
  PhysicsImpl& impl = Sync();
  btBoxShape shape(ToBt(glm::abs(halfExtents)));
  return FillColliders(Overlap(impl, shape, btTransform(ToBt(glm::normalize(orientation)), ToBt(center)),
                               {mask, impl.HitsTriggers(mode)}),
                       out);
}

int OverlapCapsuleNonAlloc(Vector3 point1, Vector3 point2, float radius, std::span<Collider*> out,
                           uint32_t mask, QueryTriggerInteraction mode) {
  PhysicsImpl& impl = Sync();
  btTransform pose;
  btCapsuleShape shape = CapsuleBetween(point1, point2, std::max(radius, 0.0f), pose);
  return FillColliders(Overlap(impl, shape, pose, {mask, impl.HitsTriggers(mode)}), out);
}

}  // namespace Physics

}  // namespace engine
