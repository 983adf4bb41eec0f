// Image: a colour or a sprite filling its rectangle, with rounded corners, nine-slice borders
// and fills.
//
// `_sprite` is a PNG data path (empty: plain colour). Sliced keeps `_border` (left, bottom,
// right, top, in sprite pixels, drawn at one canvas unit each) unstretched. `_radius` rounds
// the corners (canvas units; clamped to half the shorter side). Filled shows `_fillAmount`
// (0..1) of the image: Horizontal from `_fillOrigin` 0 left / 1 right, Vertical from 0 bottom
// / 1 top, Radial360 around the centre from the top, clockwise when `_fillClockwise`.
// `_textureOffset` shifts a simple or filled sprite inside its rectangle, in sprite widths and
// heights (+x shows more of the sprite's right, +y more of its top); the sprite repeats, so an
// offset of 1 looks like 0. Sliced images keep their borders in place and ignore it.
#pragma once

#include <string>

#include "engine/canvas/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type : uint8_t { Simple, Sliced, Filled };
  enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

  static void Describe(TypeBuilder<Image>& type);

  const std::string& GetSprite() const { return _sprite; }
  void SetSprite(std::string dataPath) { _sprite = std::move(dataPath); }
  Type GetType() const { return _type; }
  float GetRadius() const { return _radius; }
  void SetRadius(float radius) { _radius = radius; }
  float GetFillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  Vector2 GetTextureOffset() const { return _textureOffset; }
  void SetTextureOffset(Vector2 offset) { _textureOffset = offset; }

  void Populate(UiDrawList& list, float alpha) override;

 private:
  std::string _sprite;
  Type _type = Type::Simple;
  Vector4 _border{0, 0, 0, 0};
  float _radius = 0;
  FillMethod _fillMethod = FillMethod::Horizontal;
  float _fillAmount = 1;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
  Vector2 _textureOffset{0, 0};
};

}  // namespace engine
