// Text: a string drawn in its rectangle with a font, a size in canvas units (the height from the
// font's lowest descent to its highest ascent), alignment, wrapping, an outline and best fit.
//
// With `_wrap` lines break at spaces (and inside a word longer than the line); "\n" always
// breaks. With `_bestFit` the size is the largest whole size from `_minSize` to `_maxSize` at
// which the text fits the rectangle; otherwise `_fontSize`. `_outlineWidth` (canvas units, 0 for
// none) draws `_outlineColor` around the glyphs.
#pragma once

#include <string>

#include "engine/canvas/graphic.h"

namespace engine {

class Font;

/// Where content sits in a rectangle.
enum class Alignment : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
/// (0, 0.5 or 1 across, 0, 0.5 or 1 up) for an alignment.
Vector2 AlignmentFactors(Alignment alignment);

class Text : public Graphic {
 public:
  static void Describe(TypeBuilder<Text>& type);

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  float GetFontSize() const { return _fontSize; }
  void SetFontSize(float size) { _fontSize = size; }
  void SetFont(std::string name) { _font = std::move(name); }
  void SetAlignment(Alignment alignment) { _alignment = alignment; }
  void SetBestFit(bool on, float minSize, float maxSize);
  /// Turns best fit on or off, keeping its size range.
  void SetBestFit(bool on) { _bestFit = on; }
  void SetWrap(bool on) { _wrap = on; }

  /// The size used by the last layout (the best fit's result).
  float GetShownSize();
  /// Width and height of the text at `size`, wrapped to `width` when wrapping.
  Vector2 Measure(float size, float width);
  Vector2 GetPreferredSize(float width) override;
  void Populate(UiDrawList& list, float alpha) override;

 private:
  struct Line {
    size_t begin, end;
    float width;
  };
  std::vector<Line> BreakLines(Font& font, const std::vector<uint32_t>& codes, float size, float width);
  Font* GetFontData();

  std::string _text;
  std::string _font;
  float _fontSize = 48;
  Alignment _alignment = Alignment::MiddleCenter;
  bool _wrap = true;
  bool _bestFit = false;
  float _minSize = 10;
  float _maxSize = 80;
  float _lineSpacing = 1;
  Color _outlineColor{0, 0, 0, 0.5f};
  float _outlineWidth = 0;
};

}  // namespace engine
