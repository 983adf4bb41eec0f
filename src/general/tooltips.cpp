#include "general/tooltips.h"

#include <fmt/format.h>

#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace general {

void TooltipSettingsRecord::Describe(engine::TypeBuilder<TooltipSettingsRecord>& type) {
  type.Field("autosize", &TooltipSettingsRecord::autosize)
      .Field("textSize", &TooltipSettingsRecord::textSize)
      .Field("size", &TooltipSettingsRecord::size)
      .Field("pivot", &TooltipSettingsRecord::pivot)
      .Field("targetOffset", &TooltipSettingsRecord::targetOffset)
      .Field("screenOffset", &TooltipSettingsRecord::screenOffset);
}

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
  SetUseTip(useTip);
  if (engine::Text* text = textObject.Get())
    textSizeFitter = text->GetSceneObject().GetComponent<engine::ContentSizeFitter>();
  Initialize();
}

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

void Tooltip::ReCalculateSize() {
  if (settings.autosize == AutoSizeSettings::Custom) return;
  const bool textSize = settings.autosize == AutoSizeSettings::TextSize;
  const bool rectSize = settings.autosize == AutoSizeSettings::RectSize;
  if (engine::LinearLayout* group = layoutGroup.Get()) group->SetControlChildSize(!rectSize, !rectSize);
  if (engine::Text* text = textObject.Get()) {
    text->SetBestFit(textSize);
    if (!textSize) text->SetFontSize(static_cast<float>(static_cast<int>(settings.textSize)));
  }
  if (!rectSize && rectTransform) rectTransform->SetSizeDelta(settings.size);
  if (engine::ContentSizeFitter* own = sizeFitter.Get()) own->SetEnabled(rectSize);
  if (engine::ContentSizeFitter* fitter = textSizeFitter.Get()) fitter->SetEnabled(!textSize);
}

void Tooltip::RecalculatePosition() {
  engine::RectTransform* aim = target.Get();
  if (!Tooltips::IsPivotValid(pivot) || !aim || !rectTransform) return;
  float dx = pivot.x == 0.0f || pivot.x == 1.0f ? 1.0f : 0.0f;
  float dy = pivot.y == 0.0f || pivot.y == 1.0f ? 1.0f : 0.0f;
  float offset = settings.targetOffset + tipLength;
  auto away = [](float v) { return v == 1.0f ? -1.0f : 1.0f; };
  engine::Vector2 shift{dx * offset * away(pivot.x), dy * offset * away(pivot.y)};
  if (engine::RectTransform* arrow = useTip ? tip.Get() : nullptr) {
    Orientation side = Orientation::Above;
    Tooltips::TryPivotToOrientation(pivot, side);
    arrow->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, tipRotationAngle.at(side)});
    arrow->SetAnchorMin(pivot);
    arrow->SetAnchorMax(pivot);
    arrow->SetAnchoredPosition({0.0f, 0.0f});
  }
  // Rectangles are laid out once a frame; a target placed this frame needs a fresh layout.
  engine::Canvas::RebuildLayout();
  engine::Vector2 centre = aim->GetRect().Center();
  engine::Vector2 origin{0.0f, 0.0f};
  if (engine::RectTransform* frame = parent.Get()) {
    const engine::UiRect& box = frame->GetRect();
    origin = box.position + box.size * rectTransform->GetAnchorMin();
  }
  rectTransform->SetAnchoredPosition(centre - origin + shift);
}

void Tooltip::Describe(engine::TypeBuilder<Tooltip>& type) {
  type.Base<engine::Component>()
      .Field("textObject", &Tooltip::textObject)
      .Field("richTextObject", &Tooltip::richTextObject)
      .Field("tip", &Tooltip::tip)
      .Field("useTip", &Tooltip::useTip)
      .Field("defaultSettings", &Tooltip::defaultSettings)
      .Field("tipLength", &Tooltip::tipLength, engine::Runtime)
      .Field("settings", &Tooltip::settings, engine::Runtime)
      .Field("pivot", &Tooltip::pivot, engine::Runtime)
      .Field("orientation", &Tooltip::orientation, engine::Runtime);
}

}  // namespace general
