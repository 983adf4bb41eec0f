/*
 * Shows the stats of one Attributes set and animates their changes. InitializePopup resolves the
 * set, binds a delegate for each row whose stat exists and writes the starting values;
 * OnAttributeChange then starts a tween that writes through Show. The delegates are matched to the
 * rows by index, so the rows must keep their number and order until Unbind. Unbind undoes the
 * bindings on a new initialization, on close and on destruction.
 */
#include "ui/popups/attributes_popup.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/hash.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/tweening/tweens.h"

namespace ui {

namespace {
// Rounding up keeps a small remainder from reading as nothing: 0.2 shows "1", 99.01 shows "100",
// and 0 stays "0".
std::string Whole(float value) {
  return fmt::format("{}", static_cast<long long>(std::ceil(value)));
}
}  // namespace

void AttributesUIObject::Describe(engine::TypeBuilder<AttributesUIObject>& type) {
  using A = AttributesUIObject;
  type.Field("_attributeName", &A::_attributeName)
      .Note("The name of the stat this row shows; a stat the set lacks hides the row.")
      .Field("_attributeSceneObject", &A::_attributeSceneObject)
      .Note("The row's object, shown when the set has the stat and hidden otherwise.")
      .Field("_value", &A::_value)
      .Note("The text showing the stat's value, rounded up to a whole number while it changes.")
      .Field("_maxValue", &A::_maxValue)
      .Note("The text showing the stat's maximum.")
      .Field("_attributeSlider", &A::_attributeSlider)
      .Note("The slider showing the value against the maximum.")
      .Field("_tweenDuration", &A::_tweenDuration)
      .Note(
          "How long a change animates, in unscaled seconds; with `_speedBasedTween` it is a speed in stat "
          "units a second instead.")
      .Field("_speedBasedTween", &A::_speedBasedTween)
      .Note("Whether `_tweenDuration` is a speed rather than a duration.")
      .Field("_tweenEase", &A::_tweenEase)
      .Note("The change animation's easing curve.")
      .Field("_onPositiveChangeFX", &A::_onPositiveChangeFX)
      .Note("Raised when the stat goes up.")
      .Field("_onNegativeChangeFX", &A::_onNegativeChangeFX)
      .Note("Raised when the stat goes down.")
      .Field("_attributeEvents", &A::_attributeEvents)
      .Note(
          "Events raised when the stat crosses given percentages of its maximum, while the popup shows the "
          "set.")
      .Property("IsValueTextExist", &A::GetIsValueTextExist)
      .Note("Whether the row has a value text, known once the popup is set up.")
      .Property("IsMaxValueTextExist", &A::GetIsMaxValueTextExist)
      .Note("Whether the row has a maximum text, known once the popup is set up.")
      .Property("IsSliderExist", &A::GetIsSliderExist)
      .Note("Whether the row has a slider, known once the popup is set up.")
      .Property("TweenID", &A::GetTweenID)
      .Note("The identifier of the row's change animation; 0 before set-up.");
}

void AttributesPopup::Describe(engine::TypeBuilder<AttributesPopup>& type) {
  type.Base<core::PopupUI>()
      .Field("_attributesUiObjects", &AttributesPopup::_attributesUiObjects)
      .Note("The rows, one per stat shown.");
}

void AttributesPopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  PopupUI::InitializePopup(std::move(popupInfo), args);
  // Has to run while `_attributes` still names the previous set, since that is where the old
  // listeners are removed.
  Unbind();
  engine::Object* given = args.empty() ? nullptr : args[0].Get();
  auto* attributes = dynamic_cast<core::Attributes*>(given);
  // Data names objects (or their transforms): the set on that object stands for it.
  engine::SceneObject* object = dynamic_cast<engine::SceneObject*>(given);
  // A component of another kind, such as a transform, leads to the object it sits on, whose
  // Attributes component is looked up next.
  if (auto* component = dynamic_cast<engine::Component*>(given)) object = &component->GetSceneObject();
  if (!attributes && object) attributes = object->GetComponent<core::Attributes>();
  if (!attributes) {
    // Unbind has already emptied the reference, so after a bad argument the popup follows no set.
    engine::Log::Error(
        "[AttributesPopup]: argument 0 should be an Attributes component or an object with one");
    return;
  }
  _attributes = engine::Ref<core::Attributes>(attributes);
  // One slot per row, in row order. A row whose stat is missing keeps an empty delegate, which
  // Unbind takes as nothing to remove.
  _attributeChangeDelegates.assign(_attributesUiObjects.size(), {});
  for (size_t i = 0; i < _attributesUiObjects.size(); ++i) {
    AttributesUIObject& row = _attributesUiObjects[i];
    const bool exists = row._attributeName && attributes->IsAttributeExist(row._attributeName);
    if (engine::SceneObject* object = row._attributeSceneObject.Get()) object->SetActive(exists);
    if (!exists) continue;
    engine::Ref<core::VariableString> name = row._attributeName;
    // Stored so that Unbind can hand back the very delegate that was added. The name is captured
    // by value because the callback outlives this loop.
    _attributeChangeDelegates[i] =
        engine::Bind(this, [this, name](float value) { OnAttributeChange(name, value); });
    attributes->GetOnAttributeChange(name)->AddListener(_attributeChangeDelegates[i]);
    const float value = attributes->GetAttributeValue(name);
    const float maximum = attributes->GetAttributeMaxValue(name);
    // The baseline for the first change: both the animation's start and the up or down decision
    // are taken from it.
    _cachedValues[name] = value;
    row.IsValueTextExist = static_cast<bool>(row._value);
    // The starting value is written unrounded, so 99.5 shows as "99.5" until a change sends it
    // through Whole.
    if (row.IsValueTextExist) row._value->SetText(fmt::format("{}", value));
    row.IsMaxValueTextExist = static_cast<bool>(row._maxValue);
    if (row.IsMaxValueTextExist) row._maxValue->SetText(fmt::format("{}", maximum));
    row.IsSliderExist = static_cast<bool>(row._attributeSlider);
    if (row.IsSliderExist) {
      row._attributeSlider->SetMaxValue(maximum);
      row._attributeSlider->SetValueWithoutNotify(value);
    }
    for (const auto& event : row._attributeEvents) attributes->ListenToCertainPercent(name, event);
    // The stat's name goes into the ID so that ending one row's animation leaves those of the
    // other stats running.
    row.TweenID = engine::StableHash(name->GetValue() + "_AttributesPopup");
  }
}

