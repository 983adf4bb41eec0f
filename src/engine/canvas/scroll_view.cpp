/*
 * Scrolls a content rectangle inside a viewport by dragging, gliding and setting a normalised
 * position. All three end in Move, which shifts the content and raises OnValueChanged. Overshoot
 * tells how far the content is out of bounds: dragging uses it for resistance, OnUpdate to spring
 * back. The pointer methods hand `_dragging` and `_velocity` on to OnUpdate, which leaves the
 * content alone while it is held.
 */
#include "engine/canvas/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

void ScrollView::Describe(TypeBuilder<ScrollView>& type) {
  type.Base<Component>()
      .Field("_content", &ScrollView::_content)
      .Note("The rectangle dragged inside the viewport.")
      .Field("_viewport", &ScrollView::_viewport)
      .Note("The rectangle the content scrolls in; none: this object's own. Give it a mask to clip.")
      .Field("_horizontal", &ScrollView::_horizontal)
      .Note("Lets the content scroll sideways.")
      .Field("_vertical", &ScrollView::_vertical)
      .Note("Lets the content scroll up and down.")
      .Field("_inertia", &ScrollView::_inertia)
      .Note("Lets the content glide on after a release.")
      .Field("_decelerationRate", &ScrollView::_decelerationRate)
      .Note("The fraction of its speed gliding content keeps each second, 0 to 1; 0 stops at once.")
      .Field("_elasticity", &ScrollView::_elasticity)
      .Note("Seconds in which content outside its bounds springs most of the way back.")
      .Field("OnValueChanged", &ScrollView::OnValueChanged)
      .Note("Raised with the normalised position whenever the content moves.")
      .Property("NormalizedPosition", &ScrollView::GetNormalizedPosition, &ScrollView::SetNormalizedPosition)
      .Note(
          "0 to 1 on each axis: 0 shows the content's left or bottom edge, 1 its right or top; setting it "
          "scrolls there.");
}

RectTransform* ScrollView::Viewport() const {
  return _viewport ? _viewport.Get() : GetComponent<RectTransform>();
}

Vector2 ScrollView::Overshoot() const {
  RectTransform* view = Viewport();
  if (!_content || !view) return {0, 0};
  // Rectangles share the canvas's units, whatever their nesting.
  UiRect content = _content->GetRect();
  UiRect port = view->GetRect();
  // Positive means too far right or up, negative too far left or down, so subtracting it puts the
  // content back. For a viewport from 0 to 400 and content 1000 high, a low edge at 30 gives 30,
  // one at -650 (high edge 350) gives -50, and one at -200 gives 0.
  Vector2 out{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    float low = content.position[axis], high = low + content.size[axis];
    float viewLow = port.position[axis], viewHigh = viewLow + port.size[axis];
    if (content.size[axis] <= port.size[axis]) {
      // Short content rests at the top (or left) edge.
      out[axis] = axis == 1 ? high - viewHigh : low - viewLow;
    } else if (low > viewLow) {
      out[axis] = low - viewLow;
    } else if (high < viewHigh) {
      out[axis] = high - viewHigh;
    }
  }
  return out;
}

Vector2 ScrollView::GetNormalizedPosition() const {
  RectTransform* view = Viewport();
  if (!_content || !view) return {0, 0};
  Vector2 result{0, 0};
  UiRect content = _content->GetRect(), port = view->GetRect();
  for (int axis = 0; axis < 2; ++axis) {
    float room = content.size[axis] - port.size[axis];
    float moved = port.position[axis] - content.position[axis];  // 0 with the low edges together
    // Content that fits has no room to divide by; it reports left and top, the edges where
    // Overshoot lets it rest.
    result[axis] = room <= 0 ? (axis == 1 ? 1.0f : 0.0f) : std::clamp(moved / room, 0.0f, 1.0f);
  }
  return result;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
  RectTransform* view = Viewport();
  if (!_content || !view) return;
  Vector2 now = GetNormalizedPosition();
  Vector2 delta{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    float room = std::max(0.0f, _content->GetRect().size[axis] - view->GetRect().size[axis]);
    // The content moves against the position: with 600 units of room, going from 1 to 0.5 lifts it
    // by 300 to show what is lower down. A position outside 0 to 1 isn't clamped; OnUpdate then
    // springs the content back.
    delta[axis] = -(position[axis] - now[axis]) * room;
  }
  Move(delta);
}

