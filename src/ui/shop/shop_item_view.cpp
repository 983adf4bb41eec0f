/*
 * Shows a shop item according to its saved state and lets the player buy or pick it.
 * SetDataRoutine runs the base item setup, hands the prices to the price buttons and then calls
 * UpdateState, which passes the saved state to the rows. A purchase event or a click on the pick
 * button changes or follows that saved state and refreshes the rows again, so the save, not the
 * view, decides what is visible.
 */
#include "ui/shop/shop_item_view.h"

#include "core/events/event_controller.h"
#include "engine/scene/scene_object.h"
#include "items/definitions/shop_item_helper.h"

namespace ui {

void ShopItemState::Describe(engine::TypeBuilder<ShopItemState>& type) {
  type.Field("_stateSceneObjects", &ShopItemState::_stateSceneObjects)
      .Note("The objects shown while the item is in this row's state and hidden otherwise.")
      .Field("_onStateActivated", &ShopItemState::_onStateActivated)
      .Note("Raised at each update while the item is in this row's state.")
      .Field("_onStateDeactivated", &ShopItemState::_onStateDeactivated)
      .Note("Raised at each update while the item is in another state.")
      .Field("ItemState", &ShopItemState::ItemState)
      .Note("The shop state this row stands for.");
}

// Null entries are skipped, so a row may contain unfilled slots.
void ShopItemState::Show(bool shown) const {
  for (const auto& object : _stateSceneObjects)
    if (object) object->SetActive(shown);
}

// The objects are switched before the event is raised, so handlers see the new visibility. With
// the default rows and a Purchased item, the first and third rows hide and raise the deactivated
// event, while the second shows and raises the activated one. An object listed in two rows ends as
// the later row leaves it, so it belongs in one row.
void ShopItemState::UpdateState(core::ShopItemStates shopItemState) {
  bool match = shopItemState == ItemState;
  Show(match);
  if (match)
    _onStateActivated.Invoke();
  else
    _onStateDeactivated.Invoke();
}

std::vector<ShopItemState> DefaultShopItemStates() {
  using S = core::ShopItemStates;
  return {ShopItemState(S::NotPurchased), ShopItemState(S::Purchased), ShopItemState(S::Picked)};
}

void ShopItemView::Describe(engine::TypeBuilder<ShopItemView>& type) {
  using T = ShopItemView;
  type.Base<ItemView>()
      .Field("_setPickedOnPurchased", &T::_setPickedOnPurchased)
      .Note("Whether a purchase through a price button also picks the item at once.")
      .Field("_shopItemStates", &T::_shopItemStates)
      .Note("The rows, one per shop state (not purchased, purchased, picked by default).")
      .Field("_priceButtons", &T::_priceButtons)
      .Note(
          "The price buttons, one per currency the view sells in; each is set up from the item's price in "
          "its currency.")
      .Field("_canPick", &T::_canPick)
      .Note("Whether the pick button picks the item.")
      .Field("_pickButton", &T::_pickButton)
      .Note("The button that picks a purchased item.")
      .Operation("Pick", &T::Pick)
      .Note(
          "Saves a purchased item as picked and sends \"OnShopItemPicked\" with it; any other state is left "
          "as it is.")
      .Operation("UpdateState", &T::UpdateState)
      .Note("Shows the row of the item's saved shop state and raises each row's event.")
      .Operation("Debug_SetNotPurchased", &T::Debug_SetNotPurchased)
      .Note("Shows the not-purchased row's objects without saving anything or raising events.")
      .Operation("Debug_Purchased", &T::Debug_Purchased)
      .Note("Shows the purchased row's objects without saving anything or raising events.")
      .Operation("Debug_Picked", &T::Debug_Picked)
      .Note("Shows the picked row's objects without saving anything or raising events.")
      .Operation("Debug_Selected", &T::Debug_Selected)
      .Note("Selects the view.")
      .Operation("Debug_Unselected", &T::Debug_Unselected)
      .Note("Unselects the view.");
}

items::ShopItemInfo* ShopItemView::GetShopItemInfo() const {
  return dynamic_cast<items::ShopItemInfo*>(ItemInfo.Get());
}

void ShopItemView::OnOnEnable() {
  ItemView::OnOnEnable();
  for (PriceObject& price : _priceButtons)
    price.GetOnPurchaseSuccessful().AddListener(engine::Bind(this, &ShopItemView::OnPurchaseSuccess));
  if (_canPick && _pickButton) _pickButton->OnClick.AddListener(engine::Bind(this, &ShopItemView::Pick));
}

void ShopItemView::OnOnDisable() {
  // The view's own listeners go before the base class is disabled, the reverse of the order in
  // OnOnEnable.
  for (PriceObject& price : _priceButtons)
    price.GetOnPurchaseSuccessful().RemoveListener(engine::Bind(this, &ShopItemView::OnPurchaseSuccess));
  if (_pickButton) _pickButton->OnClick.RemoveListener(engine::Bind(this, &ShopItemView::Pick));
  ItemView::OnOnDisable();
}

engine::Routine ShopItemView::SetDataRoutine(engine::Ref<items::ItemInfo> itemInfo, bool initialize) {
  // The base gets false for `initialize` because this override calls FinishInitialize itself,
  // after the price buttons and state rows are set up.
  co_yield engine::Wait::For(ItemView::SetDataRoutine(itemInfo, false));
  if (items::ShopItemInfo* item = GetShopItemInfo()) {
    engine::Ref<items::ShopItemInfo> shopItem(item);
    for (const items::ShopItemPrice& price : item->ItemPrices())
      for (PriceObject& button : _priceButtons) button.SetData(shopItem, price);
  }
  UpdateState();
  if (initialize) FinishInitialize();
}

void ShopItemView::Pick() {
  items::ShopItemInfo* item = GetShopItemInfo();
  // Lets through nothing but Purchased: an unpaid item cannot be picked, and one already picked
  // does not send the message again.
  if (!item || items::ShopItemHelper::GetShopItemState(*item) != core::ShopItemStates::Purchased) return;
  items::ShopItemHelper::SaveShopItemState(*item, core::ShopItemStates::Picked);
  // Listeners run with Picked already saved. SkinRewardTrigger is one of them and may draw a new
  // offer in response.
  core::EventController::Invoke(core::DefaultEventMessage::OnShopItemPicked,
                                engine::Ref<items::ShopItemInfo>(item));
  UpdateState();
}

void ShopItemView::UpdateState() {
  items::ShopItemInfo* item = GetShopItemInfo();
  // Without a shop item the rows stay as they were and no row event is raised.
  if (!item) return;
  core::ShopItemStates state = items::ShopItemHelper::GetShopItemState(*item);
  for (ShopItemState& row : _shopItemStates) row.UpdateState(state);
}

void ShopItemView::ShowState(core::ShopItemStates state) {
  // Calls Show rather than the row's UpdateState, which would raise the events.
  for (const ShopItemState& row : _shopItemStates) row.Show(row.ItemState == state);
}

// Relies on the purchase being saved before this event arrives, since Pick refuses an item that is
// still NotPurchased. Pick refreshes the rows itself on success. `_canPick` has no say here; it
// governs just the button's listener.
void ShopItemView::OnPurchaseSuccess(core::CurrencyTypes /*currencyType*/, int32_t /*priceValue*/) {
  if (_setPickedOnPurchased)
    Pick();
  else
    UpdateState();
}

}  // namespace ui
