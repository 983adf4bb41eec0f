/*
 * Lays out a UTF-8 string and emits one textured quad per visible glyph. `BreakLines` is the
 * shared core: `Measure` uses it to find the block's size, `GetShownSize` searches over `Measure`
 * for best fit, and `Populate` breaks the lines again at the chosen size and places them. Nothing
 * is cached between calls, so changed text or settings take effect at the next one. Layout works
 * in canvas units with y upwards; corners become screen positions only when a quad is built.
 */
#include "engine/canvas/text.h"

#include <algorithm>

#include "engine/canvas/font.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/world.h"

namespace engine {

// Relies on the enum listing rows of three from the top, left to right. MiddleRight is 5: 5 % 3 =
// 2 gives 1 across, and 5 / 3 = 1 gives 0.5 up.
Vector2 AlignmentFactors(Alignment alignment) {
  int index = static_cast<int>(alignment);
  return {static_cast<float>(index % 3) * 0.5f, 1 - static_cast<float>(index / 3) * 0.5f};
}

void Text::Describe(TypeBuilder<Text>& type) {
  type.Base<Graphic>()
      .Field("_text", &Text::_text)
      .Note("The string drawn; \\n always breaks a line.")
      .Field("_font", &Text::_font)
      .Note("The font's name; empty: the default font.")
      .Field("_fontSize", &Text::_fontSize)
      .Note(
          "The size in canvas units, from the font's lowest descent to its highest ascent, when not best "
          "fitting.")
      .Field("_alignment", &Text::_alignment)
      .Note("Where the text sits in its rectangle.")
      .Field("_wrap", &Text::_wrap)
      .Note("Breaks lines at spaces (and inside a word longer than the line) to fit the width.")
      .Field("_bestFit", &Text::_bestFit)
      .Note("Uses the largest whole size from the min to the max size at which the text fits the rectangle.")
      .Field("_minSize", &Text::_minSize)
      .Note("The smallest size best fit tries, in canvas units.")
      .Field("_maxSize", &Text::_maxSize)
      .Note("The largest size best fit tries, in canvas units.")
      .Field("_lineSpacing", &Text::_lineSpacing)
      .Note("The line height as a multiple of the font's.")
      .Field("_outlineColor", &Text::_outlineColor)
      .Note("The colour drawn round the glyphs.")
      .Field("_outlineWidth", &Text::_outlineWidth)
      .Note("The outline's width in canvas units; 0 or less draws none.")
      .Property("Text", &Text::GetText, &Text::SetText)
      .Note("The string drawn, as the field.");
}

void Text::SetBestFit(bool on, float minSize, float maxSize) {
  _bestFit = on;
  _minSize = minSize;
  _maxSize = maxSize;
}

Font* Text::GetFontData() {
  return GetWorld().Get<Fonts>().Get(_font);
}

// Lines are half-open ranges [begin, end) into `codes`, with their widths in canvas units. At
// least one line comes back, even for no codes.
std::vector<Text::Line> Text::BreakLines(Font& font, const std::vector<uint32_t>& codes, float size,
                                         float width) {
  float scale = size / Font::kBakeSize;
  std::vector<Line> lines;
  size_t begin = 0, lastSpace = std::string::npos;
  float pen = 0, widthAtSpace = 0;
  // Runs one step past the end so that the end closes the last line just as a newline does; "a\n"
  // therefore gives two lines, the second empty.
  for (size_t i = 0; i <= codes.size(); ++i) {
    if (i == codes.size() || codes[i] == '\n') {
      lines.push_back({begin, i, pen});
      begin = i + 1, pen = 0, lastSpace = std::string::npos;
      continue;
    }
    float advance = font.GetGlyph(codes[i]).advance * scale;
    if (i > begin) advance += font.GetKerning(codes[i - 1], codes[i]) * scale;
    // The width is taken before the space is added, so a line broken here doesn't count it when it
    // is aligned.
    if (codes[i] == ' ') lastSpace = i, widthAtSpace = pen;
    // A line keeps at least one glyph (`i > begin`), so even a zero width moves forward. A space
    // never starts a wrap; it may hang over the edge. The small slack absorbs float rounding.
    if (_wrap && pen + advance > width + 1e-3f && i > begin && codes[i] != ' ') {
      if (lastSpace != std::string::npos) {
        // Breaks at the last space and drops it. With advances of 10 and a width of 35, "ab cd"
        // overflows at "c" (40): the first line is "ab", 20 wide, and the next begins at "c".
        lines.push_back({begin, lastSpace, widthAtSpace});
        begin = lastSpace + 1;
      } else {
        lines.push_back({begin, i, pen});
        begin = i;
      }
      lastSpace = std::string::npos;
      pen = 0;
      // Measures the glyphs carried to the new line, the current one included, which is why
      // `continue` skips the usual addition.
      for (size_t k = begin; k <= i; ++k) pen += font.GetGlyph(codes[k]).advance * scale;
      continue;
    }
    pen += advance;
  }
  return lines;
}

Vector2 Text::Measure(float size, float width) {
  Font* font = GetFontData();
  if (!font || _text.empty()) return {0, 0};
  std::vector<Line> lines = BreakLines(*font, DecodeUtf8(_text), size, width);
  float widest = 0;
  for (const Line& line : lines) widest = std::max(widest, line.width);
  float lineHeight = font->GetLineHeight() * size / Font::kBakeSize * _lineSpacing;
  // The first line takes the full ascent to descent, and only further lines add the spaced line
  // height, so `_lineSpacing` doesn't affect a single line.
  float height = (font->GetAscent() - font->GetDescent()) * size / Font::kBakeSize +
                 lineHeight * static_cast<float>(lines.size() - 1);
  return {widest, height};
}

// Binary search, which takes it that if a size fits, smaller ones do too. The minimum is returned
// without being tested, so text may still overflow at it.
float Text::GetShownSize() {
  if (!_bestFit) return _fontSize;
  Vector2 box = GetRectTransform().GetRect().size;
  int low = static_cast<int>(_minSize), high = static_cast<int>(_maxSize);
  while (low < high) {
    // Rounds up so that `low = mid` always advances. From 10 to 13 it tries 12; if that fits it
    // tries 13, and if that fails it returns 12.
    int mid = (low + high + 1) / 2;
    Vector2 size = Measure(static_cast<float>(mid), box.x);
    if (size.x <= box.x + 0.5f && size.y <= box.y + 0.5f)
      low = mid;
    else
      high = mid - 1;
  }
  return static_cast<float>(low);
}

Vector2 Text::GetPreferredSize(float width) {
  // Uses `_fontSize` even when best fit is on.
  return Measure(_fontSize, _wrap ? width : 1e9f);
}

void Text::Populate(UiDrawList& list, float alpha) {
  Font* font = GetFontData();
  if (!font || _text.empty()) return;
  RectTransform& rect = GetRectTransform();
  UiRect box = rect.GetRect();
  float size = GetShownSize();
  std::vector<uint32_t> codes = DecodeUtf8(_text);
  std::vector<Line> lines = BreakLines(*font, codes, size, box.size.x);
  float scale = size / Font::kBakeSize;
  float lineHeight = font->GetLineHeight() * scale * _lineSpacing;
  float blockHeight =
      (font->GetAscent() - font->GetDescent()) * scale + lineHeight * static_cast<float>(lines.size() - 1);
  Vector2 align = AlignmentFactors(_alignment);
  // The top edge of the text block. In a box from 0 to 100 with a block 40 high, upper gives 100,
  // middle 70 and lower 40.
  float top = box.position.y + box.size.y * align.y + blockHeight * (1 - align.y);
  Vector4 color = DrawColor(alpha);
  float pixels = rect.GetScreenScale() * scale;  // screen pixels per bake pixel
  // Converts the width from canvas units to screen pixels, then to bake pixels, then to the
  // distance texture's 0 to 1 range. At a scale of 0.5, 2 canvas units are 4 bake pixels. The
  // floor on `pixels` avoids dividing by zero.
  float outline = std::min(
      0.45f, _outlineWidth * rect.GetScreenScale() / std::max(pixels, 1e-4f) * Font::kDistanceScale / 255.0f);
  // Multiplied by the text's alpha so that the outline fades with it.
  Vector4 outlineColor{_outlineColor.r, _outlineColor.g, _outlineColor.b, _outlineColor.a * color.a};
  if (_outlineWidth <= 0) outline = 0;
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    float baseline = top - font->GetAscent() * scale - lineHeight * static_cast<float>(n);
    // Each line is aligned by its own width: a centred line of 60 in a box of 100 starts 20 in.
    float pen = box.position.x + (box.size.x - line.width) * align.x;
    for (size_t i = line.begin; i < line.end; ++i) {
      const Font::Glyph& glyph = font->GetGlyph(codes[i]);
      if (i > line.begin) pen += font->GetKerning(codes[i - 1], codes[i]) * scale;
      // Glyphs without a size, such as a blank, add no quad but still advance the pen.
      if (glyph.size.x > 0) {
        Vector2 low = rect.ToScreen({pen + glyph.offset.x * scale, baseline + glyph.offset.y * scale});
        Vector2 high = rect.ToScreen({pen + (glyph.offset.x + glyph.size.x) * scale,
                                      baseline + (glyph.offset.y + glyph.size.y) * scale});
        Vector4 shape{outline, 0, 0, 1};
        auto v = [&](Vector2 p, Vector2 uv) {
          return UiVertex{p, uv, color, {0, 0}, shape, {0, 1, 0, 0}, outlineColor};
        };
        // Corners run lower left, upper left, upper right, lower right. Texture v grows downwards,
        // so the lower corners take `uvMax.y`.
        UiVertex quad[4] = {v(low, {glyph.uvMin.x, glyph.uvMax.y}), v({low.x, high.y}, glyph.uvMin),
                            v(high, {glyph.uvMax.x, glyph.uvMin.y}), v({high.x, low.y}, glyph.uvMax)};
        list.AddQuad(font->GetTexture(), quad);
      }
      pen += glyph.advance * scale;
    }
  }
}

}  // namespace engine
