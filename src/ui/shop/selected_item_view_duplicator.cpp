/*
 * Keeps a large panel in step with the selection in a list of item views. Once the list is
 * created, a view's selection event leads to SetData, which starts SetDataRoutine; that stores the
 * view and its item, then fills the visual and, a frame later, the data rows. The shop panel
 * overrides this routine to add price buttons and state rows, so selections made through the base
 * class reach it too. Buying and picking both end in UpdateState, which reads the saved shop state
 * back for the panel and the selected view.
 */
#include "ui/shop/selected_item_view_duplicator.h"

#include "core/events/event_controller.h"
#include "items/definitions/shop_item_helper.h"

namespace ui {

void SelectedItemViewDuplicator::Describe(engine::TypeBuilder<SelectedItemViewDuplicator>& type) {
  using T = SelectedItemViewDuplicator;
  type.Base<engine::Component>()
      .Field("_itemViewListCreator", &T::_itemViewListCreator)
      .Note(
          "The list whose selection the panel follows; for a grid list, views coming into sight are followed "
          "too. None follows nothing.")
      .Field("_itemVisual", &T::_itemVisual)
      .Note("The panel's visual parts, showing the selected view's item.")
      .Field("_itemDataView", &T::_itemDataView)
      .Note("The panel's rows showing the selected item's extra data, one per data row, in order.")
      .Property("SelectedItemView", &T::GetSelectedItemView)
      .Note("The view whose item the panel shows.")
      .Property("SelectedItemInfo", &T::GetSelectedItemInfo)
      .Note("The item the panel shows.")
      .Operation("AddListenersToItemViews", &T::AddListenersToItemViews)
      .Note("Follows the list's views and selects and shows the picked item's view (else the first).");
}

// Gives null both for a list that is not built by a grid creator and for a grid without an
// adapter, so callers treat the two alike. A missing list creator ends the same way, since
// dynamic_cast of null yields null.
ItemInfosGridAdapter* SelectedItemViewDuplicator::GridAdapter() const {
  auto* grid = dynamic_cast<ItemViewListCreatorByGrid*>(_itemViewListCreator.Get());
  return grid ? grid->GetAdapter().Get() : nullptr;
}

void SelectedItemViewDuplicator::OnOnEnable() {
  ItemViewListCreatorBase* list = _itemViewListCreator.Get();
  if (!list) return;
  // The list may be built before or after the panel is enabled. For a list that already exists the
  // creation event has passed, so the views are connected directly instead of waiting for it.
  if (list->GetIsListCreated())
    AddListenersToItemViews();
  else
    list->OnListCreated.AddListener(engine::Bind(this, &SelectedItemViewDuplicator::AddListenersToItemViews));
}

void SelectedItemViewDuplicator::OnOnDisable() {
  ItemViewListCreatorBase* list = _itemViewListCreator.Get();
  if (!list) return;
  // Done whichever branch OnOnEnable took, because the list may have been created since then and
  // the choice is not recorded.
  list->OnListCreated.RemoveListener(
      engine::Bind(this, &SelectedItemViewDuplicator::AddListenersToItemViews));
  if (ItemInfosGridAdapter* adapter = GridAdapter()) {
    adapter->OnItemViewVisible.RemoveListener(
        engine::Bind(this, &SelectedItemViewDuplicator::OnItemViewVisible));
    adapter->OnBeforeItemViewInvisible.RemoveListener(
        engine::Bind(this, &SelectedItemViewDuplicator::OnBeforeItemViewInvisible));
    return;
  }
  for (const engine::Ref<ItemView>& view : list->GetItemViews())
    if (view)
      view->GetOnButtonSelected().RemoveListener(engine::Bind(this, &SelectedItemViewDuplicator::SetData));
}

void SelectedItemViewDuplicator::AddListenersToItemViews() {
  ItemViewListCreatorBase* list = _itemViewListCreator.Get();
  if (!list) return;
  if (ItemInfosGridAdapter* adapter = GridAdapter()) {
    adapter->OnItemViewVisible.AddListener(
        engine::Bind(this, &SelectedItemViewDuplicator::OnItemViewVisible));
    adapter->OnBeforeItemViewInvisible.AddListener(
        engine::Bind(this, &SelectedItemViewDuplicator::OnBeforeItemViewInvisible));
  }
  // A local copy keeps both loops and the fallback on one fixed set of views.
  std::vector<engine::Ref<ItemView>> views = list->GetItemViews();
  for (const engine::Ref<ItemView>& view : views)
    if (view)
      view->GetOnButtonSelected().AddListener(engine::Bind(this, &SelectedItemViewDuplicator::SetData));
  engine::Ref<ItemView> chosen;
  // The first view whose shop item is saved as Picked wins: with NotPurchased, Picked, Picked the
  // second view is chosen. If none is picked, the front view is taken, whatever kind of item it
  // shows.
  for (const engine::Ref<ItemView>& view : views) {
    auto* shopItem = view ? dynamic_cast<items::ShopItemInfo*>(view->GetItemInfo().Get()) : nullptr;
    if (shopItem && items::ShopItemHelper::GetShopItemState(*shopItem) == core::ShopItemStates::Picked) {
      chosen = view;
      break;
    }
  }
  if (!chosen && !views.empty()) chosen = views.front();
  // Covers an empty list as well as a null front entry.
  if (!chosen) return;
  chosen->Select();
  // The call is virtual, so a shop panel runs its own routine from here and sets up its price
  // buttons as well.
  StartRoutine(SetDataRoutine(chosen));
}

// For grid lists, a view gets its selection listener when it comes into sight and loses it in
// OnBeforeItemViewInvisible. Both bindings must name the same object and method for the removal to
// match.
void SelectedItemViewDuplicator::OnItemViewVisible(engine::Ref<ItemView> itemView) {
  if (itemView)
    itemView->GetOnButtonSelected().AddListener(engine::Bind(this, &SelectedItemViewDuplicator::SetData));
}

void SelectedItemViewDuplicator::OnBeforeItemViewInvisible(engine::Ref<ItemView> itemView) {
  if (itemView)
    itemView->GetOnButtonSelected().RemoveListener(engine::Bind(this, &SelectedItemViewDuplicator::SetData));
}

void SelectedItemViewDuplicator::SetData(engine::Ref<ItemView> itemView) {
  StartRoutine(SetDataRoutine(std::move(itemView)));
}

// The view is taken by value so that the coroutine holds its own reference across the wait. A null
// view leaves the earlier selection in place.
engine::Routine SelectedItemViewDuplicator::SetDataRoutine(engine::Ref<ItemView> itemView) {
  if (!itemView) co_return;
  SelectedItemView = itemView;
  SelectedItemInfo = itemView->GetItemInfo();
  // The data rows are filled after the wait, when SelectedItemInfo may already belong to a newer
  // selection. The local reference keeps them on the item that was given to the visual.
  engine::Ref<items::ItemInfo> item = SelectedItemInfo;
  _itemVisual.SetData(item);
  co_yield engine::Wait::NextFrame();
  if (!item) co_return;
  const std::vector<items::ItemOtherData>& rows = item->ItemData();
  // Stops at the shorter list: five data rows on a panel with three row views fill indexes 0 to 2.
  for (size_t i = 0; i < rows.size() && i < _itemDataView.size(); ++i)
    _itemDataView[i].SetData(item, rows[i]);
}

void SelectedShopItemViewDuplicator::Describe(engine::TypeBuilder<SelectedShopItemViewDuplicator>& type) {
  using T = SelectedShopItemViewDuplicator;
  type.Base<SelectedItemViewDuplicator>()
      .Field("_priceButtons", &T::_priceButtons)
      .Note(
          "The panel's price buttons, set up from the selected item's prices; buying saves the item as "
          "purchased without picking it.")
      .Field("_shopItemStates", &T::_shopItemStates)
      .Note("The rows, one per shop state (not purchased, purchased, picked by default).")
      .Field("_canPick", &T::_canPick)
      .Note("Whether the pick button picks the selected item.")
      .Field("_pickButton", &T::_pickButton)
      .Note("The button that picks the selected item when it is purchased.")
      .Operation("UpdateState", &T::UpdateState)
      .Note("Shows the row of the selected item's saved shop state and updates the selected view too.")
      .Operation("Pick", &T::Pick)
      .Note(
          "Saves the selected item as picked, when it is purchased, and sends \"OnShopItemPicked\" with it.")
      .Operation("Debug_SetNotPurchased", &T::Debug_SetNotPurchased)
      .Note("Shows the not-purchased row's objects without saving anything or raising events.")
      .Operation("Debug_Purchased", &T::Debug_Purchased)
      .Note("Shows the purchased row's objects without saving anything or raising events.")
      .Operation("Debug_Picked", &T::Debug_Picked)
      .Note("Shows the picked row's objects without saving anything or raising events.");
}

ShopItemView* SelectedShopItemViewDuplicator::GetSelectedShopItemView() const {
  return dynamic_cast<ShopItemView*>(SelectedItemView.Get());
}

items::ShopItemInfo* SelectedShopItemViewDuplicator::GetSelectedShopItemInfo() const {
  return dynamic_cast<items::ShopItemInfo*>(SelectedItemInfo.Get());
}

void SelectedShopItemViewDuplicator::OnOnEnable() {
  SelectedItemViewDuplicator::OnOnEnable();
  for (PriceObject& price : _priceButtons)
    price.GetOnPurchaseSuccessful().AddListener(
        engine::Bind(this, &SelectedShopItemViewDuplicator::OnPurchaseSuccess));
  if (_canPick && _pickButton)
    _pickButton->OnClick.AddListener(engine::Bind(this, &SelectedShopItemViewDuplicator::Pick));
}

void SelectedShopItemViewDuplicator::OnOnDisable() {
  SelectedItemViewDuplicator::OnOnDisable();
  for (PriceObject& price : _priceButtons)
    price.GetOnPurchaseSuccessful().RemoveListener(
        engine::Bind(this, &SelectedShopItemViewDuplicator::OnPurchaseSuccess));
  // `_canPick` is not tested here, so the listener is removed even if the flag was cleared while
  // the panel was enabled.
  if (_pickButton)
    _pickButton->OnClick.RemoveListener(engine::Bind(this, &SelectedShopItemViewDuplicator::Pick));
}

engine::Routine SelectedShopItemViewDuplicator::SetDataRoutine(engine::Ref<ItemView> itemView) {
  // The base routine sets the selection and fills the visual and data rows first. With a null view
  // it returns early, and the steps below run again for the item already selected.
  co_yield engine::Wait::For(SelectedItemViewDuplicator::SetDataRoutine(itemView));
  // Another selection may have come in meanwhile; the panel sells what it shows now.
  if (items::ShopItemInfo* item = GetSelectedShopItemInfo()) {
    engine::Ref<items::ShopItemInfo> shopItem(item);
    // Each price is offered to each button, so two prices and three buttons make six calls; which
    // price a button takes is left to its SetData.
    for (const items::ShopItemPrice& price : item->ItemPrices())
      for (PriceObject& button : _priceButtons) button.SetData(shopItem, price);
  }
  UpdateState();
}

void SelectedShopItemViewDuplicator::UpdateState() {
  items::ShopItemInfo* item = GetSelectedShopItemInfo();
  if (!item) return;
  core::ShopItemStates state = items::ShopItemHelper::GetShopItemState(*item);
  for (ShopItemState& row : _shopItemStates) row.UpdateState(state);
  // The view in the list shows the same saved state, so it is refreshed here too.
  // ShopItemView::UpdateState does not call back into the panel, so the two cannot loop.
  if (ShopItemView* view = GetSelectedShopItemView()) view->UpdateState();
}

void SelectedShopItemViewDuplicator::Pick() {
  items::ShopItemInfo* item = GetSelectedShopItemInfo();
  // An item that is already picked is refused as well, so repeated clicks do not send the message
  // again.
  if (!item || items::ShopItemHelper::GetShopItemState(*item) != core::ShopItemStates::Purchased) return;
  // Saving comes before the message so that a listener reading the item's state finds Picked.
  items::ShopItemHelper::SaveShopItemState(*item, core::ShopItemStates::Picked);
  core::EventController::Invoke(core::DefaultEventMessage::OnShopItemPicked,
                                engine::Ref<items::ShopItemInfo>(item));
  UpdateState();
}

// The arguments are not needed: the price button has already saved the purchase, and UpdateState
// reads the state from there.
void SelectedShopItemViewDuplicator::OnPurchaseSuccess(core::CurrencyTypes /*currencyType*/,
                                                       int32_t /*priceValue*/) {
  UpdateState();
}

void SelectedShopItemViewDuplicator::ShowState(core::ShopItemStates state) {
  // Touches just the panel's row objects, so the next UpdateState replaces what is shown here with
  // the saved state.
  for (const ShopItemState& row : _shopItemStates) row.Show(row.ItemState == state);
}

}  // namespace ui
