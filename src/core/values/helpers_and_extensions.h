// HelpersAndExtensions: stateless searches over objects and physics hits, and the release of
// scene objects.
//
// The nearest searches skip empty or destroyed elements, take an element only when strictly
// nearer than the best so far (the first of equals wins) and give element 0 when none qualifies
// (empty for an empty list). Release prefers the asset store: an object it placed is given back
// to it, any other is destroyed.
#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/rect.h"
#include "engine/base/ref.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {
class Collider;
class Selectable;
struct RaycastResult;
}  // namespace engine

namespace core {

class ColliderChecker;

class HelpersAndExtensions {
 public:
  /// Whether any element is empty or destroyed.
  template <class T>
  static bool HasNullInArray(const std::vector<engine::Ref<T>>& array) {
    for (const auto& element : array)
      if (!element) return true;
    return false;
  }

  /// Gives an object the asset store placed back to it; destroys any other, at once when
  /// `immediate`, else at the end of the frame. Null does nothing.
  static void Release(engine::SceneObject* sceneObject, bool immediate);
  static void Release(engine::Transform* transform, bool immediate);
  /// Release of every non-empty element, from the last to the first.
  static void DestroyAll(const std::vector<engine::Ref<engine::SceneObject>>& sceneObjects, bool immediate);
  /// Release of the scene object of every live component, from the last to the first.
  template <class C>
  static void DestroyAllSceneObjects(const std::vector<engine::Ref<C>>& components, bool immediate) {
    for (auto it = components.rbegin(); it != components.rend(); ++it)
      if (C* component = it->Get()) Release(&component->GetSceneObject(), immediate);
  }

  static void GetNearestTransform(const std::vector<engine::Ref<engine::Transform>>& transforms,
                                  engine::Vector3 origin, engine::Ref<engine::Transform>& result);
  static void GetNearestSceneObject(const std::vector<engine::Ref<engine::SceneObject>>& sceneObjects,
                                    engine::Vector3 origin, engine::Ref<engine::SceneObject>& result);

  /// The layer that interface objects are on ("UI").
  static constexpr int kUILayer = 5;
  /// Whether the interface hit test at `screenPosition` (pixels from the lower left) finds any
  /// element on the UI layer. Without any canvas (no interface to hit) it logs an error and
  /// returns false. The hit list is a per-world buffer that is reused.
  static bool IsOverUI(engine::Vector2 screenPosition);
  /// The enabled, interactable, navigable control best placed in direction `dir` from the edge
  /// of `selectable`'s rectangle (on screen), or null. With `ignoreDisabledOrNotInteractable`
  /// the candidate's object must also be active; with `childOf` it must lie in that subtree.
  static engine::Selectable* CustomFindSelectable(engine::Selectable* selectable, engine::Vector3 dir,
                                                  bool ignoreDisabledOrNotInteractable,
                                                  engine::Transform* childOf);

  /// Where a ray from the rectangle's centre along `dir` meets its edge (z = 0); zero for an
  /// empty rectangle, the centre for a zero direction.
  static engine::Vector3 GetPointOnRectEdge(const engine::Rect& rect, engine::Vector2 dir);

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

  /// The collider whose transform position is nearest `origin`.
  static void GetNearestCollider(const std::vector<engine::Ref<engine::Collider>>& colliders,
                                 engine::Vector3 origin, engine::Ref<engine::Collider>& result);
  /// The collider whose closest point to `position` is nearest it.
  static void GetColliderWithClosestPoint(const std::vector<engine::Ref<engine::Collider>>& colliders,
                                          engine::Vector3 position, engine::Ref<engine::Collider>& result);
  /// Whether the collider's closest point to `point` lies within 0.00001 of it.
  static bool IsPointInsideCollider(const engine::Collider& collider, engine::Vector3 point);
  // ---- End of physics ------------------------------------------------------------------------

 private:
  template <class T, class P>
  static void Nearest(const std::vector<engine::Ref<T>>& array, engine::Vector3 origin,
                      engine::Ref<T>& result, P positionOf) {
    result = array.empty() ? engine::Ref<T>() : array.front();
    float best = std::numeric_limits<float>::infinity();
    for (const auto& element : array) {
      T* object = element.Get();
      if (!object) continue;
      float distance = glm::distance(positionOf(*object), origin);
      if (distance < best) {
        best = distance;
        result = element;
      }
    }
  }
};

}  // namespace core
