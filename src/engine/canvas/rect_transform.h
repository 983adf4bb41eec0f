// RectTransform: the rectangle of an interface object, placed inside its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (0,0 lower left, 1,1 upper right); the corners
// sit at the anchors plus offsets in canvas units (reference pixels, see Canvas). With both
// anchors at one point, `_sizeDelta` is the size and `_anchoredPosition` the pivot's offset from
// that point. The canvas lays rectangles out once a frame before drawing and hit testing; the
// object's local scale (x, y) scales it and its children about the pivot (popups scale in).
#pragma once

#include "engine/base/math.h"
#include "engine/base/rect.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace engine {

/// A rectangle in canvas units or pixels: lower-left corner and size.
using UiRect = Rect;

class RectTransform : public Component {
 public:
  static void Describe(TypeBuilder<RectTransform>& type);

  /// The rectangle of a child with these settings inside `parent`.
  static UiRect Place(const UiRect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                      Vector2 anchoredPosition, Vector2 sizeDelta);

  Vector2 GetAnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 v) { _anchorMin = v; }
  Vector2 GetAnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 v) { _anchorMax = v; }
  Vector2 GetPivot() const { return _pivot; }
  void SetPivot(Vector2 v) { _pivot = v; }
  Vector2 GetAnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
  Vector2 GetSizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 v) { _sizeDelta = v; }
  /// Sets anchors, pivot, position and size in one call.
  void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);
  /// Stretches over the whole parent, inset by `inset` canvas units on each side.
  void Stretch(float inset = 0);

  /// The rectangle laid out last, in the canvas's units, before this object's scale.
  const UiRect& GetRect() const { return _rect; }
  /// The rectangle laid out last, in pixels of the drawable from its lower left.
  UiRect GetScreenRect() const;
  /// Canvas units to pixels for this object (the canvas's scale times every scale above).
  Vector2 ToScreen(Vector2 canvasPoint) const { return canvasPoint * _screenScale + _screenOffset; }
  Vector2 FromScreen(Vector2 screenPoint) const { return (screenPoint - _screenOffset) / _screenScale; }
  float GetScreenScale() const { return _screenScale.y; }
  /// Set by layout: the rectangle and the mapping to pixels.
  void SetLaidOut(const UiRect& rect, Vector2 screenScale, Vector2 screenOffset);

 private:
  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition{0, 0};
  Vector2 _sizeDelta{100, 100};

  UiRect _rect;
  Vector2 _screenScale{1, 1};
  Vector2 _screenOffset{0, 0};
};

}  // namespace engine
