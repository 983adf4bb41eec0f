/*
 * Registers the fields of the item definitions with the type system, keeps those definitions
 * loaded, gives back the pictures, models and templates they refer to, and refreshes item lists.
 * Each type registers only what it adds and names its base, so a definition's full set of fields
 * is built up along the chain. The definition itself stays in memory for the run, while its
 * referenced assets are given back separately through ReleaseAddressableAssets. A list refresh
 * runs in a fixed order: fill, sort, renumber, rename.
 */
#include "items/definitions/item_info.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/base/type_registry.h"
#include "engine/scene/world.h"

namespace items {

void LocalizedString::Describe(engine::TypeBuilder<LocalizedString>& type) {
  type.Field("_table", &LocalizedString::_table)
      .Note("The string table the text is in.")
      .Field("_entry", &LocalizedString::_entry)
      .Note("The entry of the table; empty: no text.");
}

void NotUnloadableAsset::Describe(engine::TypeBuilder<NotUnloadableAsset>& type) {
  type.Base<core::NotifiableAsset>();
}

// The definition is marked as kept before the two virtual hooks run, so an override of either one
// already works on an asset that stays loaded. Values are reset before OnOnEnable, which may
// therefore set up state without having it wiped.
void NotUnloadableAsset::OnAssetCreated() {
  engine::World::Current().Get<engine::Assets>().KeepLoaded(*this);
  OnResetValues();
  OnOnEnable();
}

// The four values are separate fields, not a union: the kind only selects which one counts, and
// changing it leaves the others as they were.
void ItemOtherData::Describe(engine::TypeBuilder<ItemOtherData>& type) {
  type.Field("_dataName", &ItemOtherData::_dataName)
      .Note("The label shown with the value.")
      .Field("_dataType", &ItemOtherData::_dataType)
      .Note("Which of the values is shown: the text, the whole number, the number or the translated text.")
      .Field("_dataString", &ItemOtherData::_dataString)
      .Note("The value, for the String kind.")
      .Field("_dataInt", &ItemOtherData::_dataInt)
      .Note("The value, for the Int kind.")
      .Field("_dataFloat", &ItemOtherData::_dataFloat)
      .Note("The value, for the Float kind.")
      .Field("_dataLocalizedString", &ItemOtherData::_dataLocalizedString)
      .Note("The value, for the LocalizedString kind.");
}

// The release operation is registered once, here. A pointer to a virtual member calls the object's
// own override, so run on a template item it gives back the template as well.
void ItemInfo::Describe(engine::TypeBuilder<ItemInfo>& type) {
  type.Base<NotUnloadableAsset>()
      .Field("ID", &ItemInfo::ID)
      .Note(
          "The item's number: with the save name prefix it keys the item's saved state; unique within its "
          "list.")
      .Field("Name", &ItemInfo::Name)
      .Note("The item's name, used in logs and save keys.")
      .Field("_localizedName", &ItemInfo::_localizedName)
      .Note("The name shown to the player.")
      .Field("_itemImage", &ItemInfo::_itemImage)
      .Note("The item's picture, loaded when shown.")
      .Field("_customImageScale", &ItemInfo::_customImageScale)
      .Note("Gives the shown picture `_itemImageScale`; off, it keeps its own scale.")
      .Field("_itemImageScale", &ItemInfo::_itemImageScale)
      .Note("The shown picture's scale, with `_customImageScale`.")
      .Field("_itemModel", &ItemInfo::_itemModel)
      .Note("The item's model, made when shown in the shop.")
      .Field("_customModelScale", &ItemInfo::_customModelScale)
      .Note("Gives the shown model `_itemModelScale`; off, it keeps its own scale.")
      .Field("_itemModelScale", &ItemInfo::_itemModelScale)
      .Note("The shown model's scale, with `_customModelScale`.")
      .Field("_itemModelOffset", &ItemInfo::_itemModelOffset)
      .Note("Added to the shown model's position, in its parent's space.")
      .Field("_itemData", &ItemInfo::_itemData)
      .Note("Extra labelled values shown with the item.")
      .Operation("ReleaseAddressableAssets", &ItemInfo::ReleaseAddressableAssets)
      .Note("Gives back the loaded picture and model (and the template, for items made from one).");
}

void ItemInfo::ReleaseAddressableAssets() {
  _itemImage.ReleaseAsset();
  _itemModel.ReleaseAsset();
}

void ShopItemPrice::Describe(engine::TypeBuilder<ShopItemPrice>& type) {
  type.Field("_currencyType", &ShopItemPrice::_currencyType)
      .Note("The currency paid (adverts watched, for an advert price).")
      .Field("_priceValue", &ShopItemPrice::_priceValue)
      .Note("How much is paid.")
      .Field("_saveWatchedAdsCount", &ShopItemPrice::_saveWatchedAdsCount)
      .Note("Keeps the count of adverts watched toward this price in the saves, so that it carries over.")
      .Field("_nextBuyDelay", &ShopItemPrice::_nextBuyDelay)
      .Note("The wait, in seconds, before the item can be bought again; 0 or less: no waiting.");
}

// The prefix and the ID together form the save key, so two shop items with the same prefix and ID
// share one saved state, and changing either value makes the item read a different key.
void ShopItemInfo::Describe(engine::TypeBuilder<ShopItemInfo>& type) {
  type.Base<ItemInfo>()
      .Field("_itemPrices", &ShopItemInfo::_itemPrices)
      .Note("The ways of buying the item, each with its currency and amount.")
      .Field("_defaultItemState", &ShopItemInfo::_defaultItemState)
      .Note("The item's shop state before anything is saved (locked, unlocked, bought, selected...).")
      .Field("_saveNamePrefix", &ShopItemInfo::_saveNamePrefix)
      .Note("The start of the save key of the item's state, followed by `_` and its ID.");
}

// These two fields are what the buyer receives; what the buyer pays is in the inherited
// `_itemPrices`.
void CurrencyItemInfo::Describe(engine::TypeBuilder<CurrencyItemInfo>& type) {
  type.Base<ShopItemInfo>()
      .Field("_type", &CurrencyItemInfo::_type)
      .Note("The currency a purchase grants.")
      .Field("_value", &CurrencyItemInfo::_value)
      .Note("How much of the currency a purchase grants.");
}

void TemplateItemInfo::Describe(engine::TypeBuilder<TemplateItemInfo>& type) {
  type.Base<ShopItemInfo>()
      .Field("_template", &TemplateItemInfo::_template)
      .Note("The template made into the item in the world.");
}

void TemplateItemInfo::ReleaseAddressableAssets() {
  // Picture and model go through the base version, named explicitly so that the virtual call does
  // not return here; an override further down has to call this one in turn, or the template stays
  // loaded.
  ItemInfo::ReleaseAddressableAssets();
  _template.ReleaseAsset();
}

// The stack size counts only through MaxStackSize(): with `_maxStackSize` at 20 and `_stackable`
// off, that method gives 1 and the 20 is merely kept.
void InventoryItemInfo::Describe(engine::TypeBuilder<InventoryItemInfo>& type) {
  type.Base<TemplateItemInfo>()
      .Field("_stackable", &InventoryItemInfo::_stackable)
      .Note("Several of the item share one inventory cell.")
      .Field("_maxStackSize", &InventoryItemInfo::_maxStackSize)
      .Note("How many share one cell, when stackable; otherwise 1.")
      .Field("_pickupItemMass", &InventoryItemInfo::_pickupItemMass)
      .Note("The mass, in kilograms, of the item dropped into the world.");
}

void ItemInfoList::Describe(engine::TypeBuilder<ItemInfoList>& type) {
  type.Base<core::AssetList<ItemInfo>>()
      .Field("_orderByID", &ItemInfoList::_orderByID)
      .Note("Sorts the list by ID when it is refreshed, keeping the order of equal IDs.")
      .Field("_updateObjectsIdBasedOnObjectsArrayOrder",
             &ItemInfoList::_updateObjectsIdBasedOnObjectsArrayOrder)
      .Note("Renumbers the items by their place in the list, from 0, when it is refreshed.")
      .Field("_updateObjectsIdentifiableName", &ItemInfoList::_updateObjectsIdentifiableName)
      .Note(
          "Renames each item from its asset name when the list is refreshed: the part at `_nameSplitIndex` "
          "between separators.")
      .Field("_nameSplitSeparator", &ItemInfoList::_nameSplitSeparator)
      .Note("The text the asset name is split at; empty keeps the whole name.")
      .Field("_nameSplitIndex", &ItemInfoList::_nameSplitIndex)
      .Note(
          "Which part of the split asset name, from 0, becomes the item's name; a part that is not there "
          "leaves the name.")
      .Operation("FindAllObjects", &ItemInfoList::FindAllObjects)
      .Note("Fills the list with every item definition, then sorts, renumbers and renames as its flags say.");
}

namespace {

// Splits at every occurrence of `separator`, keeping empty parts; an empty separator keeps the whole.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  // An empty separator is found at every position without moving `start` on, so the loop below
  // would never end.
  if (separator.empty()) return {text};
  std::vector<std::string> parts;
  size_t start = 0;
  // Each search begins just past the last separator, so "a__b" split at "_" gives "a", an empty
  // part and "b".
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  // The rest after the last separator is added even when empty, so the result has at least one
  // part; a text without the separator comes back whole.
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

// The steps build on each other: numbering follows the sorted order, so sorting has to come first.
// With both flags set, IDs 5, 2, 9 are sorted to 2, 5, 9 and then become 0, 1, 2; with renumbering
// alone, the same items become 0, 1, 2 in their stored order.
void ItemInfoList::FindAllObjects() {
  core::AssetList<ItemInfo>::FindAllObjects();
  if (_orderByID) {
    // An insertion sort keeps the stored order among equal IDs (lists are short).
    for (size_t i = 1; i < _objects.size(); ++i) {
      // The strict comparison stops at an equal ID, which is what keeps the order stable; `<=`
      // would swap equal items past each other.
      for (size_t j = i; j > 0 && _objects[j]->ID < _objects[j - 1]->ID; --j)
        std::swap(_objects[j], _objects[j - 1]);
    }
  }
  // For shop items the ID is part of the save key, so an item that moves from 4 to 3 reads its
  // state under another key from then on.
  if (_updateObjectsIdBasedOnObjectsArrayOrder) {
    for (size_t i = 0; i < _objects.size(); ++i) {
      if (_objects[i]->ID != static_cast<int32_t>(i)) _objects[i]->ID = static_cast<int32_t>(i);
    }
  }
  if (_updateObjectsIdentifiableName) {
    for (const engine::Ref<ItemInfo>& item : _objects) {
      // The parts come from the asset's name, not from the Name field being written, so a repeated
      // refresh gives the same result. "Item_12_Sword" split at "_" with index 2 gives "Sword".
      std::vector<std::string> parts = Split(item->GetName(), _nameSplitSeparator);
      // An index outside the parts skips just this item; in the example above, index 3 leaves Name
      // as it was.
      if (_nameSplitIndex < 0 || static_cast<size_t>(_nameSplitIndex) >= parts.size()) continue;
      if (item->Name != parts[static_cast<size_t>(_nameSplitIndex)])
        item->Name = parts[static_cast<size_t>(_nameSplitIndex)];
    }
  }
}

}  // namespace items
