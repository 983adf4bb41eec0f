// PriceObject: the price button of a shop item view. SetData configures its ShopItem from one
// price of an item definition; a successful purchase then grants a currency pack, saves the item
// as purchased and sends the purchase analytics.
//
// A plain record owned by its view; copies share one listener, so the view may keep it by value.
// One SetData arms one purchase of an item: afterwards the shop item refuses until the next
// SetData. A currency pack stays armed, since it can be bought again.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "items/definitions/item_info.h"
#include "ui/popups/shop_item.h"

namespace ui {

class PriceObject {
 public:
  static void Describe(engine::TypeBuilder<PriceObject>& type);
  PriceObject();

  void SetData(engine::Ref<items::ShopItemInfo> shopItemInfo, const items::ShopItemPrice& shopItemPrice);
  void OnPurchaseSuccess(core::CurrencyTypes currencyType, int32_t priceValue);
  engine::Event<core::CurrencyTypes, int32_t>& GetOnPurchaseSuccessful() {
    return _state->OnPurchaseSuccessful;
  }

  core::CurrencyTypes _currencyType{};
  std::vector<engine::Ref<engine::SceneObject>> _priceSceneObjects;
  engine::Ref<ShopItem> _shopItem;
  engine::Ref<engine::Button> _button;
  engine::Ref<core::ITextField> _price;

 private:
  struct State : std::enable_shared_from_this<State> {
    void OnPurchaseSuccess(core::CurrencyTypes currencyType, int32_t priceValue);
    engine::Ref<ShopItem> shopItem;
    engine::Ref<items::ShopItemInfo> shopItemInfo;
    engine::Event<core::CurrencyTypes, int32_t> OnPurchaseSuccessful;
  };
  engine::Delegate<core::CurrencyTypes, int32_t> Listener() const;

  std::shared_ptr<State> _state;
};

}  // namespace ui
