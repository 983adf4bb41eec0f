/*
 * Measures and arranges child rectangles for rows, columns and grids. The helpers gather the
 * active children and drop those that ignore layout; a group's Arrange then returns one rectangle
 * for each child it was given, in the same order, without moving anything itself. PreferredSize
 * works the other way, from content up to parent, and recurses through nested groups. Rectangles
 * are kept by their lower-left corner with y upward, while blocks are laid out from their
 * upper-left corner.
 */
#include "engine/canvas/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

// Adds to `out` without clearing it, in child order. Children that ignore layout are still
// included; ArrangedChildren removes them.
void AppendLayoutChildren(RectTransform& rect, std::vector<RectTransform*>& out) {
  for (Transform* child : rect.GetTransform().GetChildren())
    if (child->GetSceneObject().IsActiveInHierarchy())
      if (RectTransform* r = child->GetSceneObject().GetComponent<RectTransform>()) out.push_back(r);
}

std::vector<RectTransform*> LayoutChildren(RectTransform& rect) {
  std::vector<RectTransform*> out;
  AppendLayoutChildren(rect, out);
  return out;
}

// A disabled LayoutElement counts as absent, so its rectangle is arranged like the others.
bool IgnoresLayout(const RectTransform& rect) {
  LayoutElement* element = rect.GetSceneObject().GetComponent<LayoutElement>();
  return element && element->IsEnabled() && element->GetIgnoreLayout();
}

// Arrange does not filter its input, so the list passed to it should come from here; results are
// matched to children by index.
std::vector<RectTransform*> ArrangedChildren(const std::vector<RectTransform*>& children) {
  std::vector<RectTransform*> out;
  for (RectTransform* child : children)
    if (!IgnoresLayout(*child)) out.push_back(child);
  return out;
}

void LayoutElement::Describe(TypeBuilder<LayoutElement>& type) {
  type.Base<Component>()
      .Field("_ignoreLayout", &LayoutElement::_ignoreLayout)
      .Note("Leaves this rectangle out of the layout group above, which places it by its own anchors.");
}

// An enabled group decides before an enabled text, and a rectangle with neither answers with its
// own size delta. `width` reaches only the text; a group measures itself from its children.
Vector2 PreferredSize(RectTransform& rect, float width) {
  if (LayoutGroup* group = rect.GetComponent<LayoutGroup>(); group && group->IsEnabled())
    return group->GetPreferredSize(ArrangedChildren(LayoutChildren(rect)));
  if (Text* text = rect.GetComponent<Text>(); text && text->IsEnabled()) return text->GetPreferredSize(width);
  return rect.GetSizeDelta();
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type) {
  type.Base<Component>()
      .Field("_padding", &LayoutGroup::_padding)
      .Note("Room kept inside the rectangle, in canvas units: left, right, top, bottom.")
      .Field("_childAlignment", &LayoutGroup::_childAlignment)
      .Note("Where the block of children sits inside the padded rectangle.");
}

// Places a block of the given size in the padded room. With align.y = 1 its top touches the top of
// the room and with 0 its bottom touches the bottom. In a rectangle from 0 to 100 with padding 10,
// a block 20 high has its upper edge at 90 or 30.
Vector2 LayoutGroup::BlockOrigin(const UiRect& rect, Vector2 size) const {
  Vector2 room{rect.size.x - _padding.x - _padding.y, rect.size.y - _padding.z - _padding.w};
  Vector2 align = AlignmentFactors(_childAlignment);
  // The upper-left corner of the block.
  return {rect.position.x + _padding.x + (room.x - size.x) * align.x,
          rect.position.y + _padding.w + room.y - (room.y - size.y) * (1 - align.y)};
}

void LinearLayout::Describe(TypeBuilder<LinearLayout>& type) {
  type.Base<LayoutGroup>()
      .Field("_spacing", &LinearLayout::_spacing)
      .Note("The gap between children, in canvas units.")
      .Field("_controlChildWidth", &LinearLayout::_controlChildWidth)
      .Note("Gives children their preferred width along a row, or the full width across a column.")
      .Field("_controlChildHeight", &LinearLayout::_controlChildHeight)
      .Note("Gives children their preferred height along a column, or the full height across a row.")
      .Field("_childForceExpandWidth", &LinearLayout::_childForceExpandWidth)
      .Note("Shares out the width left over along a row among the children.")
      .Field("_childForceExpandHeight", &LinearLayout::_childForceExpandHeight)
      .Note("Shares out the height left over along a column among the children.");
}
void HorizontalLayout::Describe(TypeBuilder<HorizontalLayout>& type) {
  type.Base<LinearLayout>();
}
void VerticalLayout::Describe(TypeBuilder<VerticalLayout>& type) {
  type.Base<LinearLayout>();
}

