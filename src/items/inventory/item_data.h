// The inventory's records: ItemData (one owned item: its definition and runtime attributes,
// compared by identity), CellData (one numbered cell of a section, holding a record and an
// amount, announcing its own changes) and the section configuration records.
#pragma once

#include <memory>

#include "engine/base/event.h"
#include "items/definitions/equippable_info.h"

namespace items {

enum class InventoryType { Main = 0, Equipment = 1, DefaultEquipment = 2 };

struct ItemData {
  static void Describe(engine::TypeBuilder<ItemData>& type);
  virtual ~ItemData() = default;
  InventoryItemInfo* GetInfo() const { return _inventoryItemInfo.Get(); }
  void SetInfo(InventoryItemInfo* info) { _inventoryItemInfo = info; }
  /// The definition as an equippable, or null.
  EquippableInfo* Equippable() const { return dynamic_cast<EquippableInfo*>(GetInfo()); }
  virtual bool IsNull() const { return !_inventoryItemInfo; }

  engine::Ref<InventoryItemInfo> _inventoryItemInfo;
  std::shared_ptr<ItemAttributesBase> _attributes;  // made by the equippable
};
using ItemDataPtr = std::shared_ptr<ItemData>;

class CellData;
using CellDataPtr = std::shared_ptr<CellData>;

class CellData : public std::enable_shared_from_this<CellData> {
 public:
  static void Describe(engine::TypeBuilder<CellData>& type);

  const ItemDataPtr& GetItemData() const { return _itemData; }
  /// Writing none raises OnCellDataBecomeEmpty.
  void SetItemData(ItemDataPtr itemData);
  int32_t GetAmount() const { return _amount; }
  /// Every write raises OnCellDataAmountChange.
  void SetAmount(int32_t amount);
  bool IsEmpty() const { return !_itemData || _itemData->IsNull(); }

  ItemDataPtr _itemData;
  int32_t _amount = 0;
  InventoryType InventoryType = InventoryType::Main;
  int32_t InventoryIndex = 0;
  engine::Event<CellDataPtr> OnCellDataAmountChange;
  engine::Event<CellDataPtr> OnCellDataBecomeEmpty;

 private:
  CellDataPtr Self();
};

struct InventoryInfo {
  static void Describe(engine::TypeBuilder<InventoryInfo>& type);
  InventoryType InventoryType = InventoryType::Main;
  int32_t Size = 1;
  bool CanHaveSameEquipmentSlotItems = false;
};

struct InventoryCellData {
  static void Describe(engine::TypeBuilder<InventoryCellData>& type);
  InventoryType InventoryType = InventoryType::Main;
  CellData CellData;
};

}  // namespace items
