// AttributesPopup: rows of stats of one Attributes set (health, shield, stamina ...), each with
// a value text, a maximum text and a slider, animated when the stat changes.
//
// Opened under the name "AttributesPopup" with the Attributes component (or the object that
// carries it) as argument 0. Each row
// of the template names its stat; a row whose stat the set lacks is hidden and never updated.
// The popup refers to the set (the scene's) from initialization to close; initializing it again
// first drops the handlers of the previous set, so none is ever doubled. The last shown values
// outlive a close. Missing optional widgets are skipped.
#pragma once

#include <unordered_map>
#include <vector>

#include "core/attributes/attributes.h"
#include "core/popups/popup_ui.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/tweening/ease.h"

namespace ui {

/// One row: the stat it shows and its widgets.
struct AttributesUIObject {
  static void Describe(engine::TypeBuilder<AttributesUIObject>& type);

  bool GetIsValueTextExist() const { return IsValueTextExist; }
  bool GetIsMaxValueTextExist() const { return IsMaxValueTextExist; }
  bool GetIsSliderExist() const { return IsSliderExist; }
  int GetTweenID() const { return TweenID; }

  engine::Ref<core::VariableString> _attributeName;
  engine::Ref<engine::SceneObject> _attributeSceneObject;
  engine::Ref<engine::Text> _value;
  engine::Ref<engine::Text> _maxValue;
  engine::Ref<engine::Slider> _attributeSlider;
  float _tweenDuration = 0.3f;
  bool _speedBasedTween = false;
  engine::Ease _tweenEase = engine::Ease::OutQuad;
  engine::Event<> _onPositiveChangeFX;
  engine::Event<> _onNegativeChangeFX;
  core::CertainPercentEvents _attributeEvents;
  bool IsValueTextExist = false;
  bool IsMaxValueTextExist = false;
  bool IsSliderExist = false;
  int TweenID = 0;
};

class AttributesPopup final : public core::PopupUI {
 public:
  static void Describe(engine::TypeBuilder<AttributesPopup>& type);

  void InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) override;
  void ClosePopup() override;
  void OnAttributeChange(engine::Ref<core::VariableString> attributeName, float newValue);

  std::vector<AttributesUIObject>& GetRows() { return _attributesUiObjects; }
  core::Attributes* GetAttributes() const { return _attributes.Get(); }

 private:
  void OnOnDestroy() override;
  void Unbind();
  void Show(AttributesUIObject& row, float value);

  std::vector<AttributesUIObject> _attributesUiObjects;
  engine::Ref<core::Attributes> _attributes;
  std::vector<engine::Delegate<float>> _attributeChangeDelegates;
  std::unordered_map<engine::Ref<core::VariableString>, float> _cachedValues;  // looked up only
};

}  // namespace ui
