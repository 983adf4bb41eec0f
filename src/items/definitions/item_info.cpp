#include "items/definitions/item_info.h"

#include <algorithm>

#include "core/assets/fast_asset_reference_serde.h"
#include "engine/assets/assets.h"
#include "engine/base/serde.h"
#include "engine/scene/world.h"

namespace items {

void LocalizedString::Describe(engine::TypeBuilder<LocalizedString>& type) {
  type.Field("_table", &LocalizedString::_table).Field("_entry", &LocalizedString::_entry);
}

void NotUnloadableAsset::Describe(engine::TypeBuilder<NotUnloadableAsset>& type) {
  type.Base<core::NotifiableAsset>();
}

void NotUnloadableAsset::OnAssetCreated() {
  engine::World::Current().Get<engine::Assets>().KeepLoaded(*this);
  OnResetValues();
  OnOnEnable();
}

void ItemOtherData::Describe(engine::TypeBuilder<ItemOtherData>& type) {
  type.Field("_dataName", &ItemOtherData::_dataName)
      .Field("_dataType", &ItemOtherData::_dataType)
      .Field("_dataString", &ItemOtherData::_dataString)
      .Field("_dataInt", &ItemOtherData::_dataInt)
      .Field("_dataFloat", &ItemOtherData::_dataFloat)
      .Field("_dataLocalizedString", &ItemOtherData::_dataLocalizedString);
}

void ItemInfo::Describe(engine::TypeBuilder<ItemInfo>& type) {
  type.Base<NotUnloadableAsset>()
      .Field("ID", &ItemInfo::ID)
      .Field("Name", &ItemInfo::Name)
      .Field("_localizedName", &ItemInfo::_localizedName)
      .Field("_itemImage", &ItemInfo::_itemImage)
      .Field("_customImageScale", &ItemInfo::_customImageScale)
      .Field("_itemImageScale", &ItemInfo::_itemImageScale)
      .Field("_itemModel", &ItemInfo::_itemModel)
      .Field("_customModelScale", &ItemInfo::_customModelScale)
      .Field("_itemModelScale", &ItemInfo::_itemModelScale)
      .Field("_itemModelOffset", &ItemInfo::_itemModelOffset)
      .Field("_itemData", &ItemInfo::_itemData)
      .Operation("ReleaseAddressableAssets", &ItemInfo::ReleaseAddressableAssets);
}

void ItemInfo::ReleaseAddressableAssets() {
  _itemImage.ReleaseAsset();
  _itemModel.ReleaseAsset();
}

void ShopItemPrice::Describe(engine::TypeBuilder<ShopItemPrice>& type) {
  type.Field("_currencyType", &ShopItemPrice::_currencyType)
      .Field("_priceValue", &ShopItemPrice::_priceValue)
      .Field("_saveWatchedAdsCount", &ShopItemPrice::_saveWatchedAdsCount)
      .Field("_nextBuyDelay", &ShopItemPrice::_nextBuyDelay);
}

void ShopItemInfo::Describe(engine::TypeBuilder<ShopItemInfo>& type) {
  type.Base<ItemInfo>()
      .Field("_itemPrices", &ShopItemInfo::_itemPrices)
      .Field("_defaultItemState", &ShopItemInfo::_defaultItemState)
      .Field("_saveNamePrefix", &ShopItemInfo::_saveNamePrefix);
}

void CurrencyItemInfo::Describe(engine::TypeBuilder<CurrencyItemInfo>& type) {
  type.Base<ShopItemInfo>()
      .Field("_type", &CurrencyItemInfo::_type)
      .Field("_value", &CurrencyItemInfo::_value);
}

void TemplateItemInfo::Describe(engine::TypeBuilder<TemplateItemInfo>& type) {
  type.Base<ShopItemInfo>().Field("_template", &TemplateItemInfo::_template);
}

void TemplateItemInfo::ReleaseAddressableAssets() {
  ItemInfo::ReleaseAddressableAssets();
  _template.ReleaseAsset();
}

void InventoryItemInfo::Describe(engine::TypeBuilder<InventoryItemInfo>& type) {
  type.Base<TemplateItemInfo>()
      .Field("_stackable", &InventoryItemInfo::_stackable)
      .Field("_maxStackSize", &InventoryItemInfo::_maxStackSize)
      .Field("_pickupItemMass", &InventoryItemInfo::_pickupItemMass);
}

void ItemInfoList::Describe(engine::TypeBuilder<ItemInfoList>& type) {
  type.Base<core::AssetList<ItemInfo>>()
      .Field("_orderByID", &ItemInfoList::_orderByID)
      .Field("_updateObjectsIdBasedOnObjectsArrayOrder",
             &ItemInfoList::_updateObjectsIdBasedOnObjectsArrayOrder)
      .Field("_updateObjectsIdentifiableName", &ItemInfoList::_updateObjectsIdentifiableName)
      .Field("_nameSplitSeparator", &ItemInfoList::_nameSplitSeparator)
      .Field("_nameSplitIndex", &ItemInfoList::_nameSplitIndex)
      .Operation("FindAllObjects", &ItemInfoList::FindAllObjects);
}

namespace {

// Splits at every occurrence of `separator`, keeping empty parts; an empty separator keeps the whole.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  if (separator.empty()) return {text};
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

void ItemInfoList::FindAllObjects() {
  core::AssetList<ItemInfo>::FindAllObjects();
  if (_orderByID) {
    // An insertion sort keeps the stored order among equal IDs (lists are short).
    for (size_t i = 1; i < _objects.size(); ++i) {
      for (size_t j = i; j > 0 && _objects[j]->ID < _objects[j - 1]->ID; --j)
        std::swap(_objects[j], _objects[j - 1]);
    }
  }
  if (_updateObjectsIdBasedOnObjectsArrayOrder) {
    for (size_t i = 0; i < _objects.size(); ++i) {
      if (_objects[i]->ID != static_cast<int32_t>(i)) _objects[i]->ID = static_cast<int32_t>(i);
    }
  }
  if (_updateObjectsIdentifiableName) {
    for (const engine::Ref<ItemInfo>& item : _objects) {
      std::vector<std::string> parts = Split(item->GetName(), _nameSplitSeparator);
      if (_nameSplitIndex < 0 || static_cast<size_t>(_nameSplitIndex) >= parts.size()) continue;
      if (item->Name != parts[static_cast<size_t>(_nameSplitIndex)])
        item->Name = parts[static_cast<size_t>(_nameSplitIndex)];
    }
  }
}

}  // namespace items
