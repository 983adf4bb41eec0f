/*
 * Draws a sprite or plain colour into the object's screen rectangle. Populate resolves the
 * texture, packs size, rounding and fill into every vertex, then adds one quad, or nine for a
 * sliced sprite. The vertex layout is shared with the draw list, which reads the shape and fill
 * values to choose the shading.
 */
#include "engine/canvas/image.h"

#include <algorithm>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/ui_textures.h"
#include "engine/scene/world.h"

namespace engine {

void Image::Describe(TypeBuilder<Image>& type) {
  type.Base<Graphic>()
      .Field("_sprite", &Image::_sprite)
      .Note("The PNG data path drawn; empty draws the plain colour.")
      .Field("_type", &Image::_type)
      .Note(
          "Simple stretches the sprite, Sliced keeps its borders unstretched, Filled shows only the fill "
          "amount.")
      .Field("_border", &Image::_border)
      .Note("The sliced borders in sprite pixels (left, bottom, right, top), drawn at one canvas unit each.")
      .Field("_radius", &Image::_radius)
      .Note("Rounds the corners, in canvas units, clamped to half the shorter side; 0 is square.")
      .Field("_fillMethod", &Image::_fillMethod)
      .Note("How a filled image fills: Horizontal, Vertical or Radial360 round the centre from the top.")
      .Field("_fillAmount", &Image::_fillAmount)
      .Note("How much of a filled image shows, 0 to 1.")
      .Field("_fillOrigin", &Image::_fillOrigin)
      .Note("Where the fill starts: 0 left or bottom, 1 right or top.")
      .Field("_fillClockwise", &Image::_fillClockwise)
      .Note("Fills a radial image clockwise; off, anticlockwise.")
      .Field("_textureOffset", &Image::_textureOffset)
      .Note(
          "Shifts a simple or filled sprite in its rectangle, in sprite widths and heights; the sprite "
          "repeats, so 1 looks like 0. Sliced images ignore it.")
      .Property("FillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
      .Note("The fill amount; setting it clamps it to 0 to 1.")
      .Property("TextureOffset", &Image::GetTextureOffset, &Image::SetTextureOffset)
      .Note("The texture offset, as the field.");
}

void Image::SetFillAmount(float amount) {
  _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Populate(UiDrawList& list, float alpha) {
  RectTransform& rect = GetRectTransform();
  UiRect screen = rect.GetScreenRect();
  if (screen.size.x <= 0 || screen.size.y <= 0) return;
  UiTextures& textures = GetWorld().Get<UiTextures>();
  uint32_t texture =
      textures.Sprite(_sprite, GetDataPlace().empty() ? std::string() : GetDataPlace() + "/_sprite");
  Vector4 color = DrawColor(alpha);
  Vector2 half = screen.size * 0.5f, center = screen.Center();
  float scale = rect.GetScreenScale();
  // Compared in screen units, after scaling: a radius of 50 on a 200 by 60 rectangle becomes 30.
  float radius = std::min(_radius * scale, std::min(half.x, half.y));
  // fill.x = 0 means no fill, so the methods are numbered from 1. The amount is clamped again
  // below because the described field can be set without SetFillAmount.
  Vector4 fill{0, 1, 0, 0};
  if (_type == Type::Filled)
    fill = {static_cast<float>(_fillMethod) + 1, std::clamp(_fillAmount, 0.0f, 1.0f),
            _fillClockwise ? 1.0f : 0.0f, static_cast<float>(_fillOrigin)};
  Vector4 shape{half.x, half.y, radius, 0};
  // Positions are also given relative to the centre of the whole image, so all nine slices share
  // one rounded outline instead of each rounding its own corners.
  auto vertex = [&](Vector2 p, Vector2 uv) {
    return UiVertex{p, uv, color, p - center, shape, fill, {0, 0, 0, 0}};
  };

  UiTextures::Texture* picture = textures.Find(texture);
  // Slicing needs the picture's size in pixels; without a picture the image is drawn as a single
  // quad.
  if (_type != Type::Sliced || !picture) {
    Vector2 low = screen.Min(), high = screen.Max();
    // Sprite rows run from the top, so a rise in the offset lowers v.
    Vector2 o{_textureOffset.x, -_textureOffset.y};
    // Marks the quad as shifted, which makes AddQuad choose kEffects.
    if (o != Vector2(0)) shape.w = -1;
    // Corners run lower left, upper left, upper right, lower right; v is 1 at the bottom and 0 at
    // the top.
    UiVertex quad[4] = {vertex(low, Vector2{0, 1} + o), vertex({low.x, high.y}, Vector2{0, 0} + o),
                        vertex(high, Vector2{1, 0} + o), vertex({high.x, low.y}, Vector2{1, 1} + o)};
    list.AddQuad(texture, quad);
    return;
  }
  // Nine slices: the borders keep their size (shrunk together when the rectangle is smaller).
  Vector2 size{static_cast<float>(picture->width), static_cast<float>(picture->height)};
  float xs[4], ys[4], us[4], vs[4];
  float left = _border.x * scale, bottom = _border.y * scale, right = _border.z * scale,
        top = _border.w * scale;
  // Borders of 20 and 20 in a width of 20 shrink by 0.5 to 10 each, so they meet without
  // overlapping. The small lower bound avoids dividing by zero when there are no borders.
  float shrinkX = std::min(1.0f, screen.size.x / std::max(left + right, 1e-3f));
  float shrinkY = std::min(1.0f, screen.size.y / std::max(bottom + top, 1e-3f));
  xs[0] = screen.position.x, xs[1] = xs[0] + left * shrinkX, xs[3] = screen.Max().x,
  xs[2] = xs[3] - right * shrinkX;
  ys[0] = screen.position.y, ys[1] = ys[0] + bottom * shrinkY, ys[3] = screen.Max().y,
  ys[2] = ys[3] - top * shrinkY;
  // Texture cuts use the unscaled, unshrunk borders: 16 pixels of a 64-pixel sprite cut at 0.25,
  // whatever size that border has on screen.
  us[0] = 0, us[1] = _border.x / size.x, us[2] = 1 - _border.z / size.x, us[3] = 1;
  // The index rises from bottom to top as in `ys`, while v falls. A bottom border of 8 in 32
  // pixels puts vs[1] at 0.75.
  vs[0] = 1, vs[1] = 1 - _border.y / size.y, vs[2] = _border.w / size.y, vs[3] = 0;
  // The nine quads share texture, shading and clip, so AddQuad can gather them in one command.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      UiVertex quad[4] = {vertex({xs[i], ys[j]}, {us[i], vs[j]}),
                          vertex({xs[i], ys[j + 1]}, {us[i], vs[j + 1]}),
                          vertex({xs[i + 1], ys[j + 1]}, {us[i + 1], vs[j + 1]}),
                          vertex({xs[i + 1], ys[j]}, {us[i + 1], vs[j]})};
      list.AddQuad(texture, quad);
    }
}

}  // namespace engine
