/*
 * Packs the printable ASCII glyphs of a font into one distance-field texture and lays out centred
 * lines of text as quads over it. Ensure fills the metrics, boxes and texture that Layout later
 * reads, so it has to succeed before text can show. Glyph measures are kept in em, which lets
 * Layout scale them to any height in metres.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/data_folder.h"
#include "engine/base/log.h"
#include "engine/render/text_atlas_private.h"
#include "engine/scene/world.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma clang diagnostic pop

namespace engine::render {

namespace {

constexpr int kAtlasSize = 512;
constexpr float kPixelHeight = 40;  // glyph size the distances are measured at
constexpr int kPadding = 5;

// The data folder's font wins over the system's. Empty when neither file opens.
std::string ReadFont() {
  std::vector<std::filesystem::path> candidates = {
      World::Current().Get<DataFolder>().GetRoot() / "fonts" / "Quicksand-Bold.ttf",
      "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"};
  for (const auto& path : candidates) {
    std::ifstream file(path, std::ios::binary);
    if (file) return {std::istreambuf_iterator<char>(file), {}};
  }
  return {};
}

}  // namespace

bool GlyphAtlas::Ensure() {
  if (texture) return true;
  // A failure is remembered, so the font files are not tried again on later calls; Free does not
  // clear it.
  if (failed) return false;
  std::string font = ReadFont();
  stbtt_fontinfo info;
  const auto* bytes = reinterpret_cast<const unsigned char*>(font.data());
  // `info` keeps pointing into `font`, which must therefore outlive the glyph loop. The empty test
  // comes first so that no offset is read from missing data.
  if (font.empty() || !stbtt_InitFont(&info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) {
    Log::Error("Floating text: the font cannot be read; text is not drawn");
    failed = true;
    return false;
  }
  float scale = stbtt_ScaleForPixelHeight(&info, kPixelHeight);
  int ascentUnits = 0, descentUnits = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascentUnits, &descentUnits, &gap);
  float em = kPixelHeight;
  // Font units become pixels, then em. Ascent 1000 and descent -250 give a scale of 40 / 1250 =
  // 0.032, so 0.8 and -0.2: one em spans descent to ascent.
  ascent = static_cast<float>(ascentUnits) * scale / em;
  descent = static_cast<float>(descentUnits) * scale / em;
  std::vector<uint8_t> pixels(kAtlasSize * kAtlasSize, 0);
  int penX = 1, penY = 1, rowHeight = 0;
  for (int c = kFirst; c <= kLast; ++c) {
    Glyph& glyph = glyphs[c - kFirst];
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * scale / em;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline is stored as 128 and the value drops by 128 / 5 = 25.6 a pixel outwards,
    // reaching 0 just at the padding's edge.
    unsigned char* sdf =
        stbtt_GetCodepointSDF(&info, scale, c, kPadding, 128, 128.0f / kPadding, &w, &h, &xoff, &yoff);
    // A glyph with no shape, such as the space, keeps its advance and an empty box, so Layout
    // moves the pen without a quad.
    if (!sdf) continue;
    // Glyphs fill rows from the left, with a texel left between neighbours so that linear
    // filtering does not mix them.
    if (penX + w + 1 > kAtlasSize) {
      penX = 1;
      penY += rowHeight + 1;
      rowHeight = 0;
    }
    // A glyph that no longer fits is left without a box, as a space is; its bitmap still has to be
    // freed.
    if (penY + h + 1 > kAtlasSize) {
      stbtt_FreeSDF(sdf, nullptr);
      continue;
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        pixels[static_cast<size_t>((penY + y) * kAtlasSize + penX + x)] = sdf[y * w + x];
    stbtt_FreeSDF(sdf, nullptr);
    // The texture's rows run as written (v grows downward in the picture); y flips to up here.
    glyph.u0 = static_cast<float>(penX) / kAtlasSize;
    glyph.u1 = static_cast<float>(penX + w) / kAtlasSize;
    // v0 is the glyph's lowest row, to go with y0, the bottom of its box.
    glyph.v0 = static_cast<float>(penY + h) / kAtlasSize;
    glyph.v1 = static_cast<float>(penY) / kAtlasSize;
    glyph.x0 = static_cast<float>(xoff) / em;
    glyph.x1 = static_cast<float>(xoff + w) / em;
    // `yoff` counts down from the baseline to the top row: -30 with h 40 gives y0 = -0.25 and y1 =
    // 0.75.
    glyph.y0 = -static_cast<float>(yoff + h) / em;
    glyph.y1 = -static_cast<float>(yoff) / em;
    penX += w + 1;
    rowHeight = std::max(rowHeight, h);
  }
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

// Clearing the name lets Ensure build the texture anew.
void GlyphAtlas::Free() {
  if (texture) glDeleteTextures(1, &texture);
  texture = 0;
}

void GlyphAtlas::Layout(std::string_view text, Vector3 center, float height, Vector3 right, Vector3 up,
                        Vector4 color, std::vector<gl::QuadInstance>& out) const {
  auto glyphOf = [&](unsigned char c) -> const Glyph& {
    // Bytes of longer characters show as one '?' each, at their first byte.
    int code = c >= kFirst && c <= kLast ? c : '?';
    return glyphs[code - kFirst];
  };
  float width = 0;
  // UTF-8 continuation bytes (10xxxxxx) are skipped here and in the loop below alike; otherwise
  // the measured width would not match the quads and the line would sit off centre.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) width += glyphOf(c).advance;
  float em = height / std::max(ascent - descent, 1e-3f);
  float penX = -width * 0.5f;
  // Puts the middle of ascent and descent on `center`: 0.8 and -0.2 give -0.3, so the line spans
  // -0.5 to 0.5 em.
  float baseline = -(ascent + descent) * 0.5f;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;
    const Glyph& g = glyphOf(c);
    if (g.x1 > g.x0) {
      float cx = (penX + (g.x0 + g.x1) * 0.5f) * em, cy = (baseline + (g.y0 + g.y1) * 0.5f) * em;
      float hw = (g.x1 - g.x0) * 0.5f * em, hh = (g.y1 - g.y0) * 0.5f * em;
      out.push_back({center + right * cx + up * cy, right * hw, up * hh, color, {g.u0, g.v0, g.u1, g.v1}});
    }
    penX += g.advance;
  }
}

}  // namespace engine::render
