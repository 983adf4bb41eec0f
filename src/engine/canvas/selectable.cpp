/*
 * Turns pointer calls into a pressed flag, and that flag plus the interactable checks into a tint
 * once per frame. The pointer methods only record state; `OnUpdate` picks the colour and fades
 * `_shown` towards it. Button clicks on release if the press is still held, so a cancel or a
 * disable in between drops the click. Slider sends presses, drags and `SetNormalizedValue` through
 * `SetValue`, which is where its event is raised. Enabled controls are listed per world for
 * `AllSelectables`.
 */
#include "engine/canvas/selectable.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
// Kept in the World, so each world has its own list; `OnOnEnable` appends and `OnOnDisable`
// removes, which gives the order of enabling.
struct SelectableList {
  std::vector<Ref<Selectable>> enabled;
};
}  // namespace

void Selectable::Describe(TypeBuilder<Selectable>& type) {
  type.Base<Component>()
      .Field("_interactable", &Selectable::_interactable)
      .Note("Takes presses; a canvas group above may still turn interaction off.")
      .Field("_targetGraphic", &Selectable::_targetGraphic)
      .Note("The graphic whose tint shows the control's state.")
      .Field("_navigation", &Selectable::_navigation)
      .Note("Automatic lets directional navigation reach the control; None keeps it out.")
      .Field("_normalColor", &Selectable::_normalColor)
      .Note("The tint at rest.")
      .Field("_highlightedColor", &Selectable::_highlightedColor)
      .Note("The tint while highlighted.")
      .Field("_pressedColor", &Selectable::_pressedColor)
      .Note("The tint while pressed.")
      .Field("_disabledColor", &Selectable::_disabledColor)
      .Note("The tint while not interactable.")
      .Field("_fadeDuration", &Selectable::_fadeDuration)
      .Note("How long a tint takes to fade to the next, in unscaled seconds; 0 changes at once.")
      .Property("Interactable", &Selectable::GetInteractable, &Selectable::SetInteractable)
      .Note("The control's own interactable switch, as the field.");
}

std::vector<Selectable*> Selectable::AllSelectables() {
  std::vector<Selectable*> out;
  // Refs that have gone empty are skipped. Controls that are enabled but not interactable are
  // still returned, so callers must check `IsInteractable` themselves.
  for (const Ref<Selectable>& s : World::Current().Get<SelectableList>().enabled)
    if (s) out.push_back(s.Get());
  return out;
}

bool Selectable::IsInteractable() const {
  if (!_interactable || !IsActiveAndEnabled()) return false;
  // The walk starts at the control's own object, so a group beside it counts too. The nearest
  // enabled group that ignores its parents ends the walk: an "off" group above it has no effect,
  // but its own "off" does, as that is tested first.
  for (Transform* t = &GetTransform(); t; t = t->GetParent()) {
    CanvasGroup* group = t->GetSceneObject().GetComponent<CanvasGroup>();
    if (group && group->IsEnabled()) {
      if (!group->GetInteractable()) return false;
      if (group->GetIgnoreParentGroups()) break;
    }
  }
  return true;
}

Graphic* Selectable::GetTargetGraphic() const {
  // Without an explicit target, a Graphic on the same object is looked up on each call; the result
  // may be null, so callers test it.
  return _targetGraphic ? _targetGraphic.Get() : GetComponent<Graphic>();
}
void Selectable::SetTargetGraphic(Graphic* graphic) {
  _targetGraphic = Ref<Graphic>(graphic);
}

void Selectable::OnPointerDown(Vector2) {
  _pressed = true;
}
void Selectable::OnPointerUp(Vector2, bool) {
  _pressed = false;
}

void Selectable::OnOnEnable() {
  World::Current().Get<SelectableList>().enabled.emplace_back(this);
}
void Selectable::OnOnDisable() {
  auto& list = World::Current().Get<SelectableList>().enabled;
  // Also sweeps out refs that have gone empty, so they don't pile up in the list.
  std::erase_if(list, [this](const Ref<Selectable>& s) { return !s || s.Get() == this; });
  // Cleared so that a control disabled in mid-press doesn't come back pressed or highlighted; the
  // normal tint is then put back at once, without a fade.
  _pressed = _highlighted = false;
  if (Graphic* graphic = GetTargetGraphic()) graphic->SetTint(_normalColor);
}

void Selectable::OnUpdate() {
  // Order matters: disabled wins over pressed, and pressed over highlighted.
  Color wanted = !IsInteractable() ? _disabledColor
                 : _pressed        ? _pressedColor
                 : _highlighted    ? _highlightedColor
                                   : _normalColor;
  auto dt = static_cast<float>(GetWorld().Time().unscaledDeltaTime);
  // The share of the remaining gap to close this frame. With 0.1 s and a 0.016 s frame it is 0.16,
  // so the tint eases in, quick at first and then slower; a frame of 0.1 s or longer lands on it
  // exactly. A duration of 0 must not reach the division.
  float t = _fadeDuration <= 0 ? 1.0f : std::clamp(dt / _fadeDuration, 0.0f, 1.0f);
  _shown = {math::Lerp(_shown.r, wanted.r, t), math::Lerp(_shown.g, wanted.g, t),
            math::Lerp(_shown.b, wanted.b, t), math::Lerp(_shown.a, wanted.a, t)};
  if (Graphic* graphic = GetTargetGraphic()) graphic->SetTint(_shown);
}

void Button::Describe(TypeBuilder<Button>& type) {
  type.Base<Selectable>()
      .Field("OnClick", &Button::OnClick)
      .Note("Raised once for each press released over the button while interactable.")
      .Operation("Press", &Button::Press)
      .Note("Clicks as if tapped, when interactable.");
}

