// Tooltips: small text panels attached to an interface element on one of its four sides.
//
// Tooltips (the sixth start-up service) copies a template chosen by identifier from
// TooltipsSettings under its parent container (set by a TooltipHandler in the scene), gives it a
// text and attaches it to a target. Tooltip, the template's component, sizes itself by its
// auto-size mode and places its pivot at the target's centre, pushed out toward the pivot's side
// by the target offset plus the tip's length. The caller owns a shown tooltip: the service keeps
// no list of them and never hides or destroys one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "general/serializable_pair.h"
#include "general/singletons.h"

namespace general {

enum class Orientation : uint8_t { Above = 0, Below = 1, Left = 2, Right = 3 };
enum class AutoSizeSettings : uint8_t { None = 0, RectSize = 1, TextSize = 2, Custom = 3 };

struct TooltipSettingsRecord {
  AutoSizeSettings autosize = AutoSizeSettings::None;
  float textSize = 0;           // the font size
  engine::Vector2 size{0, 0};   // the panel size, canvas units
  engine::Vector2 pivot{0, 0};  // not read by the placement
  float targetOffset = 0;       // distance from the target's centre, canvas units
  float screenOffset = 0;       // stored, not read by the placement
  static void Describe(engine::TypeBuilder<TooltipSettingsRecord>& type);
};

class Tooltip : public engine::Component {
 public:
  using Settings = TooltipSettingsRecord;
  Tooltip();

  /// settings = defaultSettings, parent = the parent object's rectangle, then ReCalculateSize.
  virtual void Initialize();
  virtual void SetText(const std::string& text);
  /// A valid pivot is stored, set on the rectangle and placed; another is logged and ignored.
  void SetPivot(engine::Vector2 pivot);
  virtual void SetTarget(engine::RectTransform* target);
  virtual void ReCalculateSize();
  virtual void RecalculatePosition();

  bool GetUseTip() const { return useTip; }
  /// Without a tip: warns and turns the tip off. With one: stores it and measures the tip.
  void SetUseTip(bool use);
  void SetAutoSize(AutoSizeSettings mode);
  void SetTextSize(float size);
  engine::Vector2 GetSize() const { return settings.size; }
  void SetSize(engine::Vector2 size);
  void SetOffsetTarget(float offset);
  void SetOffsetScreen(float offset);

  engine::Vector2 GetPivot() const { return pivot; }
  float GetTipLength() const { return tipLength; }
  engine::RectTransform* GetTip() const { return tip.Get(); }
  engine::Text* GetTextObject() const { return textObject.Get(); }
  engine::RectTransform* GetTarget() const { return target.Get(); }
  const Settings& GetSettings() const { return settings; }
  float TipRotation(Orientation side) const { return tipRotationAngle.at(side); }

  static void Describe(engine::TypeBuilder<Tooltip>& type);

 protected:
  /// The creation hook.
  void OnAwake() override;

 private:
  engine::Ref<engine::Text> textObject;
  engine::Ref<engine::Text> richTextObject;
  engine::Ref<engine::RectTransform> tip;
  bool useTip = true;
  Settings defaultSettings;
  float tipLength = 0;
  Settings settings;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::ContentSizeFitter> sizeFitter;
  engine::Ref<engine::ContentSizeFitter> textSizeFitter;
  engine::Ref<engine::LinearLayout> layoutGroup;
  engine::Ref<engine::RectTransform> target;
  engine::Ref<engine::RectTransform> parent;
  engine::Vector2 pivot{0.5f, 0.0f};
  Orientation orientation = Orientation::Above;
  std::map<Orientation, float> tipRotationAngle;
};

class TooltipsSettings : public AssetSingleton<TooltipsSettings> {
 public:
  static constexpr const char* DEFAULT_TEMPLATE_ID = "default";
  TooltipsSettings();

  /// TryGetTemplate(id), else TryGetTemplate("default"); null when neither has one.
  Tooltip* GetTemplate(const std::string& id);
  /// The cached template, else the first pair with the id: its template's Tooltip (kept, inactive,
  /// across scene loads, as the copy source), or false when it has none.
  bool TryGetTemplate(const std::string& id, Tooltip*& result);

  std::vector<SerializablePair<std::string, ObjectTemplate>> templates;

  static void Describe(engine::TypeBuilder<TooltipsSettings>& type);

 private:
  std::map<std::string, engine::Ref<Tooltip>> cache;
  engine::Ref<engine::SceneObject> sourceHolder;
};

class Tooltips : public ComponentSingleton<Tooltips> {
 public:
  static Tooltip* ShowTooltip(const std::string& text, engine::RectTransform* target, Orientation orientation,
                              const std::string& templateId = TooltipsSettings::DEFAULT_TEMPLATE_ID);
  /// A copy of the template under the parent container, placed; null (logged) without a target,
  /// a template or a parent container.
  static Tooltip* ShowTooltip(const std::string& text, engine::RectTransform* target, engine::Vector2 pivot,
                              const std::string& templateId = TooltipsSettings::DEFAULT_TEMPLATE_ID);
  static engine::Vector2 OrientationToPivot(Orientation orientation);
  /// Above and false for an invalid pivot.
  static bool TryPivotToOrientation(engine::Vector2 pivot, Orientation& orientation);
  /// On an edge of the unit square but not on a corner.
  static bool IsPivotValid(engine::Vector2 p);
  static void SetParent(engine::RectTransform* parent);
  /// Placement works in the parent's coordinates; nothing is kept.
  static void SetUICamera(engine::Camera* camera);

  static void Describe(engine::TypeBuilder<Tooltips>& type);

 private:
  engine::Ref<engine::RectTransform> tooltipParentContainer;
};

/// Hands the service its parent container when created.
class TooltipHandler : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TooltipHandler>& type);

 protected:
  void OnAwake() override;

 private:
  engine::Ref<engine::RectTransform> tooltipParentContainer;
  engine::Ref<engine::Camera> customUICamera;
};

}  // namespace general
