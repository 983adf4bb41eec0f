/*
 * Turns typeface files into glyph pictures and metrics for text drawing. Font::Load parses a file
 * and creates the atlas texture; GetGlyph then bakes each codepoint on its first request, packs
 * the field into rows of the atlas and remembers the result. The packing pen, the atlas and the
 * glyph map change together, so a glyph's place stays valid once handed out. Fonts::Get caches
 * fonts by name, failures included, and DecodeUtf8 turns text into the codepoints that GetGlyph
 * and GetKerning take.
 */
#include "engine/canvas/font.h"

// Kept to this file: the immediate-mode interface's library calls the system's own copy, and an
// exported one of ours would stand in for it with another rectangle packer.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma clang diagnostic pop

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/assets/data_folder.h"
#include "engine/base/log.h"
#include "engine/canvas/font_field.h"
#include "engine/canvas/ui_textures.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
// The atlas starts a few rows of glyphs high and doubles when full; glyphs keep their place.
constexpr int kAtlasWidth = 2048;
constexpr int kAtlasStartHeight = 256;
// Growth is by doubling, so the start height reaches this limit exactly after three steps: 512,
// 1024, 2048.
constexpr int kAtlasMaxHeight = 2048;
}  // namespace

// `info` keeps pointers into `bytes`, so the bytes must stay unchanged in memory for as long as
// the face is used.
struct Font::Face {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  float scale = 1;
};

// Defined here because destroying the unique_ptr needs the complete Face, which the header only
// declares.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, UiTextures& textures, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error) *error = "cannot open " + path;
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot be used here.
  std::unique_ptr<Font> font(new Font());
  font->_face = std::make_unique<Face>();
  Face& face = *font->_face;
  face.bytes.assign(std::istreambuf_iterator<char>(file), {});
  // Index 0 picks the first face when the file is a collection; a negative offset means the data
  // was not recognised.
  int offset = stbtt_GetFontOffsetForIndex(face.bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face.info, face.bytes.data(), offset)) {
    if (error) *error = "not a font: " + path;
    return nullptr;
  }
  // The scale maps ascent minus descent to kBakeSize. With ascent 800 and descent -200 font units
  // it is 64 / 1000 = 0.064, giving an ascent of 51.2 and a descent of -12.8 bake pixels.
  face.scale = stbtt_ScaleForPixelHeight(&face.info, kBakeSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
  font->_ascent = static_cast<float>(ascent) * face.scale;
  font->_descent = static_cast<float>(descent) * face.scale;
  font->_lineGap = static_cast<float>(gap) * face.scale;
  font->_textures = &textures;
  font->_texture = textures.Create(kAtlasWidth, kAtlasStartHeight, 1);
  return font;
}

