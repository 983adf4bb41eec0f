// Private: Bullet result callbacks that turn query results into hits, one per collider.
#pragma once

#include <vector>

#include "engine/physics/bullet_world_private.h"
#include "engine/scene/scene_object.h"

namespace engine {

// Bullet passes no shape info for a hit on a shape without parts; -1 then stands for no part
// index.
inline Collider* ResolveHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
  return ResolveCollider(object, info ? info->m_triangleIndex : -1);
}

struct QueryFilter {
  uint32_t layerMask;
  bool triggers;
  // The null test comes first, as the rest reads the collider. Layer 5 is accepted when bit 5 of
  // the mask is set, as in 0x20; the & 31 keeps the shift within the mask's 32 bits.
  bool Accepts(const Collider* c) const {
    return c && c->IsActiveAndEnabled() && (layerMask >> (c->GetSceneObject().GetLayer() & 31) & 1u) &&
           (triggers || !c->IsTrigger());
  }
};

// The callbacks collect into a buffer that the caller owns and reuses (PhysicsImpl::queryHits),
// so that queries allocate nothing once it has grown.

// Keeps the nearest hit of each collider.
inline void KeepNearest(std::vector<RaycastHit>& hits, const RaycastHit& hit) {
  for (RaycastHit& h : hits)
    if (h.collider == hit.collider) {
      // The strict comparison leaves the first hit in place on a tie, so an overlap at 0 is not
      // replaced by a sweep hit at 0.
      if (hit.distance < h.distance) h = hit;
      return;
    }
  hits.push_back(hit);
}

// Gathers every accepted collider along the ray instead of stopping at the closest one.
struct RayAll final : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  btVector3 from, to;
  std::vector<RaycastHit>* hits = nullptr;
  // Passes every pair, which leaves Bullet's own group and mask test out; the filter decides once
  // the collider is known.
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    Collider* c = ResolveHit(r.m_collisionObject, r.m_localShapeInfo);
    // The fraction is never lowered, so the ray goes on past this object. Returning the hit's own
    // fraction would cut off whatever lies behind it.
    if (!filter.Accepts(c)) return m_closestHitFraction;
    btVector3 normal = normalInWorld
                           ? r.m_hitNormalLocal
                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The fraction runs from 0 to 1 over the ray: 0.25 of an 8 m ray is a distance of 2.
    KeepNearest(*hits, {c, c->GetAttachedRigidbody(), FromBt(from.lerp(to, r.m_hitFraction)),
                        FromBt(normal.normalized()), r.m_hitFraction * (to - from).length()});
    // Bullet's hasHit() reads this member.
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;
  }
};

struct SweepAll final : btCollisionWorld::ConvexResultCallback {
  QueryFilter filter;
  float length = 0;
  // Leaves out all colliders of one body, such as the one being swept; null, as in Sweep, leaves
  // out none.
  const BodyEntry* skip = nullptr;
  std::vector<RaycastHit>* hits = nullptr;
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    Collider* c = ResolveHit(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (!filter.Accepts(c) || (skip && PhysicsImpl::EntryOf(*c) == skip)) return m_closestHitFraction;
    btVector3 normal = normalInWorld
                           ? r.m_hitNormalLocal
                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Despite its name, Bullet's m_hitPointLocal holds a world position in a convex sweep, so it
    // needs no transform.
    KeepNearest(*hits, {c, c->GetAttachedRigidbody(), FromBt(r.m_hitPointLocal), FromBt(normal.normalized()),
                        r.m_hitFraction * length});
    return m_closestHitFraction;
  }
};

struct OverlapAll final : btCollisionWorld::ContactResultCallback {
  QueryFilter filter;
  const btCollisionObject* self = nullptr;
  std::vector<RaycastHit>* hits = nullptr;
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    // The probe can arrive on either side of the pair. The other object, its part index and its
    // contact point must all come from the opposite side.
    bool selfFirst = wrap0->getCollisionObject() == self;
    const btCollisionObject* other = selfFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    btCollisionWorld::LocalShapeInfo info{-1, selfFirst ? index1 : index0};
    Collider* c = ResolveHit(other, &info);
    if (!filter.Accepts(c)) return 0;
    btVector3 at = selfFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA();
    // With all distances at 0, several contact points on one collider leave only the first.
    KeepNearest(*hits, {c, c->GetAttachedRigidbody(), FromBt(at), Vector3(0), 0});
    return 0;
  }
};

}  // namespace engine
