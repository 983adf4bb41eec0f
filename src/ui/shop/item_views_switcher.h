// ItemViewsSwitcher: shows a collection of item definitions one at a time in a single view, with
// next and previous buttons that wrap around. ShopItemViewSwitcher adds where to start (the
// picked item, the first not purchased, or the first the balance can pay for) and keeps one
// item of its collection picked.
//
// The switcher refers to the view, the buttons and the definitions; it owns none of them. An
// index outside the collection (or an empty collection) is logged and shows nothing.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/event.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/component.h"
#include "items/definitions/item_info.h"
#include "ui/shop/shop_item_view.h"

namespace ui {

class ItemViewsSwitcher : public engine::Component {
 public:
  enum class CollectionTypes { Array = 0, InfoList = 1 };
  static void Describe(engine::TypeBuilder<ItemViewsSwitcher>& type);

  virtual void SetItemInfo(int32_t index, std::function<void()> callback);
  virtual void NextItemInfo();
  virtual void PreviousItemInfo();

  engine::Ref<ItemView> GetItemView() const { return _itemViewToSwitch; }
  /// The source by collection type; empty for any other value.
  std::vector<engine::Ref<items::ItemInfo>> GetItems() const;
  int32_t GetCurrentItemViewIndex() const { return _currentItemViewIndex; }

  engine::Event<engine::Ref<ItemView>> OnItemSwitched;
  engine::Event<engine::Ref<ItemView>> OnItemLoaded;

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnStart() override;

  bool _switchOnStart = true;
  int32_t _startIndex = 0;
  CollectionTypes _collectionType = CollectionTypes::Array;
  std::vector<engine::Ref<items::ItemInfo>> _itemInfos;
  engine::Ref<items::ItemInfoList> _itemInfoList;
  engine::Ref<ItemView> _itemViewToSwitch;
  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::Button> _previousButton;
  int32_t _currentItemViewIndex = -1;

 private:
  void SetItemInfoFromData(int32_t index) { SetItemInfo(index, nullptr); }
};

class ShopItemViewSwitcher final : public ItemViewsSwitcher {
 public:
  static void Describe(engine::TypeBuilder<ShopItemViewSwitcher>& type);

  void OnShopItemPicked(engine::Ref<items::ShopItemInfo> pickedShopItemInfo);

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnStart() override;

 private:
  /// The start index by the switch settings (steps 3 to 6 of the start).
  int32_t StartIndex() const;

  bool _switchToFirstPicked = false;
  bool _switchToFirstNotPurchased = false;
  bool _switchToFirstAvailableToPurchase = false;
  bool _onlyOneItemCanBePicked = true;
  std::vector<engine::Ref<items::ShopItemInfo>> ShopItems;
};

}  // namespace ui
