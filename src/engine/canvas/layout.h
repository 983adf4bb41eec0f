// Layout groups place their active children's rectangles: in a row (HorizontalLayout), a column
// (VerticalLayout) or a grid of equal cells (GridLayout), inside `_padding` (left, right, top,
// bottom, canvas units), `_spacing` apart, the whole block placed by `_childAlignment`. A child's
// own anchors are ignored while a group places it. ContentSizeFitter sizes its own rectangle to
// its content's preferred size (a group's block, or a text).
#pragma once

#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"

namespace engine {

/// What the content of an object asks for, in canvas units: a group's block, a text's size
/// (wrapped to `width`), else its size.
Vector2 PreferredSize(RectTransform& rect, float width);

class LayoutGroup : public Component {
 public:
  static void Describe(TypeBuilder<LayoutGroup>& type);

  /// The rectangles of `children` inside `rect`, in order.
  virtual std::vector<UiRect> Arrange(const UiRect& rect, const std::vector<RectTransform*>& children) = 0;
  virtual Vector2 GetPreferredSize(const std::vector<RectTransform*>& children) = 0;

  void SetPadding(Vector4 padding) { _padding = padding; }
  void SetChildAlignment(Alignment alignment) { _childAlignment = alignment; }

 protected:
  /// Where a block of `size` goes inside the padded rectangle.
  Vector2 BlockOrigin(const UiRect& rect, Vector2 size) const;
  Vector4 _padding{0, 0, 0, 0};
  Alignment _childAlignment = Alignment::UpperLeft;
};

/// A row (or, when vertical, a column). With `_controlChildSize` on an axis, children take their
/// preferred size along the row and the full height across it; `_childForceExpand` shares out
/// the room left along the row.
class LinearLayout : public LayoutGroup {
 public:
  static void Describe(TypeBuilder<LinearLayout>& type);
  std::vector<UiRect> Arrange(const UiRect& rect, const std::vector<RectTransform*>& children) override;
  Vector2 GetPreferredSize(const std::vector<RectTransform*>& children) override;
  void SetSpacing(float spacing) { _spacing = spacing; }
  void SetControlChildSize(bool width, bool height) {
    _controlChildWidth = width;
    _controlChildHeight = height;
  }

 protected:
  explicit LinearLayout(bool vertical) : _vertical(vertical) {}
  Vector2 ChildSize(RectTransform& child, float crossRoom) const;

  bool _vertical;
  float _spacing = 0;
  bool _controlChildWidth = false;
  bool _controlChildHeight = false;
  bool _childForceExpandWidth = false;
  bool _childForceExpandHeight = false;
};

class HorizontalLayout final : public LinearLayout {
 public:
  static void Describe(TypeBuilder<HorizontalLayout>& type);
  HorizontalLayout() : LinearLayout(false) {}
};

class VerticalLayout final : public LinearLayout {
 public:
  static void Describe(TypeBuilder<VerticalLayout>& type);
  VerticalLayout() : LinearLayout(true) {}
};

/// Cells of `_cellSize` in rows from the upper left; `_constraintCount` columns when it is above
/// 0, else as many as fit.
class GridLayout final : public LayoutGroup {
 public:
  static void Describe(TypeBuilder<GridLayout>& type);
  std::vector<UiRect> Arrange(const UiRect& rect, const std::vector<RectTransform*>& children) override;
  Vector2 GetPreferredSize(const std::vector<RectTransform*>& children) override;
  void SetCell(Vector2 cellSize, Vector2 spacing, int columns);
  int ColumnsFor(float width, size_t count) const;

 private:
  Vector2 _cellSize{100, 100};
  Vector2 _spacing{0, 0};
  int _constraintCount = 0;
  float _lastWidth = 0;
};

class ContentSizeFitter final : public Component {
 public:
  enum class FitMode : uint8_t { Unconstrained, PreferredSize };
  static void Describe(TypeBuilder<ContentSizeFitter>& type);
  FitMode GetHorizontalFit() const { return _horizontalFit; }
  FitMode GetVerticalFit() const { return _verticalFit; }
  void SetFit(FitMode horizontal, FitMode vertical);

 private:
  FitMode _horizontalFit = FitMode::Unconstrained;
  FitMode _verticalFit = FitMode::Unconstrained;
};

/// With `_ignoreLayout` a layout group leaves this rectangle out (and out of its size): it is
/// placed by its own anchors, as a badge or a pointer drawn over the group.
class LayoutElement final : public Component {
 public:
  static void Describe(TypeBuilder<LayoutElement>& type);
  bool GetIgnoreLayout() const { return _ignoreLayout; }

 private:
  bool _ignoreLayout = false;
};

/// The active children of an object that have rectangles, in order.
std::vector<RectTransform*> LayoutChildren(RectTransform& rect);
/// The same, added to the end of `out`.
void AppendLayoutChildren(RectTransform& rect, std::vector<RectTransform*>& out);
/// Whether a layout group above leaves this rectangle to its own anchors.
bool IgnoresLayout(const RectTransform& rect);
/// The children a layout group places: LayoutChildren without those that ignore layout.
std::vector<RectTransform*> ArrangedChildren(const std::vector<RectTransform*>& children);

}  // namespace engine
