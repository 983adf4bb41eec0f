#include "ui/shop/selected_item_view_duplicator.h"

#include "core/events/event_controller.h"
#include "engine/base/serde.h"
#include "items/definitions/shop_item_helper.h"

namespace ui {

void SelectedItemViewDuplicator::Describe(engine::TypeBuilder<SelectedItemViewDuplicator>& type) {
  using T = SelectedItemViewDuplicator;
  type.Base<engine::Component>()
      .Field("_itemViewListCreator", &T::_itemViewListCreator)
      .Field("_itemVisual", &T::_itemVisual)
      .Field("_itemDataView", &T::_itemDataView)
      .Property("SelectedItemView", &T::GetSelectedItemView)
      .Property("SelectedItemInfo", &T::GetSelectedItemInfo)
      .Operation("AddListenersToItemViews", &T::AddListenersToItemViews);
}

ItemInfosGridAdapter* SelectedItemViewDuplicator::GridAdapter() const {
  auto* grid = dynamic_cast<ItemViewListCreatorByGrid*>(_itemViewListCreator.Get());
  return grid ? grid->GetAdapter().Get() : nullptr;
}

void SelectedItemViewDuplicator::OnOnEnable() {
  ItemViewListCreatorBase* list = _itemViewListCreator.Get();
  if (!list) return;
  if (list->GetIsListCreated())
    AddListenersToItemViews();
  else
    list->OnListCreated.AddListener(engine::Bind(this, &SelectedItemViewDuplicator::AddListenersToItemViews));
}

void SelectedItemViewDuplicator::OnOnDisable() {
  ItemViewListCreatorBase* list = _itemViewListCreator.Get();
  if (!list) return;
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
  std::vector<engine::Ref<ItemView>> views = list->GetItemViews();
  for (const engine::Ref<ItemView>& view : views)
    if (view)
      view->GetOnButtonSelected().AddListener(engine::Bind(this, &SelectedItemViewDuplicator::SetData));
  engine::Ref<ItemView> chosen;
  for (const engine::Ref<ItemView>& view : views) {
    auto* shopItem = view ? dynamic_cast<items::ShopItemInfo*>(view->GetItemInfo().Get()) : nullptr;
    if (shopItem && items::ShopItemHelper::GetShopItemState(*shopItem) == core::ShopItemStates::Picked) {
      chosen = view;
      break;
    }
  }
  if (!chosen && !views.empty()) chosen = views.front();
  if (!chosen) return;
  chosen->Select();
  StartRoutine(SetDataRoutine(chosen));
}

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

engine::Routine SelectedItemViewDuplicator::SetDataRoutine(engine::Ref<ItemView> itemView) {
  if (!itemView) co_return;
  SelectedItemView = itemView;
  SelectedItemInfo = itemView->GetItemInfo();
  engine::Ref<items::ItemInfo> item = SelectedItemInfo;
  _itemVisual.SetData(item);
  co_yield engine::Wait::NextFrame();
  if (!item) co_return;
  const std::vector<items::ItemOtherData>& rows = item->ItemData();
  for (size_t i = 0; i < rows.size() && i < _itemDataView.size(); ++i)
    _itemDataView[i].SetData(item, rows[i]);
}

void SelectedShopItemViewDuplicator::Describe(engine::TypeBuilder<SelectedShopItemViewDuplicator>& type) {
  using T = SelectedShopItemViewDuplicator;
  type.Base<SelectedItemViewDuplicator>()
      .Field("_priceButtons", &T::_priceButtons)
      .Field("_shopItemStates", &T::_shopItemStates)
      .Field("_canPick", &T::_canPick)
      .Field("_pickButton", &T::_pickButton)
      .Operation("UpdateState", &T::UpdateState)
      .Operation("Pick", &T::Pick)
      .Operation("Debug_SetNotPurchased", &T::Debug_SetNotPurchased)
      .Operation("Debug_Purchased", &T::Debug_Purchased)
      .Operation("Debug_Picked", &T::Debug_Picked);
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
  if (_pickButton)
    _pickButton->OnClick.RemoveListener(engine::Bind(this, &SelectedShopItemViewDuplicator::Pick));
}

engine::Routine SelectedShopItemViewDuplicator::SetDataRoutine(engine::Ref<ItemView> itemView) {
  co_yield engine::Wait::For(SelectedItemViewDuplicator::SetDataRoutine(itemView));
  // Another selection may have come in meanwhile; the panel sells what it shows now.
  if (items::ShopItemInfo* item = GetSelectedShopItemInfo()) {
    engine::Ref<items::ShopItemInfo> shopItem(item);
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
  if (ShopItemView* view = GetSelectedShopItemView()) view->UpdateState();
}

void SelectedShopItemViewDuplicator::Pick() {
  items::ShopItemInfo* item = GetSelectedShopItemInfo();
  if (!item || items::ShopItemHelper::GetShopItemState(*item) != core::ShopItemStates::Purchased) return;
  items::ShopItemHelper::SaveShopItemState(*item, core::ShopItemStates::Picked);
  core::EventController::Invoke(core::DefaultEventMessage::OnShopItemPicked,
                                engine::Ref<items::ShopItemInfo>(item));
  UpdateState();
}

void SelectedShopItemViewDuplicator::OnPurchaseSuccess(core::CurrencyTypes /*currencyType*/,
                                                       int32_t /*priceValue*/) {
  UpdateState();
}

void SelectedShopItemViewDuplicator::ShowState(core::ShopItemStates state) {
  for (const ShopItemState& row : _shopItemStates) row.Show(row.ItemState == state);
}

}  // namespace ui
