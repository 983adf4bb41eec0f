/*
 * Shows a long list of items through a few reused cell objects. OnLateUpdate sizes the content for
 * all items, works out which item range meets the viewport, hides cells outside it and then fills
 * the gaps. A cell moves between `_shown`, keyed by item, and `_pool`. SetItemCount only empties
 * the grid and scrolls up; the next OnLateUpdate brings cells back.
 */
#include "engine/canvas/recycling_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

void RecyclingGrid::Describe(TypeBuilder<RecyclingGrid>& type) {
  type.Base<Component>()
      .Field("_cellTemplate", &RecyclingGrid::_cellTemplate)
      .Note("The object copied for each cell view (an inactive one works well).")
      .Field("_cellSize", &RecyclingGrid::_cellSize)
      .Note("Each cell's size in canvas units.")
      .Field("_spacing", &RecyclingGrid::_spacing)
      .Note("The gap between cells, across and up, in canvas units.")
      .Field("_padding", &RecyclingGrid::_padding)
      .Note("Room kept round the cells, in canvas units: left, right, top, bottom.")
      .Field("_columns", &RecyclingGrid::_columns)
      .Note("Cells to a row.")
      .Field("_itemCount", &RecyclingGrid::_itemCount)
      .Note("How many items the grid holds.")
      .Operation("SetItemCount", &RecyclingGrid::SetItemCount)
      .Note("Hides every cell and starts over with this many items, scrolled to the top.")
      .Operation("Refresh", &RecyclingGrid::Refresh)
      .Note("Shows every visible cell again, after the items' data changed.");
}

// Cells already shown stay where they are, since Place runs only when a cell comes into view; a
// SetItemCount afterwards lays them all out anew.
void RecyclingGrid::SetLayout(Vector2 cellSize, Vector2 spacing, int columns) {
  _cellSize = cellSize;
  _spacing = spacing;
  _columns = columns;
}

void RecyclingGrid::SetCellTemplate(SceneObject* cell) {
  _cellTemplate = Ref<SceneObject>(cell);
}

SceneObject* RecyclingGrid::GetVisibleCell(int visibleIndex) const {
  if (visibleIndex < 0 || visibleIndex >= GetVisibleCount()) return nullptr;
  return std::next(_shown.begin(), visibleIndex)->second.Get();
}

int RecyclingGrid::GetVisibleItem(int visibleIndex) const {
  if (visibleIndex < 0 || visibleIndex >= GetVisibleCount()) return -1;
  return std::next(_shown.begin(), visibleIndex)->first;
}

void RecyclingGrid::HideAll() {
  // The map is emptied before the events are raised, so a listener that asks the grid finds no
  // visible cells.
  auto shown = std::move(_shown);
  _shown.clear();
  for (auto& [item, cell] : shown) {
    if (!cell) continue;
    OnCellHidden.Invoke(cell.Get(), item);
    // Checked again because a listener may have destroyed the cell.
    if (cell) {
      cell->SetActive(false);
      _pool.push_back(cell);
    }
  }
}

void RecyclingGrid::SetItemCount(int count) {
  HideAll();
  _itemCount = std::max(0, count);
  if (auto* scroll = GetComponent<ScrollView>()) scroll->SetNormalizedPosition({0, 1});
}

void RecyclingGrid::Refresh() {
  for (auto& [item, cell] : _shown)
    if (cell) OnCellShown.Invoke(cell.Get(), item);
}

void RecyclingGrid::Place(SceneObject& cell, int item) {
  auto* rect = cell.GetComponent<RectTransform>();
  if (!rect) rect = cell.AddComponent<RectTransform>();
  // Needs `_columns` of at least 1, which OnLateUpdate checks. With the default sizes item 7 is in
  // column 1, row 2, and goes to x = 20 + 220 = 240, y = -(20 + 440) = -460; y is negative because
  // rows run down from the content's top.
  int column = item % _columns, row = item / _columns;
  rect->Set({0, 1}, {0, 1}, {0, 1},
            {_padding.x + static_cast<float>(column) * (_cellSize.x + _spacing.x),
             -(_padding.z + static_cast<float>(row) * (_cellSize.y + _spacing.y))},
            _cellSize);
}

void RecyclingGrid::OnLateUpdate() {
  auto* scroll = GetComponent<ScrollView>();
  RectTransform* content = scroll ? scroll->GetContent() : nullptr;
  RectTransform* viewport = scroll ? scroll->GetViewport() : nullptr;
  if (!content || !viewport || !_cellTemplate || _columns < 1) return;
  // Rounds up so that a part-filled last row counts: 10 items in 3 columns make 4 rows.
  int rows = (_itemCount + _columns - 1) / _columns;
  float pitch = _cellSize.y + _spacing.y;
  Vector2 size = content->GetSizeDelta();
  // The last row has no gap after it, so one spacing comes off: 20 + 20 + 4 * 220 - 20 = 900 with
  // the defaults.
  size.y = rows > 0 ? _padding.z + _padding.w + static_cast<float>(rows) * pitch - _spacing.y : 0;
  content->SetSizeDelta(size);

  // The rows that meet the viewport, by how far the content's top is above the viewport's.
  float scrolled = content->GetRect().Max().y - viewport->GetRect().Max().y;
  float height = viewport->GetRect().size.y;
  // With the defaults and 10 items, scrolled 300 in a viewport 500 high: first is floor(280 / 220)
  // = 1, last is floor(780 / 220) = 3, so items 3 to 9 are shown.
  int first = std::max(0, static_cast<int>(std::floor((scrolled - _padding.z) / pitch)));
  int last = std::min(rows - 1, static_cast<int>(std::floor((scrolled + height - _padding.z) / pitch)));
  // With no items, last is -1 and end is 0, so the range is empty and every shown cell is hidden.
  int begin = first * _columns, end = std::min(_itemCount, (last + 1) * _columns);

  // Hiding comes before showing so that cells freed here can be reused below in the same frame.
  for (auto it = _shown.begin(); it != _shown.end();) {
    if (it->first >= begin && it->first < end && it->second) {
      ++it;
      continue;
    }
    Ref<SceneObject> cell = it->second;
    int item = it->first;
    it = _shown.erase(it);
    // A cell destroyed from outside is dropped without an event; if its item is still in range,
    // the loop below gives it a new one.
    if (!cell) continue;
    OnCellHidden.Invoke(cell.Get(), item);
    if (cell) {
      cell->SetActive(false);
      _pool.push_back(cell);
    }
  }
  for (int item = begin; item < end; ++item) {
    if (_shown.contains(item)) continue;
    SceneObject* cell = nullptr;
    // Pooled cells may have been destroyed meanwhile; those read as null and are skipped.
    while (!_pool.empty() && !cell) {
      cell = _pool.back().Get();
      _pool.pop_back();
    }
    if (!cell) cell = Instantiate(*_cellTemplate, &content->GetTransform());
    if (!cell) continue;
    Place(*cell, item);
    cell->SetActive(true);
    _shown[item] = Ref<SceneObject>(cell);
    // Raised last, when the cell is placed, active and already found by GetVisibleCell.
    OnCellShown.Invoke(cell, item);
  }
}

}  // namespace engine
