/*
 * Makes a tooltip by cloning a template and attaching the clone to a target rectangle. A request
 * goes from ShowTooltip to TooltipsSettings, which finds the template by identifier, turns it into
 * a live copy source on first use and caches that source; Tooltips then clones it under the parent
 * container. The container is state on the running service and must be set before the first
 * request, which TooltipHandler does when it wakes. The side of the target a tooltip takes is
 * expressed as a pivot on one of the tooltip's edges.
 */
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "general/tooltips.h"

namespace general {

TooltipsSettings::TooltipsSettings() {
  templates.emplace_back(DEFAULT_TEMPLATE_ID, ObjectTemplate());
}

// The fallback is cached under the default identifier, not under the one asked for, so an unknown
// identifier walks the list again on the next call and finds a template added in the meantime.
Tooltip* TooltipsSettings::GetTemplate(const std::string& id) {
  Tooltip* found = nullptr;
  if (TryGetTemplate(id, found)) return found;
  if (TryGetTemplate(DEFAULT_TEMPLATE_ID, found)) return found;
  return nullptr;
}

// The first list entry with the identifier decides: when its template is empty or unusable the
// answer is false, and later entries with the same key are not tried. The result is null whenever
// false is returned.
bool TooltipsSettings::TryGetTemplate(const std::string& id, Tooltip*& result) {
  result = nullptr;
  if (auto cached = cache.find(id); cached != cache.end()) {
    if (Tooltip* tooltip = cached->second.Get()) {
      result = tooltip;
      return true;
    }
    cache.erase(cached);  // its source was destroyed: look again
  }
  for (const auto& pair : templates) {
    if (pair.key != id) continue;
    if (!pair.value) return false;
    // Copy sources wait, asleep, under an inactive holder kept for the rest of the run.
    engine::World& world = engine::World::Current();
    // The holder is made at first need, and again if it has been destroyed. It is deactivated
    // before a source is put in, so the source starts under an inactive parent.
    engine::SceneObject* holder = sourceHolder.Get();
    if (!holder) {
      holder = world.CreateSceneObject("Tooltip Templates");
      holder->SetActive(false);
      world.DontDestroyOnLoad(*holder);
      sourceHolder = holder;
    }
    engine::SceneObject* source = pair.value.Instantiate(&holder->GetTransform());
    if (!source) return false;
    Tooltip* tooltip = source->GetComponent<Tooltip>();
    if (!tooltip) {
      // Without this, a failed lookup would leave its instance under the holder, and since
      // failures are not cached, the next lookup would add another.
      world.Destroy(source);
      return false;
    }
    cache[id] = tooltip;
    result = tooltip;
    return true;
  }
  return false;
}

void TooltipsSettings::Describe(engine::TypeBuilder<TooltipsSettings>& type) {
  type.Base<engine::DataAsset>()
      .Field("templates", &TooltipsSettings::templates)
      .Note("The tooltip templates, by identifier; default is used when an identifier has none.");
}

Tooltip* Tooltips::ShowTooltip(const std::string& text, engine::RectTransform* target,
                               Orientation orientation, const std::string& templateId) {
  return ShowTooltip(text, target, OrientationToPivot(orientation), templateId);
}

Tooltip* Tooltips::ShowTooltip(const std::string& text, engine::RectTransform* target, engine::Vector2 pivot,
                               const std::string& templateId) {
  // The target, template and container are checked before cloning, so a failed call returns null
  // and leaves no clone behind.
  if (!target) {
    engine::Log::Error("You didn't set target for tooltip!");
    return nullptr;
  }
  Tooltip* source = TooltipsSettings::Instance().GetTemplate(templateId);
  if (!source) {
    engine::Log::Error(
        "You don't have neither templates \"{}\" or default. Do it in <b>TooltipsSettings</b> at "
        "<i>Resources/TooltipsSettings</i>",
        templateId);
    return nullptr;
  }
  Tooltips* service = Instance();
  engine::RectTransform* container = service ? service->tooltipParentContainer.Get() : nullptr;
  if (!container) {
    engine::Log::Error("Tooltips have no parent container: add a TooltipHandler to the interface.");
    return nullptr;
  }
  engine::SceneObject* copy = engine::Instantiate(source->GetSceneObject(), &container->GetTransform());
  copy->SetActive(true);
  // TryGetTemplate accepts a source only if it has a Tooltip, so the clone is expected to have one
  // too. Text, pivot and target are in place before Initialize runs.
  Tooltip* tooltip = copy->GetComponent<Tooltip>();
  tooltip->SetText(text);
  tooltip->SetPivot(pivot);
  tooltip->SetTarget(target);
  tooltip->Initialize();
  return tooltip;
}

// The pivot is the point of the tooltip that faces the target, so it lies on the opposite edge:
// Below gives (0.5, 1), the middle of the tooltip's top edge. Above shares the default branch with
// undefined values.
engine::Vector2 Tooltips::OrientationToPivot(Orientation orientation) {
  switch (orientation) {
    case Orientation::Below:
      return {0.5f, 1.0f};
    case Orientation::Left:
      return {1.0f, 0.5f};
    case Orientation::Right:
      return {0.0f, 0.5f};
    default:
      return {0.5f, 0.0f};
  }
}

// Also takes pivots away from the middle of an edge: (0.85, 1) has x inside and y on the top edge,
// which gives Below. On false, orientation is still set, to Above.
bool Tooltips::TryPivotToOrientation(engine::Vector2 pivot, Orientation& orientation) {
  orientation = Orientation::Above;
  if (!IsPivotValid(pivot)) return false;
  if (pivot.x == 1.0f)
    orientation = Orientation::Left;
  else if (pivot.x == 0.0f)
    orientation = Orientation::Right;
  else if (pivot.y == 0.0f)
    orientation = Orientation::Above;
  else
    orientation = Orientation::Below;
  return true;
}

// Exactly one coordinate must lie on an edge and the other strictly between 0 and 1. Corners such
// as (0, 1) are refused because they would name two sides, and (0.5, 0.5) because it names none.
// The comparisons are exact, so 0.999 counts as inside.
bool Tooltips::IsPivotValid(engine::Vector2 p) {
  auto edge = [](float v) { return v == 0.0f || v == 1.0f; };
  auto inside = [](float v) { return v > 0.0f && v < 1.0f; };
  return (edge(p.x) && inside(p.y)) || (edge(p.y) && inside(p.x));
}

void Tooltips::SetParent(engine::RectTransform* parent) {
  Tooltips* service = Instance();
  if (!service) {
    engine::Log::Error("The Tooltips service is not running; the parent container is not kept.");
    return;
  }
  service->tooltipParentContainer = parent;
}

void Tooltips::SetUICamera(engine::Camera* /*camera*/) {}

void Tooltips::Describe(engine::TypeBuilder<Tooltips>& type) {
  type.Base<SelfInstancingComponent>()
      .Field("tooltipParentContainer", &Tooltips::tooltipParentContainer)
      .Note("The rectangle tooltips are made under; none: showing a tooltip fails with a logged error.");
}

// Needs the Tooltips service to be running already; otherwise SetParent logs an error and this
// container is not handed over again.
void TooltipHandler::OnAwake() {
  Tooltips::SetParent(tooltipParentContainer.Get());
  Tooltips::SetUICamera(customUICamera.Get());
}

void TooltipHandler::Describe(engine::TypeBuilder<TooltipHandler>& type) {
  type.Base<engine::Component>()
      .Field("tooltipParentContainer", &TooltipHandler::tooltipParentContainer)
      .Note("The rectangle handed to the service as the parent of tooltips.")
      .Field("customUICamera", &TooltipHandler::customUICamera)
      .Note(
          "The interface camera handed to the service; placement works in the parent's coordinates, so "
          "nothing keeps it.");
}

}  // namespace general
