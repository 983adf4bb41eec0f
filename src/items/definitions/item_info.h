// The item definitions: shared, read-only data assets describing everything the player can own,
// buy, pick up, equip or play. The chain, base first: NotUnloadableAsset, ItemInfo, ShopItemInfo,
// then CurrencyItemInfo and TemplateItemInfo, and InventoryItemInfo below the template item.
//
// The asset store owns definitions and lists; hold them through engine::Ref. Per-run state never
// lives here: amounts are in the inventory's records, the shop state in the save store keyed by
// SaveNamePrefix and ID (ShopItemHelper). Referenced images, models and templates load on demand
// and are given back only by ReleaseAddressableAssets.
#pragma once

#include <string>
#include <vector>

#include "core/assets/fast_asset_reference.h"
#include "core/assets/fast_template_reference.h"
#include "core/data_assets/notifiable_asset.h"
#include "core/events/names.h"
#include "core/singletons/asset_list.h"
#include "engine/base/math.h"

namespace items {

/// A localized text: an entry of a string table. The strings themselves belong to the screens.
struct LocalizedString {
  static void Describe(engine::TypeBuilder<LocalizedString>& type);
  std::string _table;
  std::string _entry;
};

/// A definition that stays loaded for the whole run: the store's sweep of unused assets never
/// unloads it. Enabling it resets its values, then runs OnOnEnable; both are empty here.
class NotUnloadableAsset : public core::NotifiableAsset {
 public:
  static void Describe(engine::TypeBuilder<NotUnloadableAsset>& type);
  void OnAwake() override {}
  void OnStart() override {}
  void OnQuit() override {}
  void OnResetValues() override {}
  virtual void OnOnEnable() {}
  void OnAssetCreated() override;
};

/// One extra labelled value shown with an item.
class ItemOtherData {
 public:
  enum class DataTypes { String = 0, Int = 1, Float = 2, LocalizedString = 3 };
  static void Describe(engine::TypeBuilder<ItemOtherData>& type);

  const LocalizedString& DataName() const { return _dataName; }
  DataTypes DataType() const { return _dataType; }
  const std::string& DataString() const { return _dataString; }
  int32_t DataInt() const { return _dataInt; }
  float DataFloat() const { return _dataFloat; }
  const LocalizedString& DataLocalizedString() const { return _dataLocalizedString; }

  LocalizedString _dataName;
  DataTypes _dataType = DataTypes::String;
  std::string _dataString;
  int32_t _dataInt = 0;
  float _dataFloat = 0;
  LocalizedString _dataLocalizedString;
};

class ItemInfo : public NotUnloadableAsset {
 public:
  static void Describe(engine::TypeBuilder<ItemInfo>& type);

  int32_t GetID() const { return ID; }
  void SetID(int32_t id) { ID = id; }
  const std::string& GetItemName() const { return Name; }
  void SetItemName(std::string name) { Name = std::move(name); }
  const LocalizedString& LocalizedName() const { return _localizedName; }
  core::FastAssetReference<engine::DataAsset>& ItemImage() { return _itemImage; }
  bool CustomImageScale() const { return _customImageScale; }
  engine::Vector3 ItemImageScale() const { return _itemImageScale; }
  core::FastTemplateReference& ItemModel() { return _itemModel; }
  bool CustomModelScale() const { return _customModelScale; }
  engine::Vector3 ItemModelScale() const { return _itemModelScale; }
  engine::Vector3 ItemModelOffset() const { return _itemModelOffset; }
  const std::vector<ItemOtherData>& ItemData() const { return _itemData; }

  /// Gives back the loaded image and model (the model's instances are destroyed with it).
  virtual void ReleaseAddressableAssets();

  int32_t ID = 0;
  std::string Name;
  LocalizedString _localizedName;
  core::FastAssetReference<engine::DataAsset> _itemImage;
  bool _customImageScale = false;
  engine::Vector3 _itemImageScale{1, 1, 1};
  core::FastTemplateReference _itemModel;
  bool _customModelScale = false;
  engine::Vector3 _itemModelScale{1, 1, 1};
  engine::Vector3 _itemModelOffset{0, 0, 0};
  std::vector<ItemOtherData> _itemData;
};

/// One way of buying a shop item.
class ShopItemPrice {
 public:
  static void Describe(engine::TypeBuilder<ShopItemPrice>& type);

  core::CurrencyTypes CurrencyType() const { return _currencyType; }
  int32_t PriceValue() const { return _priceValue; }
  bool SaveWatchedAdsCount() const { return _saveWatchedAdsCount; }
  int64_t NextBuyDelay() const { return _nextBuyDelay; }

  core::CurrencyTypes _currencyType{};
  int32_t _priceValue = 0;
  bool _saveWatchedAdsCount = true;
  int64_t _nextBuyDelay = 0;  // seconds; 0 or less: no waiting
};

class ShopItemInfo : public ItemInfo {
 public:
  static void Describe(engine::TypeBuilder<ShopItemInfo>& type);

  const std::vector<ShopItemPrice>& ItemPrices() const { return _itemPrices; }
  core::ShopItemStates DefaultItemState() const { return _defaultItemState; }
  const std::string& SaveNamePrefix() const { return _saveNamePrefix; }

  std::vector<ShopItemPrice> _itemPrices;
  core::ShopItemStates _defaultItemState = core::ShopItemStates::NotPurchased;
  std::string _saveNamePrefix;
};

/// A currency pack: buying it grants Value of Type.
class CurrencyItemInfo : public ShopItemInfo {
 public:
  static void Describe(engine::TypeBuilder<CurrencyItemInfo>& type);
  core::CurrencyTypes Type() const { return _type; }
  int32_t Value() const { return _value; }

  core::CurrencyTypes _type{};
  int32_t _value = 0;
};

class TemplateItemInfo : public ShopItemInfo {
 public:
  static void Describe(engine::TypeBuilder<TemplateItemInfo>& type);
  core::FastTemplateReference& Template() { return _template; }
  void SetTemplate(core::FastTemplateReference value) { _template = std::move(value); }
  void ReleaseAddressableAssets() override;

  core::FastTemplateReference _template;
};

class InventoryItemInfo : public TemplateItemInfo {
 public:
  static void Describe(engine::TypeBuilder<InventoryItemInfo>& type);
  bool Stackable() const { return _stackable; }
  /// 1 unless stackable.
  int32_t MaxStackSize() const { return _stackable ? _maxStackSize : 1; }
  float PickupItemMass() const { return _pickupItemMass; }
  /// The object dropped into the world and picked up again.
  core::FastTemplateReference& PickupItemTemplate() { return _template; }

  bool _stackable = false;
  int32_t _maxStackSize = 1;
  float _pickupItemMass = 0;  // kg
};

/// A list of definitions in stored order; the refresh settings serve the editing tools only.
class ItemInfoList : public core::AssetList<ItemInfo> {
 public:
  static void Describe(engine::TypeBuilder<ItemInfoList>& type);
  /// Orders by ID (stable), renumbers by index and renames from the asset name, each when its
  /// flag is set. The caller stores the changed list.
  void FindAllObjects() override;
  std::vector<engine::Ref<ItemInfo>>& Objects() { return _objects; }

  bool _orderByID = false;
  bool _updateObjectsIdBasedOnObjectsArrayOrder = false;
  bool _updateObjectsIdentifiableName = false;
  std::string _nameSplitSeparator;
  int32_t _nameSplitIndex = 0;
};

}  // namespace items
