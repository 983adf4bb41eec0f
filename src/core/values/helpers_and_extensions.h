// HelpersAndExtensions: stateless searches shared by the whole framework.
//
// The searches take their arrays from the caller and allocate nothing. Where no element
// qualifies, the result is element 0, whatever it holds (null for an empty array).
#pragma once

#include <span>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/physics/physics_types.h"

namespace engine {
class Collider;
}

namespace core {

class ColliderChecker;

class HelpersAndExtensions {
 public:
  HelpersAndExtensions() = delete;

  // ---- Physics: nearest hits and colliders -------------------------------------------------
  // The hit searches examine entries 0 to upToIndex - 1 (all when upToIndex is negative), skip
  // entries without a collider and take an entry only when strictly nearer than the best so far
  // (the first of equals wins). A hit's distance is its cast distance; when that is 0 or less
  // (the cast began inside the collider) it is measured from `origin` to the hit point, or, in
  // the ...ToClosestPoint forms, to the collider's closest point to `origin`. `result` gets a copy
  // of the chosen entry, or of entry 0 when none qualifies (it may be an entry of `hits`). They
  // return whether an entry qualified.

  static bool GetNearestHit(std::span<const engine::RaycastHit> hits, engine::Vector3 origin,
                            engine::RaycastHit& result, int upToIndex = -1);
  /// Only hits whose collider passes `colliderChecker` (without a self transform) qualify.
  static bool GetNearestHit(std::span<const engine::RaycastHit> hits, engine::Vector3 origin,
                            engine::RaycastHit& result, const ColliderChecker& colliderChecker,
                            int upToIndex = -1);
  static bool GetNearestHitToClosestPoint(std::span<const engine::RaycastHit> hits, engine::Vector3 origin,
                                          engine::RaycastHit& result, int upToIndex = -1);
  static bool GetNearestHitToClosestPoint(std::span<const engine::RaycastHit> hits, engine::Vector3 origin,
                                          engine::RaycastHit& result, const ColliderChecker& colliderChecker,
                                          int upToIndex = -1);

  /// The collider whose transform position is nearest `origin`; empty and destroyed elements are
  /// skipped, the first of equals wins, element 0 when none qualifies.
  static void GetNearestCollider(std::span<const engine::Ref<engine::Collider>> colliders,
                                 engine::Vector3 origin, engine::Collider*& result);
  /// The same, by the distance from `position` to each collider's closest point.
  static void GetColliderWithClosestPoint(std::span<const engine::Ref<engine::Collider>> colliders,
                                          engine::Vector3 position, engine::Collider*& result);
  /// Whether the collider's closest point to `point` lies within 0.00001 of it.
  static bool IsPointInsideCollider(const engine::Collider& collider, engine::Vector3 point);
  // ---- End of physics ------------------------------------------------------------------------
};

}  // namespace core
