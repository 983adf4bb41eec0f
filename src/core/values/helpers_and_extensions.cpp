#include "core/values/helpers_and_extensions.h"

#include <algorithm>
#include <limits>

#include "core/detection/collider_checker.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"

namespace core {

// ---- Physics: nearest hits and colliders ---------------------------------------------------

namespace {

enum class Measure { HitPoint, ClosestPoint };

bool NearestHit(std::span<const engine::RaycastHit> hits, engine::Vector3 origin, engine::RaycastHit& result,
                const ColliderChecker* checker, int upToIndex, Measure measure) {
  size_t count = upToIndex < 0 ? hits.size() : std::min(hits.size(), static_cast<size_t>(upToIndex));
  float best = std::numeric_limits<float>::infinity();
  const engine::RaycastHit* chosen = nullptr;
  for (size_t i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = hits[i];
    // An empty slot (a ray of a bundle that hit nothing) has nothing to measure against.
    if (!hit.collider || (checker && !checker->IsColliderPassed(*hit.collider))) continue;
    float distance = hit.distance;
    if (distance <= 0)
      distance = glm::distance(origin,
                               measure == Measure::HitPoint ? hit.point : hit.collider->ClosestPoint(origin));
    if (distance < best) {
      best = distance;
      chosen = &hit;
    }
  }
  if (chosen)
    result = *chosen;
  else if (!hits.empty())
    result = hits[0];
  return chosen != nullptr;
}

template <class Distance>
void NearestCollider(std::span<const engine::Ref<engine::Collider>> colliders, engine::Collider*& result,
                     Distance distanceOf) {
  float best = std::numeric_limits<float>::infinity();
  engine::Collider* chosen = nullptr;
  for (const engine::Ref<engine::Collider>& ref : colliders) {
    engine::Collider* collider = ref.Get();
    if (!collider) continue;
    float distance = distanceOf(*collider);
    if (distance < best) {
      best = distance;
      chosen = collider;
    }
  }
  result = chosen ? chosen : colliders.empty() ? nullptr : colliders[0].Get();
}

}  // namespace

bool HelpersAndExtensions::GetNearestHit(std::span<const engine::RaycastHit> hits, engine::Vector3 origin,
                                         engine::RaycastHit& result, int upToIndex) {
  return NearestHit(hits, origin, result, nullptr, upToIndex, Measure::HitPoint);
}

bool HelpersAndExtensions::GetNearestHit(std::span<const engine::RaycastHit> hits, engine::Vector3 origin,
                                         engine::RaycastHit& result, const ColliderChecker& colliderChecker,
                                         int upToIndex) {
  return NearestHit(hits, origin, result, &colliderChecker, upToIndex, Measure::HitPoint);
}

bool HelpersAndExtensions::GetNearestHitToClosestPoint(std::span<const engine::RaycastHit> hits,
                                                       engine::Vector3 origin, engine::RaycastHit& result,
                                                       int upToIndex) {
  return NearestHit(hits, origin, result, nullptr, upToIndex, Measure::ClosestPoint);
}

bool HelpersAndExtensions::GetNearestHitToClosestPoint(std::span<const engine::RaycastHit> hits,
                                                       engine::Vector3 origin, engine::RaycastHit& result,
                                                       const ColliderChecker& colliderChecker,
                                                       int upToIndex) {
  return NearestHit(hits, origin, result, &colliderChecker, upToIndex, Measure::ClosestPoint);
}

void HelpersAndExtensions::GetNearestCollider(std::span<const engine::Ref<engine::Collider>> colliders,
                                              engine::Vector3 origin, engine::Collider*& result) {
  NearestCollider(colliders, result, [&](const engine::Collider& c) {
    return glm::distance(origin, c.GetTransform().GetPosition());
  });
}

void HelpersAndExtensions::GetColliderWithClosestPoint(
    std::span<const engine::Ref<engine::Collider>> colliders, engine::Vector3 position,
    engine::Collider*& result) {
  NearestCollider(colliders, result, [&](const engine::Collider& c) {
    return glm::distance(position, c.ClosestPoint(position));
  });
}

bool HelpersAndExtensions::IsPointInsideCollider(const engine::Collider& collider, engine::Vector3 point) {
  engine::Vector3 offset = collider.ClosestPoint(point) - point;
  return glm::dot(offset, offset) < 1e-10f;
}

// ---- End of physics ------------------------------------------------------------------------

}  // namespace core
