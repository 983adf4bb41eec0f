// ShopItemView: an item view for shop items: objects shown per saved shop state, price buttons
// (PriceObject, one per currency the view sells in) and a pick button.
//
// Buying through a price button saves the item as purchased (the price button does that) and,
// with `_setPickedOnPurchased`, picks it at once. Picking saves "Picked" and sends the bus
// message "OnShopItemPicked" with the item; other items are unpicked by whoever lists them.
#pragma once

#include <vector>

#include "core/events/names.h"
#include "ui/popups/price_object.h"
#include "ui/shop/item_view.h"

namespace ui {

/// The objects and events of one shop state.
class ShopItemState {
 public:
  static void Describe(engine::TypeBuilder<ShopItemState>& type);
  ShopItemState() = default;
  explicit ShopItemState(core::ShopItemStates state) : ItemState(state) {}

  /// Shows the objects exactly when `shopItemState` is this row's, then raises the matching event.
  void UpdateState(core::ShopItemStates shopItemState);

  const std::vector<engine::Ref<engine::SceneObject>>& StateSceneObjects() const {
    return _stateSceneObjects;
  }
  engine::Event<>& OnStateActivated() { return _onStateActivated; }
  engine::Event<>& OnStateDeactivated() { return _onStateDeactivated; }

  std::vector<engine::Ref<engine::SceneObject>> _stateSceneObjects;
  engine::Event<> _onStateActivated;
  engine::Event<> _onStateDeactivated;
  core::ShopItemStates ItemState = core::ShopItemStates::NotPurchased;

 private:
  void Show(bool shown) const;
  friend class ShopItemView;
  friend class SelectedShopItemViewDuplicator;
};

/// Rows for NotPurchased, Purchased and Picked.
std::vector<ShopItemState> DefaultShopItemStates();

class ShopItemView : public ItemView {
 public:
  static void Describe(engine::TypeBuilder<ShopItemView>& type);
  ShopItemView() : _shopItemStates(DefaultShopItemStates()) {}

  /// Only a purchased item: saves it as picked and sends "OnShopItemPicked".
  void Pick();
  void UpdateState();
  void OnPurchaseSuccess(core::CurrencyTypes currencyType, int32_t priceValue);

  std::vector<PriceObject>& PriceButtons() { return _priceButtons; }
  engine::Ref<engine::Button> PickButton() const { return _pickButton; }
  /// The item shown, as a shop item (null for any other item).
  items::ShopItemInfo* GetShopItemInfo() const;

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;
  engine::Routine SetDataRoutine(engine::Ref<items::ItemInfo> itemInfo, bool initialize) override;

 private:
  void Debug_SetNotPurchased() { ShowState(core::ShopItemStates::NotPurchased); }
  void Debug_Purchased() { ShowState(core::ShopItemStates::Purchased); }
  void Debug_Picked() { ShowState(core::ShopItemStates::Picked); }
  void Debug_Selected() { Select(); }
  void Debug_Unselected() { Unselect(); }
  void ShowState(core::ShopItemStates state);

  bool _setPickedOnPurchased = true;
  std::vector<ShopItemState> _shopItemStates;
  std::vector<PriceObject> _priceButtons;
  bool _canPick = true;
  engine::Ref<engine::Button> _pickButton;
};

}  // namespace ui
