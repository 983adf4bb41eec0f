// Graphic: something an interface draws in its object's rectangle, and a target for hits.
//
// `_color` is multiplied by the tint that a control sets and by the alpha of canvas groups
// above. With `_raycastTarget` off, hits pass through it.
#pragma once

#include "engine/base/type_slot.h"
#include "engine/canvas/draw_list.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  static void Describe(TypeBuilder<Graphic>& type);

  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  bool GetRaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }
  /// Multiplies the colour; set by controls for their pressed and highlighted looks.
  Color GetTint() const { return _tint; }
  void SetTint(Color tint) { _tint = tint; }

  /// The colour drawn: colour times tint, alpha times `alpha`.
  Vector4 DrawColor(float alpha) const;
  /// The rectangle of the object (adds one when missing).
  RectTransform& GetRectTransform() const;
  /// Appends this graphic's quads for its laid-out rectangle.
  virtual void Populate(UiDrawList& list, float alpha) = 0;
  /// The size the content asks for (text), in canvas units; zero when it has none.
  virtual Vector2 GetPreferredSize(float /*width*/) { return {0, 0}; }

 protected:
  /// Gives the object a rectangle when it has none.
  void OnAwake() override;

  Color _color{1, 1, 1, 1};
  bool _raycastTarget = true;
  Color _tint{1, 1, 1, 1};
};

}  // namespace engine
