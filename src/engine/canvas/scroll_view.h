// ScrollView: drags `_content` inside `_viewport` (the object's own rectangle when unset; give
// it a Mask to clip). After a release the content glides on (`_inertia`, slowing by
// `_decelerationRate` per second) and springs back inside its bounds; all on unscaled time.
// A press on a button inside turns into a scroll once the finger moves past a few pixels.
#pragma once

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform;

class ScrollView : public Component, public IPointerHandler {
 public:
  static void Describe(TypeBuilder<ScrollView>& type);

  /// 0..1 on each axis: 0 the content's left / bottom edge in view, 1 its right / top edge.
  Vector2 GetNormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  Vector2 GetVelocity() const { return _velocity; }
  void SetContent(RectTransform* content) { _content = Ref<RectTransform>(content); }
  RectTransform* GetContent() const { return _content.Get(); }
  /// The viewport: `_viewport`, or this object's own rectangle.
  RectTransform* GetViewport() const { return Viewport(); }

  bool FollowsDrags() const override { return true; }
  void OnPointerDown(Vector2 position) override;
  void OnPointerDrag(Vector2 position, Vector2 delta) override;
  void OnPointerUp(Vector2 position, bool over) override;

  Event<Vector2> OnValueChanged;

 private:
  void OnUpdate() override;
  RectTransform* Viewport() const;
  /// How far the content is out of bounds (canvas units; zero when inside).
  Vector2 Overshoot() const;
  void Move(Vector2 delta);

  Ref<RectTransform> _content;
  Ref<RectTransform> _viewport;
  bool _horizontal = false;
  bool _vertical = true;
  bool _inertia = true;
  float _decelerationRate = 0.135f;
  float _elasticity = 0.1f;

  bool _dragging = false;
  Vector2 _velocity{0, 0};  // canvas units per second
};

}  // namespace engine