// `crossRoom` is the space across the layout's direction: width for a column, height for a row. A
// size that is neither controlled nor fitted stays the child's size delta.
Vector2 LinearLayout::ChildSize(RectTransform& child, float crossRoom) const {
  // These index a Vector2: 0 is x and 1 is y, so one piece of code serves both rows and columns.
  int main = _vertical ? 1 : 0, cross = 1 - main;
  bool controlMain = _vertical ? _controlChildHeight : _controlChildWidth;
  bool controlCross = _vertical ? _controlChildWidth : _controlChildHeight;
  Vector2 size = child.GetSizeDelta();
  // A column measures the child at the available width, so that wrapped text reports its real
  // height. A row is still looking for the width and passes a huge one, which leaves text
  // unwrapped.
  if (controlMain || child.GetComponent<ContentSizeFitter>())
    size[main] = PreferredSize(child, _vertical ? crossRoom : 1e9f)[main];
  if (controlCross) size[cross] = crossRoom;
  return size;
}

std::vector<UiRect> LinearLayout::Arrange(const UiRect& rect, const std::vector<RectTransform*>& children) {
  int main = _vertical ? 1 : 0, cross = 1 - main;
  Vector2 room{rect.size.x - _padding.x - _padding.y, rect.size.y - _padding.z - _padding.w};
  std::vector<Vector2> sizes;
  float total = 0;
  for (RectTransform* child : children) {
    sizes.push_back(ChildSize(*child, room[cross]));
    total += sizes.back()[main];
  }
  // The maximum keeps the unsigned count from wrapping below zero when there are no children;
  // three children give two gaps.
  total += _spacing * static_cast<float>(std::max<size_t>(children.size(), 1) - 1);
  bool expand = _vertical ? _childForceExpandHeight : _childForceExpandWidth;
  // Space is only shared out when some is left. Three children of 50 with spacing 10 take 170; in
  // a room of 200 each grows by 10. The block then fills the room, so alignment no longer matters
  // in that direction.
  if (expand && !children.empty() && total < room[main]) {
    float extra = (room[main] - total) / static_cast<float>(children.size());
    for (Vector2& s : sizes) s[main] += extra;
    total = room[main];
  }
  // The largest child sets the block's extent across; smaller ones are aligned inside the block
  // below, by the same alignment that places the block.
  float crossBlock = 0;
  for (Vector2& s : sizes) crossBlock = std::max(crossBlock, s[cross]);
  Vector2 block = _vertical ? Vector2(crossBlock, total) : Vector2(total, crossBlock);
  Vector2 corner = BlockOrigin(rect, block);
  Vector2 align = AlignmentFactors(_childAlignment);
  std::vector<UiRect> out;
  float pen = 0;
  for (const Vector2& s : sizes) {
    UiRect r;
    r.size = s;
    // A column goes down from the corner, so a child's own height is subtracted to reach its lower
    // edge. From 100, heights 30 and 20 with spacing 5 give lower edges at 70 and 45.
    if (_vertical) {
      r.position.y = corner.y - pen - s.y;
      r.position.x = corner.x + (crossBlock - s.x) * align.x;
    } else {
      r.position.x = corner.x + pen;
      // The corner is the block's top, so subtracting `crossBlock` gives its bottom, from which
      // the child is raised by its alignment.
      r.position.y = corner.y - crossBlock + (crossBlock - s.y) * align.y;
    }
    out.push_back(r);
    pen += s[main] + _spacing;
  }
  return out;
}

// No rectangle is known yet, so each child's own cross size stands as its room; a controlled child
// thus counts with its size delta across. Expansion is left out, as it only uses up spare space.
Vector2 LinearLayout::GetPreferredSize(const std::vector<RectTransform*>& children) {
  int main = _vertical ? 1 : 0, cross = 1 - main;
  Vector2 size{0, 0};
  for (RectTransform* child : children) {
    Vector2 s = ChildSize(*child, child->GetSizeDelta()[cross]);
    size[main] += s[main];
    size[cross] = std::max(size[cross], s[cross]);
  }
  size[main] += _spacing * static_cast<float>(std::max<size_t>(children.size(), 1) - 1);
  return size + Vector2(_padding.x + _padding.y, _padding.z + _padding.w);
}

