// The list of item views over a recycling grid, which keeps views only for the cells in sight.
//
// ItemInfosGridAdapter sits beside the RecyclingGrid and feeds it: it holds the items (Data),
// fills a cell's view (and names the cell after the item) when the cell is shown for an item,
// and tells listeners as cell views come into sight and go out of it. ItemInfoViewHolder is the
// adapter's record of one cell. The grid owns the cells; the adapter refers to them.
//
// ItemViewListCreatorByGrid builds its list by handing its items to the adapter; the list is
// complete once the grid has shown its cells and every shown view is ready. Its ItemViews are the
// views of the cells in sight.
#pragma once

#include <vector>

#include "engine/canvas/recycling_grid.h"
#include "ui/shop/item_view_list_creator.h"

namespace ui {

/// The item data set of a grid: the items, by index.
class ItemInfosDataSet {
 public:
  int32_t Count() const { return static_cast<int32_t>(_items.size()); }
  const engine::Ref<items::ItemInfo>& operator[](int32_t index) const {
    return _items.at(static_cast<size_t>(index));
  }
  void ResetItems(std::vector<engine::Ref<items::ItemInfo>> items) { _items = std::move(items); }

 private:
  std::vector<engine::Ref<items::ItemInfo>> _items;
};

class ItemInfoViewHolder {
 public:
  explicit ItemInfoViewHolder(engine::SceneObject& root) : _root(&root) {}
  /// Finds the item view on the cell's root.
  void CollectViews();

  engine::SceneObject* GetRoot() const { return _root.Get(); }
  int32_t ItemIndex = -1;
  engine::Ref<ItemView> ItemView;

 private:
  engine::Ref<engine::SceneObject> _root;
};

class ItemInfosGridAdapter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ItemInfosGridAdapter>& type);

  void SetItems(std::vector<engine::Ref<items::ItemInfo>> items);
  const ItemInfosDataSet& GetData() const { return _data; }
  bool GetIsInitialized() const { return _isInitialized; }
  int32_t GetVisibleCount() const;
  /// The holder of a cell in sight, in item order; null out of range.
  ItemInfoViewHolder* GetVisibleHolder(int32_t visibleIndex);

  engine::Event<> OnInitialized;
  engine::Event<engine::Ref<ItemView>> OnItemViewVisible;
  engine::Event<engine::Ref<ItemView>> OnBeforeItemViewInvisible;

 private:
  void OnStart() override;
  void OnOnDestroy() override;
  void OnCellShown(engine::SceneObject* cell, int item);
  void OnCellHidden(engine::SceneObject* cell, int item);
  ItemInfoViewHolder& HolderOf(engine::SceneObject& cell);

  engine::Ref<engine::RecyclingGrid> _grid;
  ItemInfosDataSet _data;
  std::vector<ItemInfoViewHolder> _holders;
  bool _isInitialized = false;
};

class ItemViewListCreatorByGrid final : public ItemViewListCreatorBase {
 public:
  static void Describe(engine::TypeBuilder<ItemViewListCreatorByGrid>& type);
  using ItemViewListCreatorBase::CreateItemViews;
  void CreateItemViews(std::function<void()> callback) override;
  std::vector<engine::Ref<ItemView>> GetItemViews() const override;
  engine::Ref<ItemInfosGridAdapter> GetAdapter() const { return _itemInfosGridAdapter; }

 private:
  void AddItemViews();
  engine::Routine WaitForVisibleViews();
  bool AreVisibleViewsReady() const;

  engine::Ref<ItemInfosGridAdapter> _itemInfosGridAdapter;
};

}  // namespace ui
