// Private: the glyphs floating text is drawn with, as distance fields in one texture, made on
// first use from the interface's font. Only render/*.cpp include this.
#pragma once

#include <GLES3/gl3.h>

#include <string_view>
#include <vector>

#include "engine/render/gl_backend_private.h"

namespace engine::render {

struct GlyphAtlas {
  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the texture
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box from the pen, in em, y up
    float advance = 0;                     // em
  };
  static constexpr int kFirst = 32, kLast = 126;  // printable ASCII; others draw as '?'

  /// Makes the texture once; false (logged once) when no font can be read.
  bool Ensure();
  void Free();
  /// Quads for one line of text centred on `center`, `height` metres from descent to ascent,
  /// spread along `right` and `up` (unit vectors).
  void Layout(std::string_view text, Vector3 center, float height, Vector3 right, Vector3 up, Vector4 color,
              std::vector<gl::QuadInstance>& out) const;

  GLuint texture = 0;
  bool failed = false;
  float ascent = 0, descent = 0;  // em
  Glyph glyphs[kLast - kFirst + 1];
};

}  // namespace engine::render
