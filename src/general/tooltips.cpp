/*
 * Sizes and places one tooltip panel beside its target. OnAwake finds the panel's parts, measures
 * the tip and calls Initialize, which copies the default settings and applies them. After that the
 * size setters rerun ReCalculateSize, while the text, pivot, target and offset setters rerun
 * RecalculatePosition. The two steps are independent: the panel is placed by its pivot point, so a
 * new size needs no new placement. Until a target is set, placement returns without doing
 * anything.
 */
#include "general/tooltips.h"

#include <fmt/format.h>

#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace general {

// Tooltip holds this record twice, as defaultSettings and as the live settings, so one
// registration serves both.
void TooltipSettingsRecord::Describe(engine::TypeBuilder<TooltipSettingsRecord>& type) {
  type.Field("autosize", &TooltipSettingsRecord::autosize)
      .Note(
          "How the panel sizes: None sets the panel size and the text size from the settings, RectSize fits "
          "the panel to its text, TextSize best-fits the text into the panel, Custom leaves both alone.")
      .Field("textSize", &TooltipSettingsRecord::textSize)
      .Note("The font size of the text, in canvas units, when the text is not fitted.")
      .Field("size", &TooltipSettingsRecord::size)
      .Note("The panel's size in canvas units, when it does not fit its text.")
      .Field("pivot", &TooltipSettingsRecord::pivot)
      .Note("Stored with the settings; the placement does not read it.")
      .Field("targetOffset", &TooltipSettingsRecord::targetOffset)
      .Note("How far from the target's centre the panel sits, in canvas units, besides the tip's length.")
      .Field("screenOffset", &TooltipSettingsRecord::screenOffset)
      .Note("Stored with the settings; the placement does not read it.");
}

// Every Orientation needs an entry, because lookups use at(), which throws on a missing key. The
// angles, in degrees about z, suit an arrow drawn pointing down, toward a target under the panel.
Tooltip::Tooltip()
    : tipRotationAngle{{Orientation::Above, 0.0f},
                       {Orientation::Below, -180.0f},
                       {Orientation::Left, -270.0f},
                       {Orientation::Right, -90.0f}} {}

void Tooltip::OnAwake() {
  engine::SceneObject& object = GetSceneObject();
  rectTransform = object.GetComponent<engine::RectTransform>();
  if (!rectTransform) rectTransform = object.AddComponent<engine::RectTransform>();
  sizeFitter = object.GetComponent<engine::ContentSizeFitter>();
  layoutGroup = object.GetComponent<engine::LinearLayout>();
  // Passing the stored flag back in measures the tip, or clears the flag when there is no tip.
  SetUseTip(useTip);
  if (engine::Text* text = textObject.Get())
    textSizeFitter = text->GetSceneObject().GetComponent<engine::ContentSizeFitter>();
  Initialize();
}

// Setters change only `settings`, so calling this again drops their values and returns to the
// defaults. The parent is looked up here alone; after a move to another parent, placement keeps
// using the old rectangle until this runs again.
void Tooltip::Initialize() {
  settings = defaultSettings;
  engine::Transform* up = GetTransform().GetParent();
  parent = up ? up->GetSceneObject().GetComponent<engine::RectTransform>() : nullptr;
  ReCalculateSize();
}

void Tooltip::SetText(const std::string& text) {
  if (engine::Text* shown = textObject.Get()) shown->SetText(text);
  RecalculatePosition();
}

// The check comes before any change, so a refused pivot leaves the stored pivot, the orientation
// and the rectangle as they were. Pivot (0, 0), a corner, logs "Wrong pivot $(0, 0)!".
void Tooltip::SetPivot(engine::Vector2 value) {
  if (!Tooltips::IsPivotValid(value)) {
    // The text's "{0}" stands for the pivot, after a literal '$'.
    std::string text = "Wrong pivot ${0}!";
    text.replace(text.find("{0}"), 3, fmt::format("({}, {})", value.x, value.y));
    engine::Log::Error("{}", text);
    return;
  }
  pivot = value;
  Tooltips::TryPivotToOrientation(value, orientation);
  rectTransform->SetPivot(value);
  RecalculatePosition();
}

void Tooltip::SetTarget(engine::RectTransform* value) {
  target = value;
  RecalculatePosition();
}

void Tooltip::SetUseTip(bool use) {
  engine::RectTransform* arrow = tip.Get();
  if (!arrow) {
    engine::Log::Warning("Tooltip doesn't have tip. \"UseTip\" set to false.");
    useTip = false;
    tipLength = 0;
    return;
  }
  useTip = use;
  // The part of the arrow below its own pivot: a height of 20 gives 20 with pivot y 1, and 10 with
  // pivot y 0.5.
  tipLength = arrow->GetSizeDelta().y * arrow->GetPivot().y;
}

void Tooltip::SetAutoSize(AutoSizeSettings mode) {
  settings.autosize = mode;
  ReCalculateSize();
}
void Tooltip::SetTextSize(float size) {
  settings.textSize = size;
  ReCalculateSize();
}
void Tooltip::SetSize(engine::Vector2 size) {
  settings.size = size;
  ReCalculateSize();
}
void Tooltip::SetOffsetTarget(float offset) {
  settings.targetOffset = offset;
  RecalculatePosition();
}
void Tooltip::SetOffsetScreen(float offset) {
  settings.screenOffset = offset;
  RecalculatePosition();
}

