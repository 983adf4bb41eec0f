/*
 * Gives scene objects back to their store or destroys them, and picks the nearest element of a
 * list by linear scans that keep nothing between calls. The object, transform and collider
 * searches differ only in the position lambda they pass to the shared Nearest template. The four
 * raycast-hit searches go through one file-local function, steered by an optional checker and by
 * the point that stands in for a missing cast distance. A search can fill the caller's result even
 * when nothing qualified.
 */
#include "core/values/helpers_and_extensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/detection/collider_checker.h"
#include "engine/assets/asset_store.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"

namespace core {

void HelpersAndExtensions::Release(engine::SceneObject* sceneObject, bool immediate) {
  if (!sceneObject) return;
  engine::World& world = engine::World::Current();
  // A true return ends the release here, so `immediate` has no effect on an object the store takes
  // back, and Destroy must not run on it as well.
  if (world.Get<engine::AssetStore>().ReleaseInstance(sceneObject)) return;
  world.Destroy(sceneObject, immediate);
}

void HelpersAndExtensions::Release(engine::Transform* transform, bool immediate) {
  if (transform) Release(&transform->GetSceneObject(), immediate);
}

void HelpersAndExtensions::DestroyAll(const std::vector<engine::Ref<engine::SceneObject>>& sceneObjects,
                                      bool immediate) {
  // An empty or destroyed element gives null here, which Release ignores, so the list may have
  // gaps. The list itself keeps its entries.
  for (auto it = sceneObjects.rbegin(); it != sceneObjects.rend(); ++it) Release(it->Get(), immediate);
}

void HelpersAndExtensions::GetNearestTransform(const std::vector<engine::Ref<engine::Transform>>& transforms,
                                               engine::Vector3 origin,
                                               engine::Ref<engine::Transform>& result) {
  Nearest(transforms, origin, result, [](const engine::Transform& t) { return t.GetPosition(); });
}

void HelpersAndExtensions::GetNearestSceneObject(
    const std::vector<engine::Ref<engine::SceneObject>>& sceneObjects, engine::Vector3 origin,
    engine::Ref<engine::SceneObject>& result) {
  Nearest(sceneObjects, origin, result,
          [](const engine::SceneObject& o) { return o.GetTransform().GetPosition(); });
}

engine::Vector3 HelpersAndExtensions::GetPointOnRectEdge(const engine::Rect& rect, engine::Vector2 dir) {
  if (rect.IsEmpty()) return engine::Vector3(0);
  // Dividing by the larger component puts the direction on the edge of the square from -1 to 1:
  // (3, 4) becomes (0.75, 1). A direction shorter than 1e-5 is left as it is, which avoids a
  // division by zero and keeps the point at the centre.
  if (dir.x * dir.x + dir.y * dir.y >= 1e-10f) dir /= std::max(std::abs(dir.x), std::abs(dir.y));
  engine::Vector2 point = rect.Center() + dir * 0.5f * rect.size;
  return {point.x, point.y, 0};
}

// ---- Physics: nearest hits and colliders ---------------------------------------------------

namespace {

// Which point replaces a cast distance of 0 or less; a positive cast distance is used unchanged in
// both modes.
enum class Measure { HitPoint, ClosestPoint };

bool NearestHit(std::span<const engine::RaycastHit> hits, engine::Vector3 origin, engine::RaycastHit& result,
                const ColliderChecker* checker, int upToIndex, Measure measure) {
  // A limit above the span's size is cut to it. With 8 entries, -1 and 20 both examine all 8, 3
  // examines entries 0 to 2, and 0 examines none.
  size_t count = upToIndex < 0 ? hits.size() : std::min(hits.size(), static_cast<size_t>(upToIndex));
  float best = std::numeric_limits<float>::infinity();
  // Only a pointer is kept during the scan and the copy is made at the end, because `result` may
  // itself be an entry of `hits` and an early write would change entries still to be compared.
  const engine::RaycastHit* chosen = nullptr;
  for (size_t i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = hits[i];
    // An empty slot (a ray of a bundle that hit nothing) has nothing to measure against.
    if (!hit.collider || (checker && !checker->IsColliderPassed(*hit.collider))) continue;
    float distance = hit.distance;
    // Left at 0, such hits would tie and the first would win wherever it lies, so a real distance
    // from `origin` is measured instead.
    if (distance <= 0)
      distance = glm::distance(origin,
                               measure == Measure::HitPoint ? hit.point : hit.collider->ClosestPoint(origin));
    if (distance < best) {
      best = distance;
      chosen = &hit;
    }
  }
  // With no qualifying entry, entry 0 is copied even if it has no collider or failed the checker,
  // and an empty span leaves `result` untouched. Callers must therefore test the return value
  // before using the hit.
  if (chosen)
    result = *chosen;
  else if (!hits.empty())
    result = hits[0];
  return chosen != nullptr;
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

void HelpersAndExtensions::GetNearestCollider(const std::vector<engine::Ref<engine::Collider>>& colliders,
                                              engine::Vector3 origin, engine::Ref<engine::Collider>& result) {
  Nearest(colliders, origin, result,
          [](const engine::Collider& c) { return c.GetTransform().GetPosition(); });
}

// Measures to each collider's closest point rather than its transform, so a large collider can win
// although its position is farther away.
void HelpersAndExtensions::GetColliderWithClosestPoint(
    const std::vector<engine::Ref<engine::Collider>>& colliders, engine::Vector3 position,
    engine::Ref<engine::Collider>& result) {
  Nearest(colliders, position, result,
          [position](const engine::Collider& c) { return c.ClosestPoint(position); });
}

bool HelpersAndExtensions::IsPointInsideCollider(const engine::Collider& collider, engine::Vector3 point) {
  engine::Vector3 offset = collider.ClosestPoint(point) - point;
  // Compares the squared length with 1e-5 squared, which needs no square root. A point on the
  // surface, or just under 1e-5 outside it, also counts as inside.
  return glm::dot(offset, offset) < 1e-10f;
}

// ---- End of physics ------------------------------------------------------------------------

}  // namespace core
