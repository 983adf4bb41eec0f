// Rays, sweeps and overlap tests; the sweep that keeps fast spheres from passing thin walls.
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/physics/bullet_world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

Collider* ResolveHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
  auto* entry = static_cast<BodyEntry*>(object->getUserPointer());
  if (!entry) return nullptr;
  int trigger = object->getUserIndex();
  if (trigger >= 0)
    return static_cast<size_t>(trigger) < entry->triggers.size() ? entry->triggers[trigger].collider
                                                                 : nullptr;
  if (entry->solids.empty()) return nullptr;
  size_t child = info && info->m_triangleIndex >= 0 ? static_cast<size_t>(info->m_triangleIndex) : 0;
  return entry->solids[child < entry->solids.size() ? child : 0];
}

struct Filter {
  uint32_t layerMask;
  bool triggers;
  bool Accepts(const Collider* c) const {
    return c && c->IsActiveAndEnabled() && (layerMask >> (c->GetSceneObject().GetLayer() & 31) & 1u) &&
           (triggers || !c->IsTrigger());
  }
};

// Keeps the nearest hit of each collider.
void Keep(std::vector<RaycastHit>& hits, const RaycastHit& hit) {
  for (RaycastHit& h : hits)
    if (h.collider == hit.collider) {
      if (hit.distance < h.distance) h = hit;
      return;
    }
  hits.push_back(hit);
}

struct RayAll final : btCollisionWorld::RayResultCallback {
  Filter filter;
  btVector3 from, to;
  std::vector<RaycastHit> hits;
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    Collider* c = ResolveHit(r.m_collisionObject, r.m_localShapeInfo);
    if (!filter.Accepts(c)) return m_closestHitFraction;
    btVector3 normal = normalInWorld
                           ? r.m_hitNormalLocal
                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    Keep(hits, {c, c->GetAttachedRigidbody(), FromBt(from.lerp(to, r.m_hitFraction)),
                FromBt(normal.normalized()), r.m_hitFraction * (to - from).length()});
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;
  }
};

struct SweepAll final : btCollisionWorld::ConvexResultCallback {
  Filter filter;
  float length = 0;
  const BodyEntry* skip = nullptr;
  std::vector<RaycastHit> hits;
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    Collider* c = ResolveHit(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (!filter.Accepts(c) || (skip && PhysicsImpl::EntryOf(*c) == skip)) return m_closestHitFraction;
    btVector3 normal = normalInWorld
                           ? r.m_hitNormalLocal
                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    Keep(hits, {c, c->GetAttachedRigidbody(), FromBt(r.m_hitPointLocal), FromBt(normal.normalized()),
                r.m_hitFraction * length});
    return m_closestHitFraction;
  }
};

struct OverlapAll final : btCollisionWorld::ContactResultCallback {
  Filter filter;
  const btCollisionObject* self = nullptr;
  std::vector<RaycastHit> hits;
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    bool selfFirst = wrap0->getCollisionObject() == self;
    const btCollisionObject* other = selfFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    btCollisionWorld::LocalShapeInfo info{-1, selfFirst ? index1 : index0};
    Collider* c = ResolveHit(other, &info);
    if (!filter.Accepts(c)) return 0;
    btVector3 at = selfFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA();
    Keep(hits, {c, c->GetAttachedRigidbody(), FromBt(at), Vector3(0), 0});
    return 0;
  }
};

PhysicsImpl& Sync() {
  PhysicsWorld& physics = Physics::Current();
  physics.SyncTransforms();
  return physics.Impl();
}

std::vector<RaycastHit> Overlap(PhysicsImpl& impl, const btCollisionShape& shape, const btTransform& pose,
                                Filter filter) {
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
  probe.setWorldTransform(pose);
  OverlapAll overlap;
  overlap.filter = filter;
  overlap.self = &probe;
  impl.world->contactTest(&probe, overlap);
  return std::move(overlap.hits);
}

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

