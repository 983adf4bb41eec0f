/*
 * Reads and writes the shop state of items in the save store, under a key made from each item's
 * prefix and ID. Reading and writing build the key through the same method, so they always meet at
 * the same entry. Unpicking goes through both to turn picked items back into merely purchased
 * ones.
 */
#include "items/definitions/shop_item_helper.h"

#include <fmt/format.h>

#include "engine/base/errors.h"
#include "engine/storage/storage.h"

namespace items {

std::string ShopItemHelper::GetShopItemSaveName(const ShopItemInfo& shopItemInfo) {
  return fmt::format("{0}_{1}", shopItemInfo.SaveNamePrefix(), shopItemInfo.ID);
}

core::ShopItemStates ShopItemHelper::GetShopItemState(const ShopItemInfo& shopItemInfo) {
  // The default only stands in for a missing entry; it is not saved here.
  const int32_t fallback = static_cast<int32_t>(shopItemInfo.DefaultItemState());
  return static_cast<core::ShopItemStates>(
      engine::Storage::Saves().Get<int32_t>(GetShopItemSaveName(shopItemInfo), fallback));
}

void ShopItemHelper::SaveShopItemState(const ShopItemInfo& shopItemInfo, core::ShopItemStates shopItemState) {
  // The state is stored as its number, so renumbering the enum's members would change what
  // existing saves mean.
  engine::Storage::Saves().Set<int32_t>(GetShopItemSaveName(shopItemInfo),
                                        static_cast<int32_t>(shopItemState));
}

void ShopItemHelper::UnpickAllPickedShopItems(const std::vector<engine::Ref<ShopItemInfo>>& shopItemInfos,
                                              const ShopItemInfo* exceptionItem) {
  for (const engine::Ref<ShopItemInfo>& item : shopItemInfos) {
    // Unowned items must stay so; any other state, saved or default, becomes Purchased.
    if (GetShopItemState(*item) == core::ShopItemStates::NotPurchased) continue;
    if (exceptionItem && item.Get() == exceptionItem) continue;
    SaveShopItemState(*item, core::ShopItemStates::Purchased);
  }
}

void ShopItemHelper::UnpickAllPickedShopItems(const std::vector<engine::Ref<ItemInfo>>& itemInfos,
                                              const ItemInfo* exceptionItem) {
  auto asShopItem = [](const ItemInfo* item) {
    auto* shopItem = dynamic_cast<const ShopItemInfo*>(item);
    if (item && !shopItem) {
      throw engine::InvalidCast(fmt::format("[ShopItemHelper]: {} is not a shop item", item->GetName()));
    }
    return shopItem;
  };
  std::vector<engine::Ref<ShopItemInfo>> shopItems;
  shopItems.reserve(itemInfos.size());
  for (const engine::Ref<ItemInfo>& item : itemInfos) {
    shopItems.emplace_back(const_cast<ShopItemInfo*>(asShopItem(item.Get())));
  }
  // All casts finish before the first save, so a wrong item type throws with no state changed. A
  // null exception stays null and spares nothing.
  UnpickAllPickedShopItems(shopItems, asShopItem(exceptionItem));
}

}  // namespace items
