// Font: one typeface rasterised on demand as distance fields into a shared atlas, so that text
// is crisp at any size and can take an outline. Fonts are found by name ("Quicksand-Bold",
// "CherryBomb-Regular") in the data folder's fonts/ and in the build's fonts folder. A world
// service (`Fonts`) owns them; a font that cannot be found logs an error once and the text
// falls back to the default font.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace engine {

class UiTextures;

class Font {
 public:
  /// Distance fields are baked at this pixel height; they stay sharp when scaled up and down.
  static constexpr float kBakeSize = 64;
  static constexpr int kPadding = 8;
  /// Atlas units per distance-field pixel (128 on the edge, falling to 0 at kPadding pixels).
  static constexpr float kDistanceScale = 128.0f / kPadding;

  struct Glyph {
    Vector2 uvMin{0, 0}, uvMax{0, 0};  // in atlas pixels from the top left: the atlas grows
    Vector2 offset{0, 0};              // lower-left of the quad from the pen, in bake pixels (y up)
    Vector2 size{0, 0};                // quad size in bake pixels
    float advance = 0;                 // bake pixels
  };

  static std::unique_ptr<Font> Load(const std::string& path, UiTextures& textures, std::string* error);
  ~Font();

  const Glyph& GetGlyph(uint32_t codepoint);
  float GetKerning(uint32_t left, uint32_t right) const;
  /// Ascent, descent (negative) and line gap in bake pixels.
  float GetAscent() const { return _ascent; }
  float GetDescent() const { return _descent; }
  float GetLineHeight() const { return _ascent - _descent + _lineGap; }
  uint32_t GetTexture() const { return _texture; }

 private:
  Font() = default;
  struct Face;
  std::unique_ptr<Face> _face;
  UiTextures* _textures = nullptr;
  uint32_t _texture = 0;
  float _ascent = 0, _descent = 0, _lineGap = 0;
  int _penX = 1, _penY = 1, _rowHeight = 0;
  std::map<uint32_t, Glyph> _glyphs;
};

class Fonts {
 public:
  static constexpr const char* kDefault = "Quicksand-Bold";
  /// The font of that name, loaded on first use; the default font when it cannot be found,
  /// or null when not even that can be.
  Font* Get(const std::string& name);

 private:
  std::map<std::string, std::unique_ptr<Font>, std::less<>> _fonts;
};

/// Decodes UTF-8; a malformed byte reads as U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

}  // namespace engine