void ScrollView::Move(Vector2 delta) {
  if (!_content) return;
  if (!_horizontal) delta.x = 0;
  if (!_vertical) delta.y = 0;
  // Stops here so that OnValueChanged isn't raised on idle frames, when OnUpdate passes a zero
  // step.
  if (delta == Vector2(0, 0)) return;
  _content->SetAnchoredPosition(_content->GetAnchoredPosition() + delta);
  // The rectangle moves now too, so that reads in the same frame agree.
  UiRect rect = _content->GetRect();
  rect.position += delta;
  _content->SetLaidOut(rect, {_content->GetScreenScale(), _content->GetScreenScale()},
                       _content->ToScreen({0, 0}));
  OnValueChanged.Invoke(GetNormalizedPosition());
}

void ScrollView::OnPointerDown(Vector2) {
  _dragging = true;
  // A press catches gliding content and stops it.
  _velocity = {0, 0};
}

void ScrollView::OnPointerDrag(Vector2, Vector2 delta) {
  if (!_dragging || !_content) return;
  // The drag comes in pixels: 30 of them at scale 2 are 15 units. The lower limit avoids dividing
  // by a zero scale.
  Vector2 units = delta / std::max(_content->GetScreenScale(), 1e-4f);
  // Dragging past the edge meets resistance.
  Vector2 over = Overshoot();
  // Only movement further out is slowed: 10 units become 3.5, while dragging back in keeps its
  // full length.
  for (int axis = 0; axis < 2; ++axis)
    if (over[axis] * units[axis] > 0) units[axis] *= 0.35f;
  auto dt = static_cast<float>(GetWorld().Time().unscaledDeltaTime);
  // Half old speed, half new: from rest, 10 units in 1/60 s count as 300 units a second, not 600,
  // so one jerky frame doesn't set the glide.
  if (dt > 0) _velocity = (_velocity + units / dt) * 0.5f;  // smoothed over the last frames
  Move(units);
}

void ScrollView::OnPointerUp(Vector2, bool) {
  _dragging = false;
  if (!_inertia) _velocity = {0, 0};
}

void ScrollView::OnUpdate() {
  if (_dragging || !_content) return;
  auto dt = static_cast<float>(GetWorld().Time().unscaledDeltaTime);
  if (dt <= 0) return;
  Vector2 over = Overshoot();
  Vector2 step{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(over[axis]) > 0.01f) {
      // Spring back: most of the way within `_elasticity` seconds.
      float k = 1 - std::exp(-dt * 3 / std::max(_elasticity, 1e-3f));
      step[axis] = -over[axis] * k;
      // Any glide ends at the edge, or it would push against the spring.
      _velocity[axis] = 0;
    } else if (std::abs(over[axis]) > 0) {
      // The last hundredth of a unit is closed in one step, since the exponential alone would
      // never quite arrive.
      step[axis] = -over[axis];
    } else {
      step[axis] = _velocity[axis] * dt;
      // Raising the rate to dt makes it a loss per second, not per frame: at 0.1 a tenth of the
      // speed is left after one second, however many frames that took.
      _velocity[axis] *= std::pow(_decelerationRate, dt);
      // Below one unit a second the glide is ended, as the decay alone would leave it creeping.
      if (std::abs(_velocity[axis]) < 1) _velocity[axis] = 0;
    }
  }
  Move(step);
}

}  // namespace engine
