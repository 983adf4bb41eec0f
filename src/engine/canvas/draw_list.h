// UiDrawList: the triangles of one frame's interface, in pixels, in drawing order, split into
// commands where the texture, the clip or the shading changes. Built on the CPU by graphics;
// drawn by canvas_draw.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/canvas/rect_transform.h"

namespace engine {

/// A vertex of the interface. `shape` is (half width, half height, corner radius, mode) in
/// pixels around `local` = the point relative to the shape's centre; mode 0 is an image, -1 an
/// image whose sprite repeats beyond the uv range 0..1, 1 a glyph of a distance-field atlas (then
/// uv is in atlas pixels and x is the outline's width in atlas units). `fill` is
/// (method, amount, clockwise, origin) with method 0 for none.
struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Vector4 color;
  Vector2 local;
  Vector4 shape;
  Vector4 fill;
  Vector4 outline;
};

/// What a quad's pixels need worked out: kBasic for images (a colour times a texture, corners
/// rounded or not) and glyphs of a distance-field atlas, kEffects for fills and repeating sprites
/// as well. Each command is drawn by the program of its shading, which leaves out the rest.
enum class UiShading : uint8_t { kBasic, kEffects };

struct UiDrawCommand {
  uint32_t texture = 0;  // 0: plain white
  UiShading shading = UiShading::kBasic;
  bool clipped = false;
  UiRect clip;  // pixels
  uint32_t first = 0, count = 0;
  /// Drawn in place of triangles (models in the interface): gets the clip, or none.
  std::function<void(bool clipped, const UiRect& clip)> callback;
};

class UiDrawList {
 public:
  void SetClip(bool clipped, const UiRect& clip) {
    _clipped = clipped;
    _clip = clip;
  }
  /// A quad: corners lower left, upper left, upper right, lower right.
  void AddQuad(uint32_t texture, const UiVertex (&corners)[4]);
  /// Something the drawing code calls in its place in the order (it may change any GL state).
  void AddCallback(std::function<void(bool clipped, const UiRect& clip)> draw) {
    commands.push_back(
        {0, UiShading::kBasic, _clipped, _clip, static_cast<uint32_t>(vertices.size()), 0, std::move(draw)});
  }
  void Clear() {
    vertices.clear();
    commands.clear();
  }

  std::vector<UiVertex> vertices;  // six per quad
  std::vector<UiDrawCommand> commands;

 private:
  bool _clipped = false;
  UiRect _clip;
};

}  // namespace engine
