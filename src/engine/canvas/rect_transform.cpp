#include "engine/canvas/rect_transform.h"

#include <algorithm>

#include "engine/base/serde.h"

namespace engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
  type.Base<Component>()
      .Field("_anchorMin", &RectTransform::_anchorMin)
      .Field("_anchorMax", &RectTransform::_anchorMax)
      .Field("_pivot", &RectTransform::_pivot)
      .Field("_anchoredPosition", &RectTransform::_anchoredPosition)
      .Field("_sizeDelta", &RectTransform::_sizeDelta);
}

UiRect RectTransform::Place(const UiRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                            Vector2 anchoredPosition, Vector2 sizeDelta) {
  Vector2 low = parent.position + parent.size * anchorMin;
  Vector2 high = parent.position + parent.size * anchorMax;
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
  Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

UiRect RectTransform::GetScreenRect() const {
  Vector2 low = ToScreen(_rect.Min()), high = ToScreen(_rect.Max());
  return {glm::min(low, high), glm::abs(high - low)};
}

void RectTransform::SetLaidOut(const UiRect& rect, Vector2 screenScale, Vector2 screenOffset) {
  _rect = rect;
  _screenScale = screenScale;
  _screenOffset = screenOffset;
}

}  // namespace engine