void AttributesPopup::OnAttributeChange(engine::Ref<core::VariableString> attributeName, float newValue) {
  core::Attributes* attributes = _attributes.Get();
  AttributesUIObject* found = nullptr;
  for (AttributesUIObject& row : _attributesUiObjects)
    if (row._attributeName == attributeName) {
      found = &row;
      break;
    }
  // A change is ignored when no row shows the stat or the set is gone.
  if (!found || !attributes) return;
  AttributesUIObject& row = *found;
  // Ends the row's previous animation first, so that two never write to the same widgets at once.
  if (engine::Tweens::IsTweening(row.TweenID)) engine::Tweens::KillById(row.TweenID, true);
  if (row.IsMaxValueTextExist && row._maxValue)
    row._maxValue->SetText(Whole(attributes->GetAttributeMaxValue(attributeName)));
  // With 80 cached and 65 arriving, the tween runs from 80 to 65 and the negative event is raised.
  // Without a cached value the start equals the target and neither event is raised.
  const float last = _cachedValues.contains(attributeName) ? _cachedValues[attributeName] : newValue;
  // The callbacks keep an index instead of a reference, because they outlive this call and a
  // reference would dangle if the vector reallocated.
  const size_t index = static_cast<size_t>(found - _attributesUiObjects.data());
  // The animated number, shared by the tween's getter and setter; the callbacks own it together,
  // so it lives as long as they do.
  auto working = std::make_shared<float>(last);
  engine::Tweens::To(
      this, [working] { return *working; },
      [this, working, index](float value) {
        *working = value;
        Show(_attributesUiObjects[index], value);
      },
      newValue, row._tweenDuration)
      .SetSpeedBased(row._speedBasedTween)
      .SetEase(row._tweenEase)
      .SetUpdate(engine::UpdateType::Normal, true)
      .SetId(row.TweenID)
      .OnComplete(
          engine::Bind(this, [this, index, newValue] { Show(_attributesUiObjects[index], newValue); }));
  // Direction is judged against the last reported value, not the number on screen, and an equal
  // value raises nothing.
  if (last < newValue) row._onPositiveChangeFX.Invoke();
  if (last > newValue) row._onNegativeChangeFX.Invoke();
  // Stored at once and not when the tween ends, so a change in mid-animation starts from the
  // previous target: 65 in the example above, even if the text still reads 72.
  _cachedValues[attributeName] = newValue;
}

// Each widget needs both the flag taken at set-up and a reference that still holds, since this
// also runs from tween callbacks long after set-up.
void AttributesPopup::Show(AttributesUIObject& row, float value) {
  if (row.IsValueTextExist && row._value) row._value->SetText(Whole(value));
  if (row.IsSliderExist && row._attributeSlider) row._attributeSlider->SetValueWithoutNotify(value);
}

// Can be called repeatedly: a second call finds no set and no delegates. `_cachedValues` is left
// alone.
void AttributesPopup::Unbind() {
  core::Attributes* attributes = _attributes.Get();
  if (attributes) {
    for (size_t i = 0; i < _attributesUiObjects.size() && i < _attributeChangeDelegates.size(); ++i) {
      AttributesUIObject& row = _attributesUiObjects[i];
      // Skips rows that were never bound, and stats that the set no longer has.
      if (!_attributeChangeDelegates[i] || !attributes->IsAttributeExist(row._attributeName)) continue;
      attributes->GetOnAttributeChange(row._attributeName)->RemoveListener(_attributeChangeDelegates[i]);
      for (const auto& event : row._attributeEvents)
        attributes->RemoveCertainPercentEvent(row._attributeName, event);
    }
  }
  _attributeChangeDelegates.clear();
  _attributes = {};
}

void AttributesPopup::ClosePopup() {
  // Comes before the base class closes, so that a stat changing meanwhile no longer reaches this
  // popup.
  Unbind();
  PopupUI::ClosePopup();
}

void AttributesPopup::OnOnDestroy() {
  // Covers destruction without a close; after a close it finds nothing left to undo.
  Unbind();
  PopupUI::OnOnDestroy();
}

}  // namespace ui