// The reference stays valid as more glyphs are added, since a std::map does not move its entries.
// A glyph without a picture, such as a space, is cached as well, with its advance and zero size.
const Font::Glyph& Font::GetGlyph(uint32_t codepoint) {
  if (auto found = _glyphs.find(codepoint); found != _glyphs.end()) return found->second;
  Glyph glyph;
  int advance = 0, bearing = 0;
  // A codepoint the font lacks gives index 0, the font's own missing-glyph shape, which is then
  // baked under that codepoint.
  int index = stbtt_FindGlyphIndex(&_face->info, static_cast<int>(codepoint));
  stbtt_GetGlyphHMetrics(&_face->info, index, &advance, &bearing);
  glyph.advance = static_cast<float>(advance) * _face->scale;
  int w = 0, h = 0, x0 = 0, y0 = 0;
  std::vector<uint8_t> fromCoverage;
  unsigned char* field = nullptr;
  // A font without a CFF table has quadratic outlines, which the library turns into a field
  // directly. For an empty glyph it returns null and the packing below is skipped.
  if (_face->info.cff.size == 0) {
    field =
        stbtt_GetGlyphSDF(&_face->info, _face->scale, index, kPadding, 128, kDistanceScale, &w, &h, &x0, &y0);
  } else if (!stbtt_IsGlyphEmpty(&_face->info, index)) {
    // Cubic outlines: through coverage drawn four times larger.
    constexpr int kFactor = 4;
    int cw = 0, ch = 0, cx = 0, cy = 0;
    float fine = _face->scale * kFactor;
    unsigned char* coverage = stbtt_GetGlyphBitmap(&_face->info, fine, fine, index, &cw, &ch, &cx, &cy);
    if (coverage) {
      // The field is a separate vector, so the coverage can be freed at once; `fromCoverage` must
      // outlive `field`, which points into it.
      fromCoverage = FieldFromCoverage(coverage, cw, ch, kFactor, kPadding, kDistanceScale, &w, &h);
      stbtt_FreeBitmap(coverage, nullptr);
      // The floor matters left of and above the origin: cx = -5 is -1.25 output pixels and gives
      // -2, then -10 with the padding. Truncation would give -1 and shift the glyph.
      x0 = static_cast<int>(std::floor(static_cast<float>(cx) / kFactor)) - kPadding;
      y0 = static_cast<int>(std::floor(static_cast<float>(cy) / kFactor)) - kPadding;
      field = fromCoverage.data();
    }
  }
  if (field) {
    // Starts a new row when the glyph and its one-pixel gap do not fit. With the pen at 2000 and w
    // = 60, 2061 exceeds 2048, so the pen returns to 1 below the tallest glyph of the old row.
    if (_penX + w + 1 > kAtlasWidth) {
      _penX = 1;
      _penY += _rowHeight + 1;
      _rowHeight = 0;
    }
    UiTextures::Texture& atlas = *_textures->Find(_texture);
    // The width never changes, so growing only appends zeroed rows: existing pixels keep their
    // index, and the pixel-based uv values of earlier glyphs stay right.
    while (_penY + h + 1 > atlas.height && atlas.height < kAtlasMaxHeight) {
      atlas.height *= 2;
      atlas.pixels.resize(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(atlas.height), 0);
      atlas.dirty = true;  // made anew at the new height
    }
    if (_penY + h + 1 <= atlas.height) {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          size_t at = static_cast<size_t>(_penY + y) * kAtlasWidth + static_cast<size_t>(_penX + x);
          atlas.pixels[at] = field[y * w + x];
        }
      atlas.Touch(_penY, _penY + h);
      glyph.uvMin = {static_cast<float>(_penX), static_cast<float>(_penY)};
      glyph.uvMax = {static_cast<float>(_penX + w), static_cast<float>(_penY + h)};
      glyph.size = {static_cast<float>(w), static_cast<float>(h)};
      // stb's y grows downward from the baseline; ours grows up.
      glyph.offset = {static_cast<float>(x0), -static_cast<float>(y0 + h)};
      _penX += w + 1;
      _rowHeight = std::max(_rowHeight, h);
    } else {
      // The glyph is still cached with its advance, so text keeps its spacing and the error is
      // logged once for each codepoint of this font. The pen is not moved past it.
      Log::Error("font atlas is full; glyph U+{:04X} is not drawn", codepoint);
    }
    // Only the library's field needs freeing; a filled `fromCoverage` means that the vector owns
    // the memory.
    if (fromCoverage.empty()) stbtt_FreeSDF(field, nullptr);
  }
  return _glyphs.emplace(codepoint, glyph).first->second;
}

float Font::GetKerning(uint32_t left, uint32_t right) const {
  return static_cast<float>(
             stbtt_GetCodepointKernAdvance(&_face->info, static_cast<int>(left), static_cast<int>(right))) *
         _face->scale;
}

Font* Fonts::Get(const std::string& name) {
  const std::string& wanted = name.empty() ? std::string(kDefault) : name;
  // A null entry records an earlier failure. It leads straight to the default font without another
  // disk search, while a null default is returned as it is, which ends the recursion.
  if (auto found = _fonts.find(wanted); found != _fonts.end()) {
    if (found->second || wanted == kDefault) return found->second.get();
    return Get(kDefault);
  }
  std::vector<std::filesystem::path> folders = {World::Current().Get<DataFolder>().GetRoot() / "fonts",
                                                TUMBLESHOT_FONT_DIR};
  std::unique_ptr<Font> font;
  std::string error = "no file " + wanted + ".ttf or .otf";
  // The data folder comes before the build's folder, and .ttf before .otf. The first file that
  // loads wins; one that fails to parse leaves `font` null, so the search goes on and `error`
  // keeps the latest failure.
  for (const auto& folder : folders)
    for (const char* extension : {".ttf", ".otf"})
      if (!font && std::filesystem::exists(folder / (wanted + extension)))
        font =
            Font::Load((folder / (wanted + extension)).string(), World::Current().Get<UiTextures>(), &error);
  if (!font) Log::Error("font {}: {}", wanted, error);
  Font* result = font.get();
  // Stored even when null, so that the failure is remembered. The map owns the font; callers get a
  // plain pointer.
  _fonts[wanted] = std::move(font);
  if (!result && wanted != kDefault) return Get(kDefault);
  return result;
}

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow: 0xC3 gives 1, 0xE2 gives 2, 0xF0 gives 3. A stray
    // continuation byte gives -1.
    int extra = byte < 0x80 ? 0 : (byte >> 5) == 6 ? 1 : (byte >> 4) == 14 ? 2 : (byte >> 3) == 30 ? 3 : -1;
    // Also catches a sequence cut off by the end of the text, before the loop below would read
    // past it.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: five, four or three bits for one, two or three extra
    // bytes. For C3 A9 that is 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      code = (code << 6) | (next & 0x3F);
    }
    out.push_back(ok ? code : 0xFFFD);
    // After a bad sequence only the lead byte is skipped, so the bytes behind it are read afresh:
    // E2 41 42 gives U+FFFD, A, B.
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

}  // namespace engine