int Sweep(const btConvexShape& shape, Vector3 origin, Quaternion rotation, Vector3 direction,
          float maxDistance, std::span<RaycastHit> out, uint32_t mask, QueryTriggerInteraction mode) {
  if (!Valid(origin) || !Valid(direction) || std::isnan(maxDistance)) {
    Log::Error("physics sweep refused a non-finite origin or direction");
    return 0;
  }
  PhysicsImpl& impl = Sync();
  Filter filter{mask, impl.HitsTriggers(mode)};
  Vector3 dir = math::Normalized(direction);
  float length = std::min(std::max(maxDistance, 0.0f), 1e6f);
  btTransform from(ToBt(rotation), ToBt(origin));
  std::vector<RaycastHit> hits = Overlap(impl, shape, from, filter);
  for (RaycastHit& h : hits) h.normal = -dir;
  if (length > 1e-6f && glm::length(dir) > 0.5f) {
    SweepAll sweep;
    sweep.filter = filter;
    sweep.length = length;
    btTransform to(ToBt(rotation), ToBt(origin + dir * length));
    impl.world->convexSweepTest(&shape, from, to, sweep, 0);
    for (const RaycastHit& h : sweep.hits) Keep(hits, h);
  }
  return Fill(hits, out);
}

btCapsuleShape CapsuleBetween(Vector3 p1, Vector3 p2, float radius, btTransform& pose) {
  Vector3 axis = p2 - p1;
  float height = glm::length(axis);
  Quaternion rotation = height > 1e-6f ? math::FromToRotation(math::kUp, axis / height) : math::Identity();
  pose = btTransform(ToBt(rotation), ToBt((p1 + p2) * 0.5f));
  return btCapsuleShape(radius, height);
}

}  // namespace

void PhysicsImpl::SweepFastBodies(const std::vector<std::pair<BodyEntry*, btVector3>>& before) {
  for (auto& [entry, oldCenter] : before) {
    btRigidBody& rigid = *entry->rigid;
    btVector3 moved = rigid.getWorldTransform().getOrigin() - oldCenter;
    if (moved.length2() < 1e-8f) continue;
    for (size_t i = 0; i < entry->solids.size(); ++i) {
      auto* sphere = dynamic_cast<btSphereShape*>(entry->shapes[i].get());
      if (!sphere) continue;
      btVector3 offset = rigid.getWorldTransform().getBasis() *
                         entry->compound->getChildTransform(static_cast<int>(i)).getOrigin();
      // A slightly smaller sphere: a ball resting on a wall is not "hit" by it every substep.
      btSphereShape probe(std::max(sphere->getRadius() - 0.01f, sphere->getRadius() * 0.5f));
      SweepAll sweep;
      sweep.filter = {kAllLayers, true};
      sweep.skip = entry;
      sweep.length = moved.length();
      btTransform from(btQuaternion::getIdentity(), oldCenter + offset);
      btTransform to(btQuaternion::getIdentity(), oldCenter + offset + moved);
      world->convexSweepTest(&probe, from, to, sweep, 0);
      Collider* self = entry->solids[i];
      auto counts = [&](const RaycastHit& hit) {
        BodyEntry* other = hit.collider->_entry;
        return other && LayersCollide(entry->owner->GetLayer(), other->owner->GetLayer()) &&
               !Ignored(*self, *hit.collider) && !(other->body && !other->body->GetDetectCollisions());
      };
      float first = 1;
      for (const RaycastHit& hit : sweep.hits)
        if (!hit.collider->IsTrigger() && counts(hit)) first = std::min(first, hit.distance / sweep.length);
      // Thin triggers that the sphere passed through in this substep still see it enter.
      for (const RaycastHit& hit : sweep.hits)
        if (hit.collider->IsTrigger() && counts(hit) && hit.distance / sweep.length <= first) {
          std::pair<int, int> key = std::minmax(self->GetInstanceID(), hit.collider->GetInstanceID());
          auto [it, isNew] = current.try_emplace(key);
          if (!isNew) continue;
          bool selfFirst = self->GetInstanceID() < hit.collider->GetInstanceID();
          it->second.a = selfFirst ? self : hit.collider;
          it->second.b = selfFirst ? hit.collider : self;
          it->second.trigger = true;
        }
      if (first < 1) {
        btTransform pose = rigid.getWorldTransform();
        pose.setOrigin(oldCenter + moved * first);
        rigid.setWorldTransform(pose);
        rigid.setInterpolationWorldTransform(pose);
        world->updateSingleAabb(&rigid);
      }
      break;
    }
  }
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
  const Transform& t = GetTransform();
  Vector3 scale = glm::abs(t.GetLossyScale());
  Quaternion rotation = t.GetRotation();
  Vector3 center = t.TransformPoint(_center);
  Vector3 local = glm::inverse(rotation) * (point - center);
  if (auto* box = dynamic_cast<const BoxCollider*>(this)) {
    Vector3 half = box->GetSize() * scale * 0.5f;
    return center + rotation * glm::clamp(local, -half, half);
  }
  auto Round = [&](Vector3 core, float radius) {
    Vector3 d = point - core;
    float length = glm::length(d);
    return length <= radius ? point : core + d * (radius / length);
  };
  if (auto* sphere = dynamic_cast<const SphereCollider*>(this))
    return Round(center, sphere->GetRadius() * std::max({scale.x, scale.y, scale.z}));
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(this)) {
    int axis = std::clamp(capsule->GetDirection(), 0, 2);
    float radius = capsule->GetRadius() * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float half = std::max(0.0f, capsule->GetHeight() * scale[axis] * 0.5f - radius);
    Vector3 along(0);
    along[axis] = std::clamp(local[axis], -half, half);
    return Round(center + rotation * along, radius);
  }
  // Meshes: the closest point of the bounds.
  Bounds bounds = GetBounds();
  return glm::clamp(point, bounds.Min(), bounds.Max());
}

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
  ray.from = ToBt(origin);
  ray.to = ToBt(origin + dir * length);
  impl.world->rayTest(ray.from, ray.to, ray);
  return Fill(ray.hits, out);
}

