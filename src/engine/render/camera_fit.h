// CameraFit: keeps a rectangle of the world in view on the camera of its object, whatever the
// window's shape. The rectangle (`_center`, `_size` in metres, facing the camera) fills the view
// in one direction and fits in the other, with `_margin` metres to spare on every side and
// `_alignment` placing it where the view has room to spare (0.5 centred, 0 at the left or the
// bottom); the camera moves as Camera::FitRectangle says. It fits when enabled and again whenever the
// drawable's size changes, so other movers (a shake) keep their say in between. An object
// without a Camera, or a size that is not positive, changes nothing.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class TypeBuilder;

class CameraFit : public Component {
 public:
  static void Describe(TypeBuilder<CameraFit>& type);

  /// Fits now, and again when the rectangle or the window changes.
  void Fit();
  void SetRectangle(Vector3 center, Vector2 size);
  Vector3 GetCenter() const { return _center; }
  Vector2 GetSize() const { return _size; }
  Vector2 GetAlignment() const { return _alignment; }
  /// Takes effect at the next fit.
  void SetAlignment(Vector2 alignment) { _alignment = alignment; }

 protected:
  void OnOnEnable() override;
  void OnLateUpdate() override;

 private:
  Vector3 _center{0, 0, 0};
  Vector2 _size{10, 10};
  float _margin = 0;
  Vector2 _alignment{0.5f, 0.5f};
  Vector2 _fittedPixels{0, 0};  // the drawable's size at the last fit
};

}  // namespace engine
