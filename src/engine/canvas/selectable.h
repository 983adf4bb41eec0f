// Selectable: a control the pointer presses (Button, Slider), with the tints of its target
// graphic for each state. A control is interactable when `_interactable` is on and no canvas
// group above turns interaction off. Tints fade over `_fadeDuration` seconds of unscaled time.
#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace engine {

class Graphic;
class RectTransform;

/// What the canvas tells a control about the pointer. Positions are pixels from the lower left.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown(Vector2 /*position*/) {}
  /// Only for handlers that follow drags (sliders, scroll views).
  virtual void OnPointerDrag(Vector2 /*position*/, Vector2 /*delta*/) {}
  /// `over`: the release is over this handler.
  virtual void OnPointerUp(Vector2 /*position*/, bool /*over*/) {}
  /// A press that turned into a drag of a scroll view above.
  virtual void OnPointerCancel() {}
  virtual bool FollowsDrags() const { return false; }
  virtual bool AcceptsPointer() const { return true; }
};

class Selectable : public Component, public IPointerHandler {
 public:
  enum class Navigation : uint8_t { None, Automatic };
  static void Describe(TypeBuilder<Selectable>& type);

  /// Every enabled control, in the order they were enabled.
  static std::vector<Selectable*> AllSelectables();

  bool GetInteractable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  /// Interactable, and no canvas group above says otherwise.
  bool IsInteractable() const;
  Graphic* GetTargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  Navigation GetNavigation() const { return _navigation; }
  void SetHighlighted(bool on) { _highlighted = on; }

  bool AcceptsPointer() const override { return IsInteractable(); }
  void OnPointerDown(Vector2 position) override;
  void OnPointerUp(Vector2 position, bool over) override;
  void OnPointerCancel() override { _pressed = false; }

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnUpdate() override;

  bool _interactable = true;
  Ref<Graphic> _targetGraphic;
  Navigation _navigation = Navigation::Automatic;
  Color _normalColor{1, 1, 1, 1};
  Color _highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float _fadeDuration = 0.1f;
  bool _pressed = false;
  bool _highlighted = false;
  Color _shown{1, 1, 1, 1};
};

/// Raises `OnClick` once for each press released over it while interactable.
class Button : public Selectable {
 public:
  static void Describe(TypeBuilder<Button>& type);
  void OnPointerUp(Vector2 position, bool over) override;
  /// Clicks as if tapped (when interactable).
  void Press();

  Event<> OnClick;
};

/// Picks a value between `_minValue` and `_maxValue` by pressing or dragging along its
/// rectangle; `_fillRect` stretches to the value and `_handleRect` follows it.
class Slider : public Selectable {
 public:
  enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  static void Describe(TypeBuilder<Slider>& type);

  float GetValue() const { return _value; }
  /// Clamps (and rounds with `_wholeNumbers`); raises OnValueChanged when it changes.
  void SetValue(float value);
  /// As SetValue, without raising OnValueChanged (setting a control up from saved data).
  void SetValueWithoutNotify(float value);
  float GetMaxValue() const { return _maxValue; }
  void SetMaxValue(float value);
  float GetNormalizedValue() const;
  void SetNormalizedValue(float fraction);

  bool FollowsDrags() const override { return true; }
  void OnPointerDown(Vector2 position) override;
  void OnPointerDrag(Vector2 position, Vector2 delta) override;

  Event<float> OnValueChanged;

 private:
  void OnUpdate() override;
  void FollowPointer(Vector2 position);
  void PlaceParts();

  Ref<RectTransform> _fillRect;
  Ref<RectTransform> _handleRect;
  Direction _direction = Direction::LeftToRight;
  float _minValue = 0;
  float _maxValue = 1;
  bool _wholeNumbers = false;
  float _value = 0;
};

}  // namespace engine
