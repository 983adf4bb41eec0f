/*
 * Steps a single view through a list of item definitions and, for shop items, works out the
 * starting position and clears competing picks. Start, the buttons and the data operation all lead
 * to SetItemInfo, which checks the index, records it and hands the item to the view. The shop
 * variant gathers its shop items at start, chooses an index from saved states and currency
 * balances, and then uses that same path. Its pick handler depends on the gathered list, so picks
 * announced before the start have no effect.
 */
#include "ui/shop/item_views_switcher.h"

#include <algorithm>

#include "core/events/event_controller.h"
#include "core/saves/currency_helper.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "items/definitions/shop_item_helper.h"

namespace ui {

// The data operation named SetItemInfo is bound to SetItemInfoFromData, which takes just an index
// and passes a null callback on.
void ItemViewsSwitcher::Describe(engine::TypeBuilder<ItemViewsSwitcher>& type) {
  using T = ItemViewsSwitcher;
  type.Base<engine::Component>()
      .Field("_switchOnStart", &T::_switchOnStart)
      .Note("Whether the view shows its first item when the component starts.")
      .Field("_startIndex", &T::_startIndex)
      .Note(
          "The index of the item shown at start (counting from 0); outside the collection it logs an error "
          "and shows nothing.")
      .Field("_collectionType", &T::_collectionType)
      .Note("Where the items come from: `_itemInfos` or `_itemInfoList`.")
      .Field("_itemInfos", &T::_itemInfos)
      .Note("The items switched through with the Array collection type.")
      .Field("_itemInfoList", &T::_itemInfoList)
      .Note("The item list switched through with the InfoList collection type.")
      .Field("_itemViewToSwitch", &T::_itemViewToSwitch)
      .Note("The one view that shows the current item; none logs an error and shows nothing.")
      .Field("_nextButton", &T::_nextButton)
      .Note("The button that shows the next item, wrapping from the last to the first.")
      .Field("_previousButton", &T::_previousButton)
      .Note("The button that shows the previous item, wrapping from the first to the last.")
      .Field("OnItemSwitched", &T::OnItemSwitched)
      .Note("Raised with the view when it starts showing another item.")
      .Field("OnItemLoaded", &T::OnItemLoaded)
      .Note("Raised with the view when it is ready with the new item.")
      .Field("_currentItemViewIndex", &T::_currentItemViewIndex, engine::Runtime)
      .Note("The index of the item shown; -1 before the first. Kept at run time.")
      .Operation("SetItemInfo", &T::SetItemInfoFromData)
      .Note(
          "Shows the item at the given index (counting from 0); the item shown already is left as it is, and "
          "an index outside the collection logs an error.")
      .Operation("NextItemInfo", &T::NextItemInfo)
      .Note("Shows the next item, wrapping from the last to the first.")
      .Operation("PreviousItemInfo", &T::PreviousItemInfo)
      .Note("Shows the previous item, wrapping from the first to the last.");
}

// Returns a copy, so a caller can check an index and read the item from one unchanging list. An
// unset item list gives an empty result, which the callers handle as having nothing to show.
std::vector<engine::Ref<items::ItemInfo>> ItemViewsSwitcher::GetItems() const {
  switch (_collectionType) {
    case CollectionTypes::Array:
      return _itemInfos;
    case CollectionTypes::InfoList:
      if (_itemInfoList) return _itemInfoList->Objects();
      return {};
  }
  return {};
}

void ItemViewsSwitcher::OnOnEnable() {
  if (_nextButton) _nextButton->OnClick.AddListener(engine::Bind(this, &ItemViewsSwitcher::NextItemInfo));
  if (_previousButton)
    _previousButton->OnClick.AddListener(engine::Bind(this, &ItemViewsSwitcher::PreviousItemInfo));
}

// Removal has to name the same object and method pairs that OnOnEnable added; otherwise a click
// could still reach a disabled switcher, or be handled twice after it is enabled again.
void ItemViewsSwitcher::OnOnDisable() {
  if (_nextButton) _nextButton->OnClick.RemoveListener(engine::Bind(this, &ItemViewsSwitcher::NextItemInfo));
  if (_previousButton)
    _previousButton->OnClick.RemoveListener(engine::Bind(this, &ItemViewsSwitcher::PreviousItemInfo));
}

void ItemViewsSwitcher::OnStart() {
  if (_switchOnStart) SetItemInfo(_startIndex, nullptr);
}

// The early returns leave the index, the view and both events untouched and do not run the
// callback. Asking for the current index is one of them, so with a single item the next and
// previous buttons do not reload it.
void ItemViewsSwitcher::SetItemInfo(int32_t index, std::function<void()> callback) {
  if (index == _currentItemViewIndex) return;
  std::vector<engine::Ref<items::ItemInfo>> items = GetItems();
  if (index < 0 || static_cast<size_t>(index) >= items.size()) {
    engine::Log::Error("[ItemViewsSwitcher]: {} | index {} is outside the {} items",
                       GetSceneObject().GetPath(), index, items.size());
    return;
  }
  ItemView* view = _itemViewToSwitch.Get();
  if (!view) {
    engine::Log::Error("[ItemViewsSwitcher]: {} | no _itemViewToSwitch", GetSceneObject().GetPath());
    return;
  }
  // Recorded before the view is touched, so code that runs during SetData or from OnItemSwitched
  // already reads the new index, and a repeated request for it returns at once.
  _currentItemViewIndex = index;
  view->Destroy(true);
  engine::Ref<ItemViewsSwitcher> self(this);
  // The caller's callback runs before OnItemLoaded. The reference is tested after that callback,
  // because the callback itself may bring about the end of the switcher.
  view->SetData(items[static_cast<size_t>(index)], [self, callback = std::move(callback)] {
    if (callback) callback();
    if (self) self->OnItemLoaded.Invoke(self->_itemViewToSwitch);
  });
  OnItemSwitched.Invoke(_itemViewToSwitch);
}

// The initial index of -1 needs no special case: -1 + 1 gives 0, the first item. With 3 items,
// index 2 gives 3, which reaches the count and wraps to 0.
void ItemViewsSwitcher::NextItemInfo() {
  const auto count = static_cast<int32_t>(GetItems().size());
  if (count == 0) return;
  SetItemInfo(_currentItemViewIndex + 1 >= count ? 0 : _currentItemViewIndex + 1, nullptr);
}

// From -1 the step gives -2, which is negative and so selects the last item, just as stepping back
// from 0 does. With 3 items both cases give index 2.
void ItemViewsSwitcher::PreviousItemInfo() {
  const auto count = static_cast<int32_t>(GetItems().size());
  if (count == 0) return;
  SetItemInfo(_currentItemViewIndex - 1 < 0 ? count - 1 : _currentItemViewIndex - 1, nullptr);
}

void ShopItemViewSwitcher::Describe(engine::TypeBuilder<ShopItemViewSwitcher>& type) {
  using T = ShopItemViewSwitcher;
  type.Base<ItemViewsSwitcher>()
      .Field("_switchToFirstPicked", &T::_switchToFirstPicked)
      .Note(
          "Whether the view starts at the first picked item (else at `_startIndex`), ignoring the other "
          "start choices.")
      .Field("_switchToFirstNotPurchased", &T::_switchToFirstNotPurchased)
      .Note("Whether the view starts at the first item not purchased (else at `_startIndex`).")
      .Field("_switchToFirstAvailableToPurchase", &T::_switchToFirstAvailableToPurchase)
      .Note(
          "Whether the view starts at the first item whose soft or hard price the balance can pay, else at "
          "the first with another kind of price.")
      .Field("_onlyOneItemCanBePicked", &T::_onlyOneItemCanBePicked)
      .Note(
          "Whether picking one of the items (\"OnShopItemPicked\") turns every other picked item back to "
          "purchased.")
      .Property("ShopItems", &T::ShopItems)
      .Note("The shop items of the collection, gathered when the component starts.");
}

// The base adds the button listeners; the pick event is added on top and removed first in
// OnOnDisable, mirroring this order.
void ShopItemViewSwitcher::OnOnEnable() {
  ItemViewsSwitcher::OnOnEnable();
  core::EventController::AddListener(core::DefaultEventMessage::OnShopItemPicked,
                                     engine::Bind(this, &ShopItemViewSwitcher::OnShopItemPicked));
}

void ShopItemViewSwitcher::OnOnDisable() {
  core::EventController::RemoveListener(core::DefaultEventMessage::OnShopItemPicked,
                                        engine::Bind(this, &ShopItemViewSwitcher::OnShopItemPicked));
  ItemViewsSwitcher::OnOnDisable();
}

// Does not call the base version, which would show _startIndex without regard to the shop
// settings. The list is filled before _switchOnStart is checked, because OnShopItemPicked needs it
// even when nothing is shown at start.
void ShopItemViewSwitcher::OnStart() {
  ShopItems.clear();
  for (const engine::Ref<items::ItemInfo>& item : GetItems())
    if (auto* shopItem = dynamic_cast<items::ShopItemInfo*>(item.Get())) ShopItems.emplace_back(shopItem);
  if (!_switchOnStart) return;
  SetItemInfo(StartIndex(), nullptr);
}

// The settings have an order of precedence. The picked setting decides alone and returns; the
// not-purchased setting merely replaces the default index, which the search by balance may still
// override.
int32_t ShopItemViewSwitcher::StartIndex() const {
  using S = core::ShopItemStates;
  auto firstInState = [&](S state, int32_t fallback) {
    for (size_t i = 0; i < ShopItems.size(); ++i)
      if (ShopItems[i] && items::ShopItemHelper::GetShopItemState(*ShopItems[i]) == state)
        return static_cast<int32_t>(i);
    return fallback;
  };
  int32_t index = _startIndex;
  if (_switchToFirstPicked) return firstInState(S::Picked, index);
  if (_switchToFirstNotPurchased) index = firstInState(S::NotPurchased, index);
  if (!_switchToFirstAvailableToPurchase) return index;
  const int32_t soft = core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft);
  const int32_t hard = core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Hard);
  // Remembers the first item that has a price in neither soft nor hard currency; -1 means none was
  // found. It is used only after the whole list has been searched, so a payable item further on
  // wins.
  int32_t fallback = -1;
  for (size_t i = 0; i < ShopItems.size(); ++i) {
    if (!ShopItems[i]) continue;
    // One payable price is enough. With 100 soft and 5 hard, take item 0 at 150 soft, item 1 in
    // another currency and item 2 at 5 hard: item 0 fails, item 1 becomes the fallback, and item 2
    // is returned because 5 >= 5. Were item 2 to cost 6 hard, the result would be 1.
    for (const items::ShopItemPrice& price : ShopItems[i]->ItemPrices()) {
      core::CurrencyTypes currency = price.CurrencyType();
      if (currency == core::CurrencyTypes::Soft || currency == core::CurrencyTypes::Hard) {
        if ((currency == core::CurrencyTypes::Soft ? soft : hard) >= price.PriceValue())
          return static_cast<int32_t>(i);
      } else if (fallback < 0) {
        fallback = static_cast<int32_t>(i);
      }
    }
  }
  return fallback >= 0 ? fallback : index;
}

// Saves only the other items' states; the picked item's own state is not written here. A pick from
// outside this collection is ignored, so separate collections can each keep their own picked item.
void ShopItemViewSwitcher::OnShopItemPicked(engine::Ref<items::ShopItemInfo> pickedShopItemInfo) {
  if (!_onlyOneItemCanBePicked || !pickedShopItemInfo) return;
  if (std::ranges::find(ShopItems, pickedShopItemInfo) == ShopItems.end()) return;
  for (const auto& item : ShopItems)
    if (item && item != pickedShopItemInfo &&
        items::ShopItemHelper::GetShopItemState(*item) == core::ShopItemStates::Picked)
      items::ShopItemHelper::SaveShopItemState(*item, core::ShopItemStates::Purchased);
  // Runs after the states are saved, so that the refresh follows the new values. A view that is
  // not a ShopItemView is left alone.
  if (auto* view = dynamic_cast<ShopItemView*>(_itemViewToSwitch.Get())) view->UpdateState();
}

}  // namespace ui
