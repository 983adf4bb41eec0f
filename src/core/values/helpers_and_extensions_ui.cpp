// The interface half of HelpersAndExtensions: the pointer-over-interface test and the directional
// search among controls.
#include <vector>

#include "core/values/helpers_and_extensions.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/world.h"

namespace core {

namespace {

/// The reused buffers of IsOverUI, one set per world.
struct OverUIBuffers {
  std::vector<engine::RaycastResult> _tempRaycastResults;
  engine::CanvasSystem* _tempEventSystem = nullptr;  // a service of the same world
};

/// The centre of a control's laid-out rectangle in pixels, or its object's position.
engine::Vector3 CentreOf(const engine::Selectable& selectable) {
  if (auto* rect = selectable.GetSceneObject().GetComponent<engine::RectTransform>()) {
    engine::Vector2 centre = rect->GetScreenRect().Center();
    return {centre.x, centre.y, 0};
  }
  return selectable.GetTransform().GetPosition();
}

}  // namespace

bool HelpersAndExtensions::IsOverUI(engine::Vector2 screenPosition) {
  engine::World& world = engine::World::Current();
  OverUIBuffers& buffers = world.Get<OverUIBuffers>();
  // Cleared before the canvas check, so the early return below leaves no hits from a previous call
  // in the buffer.
  buffers._tempRaycastResults.clear();
  engine::CanvasSystem& eventSystem = world.Get<engine::CanvasSystem>();
  if (!eventSystem.HasCanvases()) {
    engine::Log::Error(
        "Failed to RaycastGui because your scene doesn't have an event system! To add one, go to: "
        "GameObject/UI/EventSystem");
    return false;
  }
  buffers._tempEventSystem = &eventSystem;
  buffers._tempRaycastResults = eventSystem.RaycastAll(screenPosition);
  std::vector<engine::RaycastResult>& results = buffers._tempRaycastResults;
  // Walks backwards so that erasing entry i shifts only entries already examined. The test runs
  // before the decrement: a size of 3 visits 2, 1, 0, and a size of 0 visits nothing, without the
  // unsigned index wrapping into the loop.
  for (size_t i = results.size(); i-- > 0;) {
    engine::SceneObject* object = results[i].object.Get();
    if (!object || object->GetLayer() != kUILayer) results.erase(results.begin() + static_cast<ptrdiff_t>(i));
  }
  return !results.empty();
}

engine::Selectable* HelpersAndExtensions::CustomFindSelectable(engine::Selectable* selectable,
                                                               engine::Vector3 dir,
                                                               bool ignoreDisabledOrNotInteractable,
                                                               engine::Transform* childOf) {
  if (!selectable) return nullptr;
  float length = glm::length(dir);
  // A near-zero direction becomes zero, which makes `along` 0 for each candidate below, so the
  // search returns null.
  dir = length > 0.00001f ? dir / length : engine::Vector3(0);
  engine::Vector3 edge = selectable->GetTransform().GetPosition();
  if (auto* rect = selectable->GetSceneObject().GetComponent<engine::RectTransform>()) {
    // Distances start at the control's edge instead of its centre, so a wide control does not
    // distort the comparison between its neighbours.
    edge = GetPointOnRectEdge(rect->GetScreenRect(), {dir.x, dir.y});
  }
  engine::Selectable* best = nullptr;
  float bestScore = -std::numeric_limits<float>::infinity();
  for (engine::Selectable* candidate : engine::Selectable::AllSelectables()) {
    if (!candidate || candidate == selectable || !candidate->IsInteractable() ||
        candidate->GetNavigation() == engine::Selectable::Navigation::None)
      continue;
    if (ignoreDisabledOrNotInteractable && !candidate->GetSceneObject().IsActiveInHierarchy()) continue;
    if (childOf && !candidate->GetTransform().IsChildOf(*childOf)) continue;
    engine::Vector3 toCandidate = CentreOf(*candidate) - edge;
    float along = glm::dot(dir, toCandidate);
    // Drops candidates level with or behind the edge. It also drops one exactly on the starting
    // point, so the division below never has a zero divisor.
    if (along <= 0) continue;
    // This equals the cosine of the angle off `dir` divided by the distance, so it favours near
    // and well-aligned controls. With `dir` (1, 0, 0), a candidate at offset (100, 0, 0) scores
    // 100 / 10000 = 0.01 and beats one at (60, 60, 0), which is closer but scores 60 / 7200, about
    // 0.0083.
    float score = along / glm::dot(toCandidate, toCandidate);
    // Strictly greater, so of equal scores the first in AllSelectables order wins.
    if (score > bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

}  // namespace core
