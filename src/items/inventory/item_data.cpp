#include "items/inventory/item_data.h"

#include "engine/base/serde.h"

namespace items {

void ItemData::Describe(engine::TypeBuilder<ItemData>& type) {
  type.Field("_inventoryItemInfo", &ItemData::_inventoryItemInfo);
}

void CellData::Describe(engine::TypeBuilder<CellData>& type) {
  type.Field("_itemData", &CellData::_itemData)
      .Field("_amount", &CellData::_amount)
      .Field("InventoryType", &CellData::InventoryType)
      .Field("InventoryIndex", &CellData::InventoryIndex);
}

// A cell held by value (a start cell) has no shared owner and announces itself as none.
CellDataPtr CellData::Self() {
  if (CellDataPtr held = weak_from_this().lock()) return held;
  return nullptr;
}

void CellData::SetItemData(ItemDataPtr itemData) {
  _itemData = std::move(itemData);
  if (!_itemData) OnCellDataBecomeEmpty.Invoke(Self());
}

void CellData::SetAmount(int32_t amount) {
  _amount = amount;
  OnCellDataAmountChange.Invoke(Self());
}

void InventoryInfo::Describe(engine::TypeBuilder<InventoryInfo>& type) {
  type.Field("InventoryType", &InventoryInfo::InventoryType)
      .Field("Size", &InventoryInfo::Size)
      .Field("CanHaveSameEquipmentSlotItems", &InventoryInfo::CanHaveSameEquipmentSlotItems);
}

void InventoryCellData::Describe(engine::TypeBuilder<InventoryCellData>& type) {
  type.Field("InventoryType", &InventoryCellData::InventoryType)
      .Field("CellData", &InventoryCellData::CellData);
}

}  // namespace items