// RectSize lets the panel's own fitter decide the size, so the stored size is not written and the
// layout group stops controlling its children. TextSize fixes the panel and turns the text's
// fitter off, so best fit works inside a given area. None fixes both the panel and the font size.
// Custom returns first, leaving whatever the previous mode applied.
void Tooltip::ReCalculateSize() {
  if (settings.autosize == AutoSizeSettings::Custom) return;
  const bool textSize = settings.autosize == AutoSizeSettings::TextSize;
  const bool rectSize = settings.autosize == AutoSizeSettings::RectSize;
  if (engine::LinearLayout* group = layoutGroup.Get()) group->SetControlChildSize(!rectSize, !rectSize);
  if (engine::Text* text = textObject.Get()) {
    text->SetBestFit(textSize);
    // The fraction is cut off, not rounded: 14.9 becomes 14.
    if (!textSize) text->SetFontSize(static_cast<float>(static_cast<int>(settings.textSize)));
  }
  if (!rectSize && rectTransform) rectTransform->SetSizeDelta(settings.size);
  if (engine::ContentSizeFitter* own = sizeFitter.Get()) own->SetEnabled(rectSize);
  if (engine::ContentSizeFitter* fitter = textSizeFitter.Get()) fitter->SetEnabled(!textSize);
}

void Tooltip::RecalculatePosition() {
  engine::RectTransform* aim = target.Get();
  if (!Tooltips::IsPivotValid(pivot) || !aim || !rectTransform) return;
  // Only the axis whose pivot lies on an edge is shifted, away from the target. With targetOffset
  // 10 and tipLength 20, pivot (0.5, 0) gives (0, 30), above the target, and pivot (1, 0.5) gives
  // (-30, 0), to its left.
  float dx = pivot.x == 0.0f || pivot.x == 1.0f ? 1.0f : 0.0f;
  float dy = pivot.y == 0.0f || pivot.y == 1.0f ? 1.0f : 0.0f;
  float offset = settings.targetOffset + tipLength;
  auto away = [](float v) { return v == 1.0f ? -1.0f : 1.0f; };
  engine::Vector2 shift{dx * offset * away(pivot.x), dy * offset * away(pivot.y)};
  if (engine::RectTransform* arrow = useTip ? tip.Get() : nullptr) {
    Orientation side = Orientation::Above;
    Tooltips::TryPivotToOrientation(pivot, side);
    arrow->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, tipRotationAngle.at(side)});
    // Both anchors sit on the panel's pivot, so the arrow stays on the edge facing the target at
    // any panel size.
    arrow->SetAnchorMin(pivot);
    arrow->SetAnchorMax(pivot);
    arrow->SetAnchoredPosition({0.0f, 0.0f});
  }
  // Rectangles are laid out once a frame; a target placed this frame needs a fresh layout.
  engine::Canvas::RebuildLayout();
  engine::Vector2 centre = aim->GetRect().Center();
  engine::Vector2 origin{0.0f, 0.0f};
  // An anchored position counts from the anchor point in the parent, so that point is subtracted.
  // For a parent at (0, 0) sized 800 by 600 and anchor (0.5, 0.5), the origin is (400, 300); a
  // target centred at (500, 300) with shift (0, 30) gives (100, 30).
  if (engine::RectTransform* frame = parent.Get()) {
    const engine::UiRect& box = frame->GetRect();
    origin = box.position + box.size * rectTransform->GetAnchorMin();
  }
  rectTransform->SetAnchoredPosition(centre - origin + shift);
}

// The references found by OnAwake and Initialize are not registered, since they are looked up
// again on waking.
void Tooltip::Describe(engine::TypeBuilder<Tooltip>& type) {
  type.Base<engine::Component>()
      .Field("textObject", &Tooltip::textObject)
      .Note("The text that shows the tooltip's words.")
      .Field("richTextObject", &Tooltip::richTextObject)
      .Note("Read from data; nothing uses it.")
      .Field("tip", &Tooltip::tip)
      .Note("The arrow pointing at the target; without one the tip is turned off with a warning.")
      .Field("useTip", &Tooltip::useTip)
      .Note("Shows the arrow and adds its length to the offset from the target.")
      .Field("defaultSettings", &Tooltip::defaultSettings)
      .Note("The settings a tooltip starts from when it is initialised.")
      .Field("tipLength", &Tooltip::tipLength, engine::Runtime)
      .Note("The arrow's length in canvas units, measured when the tip is set.")
      .Field("settings", &Tooltip::settings, engine::Runtime)
      .Note("The settings in use now.")
      .Field("pivot", &Tooltip::pivot, engine::Runtime)
      .Note(
          "The side of the panel placed at the target, on an edge of the unit square but not a corner; (0.5, "
          "0) hangs it above.")
      .Field("orientation", &Tooltip::orientation, engine::Runtime)
      .Note("The side of the target the tooltip is on.");
}

}  // namespace general