std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                                   QueryTriggerInteraction mode) {
  std::vector<RaycastHit> hits(256);
  hits.resize(static_cast<size_t>(RaycastNonAlloc(origin, direction, hits, maxDistance, mask, mode)));
  return hits;
}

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
int FillColliders(std::vector<RaycastHit> hits, std::span<Collider*> out) {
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

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    Log::Error("IgnoreLayerCollision: layers {} and {} must be 0 to 31", layerA, layerB);
    return;
  }
  PhysicsImpl& impl = Current().Impl();
  uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  impl.layerIgnore[layerA] = ignore ? impl.layerIgnore[layerA] | bitB : impl.layerIgnore[layerA] & ~bitB;
  impl.layerIgnore[layerB] = ignore ? impl.layerIgnore[layerB] | bitA : impl.layerIgnore[layerB] & ~bitA;
  // Pairs already found were filtered with the old matrix: find them anew.
  for (auto& [key, entry] : impl.entries) entry->versions.assign(1, -1);
  impl.topologyDirty = true;
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
  return !Current().Impl().LayersCollide(layerA, layerB);
}

void IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  PhysicsImpl& impl = Current().Impl();
  std::pair<int, int> key = std::minmax(a.GetInstanceID(), b.GetInstanceID());
  if (ignore) {
    impl.ignoredPairs.insert(key);
    impl.previous.erase(key);
    impl.current.erase(key);
  } else {
    impl.ignoredPairs.erase(key);
  }
  for (Collider* c : {&a, &b})
    if (BodyEntry* entry = c->Entry()) entry->versions.assign(1, -1);
  impl.topologyDirty = true;
}

bool GetIgnoreCollision(const Collider& a, const Collider& b) {
  return Current().Impl().Ignored(a, b);
}

}  // namespace Physics

}  // namespace engine
