/*
 * Computes a rectangle from anchors, pivot, offset and size, and keeps the result of the last
 * layout with its mapping to pixels. The setters change only the inputs; `_rect` and the screen
 * mapping stay as they were until SetLaidOut is called.
 */
#include "engine/canvas/rect_transform.h"

#include <algorithm>

namespace engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
  type.Base<Component>()
      .Field("_anchorMin", &RectTransform::_anchorMin)
      .Note(
          "The lower-left anchor as a fraction of the parent's rectangle (0,0 lower left, 1,1 upper right).")
      .Field("_anchorMax", &RectTransform::_anchorMax)
      .Note("The upper-right anchor as a fraction of the parent's rectangle.")
      .Field("_pivot", &RectTransform::_pivot)
      .Note("The point of the rectangle, as a fraction of its size, that it is placed and scaled about.")
      .Field("_anchoredPosition", &RectTransform::_anchoredPosition)
      .Note("The pivot's offset from the anchors, in canvas units.")
      .Field("_sizeDelta", &RectTransform::_sizeDelta)
      .Note(
          "How much larger than the anchors' span the rectangle is, in canvas units; with both anchors at "
          "one point, its size.");
}

UiRect RectTransform::Place(const UiRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                            Vector2 anchoredPosition, Vector2 sizeDelta) {
  Vector2 low = parent.position + parent.size * anchorMin;
  Vector2 high = parent.position + parent.size * anchorMax;
  // In an 800 by 600 parent at the origin, both anchors and the pivot at 0.5, offset (10, 0) and
  // size delta (100, 100) give no span, size (100, 100), pivot point (410, 300) and lower-left
  // corner (360, 250).
  Vector2 size = high - low + sizeDelta;
  // The pivot sits at the anchors' point (by the pivot's fractions) plus the anchored position.
  Vector2 anchorPoint = low + (high - low) * pivot;
  Vector2 pivotPoint = anchorPoint + anchoredPosition;
  return {pivotPoint - size * pivot, size};
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                        Vector2 sizeDelta) {
  _anchorMin = anchorMin;
  _anchorMax = anchorMax;
  _pivot = pivot;
  _anchoredPosition = anchoredPosition;
  _sizeDelta = sizeDelta;
}

void RectTransform::Stretch(float inset) {
  // The size delta covers both sides, so an inset of 10 in a parent 800 wide leaves 780, starting
  // at 10.
  Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

UiRect RectTransform::GetScreenRect() const {
  Vector2 low = ToScreen(_rect.Min()), high = ToScreen(_rect.Max());
  // A negative scale swaps the mapped corners; taking the minimum and the absolute difference
  // keeps the position at the lower left and the size positive.
  return {glm::min(low, high), glm::abs(high - low)};
}

void RectTransform::SetLaidOut(const UiRect& rect, Vector2 screenScale, Vector2 screenOffset) {
  _rect = rect;
  _screenScale = screenScale;
  _screenOffset = screenOffset;
}

}  // namespace engine
