/*
 * Lists items through a recycling grid and reports when the cells in sight are ready. The creator
 * hands its ordered items to the adapter, which stores them and gives the grid their count; the
 * grid then calls back with a cell and an item index, and the adapter fills that cell's view. If
 * the adapter has not started yet, the creator waits for its OnInitialized event. After that it
 * polls the visible views once a frame and finishes the list.
 */
#include "ui/shop/item_view_grid.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"

namespace ui {

// Runs once for each new holder, so later shows of the same cell skip the component search. The
// type is written ui::ItemView because the member ItemView hides the class name here.
void ItemInfoViewHolder::CollectViews() {
  if (engine::SceneObject* root = _root.Get()) ItemView = root->GetComponent<ui::ItemView>();
}

void ItemInfosGridAdapter::Describe(engine::TypeBuilder<ItemInfosGridAdapter>& type) {
  using T = ItemInfosGridAdapter;
  type.Base<engine::Component>()
      .Field("_grid", &T::_grid)
      .Note(
          "The recycling grid fed with the items; none takes the grid on the same object at start (none "
          "there logs an error).")
      .Field("OnItemViewVisible", &T::OnItemViewVisible)
      .Note("Raised with a cell's view when the cell comes into sight for an item, after its data is set.")
      .Field("OnBeforeItemViewInvisible", &T::OnBeforeItemViewInvisible)
      .Note("Raised with a cell's view when the cell goes out of sight.")
      .Property("IsInitialized", &T::GetIsInitialized)
      .Note("Whether the adapter has found its grid and listens to it.");
}

// The cell listeners and the flag are in place before OnInitialized is raised, since a waiting
// creator calls SetItems from inside that event and the cells shown for it must reach OnCellShown.
void ItemInfosGridAdapter::OnStart() {
  if (!_grid) _grid = GetComponent<engine::RecyclingGrid>();
  if (!_grid) {
    engine::Log::Error("[ItemInfosGridAdapter]: {} | no RecyclingGrid", GetSceneObject().GetPath());
    return;
  }
  _grid->OnCellShown.AddListener(engine::Bind(this, &ItemInfosGridAdapter::OnCellShown));
  _grid->OnCellHidden.AddListener(engine::Bind(this, &ItemInfosGridAdapter::OnCellHidden));
  _isInitialized = true;
  OnInitialized.Invoke();
}

void ItemInfosGridAdapter::OnOnDestroy() {
  if (!_grid) return;
  _grid->OnCellShown.RemoveListener(engine::Bind(this, &ItemInfosGridAdapter::OnCellShown));
  _grid->OnCellHidden.RemoveListener(engine::Bind(this, &ItemInfosGridAdapter::OnCellHidden));
}

// The items are replaced before the count reaches the grid, because OnCellShown looks them up by
// index. Without a grid the items are only stored.
void ItemInfosGridAdapter::SetItems(std::vector<engine::Ref<items::ItemInfo>> items) {
  _data.ResetItems(std::move(items));
  if (_grid) _grid->SetItemCount(_data.Count());
}

int32_t ItemInfosGridAdapter::GetVisibleCount() const {
  return _grid ? _grid->GetVisibleCount() : 0;
}

ItemInfoViewHolder* ItemInfosGridAdapter::GetVisibleHolder(int32_t visibleIndex) {
  engine::SceneObject* cell = _grid ? _grid->GetVisibleCell(visibleIndex) : nullptr;
  return cell ? &HolderOf(*cell) : nullptr;
}

// Finds a cell's record by its root object, or makes one. Making one first drops the records whose
// cell is gone, and both steps can move the others in the vector, so a reference or pointer from
// here holds only until the next unknown cell.
ItemInfoViewHolder& ItemInfosGridAdapter::HolderOf(engine::SceneObject& cell) {
  for (ItemInfoViewHolder& holder : _holders)
    if (holder.GetRoot() == &cell) return holder;
  // Cells are only ever a screenful and a few, so a list is enough.
  std::erase_if(_holders, [](const ItemInfoViewHolder& holder) { return !holder.GetRoot(); });
  ItemInfoViewHolder& holder = _holders.emplace_back(cell);
  holder.CollectViews();
  return holder;
}

void ItemInfosGridAdapter::OnCellShown(engine::SceneObject* cell, int item) {
  // An index outside the current items is ignored; the data set's checked access would throw on
  // it.
  if (!cell || item < 0 || item >= _data.Count()) return;
  ItemInfoViewHolder& holder = HolderOf(*cell);
  holder.ItemIndex = item;
  // Named after what it shows, so that a cell can be told from the others (and found by name).
  if (const engine::Ref<items::ItemInfo>& info = _data[item]) cell->SetName(info->GetItemName());
  ItemView* view = holder.ItemView.Get();
  if (!view) return;
  // The view fills its rows a frame later at the earliest, so listeners of the event below should
  // ask GetIsInitialized before relying on them.
  view->SetData(_data[item], nullptr);
  OnItemViewVisible.Invoke(holder.ItemView);
}

// Only announces the cell; its view and holder are kept for the next item shown in it.
void ItemInfosGridAdapter::OnCellHidden(engine::SceneObject* cell, int /*item*/) {
  if (!cell) return;
  ItemInfoViewHolder& holder = HolderOf(*cell);
  if (holder.ItemView) OnBeforeItemViewInvisible.Invoke(holder.ItemView);
}

void ItemViewListCreatorByGrid::Describe(engine::TypeBuilder<ItemViewListCreatorByGrid>& type) {
  type.Base<ItemViewListCreatorBase>()
      .Field("_itemInfosGridAdapter", &ItemViewListCreatorByGrid::_itemInfosGridAdapter)
      .Note("The grid adapter the items are handed to; none logs an error and creates no list.");
}

// Requests made during a build only queue their callback, and one FinishList serves them all.
// Without an adapter `_isCreating` stays false, so a later request can try again.
void ItemViewListCreatorByGrid::CreateItemViews(std::function<void()> callback) {
  if (IsListCreated) return;
  _callbacks.push_back(std::move(callback));
  if (_isCreating) return;
  ItemInfosGridAdapter* adapter = _itemInfosGridAdapter.Get();
  if (!adapter) {
    engine::Log::Error("[ItemViewListCreatorByGrid]: {} | no _itemInfosGridAdapter",
                       GetSceneObject().GetPath());
    return;
  }
  _isCreating = true;
  if (adapter->GetIsInitialized())
    AddItemViews();
  else
    adapter->OnInitialized.AddListener(engine::Bind(this, &ItemViewListCreatorByGrid::AddItemViews));
}

// Reached directly or through OnInitialized; the listener is removed so that the event cannot
// start a second build. The order of the items is fixed here, from the shop states of this moment.
void ItemViewListCreatorByGrid::AddItemViews() {
  ItemInfosGridAdapter* adapter = _itemInfosGridAdapter.Get();
  if (!adapter) return;
  adapter->OnInitialized.RemoveListener(engine::Bind(this, &ItemViewListCreatorByGrid::AddItemViews));
  adapter->SetItems(GetItems());
  StartRoutine(WaitForVisibleViews());
}

// A missing adapter counts as ready, so the wait can end. So does an empty list: 0 items with 0
// cells passes, while 50 items with 0 cells does not. Cells without an item view hold nothing up.
bool ItemViewListCreatorByGrid::AreVisibleViewsReady() const {
  ItemInfosGridAdapter* adapter = _itemInfosGridAdapter.Get();
  if (!adapter) return true;
  const int32_t visible = adapter->GetVisibleCount();
  // The grid shows its cells at its next layout; until then there is nothing to wait for yet.
  if (visible == 0 && adapter->GetData().Count() > 0) return false;
  for (int32_t i = 0; i < visible; ++i) {
    ItemInfoViewHolder* holder = adapter->GetVisibleHolder(i);
    if (holder && holder->ItemView && !holder->ItemView->GetIsInitialized()) return false;
  }
  return true;
}

// The answer is taken before the yield and used after it, so the list finishes one frame after the
// views were found ready, and never in the call that started the build.
engine::Routine ItemViewListCreatorByGrid::WaitForVisibleViews() {
  while (true) {
    bool ready = AreVisibleViewsReady();
    co_yield engine::Wait::NextFrame();
    if (ready) break;
  }
  FinishList();
}

// Empty until the list is built. Cells without a view are left out, so a position in the result
// need not equal the visible index.
std::vector<engine::Ref<ItemView>> ItemViewListCreatorByGrid::GetItemViews() const {
  std::vector<engine::Ref<ItemView>> views;
  ItemInfosGridAdapter* adapter = _itemInfosGridAdapter.Get();
  if (!IsListCreated || !adapter) return views;
  for (int32_t i = 0; i < adapter->GetVisibleCount(); ++i)
    if (ItemInfoViewHolder* holder = adapter->GetVisibleHolder(i); holder && holder->ItemView)
      views.push_back(holder->ItemView);
  return views;
}

}  // namespace ui
