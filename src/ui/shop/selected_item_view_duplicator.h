// SelectedItemViewDuplicator: the large panel beside a list of item views. It follows the
// selection in a list built by a list creator and shows the selected view's item in its own
// visual and data rows. SelectedShopItemViewDuplicator adds price buttons, state objects per shop
// state and a pick button for the selected shop item; buying through the panel saves the item as
// purchased but does not pick it.
//
// The panel refers to the list creator and its views; its visual owns only the model it made,
// which it releases whenever it shows another item.
#pragma once

#include <vector>

#include "engine/base/routine.h"
#include "engine/scene/component.h"
#include "ui/shop/item_view_grid.h"
#include "ui/shop/shop_item_view.h"

namespace ui {

class SelectedItemViewDuplicator : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SelectedItemViewDuplicator>& type);

  /// Connects the panel to the list's views and shows the picked (or first) one.
  virtual void AddListenersToItemViews();
  /// Mirrors `itemView` (a routine of this component).
  void SetData(engine::Ref<ItemView> itemView);
  void OnItemViewVisible(engine::Ref<ItemView> itemView);
  void OnBeforeItemViewInvisible(engine::Ref<ItemView> itemView);

  engine::Ref<ItemView> GetSelectedItemView() const { return SelectedItemView; }
  engine::Ref<items::ItemInfo> GetSelectedItemInfo() const { return SelectedItemInfo; }
  ItemVisual& GetItemVisual() { return _itemVisual; }

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;
  virtual engine::Routine SetDataRoutine(engine::Ref<ItemView> itemView);
  ItemInfosGridAdapter* GridAdapter() const;

  engine::Ref<ItemViewListCreatorBase> _itemViewListCreator;
  ItemVisual _itemVisual;
  std::vector<ItemDataView> _itemDataView;
  engine::Ref<ItemView> SelectedItemView;
  engine::Ref<items::ItemInfo> SelectedItemInfo;
};

class SelectedShopItemViewDuplicator final : public SelectedItemViewDuplicator {
 public:
  static void Describe(engine::TypeBuilder<SelectedShopItemViewDuplicator>& type);
  SelectedShopItemViewDuplicator() : _shopItemStates(DefaultShopItemStates()) {}

  void UpdateState();
  /// Only a purchased item: saves it as picked and sends "OnShopItemPicked".
  void Pick();
  void OnPurchaseSuccess(core::CurrencyTypes currencyType, int32_t priceValue);

  ShopItemView* GetSelectedShopItemView() const;
  items::ShopItemInfo* GetSelectedShopItemInfo() const;
  std::vector<PriceObject>& PriceButtons() { return _priceButtons; }

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;
  engine::Routine SetDataRoutine(engine::Ref<ItemView> itemView) override;

 private:
  void Debug_SetNotPurchased() { ShowState(core::ShopItemStates::NotPurchased); }
  void Debug_Purchased() { ShowState(core::ShopItemStates::Purchased); }
  void Debug_Picked() { ShowState(core::ShopItemStates::Picked); }
  void ShowState(core::ShopItemStates state);

  std::vector<PriceObject> _priceButtons;
  std::vector<ShopItemState> _shopItemStates;
  bool _canPick = true;
  engine::Ref<engine::Button> _pickButton;
};

}  // namespace ui
