/*
 * Collects quads into a vertex list with draw commands, and gives drawable components their final
 * colour and their rectangle. AddQuad picks the simplest shading that suits a quad and joins it to
 * the last command when the drawing state matches. Graphics make sure of a rectangle on awaking,
 * and again whenever it is asked for.
 */
#include "engine/canvas/graphic.h"

#include "engine/base/serde.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// The least shading that draws the quad with these corners as kEffects does.
UiShading ShadingOf(const UiVertex (&corners)[4]) {
  for (const UiVertex& corner : corners) {
    bool glyph = corner.shape.w > 0.5f;  // a glyph has no fill of its own
    // One such corner decides for the whole quad. Image sets shape.w to -1 for a shifted sprite
    // and fill.x to 1 or more for a filled one.
    if (!glyph && (corner.shape.w < -0.5f || corner.fill.x > 0.5f)) return UiShading::kEffects;
  }
  return UiShading::kBasic;
}

}  // namespace

void UiDrawList::AddQuad(uint32_t texture, const UiVertex (&corners)[4]) {
  const UiShading shading = ShadingOf(corners);
  // Only the last command is compared, since joining an earlier one would change the drawing
  // order. The clip rectangle counts only when clipping is on, and a callback command is never
  // extended.
  bool same = !commands.empty() && !commands.back().callback && commands.back().texture == texture &&
              commands.back().shading == shading && commands.back().clipped == _clipped &&
              (!_clipped ||
               (commands.back().clip.position == _clip.position && commands.back().clip.size == _clip.size));
  if (!same)
    commands.push_back({texture, shading, _clipped, _clip, static_cast<uint32_t>(vertices.size()), 0});
  // Two triangles share the diagonal from corner 0 to corner 2, so the corners must go round the
  // quad in order.
  for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[i]);
  commands.back().count += 6;
}

void Graphic::Describe(TypeBuilder<Graphic>& type) {
  type.Base<Component>()
      .Field("_color", &Graphic::_color)
      .Note("The colour drawn, multiplied by a control's tint and by the alpha of canvas groups above.")
      .Field("_raycastTarget", &Graphic::_raycastTarget)
      .Note("Takes hits; off, hits pass through it.");
}

Vector4 Graphic::DrawColor(float alpha) const {
  return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * alpha};
}

// Called for its side effect: it adds the rectangle when there is none.
void Graphic::OnAwake() {
  GetRectTransform();
}

RectTransform& Graphic::GetRectTransform() const {
  RectTransform* rect = GetComponent<RectTransform>();
  return rect ? *rect : *GetSceneObject().AddComponent<RectTransform>();
}

}  // namespace engine
