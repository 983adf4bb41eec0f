// RecyclingGrid: a scrolling grid of many items that keeps views only for the cells in view.
//
// Needs a ScrollView on its object (its content holds the cells). Cells are copies of
// `_cellTemplate` (an inactive object works well), `_cellSize` each, `_columns` to a row, laid
// from the upper left inside `_padding` (left, right, top, bottom). When a cell comes into view
// for an item it raises OnCellShown(cell, item); before it leaves view, or the items are reset,
// OnCellHidden(cell, item); its view is then reused for another item.
#pragma once

#include <map>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace engine {

class SceneObject;

class RecyclingGrid : public Component {
 public:
  static void Describe(TypeBuilder<RecyclingGrid>& type);

  int GetItemCount() const { return _itemCount; }
  /// Hides every cell and starts over with `count` items, scrolled to the top.
  void SetItemCount(int count);
  /// Shows every visible cell again (after the items' data changed).
  void Refresh();
  int GetVisibleCount() const { return static_cast<int>(_shown.size()); }
  /// The cell at a visible position (in item order) and its item; null / -1 when out of range.
  SceneObject* GetVisibleCell(int visibleIndex) const;
  int GetVisibleItem(int visibleIndex) const;
  /// How many cell objects exist (shown and pooled).
  int GetCellObjectCount() const { return static_cast<int>(_shown.size() + _pool.size()); }
  void SetLayout(Vector2 cellSize, Vector2 spacing, int columns);
  void SetCellTemplate(SceneObject* cell);

  Event<SceneObject*, int> OnCellShown;
  Event<SceneObject*, int> OnCellHidden;

 private:
  void OnLateUpdate() override;
  void Place(SceneObject& cell, int item);
  void HideAll();

  Ref<SceneObject> _cellTemplate;
  Vector2 _cellSize{200, 200};
  Vector2 _spacing{20, 20};
  Vector4 _padding{20, 20, 20, 20};
  int _columns = 3;
  int _itemCount = 0;

  std::map<int, Ref<SceneObject>> _shown;  // by item
  std::vector<Ref<SceneObject>> _pool;
};

}  // namespace engine
