// InventorySystem: what one character carries, in sections (the bag, the equipment in use, the
// default equipment that fills a slot whenever nothing else does) of numbered cells. Adding,
// removing, stacking, swapping and transferring keep to the definitions' stacking rule and the
// equipment-slot rule; dropping turns units into pickups in the world. Every change is announced
// by OnInventoryItemAdd and OnInventoryItemRemove.
//
// Nothing is stored: the content is rebuilt from the start cells when the component is created.
// A refused add or remove changes nothing (a default displaced by a refused add is put back).
// Main thread only; a section that is not configured must not be addressed.
#pragma once

#include <map>
#include <vector>

#include "core/values/base_value.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "items/inventory/item_data.h"

namespace items {

class InventorySystem final : public engine::Component {
 public:
  using Section = std::map<int32_t, CellDataPtr>;
  static void Describe(engine::TypeBuilder<InventorySystem>& type);
  InventorySystem();

  bool AddItem(const ItemDataPtr& itemData, int32_t amount, InventoryType inventoryType);
  bool RemoveItem(const ItemDataPtr& itemData, int32_t amount, InventoryType inventoryType,
                  bool checkAndUpdateDefaultEquipment);
  void RemoveAllItems(InventoryType inventoryType, bool checkAndUpdateDefaultEquipment);
  bool TransferCellData(const CellDataPtr& cellData, InventoryType targetInventoryType);
  bool SwapCellData(const CellDataPtr& cellData1, const CellDataPtr& cellData2);
  /// Zero position, all-zero rotation, zero forces and mode Force each mean "the default".
  /// The record is taken by value: callers often pass the cell's own, which the drop empties.
  bool DropItem(ItemDataPtr itemData, int32_t amount, InventoryType inventoryType,
                engine::Vector3 dropPosition, engine::Quaternion dropRotation, engine::Vector3 dropForce,
                engine::Vector3 dropAngularForce, engine::ForceMode forceMode);
  bool GetCellDataByItemData(const ItemDataPtr& itemData, InventoryType inventoryType, CellDataPtr& cellData);
  int32_t GetItemsAmount(const InventoryItemInfo* inventoryItemInfo, InventoryType inventoryType);
  int32_t GetItemsAmount(const ItemDataPtr& itemData, InventoryType inventoryType);
  int32_t GetAllItemsAmount(const InventoryItemInfo* inventoryItemInfo);
  bool IsEquipmentSlotFree(const ItemDataPtr& itemData, int32_t amount, InventoryType inventoryType);
  bool IsDefaultInventoryContainsItem(const InventoryItemInfo* inventoryItemInfo);
  bool GetFirstEmptyCellData(InventoryType inventoryType, CellDataPtr& emptyCellData);
  int32_t GetAvailablePlacesCount(const InventoryItemInfo* inventoryItemInfo, InventoryType inventoryType);
  CellDataPtr GetFirstStackWithAvailablePlaces(const InventoryItemInfo* inventoryItemInfo,
                                               InventoryType inventoryType);
  CellDataPtr GetFirstCellDataWithSameItemInfo(const InventoryItemInfo* inventoryItemInfo,
                                               InventoryType inventoryType);
  CellDataPtr AddItemToEmptyCell(const ItemDataPtr& itemData, InventoryType inventoryType);
  ItemDataPtr GetDefaultEquipmentItemData(EquipmentSlots equipmentSlot);
  const InventoryInfo* GetInventoryInfo(InventoryType inventoryType) const;
  void UpdateDefaultEquipments();
  void InitializeInventory();
  bool GetIsInitialized() const { return _isInitialized; }
  Section& GetSection(InventoryType inventoryType) { return Inventories.at(inventoryType); }

  std::vector<InventoryInfo> _inventoryInfos;
  std::vector<InventoryCellData> _startInventoryCells;
  engine::Ref<engine::Transform> _defaultDropPoint;
  core::Vector3Value _defaultLocalDropForce;
  core::Vector3Value _defaultLocalAngularForce;
  engine::ForceMode _defaultForceMode = engine::ForceMode::Force;
  engine::Event<ItemDataPtr, int32_t, InventoryType> OnInventoryItemAdd;
  engine::Event<ItemDataPtr, int32_t, InventoryType> OnInventoryItemRemove;
  std::map<InventoryType, Section> Inventories;

 protected:
  void OnAwake() override { InitializeInventory(); }

 private:
  bool CheckArguments(const ItemDataPtr& itemData, int32_t amount) const;
  bool IsDefaultInUse(const ItemDataPtr& itemData) const;
  void StrikeDefault(const ItemDataPtr& itemData);

  bool _isInitialized = false;
  std::vector<ItemDataPtr> _defaultEquipmentsInUse;
};

}  // namespace items
