/*
 * Registers the fields of the inventory's records and implements the two cell writes that notify
 * listeners. Both store first and raise afterwards, passing the cell itself, so a listener reads
 * the new value.
 */
#include "items/inventory/item_data.h"

#include "engine/base/type_registry.h"

namespace items {

void ItemData::Describe(engine::TypeBuilder<ItemData>& type) {
  type.Field("_inventoryItemInfo", &ItemData::_inventoryItemInfo)
      .Note("The definition of the item this record is one of.");
}

void CellData::Describe(engine::TypeBuilder<CellData>& type) {
  type.Field("_itemData", &CellData::_itemData)
      .Note("The item the cell holds; none: the cell is empty.")
      .Field("_amount", &CellData::_amount)
      .Note("How many of the item the cell holds.")
      .Field("InventoryType", &CellData::InventoryType)
      .Note("The section the cell is in.")
      .Field("InventoryIndex", &CellData::InventoryIndex)
      .Note("The cell's place in its section, from 0.");
}

// A cell held by value (a start cell) has no shared owner and announces itself as none.
CellDataPtr CellData::Self() {
  // Locking the weak pointer gives null for a cell without a shared owner, where shared_from_this
  // would throw.
  if (CellDataPtr held = weak_from_this().lock()) return held;
  return nullptr;
}

// Only writing null raises the event; replacing one record with another is silent. The amount is
// not touched, so a listener may still read the old one.
void CellData::SetItemData(ItemDataPtr itemData) {
  _itemData = std::move(itemData);
  if (!_itemData) OnCellDataBecomeEmpty.Invoke(Self());
}

// Raises the event even when the value is unchanged, and applies no limits: the stack size is kept
// by InventorySystem.
void CellData::SetAmount(int32_t amount) {
  _amount = amount;
  OnCellDataAmountChange.Invoke(Self());
}

void InventoryInfo::Describe(engine::TypeBuilder<InventoryInfo>& type) {
  type.Field("InventoryType", &InventoryInfo::InventoryType)
      .Note("The section described.")
      .Field("Size", &InventoryInfo::Size)
      .Note("How many cells the section has.")
      .Field("CanHaveSameEquipmentSlotItems", &InventoryInfo::CanHaveSameEquipmentSlotItems)
      .Note("The section may hold several items for the same equipment slot.");
}

void InventoryCellData::Describe(engine::TypeBuilder<InventoryCellData>& type) {
  type.Field("InventoryType", &InventoryCellData::InventoryType)
      .Note("The section the start items go in.")
      .Field("CellData", &InventoryCellData::CellData)
      .Note("The start item and its amount.");
}

}  // namespace items
