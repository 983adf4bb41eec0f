/*
 * Connects one price of an item to a buy button and carries out the purchase. SetData copies the
 * price into the ShopItem, listens for its success and arms it. When the purchase succeeds, State
 * grants a currency pack or disarms the button, then saves the item as purchased, sends analytics
 * and raises its own event. What the listener needs lives in the shared State, not in the
 * PriceObject, so it keeps working when the record is copied or moved.
 */
#include "ui/popups/price_object.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/events/event_controller.h"
#include "core/saves/currency_helper.h"
#include "engine/base/math.h"
#include "items/definitions/shop_item_helper.h"
#include "services/analytics/analytics_manager.h"

namespace ui {

void PriceObject::Describe(engine::TypeBuilder<PriceObject>& type) {
  using T = PriceObject;
  type.Field("_currencyType", &T::_currencyType)
      .Note("The currency this price button stands for; only an item price in it sets up the shop item.")
      .Field("_priceSceneObjects", &T::_priceSceneObjects)
      .Note("The objects shown when the item has a price in this currency and hidden otherwise.")
      .Field("_shopItem", &T::_shopItem)
      .Note("The buy button set up from the item's price; none sells nothing.")
      .Field("_button", &T::_button)
      .Note("The button given to the shop item as its buy button; none keeps the shop item's own.")
      .Field("_price", &T::_price)
      .Note("The text given to the shop item for its price; none keeps the shop item's own.");
}

PriceObject::PriceObject() : _state(std::make_shared<State>()) {}

// Bound to the shared State, not to `this`, so a listener added through one copy can be removed
// through another.
engine::Delegate<core::CurrencyTypes, int32_t> PriceObject::Listener() const {
  return engine::Bind(_state, &State::OnPurchaseSuccess);
}

// `shopItemInfo` must refer to an item, as it is dereferenced at once.
void PriceObject::SetData(engine::Ref<items::ShopItemInfo> shopItemInfo,
                          const items::ShopItemPrice& shopItemPrice) {
  _state->shopItemInfo = shopItemInfo;
  const items::ShopItemInfo& info = *shopItemInfo;
  // Visibility depends on all prices of the item, not just the one passed in. For an item priced
  // in Soft and Hard, a Soft button given the Hard price shows its objects, but returns below
  // without touching the shop item.
  bool priced = std::ranges::any_of(info.ItemPrices(), [&](const items::ShopItemPrice& price) {
    return price.CurrencyType() == _currencyType;
  });
  for (const auto& object : _priceSceneObjects)
    if (object) object->SetActive(priced);
  ShopItem* shopItem = _shopItem.Get();
  if (shopItemPrice.CurrencyType() != _currencyType || !shopItem) return;
  // Removed before it is added again below, so repeated SetData calls leave one listener and a
  // purchase is not granted twice.
  shopItem->OnPurchaseSuccess.RemoveListener(Listener());
  if (_button) shopItem->SetBuyButton(_button);
  if (_price) shopItem->SetPriceAmountText(_price);
  shopItem->SetPriceValue(shopItemPrice.PriceValue());
  shopItem->SetCurrencyType(shopItemPrice.CurrencyType());
  shopItem->SetNextBuyDelay(shopItemPrice.NextBuyDelay());
  // Item 7 named "Sword" gives "7_Sword", a name under which watched ads are saved. An empty name
  // keeps the count out of the saves.
  shopItem->SetAdsItemID(shopItemPrice.SaveWatchedAdsCount()
                             ? fmt::format("{}_{}", info.GetID(), info.GetItemName())
                             : std::string());
  _state->shopItem = _shopItem;
  shopItem->OnPurchaseSuccess.AddListener(Listener());
  // Comes last because Initialize reads the price, currency, delay and ads name set above. It also
  // lifts the disarming left by an earlier purchase.
  shopItem->Initialize();
}

void PriceObject::OnPurchaseSuccess(core::CurrencyTypes currencyType, int32_t priceValue) {
  _state->OnPurchaseSuccess(currencyType, priceValue);
}

void PriceObject::State::OnPurchaseSuccess(core::CurrencyTypes currencyType, int32_t priceValue) {
  items::ShopItemInfo* info = shopItemInfo.Get();
  if (!info) return;
  auto* pack = dynamic_cast<items::CurrencyItemInfo*>(info);
  if (!pack) {
    // One SetData sells the item once; the button must not take a second payment for nothing.
    if (ShopItem* item = shopItem.Get()) {
      // shared_from_this shares ownership with `_state`, so this binding matches the one made by
      // Listener. It requires that State is held by a shared_ptr, as the constructor arranges.
      item->OnPurchaseSuccess.RemoveListener(engine::Bind(shared_from_this(), &State::OnPurchaseSuccess));
      // Needed besides removing the listener: the shop item checks its availability again after
      // this event, and would otherwise put the click listener back.
      item->Disarm();
    }
  }
  const std::string reason = "Item purchase '" + info->GetItemName() + "'";
  services::AnalyticsManager* analytics = services::AnalyticsManager::Instance();
  if (pack) {
    // A balance of 50 and a pack of 100 give 150; a sum beyond the int32_t range stops at the
    // limit instead of wrapping to a negative balance.
    int32_t balance =
        engine::math::SaturatingAdd(core::CurrencyHelper::GetCurrency(pack->Type()), pack->Value());
    core::CurrencyHelper::SaveCurrency(pack->Type(), balance);
    // Carries the new total, not the amount added.
    core::EventController::Invoke(core::DefaultEventMessage::SetCurrencyUI, pack->Type(), balance, true);
    if (analytics)
      analytics->SendEvent(
          core::DefaultAnalyticsEventName::Income,
          services::AnalyticsFields{{"reason", reason},
                                    {"currency", int64_t{static_cast<int32_t>(pack->Type())}},
                                    {"value", int64_t{pack->Value()}}});
  }
  // Runs for currency packs as well as for single items.
  items::ShopItemHelper::SaveShopItemState(*info, core::ShopItemStates::Purchased);
  if (analytics) {
    analytics->SendEvent(
        core::DefaultAnalyticsEventName::Game_Purchase,
        services::AnalyticsFields{{"item_name", info->GetItemName()}, {"item_id", int64_t{info->GetID()}}});
    analytics->SendEvent(core::DefaultAnalyticsEventName::Outcome,
                         services::AnalyticsFields{{"reason", reason},
                                                   {"currency", engine::EnumToString(currencyType)},
                                                   {"price", int64_t{priceValue}}});
  }
  // Raised last, so listeners find the balance and the purchased state already saved.
  OnPurchaseSuccessful.Invoke(currencyType, priceValue);
}

}  // namespace ui
