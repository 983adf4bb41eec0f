// ShopItemHelper: the stored state of each shop item, under "{SaveNamePrefix}_{ID}" in the save
// store, read as the item's DefaultItemState while nothing is stored. Every read goes to the
// store and every change is written at once. It stores whatever it is given; the moves between
// states are its callers'.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "items/definitions/item_info.h"

namespace items {

class ShopItemHelper {
 public:
  ShopItemHelper() = delete;

  static std::string GetShopItemSaveName(const ShopItemInfo& shopItemInfo);
  static core::ShopItemStates GetShopItemState(const ShopItemInfo& shopItemInfo);
  static void SaveShopItemState(const ShopItemInfo& shopItemInfo, core::ShopItemStates shopItemState);
  /// Stores Purchased for every item not NotPurchased, in order, except `exceptionItem` (may be null).
  static void UnpickAllPickedShopItems(const std::vector<engine::Ref<ShopItemInfo>>& shopItemInfos,
                                       const ShopItemInfo* exceptionItem);
  /// The same over definitions; throws engine::InvalidCast, before storing anything, when one of
  /// them (or the exception) is not a shop item.
  static void UnpickAllPickedShopItems(const std::vector<engine::Ref<ItemInfo>>& itemInfos,
                                       const ItemInfo* exceptionItem);
};

}  // namespace items