void Button::OnPointerUp(Vector2 position, bool over) {
  // Read before the base call, which clears the flag.
  bool wasPressed = _pressed;
  Selectable::OnPointerUp(position, over);
  if (wasPressed && over && IsInteractable()) OnClick.Invoke();
}

void Button::Press() {
  if (IsInteractable()) OnClick.Invoke();
}

void Slider::Describe(TypeBuilder<Slider>& type) {
  type.Base<Selectable>()
      .Field("_fillRect", &Slider::_fillRect)
      .Note("The rectangle stretched to the value.")
      .Field("_handleRect", &Slider::_handleRect)
      .Note("The rectangle that follows the value.")
      .Field("_direction", &Slider::_direction)
      .Note("Which way the value grows along the rectangle.")
      .Field("_minValue", &Slider::_minValue)
      .Note("The lowest value.")
      .Field("_maxValue", &Slider::_maxValue)
      .Note("The highest value.")
      .Field("_wholeNumbers", &Slider::_wholeNumbers)
      .Note("Rounds the value to whole numbers.")
      .Field("_value", &Slider::_value)
      .Note("The value, between the min and the max.")
      .Field("OnValueChanged", &Slider::OnValueChanged)
      .Note("Raised with the new value whenever it changes.")
      .Property("Value", &Slider::GetValue, &Slider::SetValue)
      .Note(
          "The value; setting it clamps it (and rounds it with whole numbers) and raises OnValueChanged when "
          "it changes.")
      .Operation("SetValue", &Slider::SetValue)
      .Note("Sets the value as the property does.");
}

// Compares the stored values, not the argument: at 1 with a maximum of 1, setting 5 clamps back to
// 1 and raises nothing. Listeners run after the value is stored and the parts are placed.
void Slider::SetValue(float value) {
  float before = _value;
  SetValueWithoutNotify(value);
  if (_value != before) OnValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) {
  // std::clamp needs low <= high, so the bounds are sorted; a range of 10 down to 0 is accepted.
  float low = std::min(_minValue, _maxValue), high = std::max(_minValue, _maxValue);
  value = std::clamp(value, low, high);
  if (_wholeNumbers) value = std::round(value);
  if (value == _value) return;
  _value = value;
  PlaceParts();
}

// Pulls the value in without raising OnValueChanged: lowering the maximum from 10 to 5 turns 8
// into 5 silently. A value of 3 stays, and the parts move to the new fraction at the next
// `OnUpdate`.
void Slider::SetMaxValue(float value) {
  _maxValue = value;
  SetValueWithoutNotify(_value);
}

float Slider::GetNormalizedValue() const {
  // An empty range would divide by zero. A reversed one works, as both signs cancel: 7.5 in 10 to
  // 0 gives -2.5 / -10 = 0.25.
  if (_maxValue == _minValue) return 0;
  return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}
void Slider::SetNormalizedValue(float fraction) {
  SetValue(math::Lerp(_minValue, _maxValue, std::clamp(fraction, 0.0f, 1.0f)));
}

void Slider::OnPointerDown(Vector2 position) {
  Selectable::OnPointerDown(position);
  FollowPointer(position);
}
void Slider::OnPointerDrag(Vector2 position, Vector2) {
  // After a cancel or a disable `_pressed` is false, so the rest of that drag leaves the value
  // alone.
  if (_pressed) FollowPointer(position);
}

void Slider::FollowPointer(Vector2 position) {
  RectTransform* rect = GetComponent<RectTransform>();
  if (!rect || !IsInteractable()) return;
  UiRect screen = rect->GetScreenRect();
  bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
  int axis = vertical ? 1 : 0;
  if (screen.size[axis] <= 0) return;
  // Both sides are in screen pixels: a rectangle starting at 100 and 200 wide with the pointer at
  // 150 gives 0.25, or 0.75 from right to left. Y grows upwards, so TopToBottom is the flipped
  // vertical case. Positions beyond the ends are clamped by `SetNormalizedValue`.
  float fraction = (position[axis] - screen.position[axis]) / screen.size[axis];
  if (_direction == Direction::RightToLeft || _direction == Direction::TopToBottom) fraction = 1 - fraction;
  SetNormalizedValue(fraction);
}

// Moves anchors along the slider's axis only and keeps the other axis as set. At 0.25 the fill
// spans 0 to 0.25 with the handle at 0.25; reversed, the fill spans 0.75 to 1 with the handle at
// 0.75.
void Slider::PlaceParts() {
  float f = GetNormalizedValue();
  bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
  bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
  int axis = vertical ? 1 : 0;
  if (_fillRect) {
    Vector2 low = _fillRect->GetAnchorMin(), high = _fillRect->GetAnchorMax();
    low[axis] = reversed ? 1 - f : 0;
    high[axis] = reversed ? 1 : f;
    _fillRect->SetAnchorMin(low);
    _fillRect->SetAnchorMax(high);
  }
  if (_handleRect) {
    Vector2 low = _handleRect->GetAnchorMin(), high = _handleRect->GetAnchorMax();
    low[axis] = high[axis] = reversed ? 1 - f : f;
    _handleRect->SetAnchorMin(low);
    _handleRect->SetAnchorMax(high);
  }
}

void Slider::OnUpdate() {
  Selectable::OnUpdate();
  // Repeated each frame because the range, direction and part fields can change without passing
  // through `SetValueWithoutNotify`.
  PlaceParts();
}

}  // namespace engine