void GridLayout::Describe(TypeBuilder<GridLayout>& type) {
  type.Base<LayoutGroup>()
      .Field("_cellSize", &GridLayout::_cellSize)
      .Note("Each cell's size in canvas units.")
      .Field("_spacing", &GridLayout::_spacing)
      .Note("The gap between cells, across and up, in canvas units.")
      .Field("_constraintCount", &GridLayout::_constraintCount)
      .Note("The number of columns; 0 or less fits as many as the width allows.");
}

void GridLayout::SetCell(Vector2 cellSize, Vector2 spacing, int columns) {
  _cellSize = cellSize;
  _spacing = spacing;
  _constraintCount = columns;
}

// Returns at least 1, which the row divisions in both callers depend on. A fixed count is used as
// given, even with fewer children.
int GridLayout::ColumnsFor(float width, size_t count) const {
  if (_constraintCount > 0) return _constraintCount;
  // One spacing is added because n cells have only n - 1 gaps. A width of 320 with cells of 100
  // and spacing 10 gives 330 / 110 = 3 columns.
  float room = width - _padding.x - _padding.y + _spacing.x;
  int fit = std::max(1, static_cast<int>(std::floor(room / std::max(_cellSize.x + _spacing.x, 1e-3f))));
  // Never more columns than children, so that a short single row is aligned by the width it really
  // takes.
  return std::min(fit, std::max(1, static_cast<int>(count)));
}

std::vector<UiRect> GridLayout::Arrange(const UiRect& rect, const std::vector<RectTransform*>& children) {
  // Remembered for GetPreferredSize, which is not told a width but needs one to count columns.
  _lastWidth = rect.size.x;
  int columns = ColumnsFor(rect.size.x, children.size());
  // Rounds up: seven children in three columns give (7 + 2) / 3 = 3 rows.
  int rows = (static_cast<int>(children.size()) + columns - 1) / columns;
  Vector2 block{static_cast<float>(columns) * (_cellSize.x + _spacing.x) - _spacing.x,
                static_cast<float>(rows) * (_cellSize.y + _spacing.y) - _spacing.y};
  // Without children there are no rows, and removing the last gap would leave a negative height;
  // the maximum makes it zero.
  Vector2 corner = BlockOrigin(rect, glm::max(block, Vector2(0, 0)));
  std::vector<UiRect> out;
  for (size_t i = 0; i < children.size(); ++i) {
    // Cells fill row by row from the top left: in three columns, index 4 lands in column 1 of row
    // 1.
    int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    out.push_back({{corner.x + static_cast<float>(column) * (_cellSize.x + _spacing.x),
                    corner.y - static_cast<float>(row) * (_cellSize.y + _spacing.y) - _cellSize.y},
                   _cellSize});
  }
  return out;
}

// The result follows the width of the last Arrange, so it can change after one. Until a positive
// width is remembered, a huge one is assumed, which puts the children in a single row unless the
// column count is fixed.
Vector2 GridLayout::GetPreferredSize(const std::vector<RectTransform*>& children) {
  int columns = ColumnsFor(_lastWidth > 0 ? _lastWidth : 1e9f, children.size());
  int rows = (static_cast<int>(children.size()) + columns - 1) / columns;
  Vector2 block{static_cast<float>(columns) * (_cellSize.x + _spacing.x) - _spacing.x,
                static_cast<float>(rows) * (_cellSize.y + _spacing.y) - _spacing.y};
  return glm::max(block, Vector2(0, 0)) + Vector2(_padding.x + _padding.y, _padding.z + _padding.w);
}

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& type) {
  type.Base<Component>()
      .Field("_horizontalFit", &ContentSizeFitter::_horizontalFit)
      .Note("PreferredSize sizes the width to the content; Unconstrained leaves it.")
      .Field("_verticalFit", &ContentSizeFitter::_verticalFit)
      .Note("PreferredSize sizes the height to the content; Unconstrained leaves it.");
}

// Only stores the modes; nothing is resized here.
void ContentSizeFitter::SetFit(FitMode horizontal, FitMode vertical) {
  _horizontalFit = horizontal;
  _verticalFit = vertical;
}

}  // namespace engine
