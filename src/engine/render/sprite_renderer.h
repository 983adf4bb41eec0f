// SpriteRenderer: a flat picture at its object, drawn after the solid shapes with its alpha
// blended over them. It either turns to face the camera or lies in its object's X-Y plane,
// facing along -Z. The object owns it; the renderer lists it while it is enabled.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  static void Describe(TypeBuilder<SpriteRenderer>& type);

  /// A PNG's path in the data folder ("sprites/star.png"); empty draws a plain quad in the
  /// colour. A path that leaves the data folder or a file that cannot be read is reported once
  /// and drawn as the plain quad.
  const std::string& GetTexture() const { return _texture; }
  void SetTexture(std::string path) { _texture = std::move(path); }
  /// Multiplied with the picture; its alpha blends.
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  /// Width and height in metres, times the object's scale.
  Vector2 GetSize() const { return _size; }
  void SetSize(Vector2 size) { _size = size; }
  bool GetFaceCamera() const { return _faceCamera; }

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;

  std::string _texture;
  Color _color{1, 1, 1, 1};
  Vector2 _size{1, 1};
  bool _faceCamera = true;
};

}  // namespace engine
