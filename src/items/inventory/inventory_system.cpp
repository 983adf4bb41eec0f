/*
 * Keeps items in numbered cells grouped by section and announces what goes in and out. Adds,
 * removals and drops all pass through AddItem and RemoveItem, which check the whole request first
 * and then change cells through the small lookup methods. Those lookups walk a section in index
 * order, so the lowest matching cell wins. `_defaultEquipmentsInUse` lists the default items now
 * sitting in the equipment section; AddItem, RemoveItem and UpdateDefaultEquipments must keep it
 * in step with the cells. InitializeInventory has to run before anything else, since GetSection
 * throws for a section that has not been created.
 */
#include "items/inventory/inventory_system.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "items/inventory/pickable_item.h"

namespace items {

void InventorySystem::Describe(engine::TypeBuilder<InventorySystem>& type) {
  type.Field("_inventoryInfos", &InventorySystem::_inventoryInfos)
      .Note("The inventory's sections (main, equipment, default equipment), each with its number of cells.")
      .Field("_startInventoryCells", &InventorySystem::_startInventoryCells)
      .Note("The items put in the inventory when it is set up, each in its section.")
      .Field("_defaultDropPoint", &InventorySystem::_defaultDropPoint)
      .Note("Where dropped items appear when the drop names no position; none: this object.")
      .Field("_defaultLocalDropForce", &InventorySystem::_defaultLocalDropForce)
      .Note(
          "The throw given to a dropped item when the drop names none, in this object's space (newtons, or "
          "newton-seconds for impulse modes).")
      .Field("_defaultLocalAngularForce", &InventorySystem::_defaultLocalAngularForce)
      .Note("The spin given to a dropped item when the drop names none, in this object's space.")
      .Field("_defaultForceMode", &InventorySystem::_defaultForceMode)
      .Note("How the drop's throw is applied when the drop asks for a plain force.")
      .Field("OnInventoryItemAdd", &InventorySystem::OnInventoryItemAdd)
      .Note("Raised with the item, the amount and the section each time items are added.")
      .Field("OnInventoryItemRemove", &InventorySystem::OnInventoryItemRemove)
      .Note("Raised with the item, the amount and the section each time items are removed.");
}

// The starting configuration has one cell per section, and only Main accepts several items for the
// same equipment slot. The list takes effect in InitializeInventory; changing a Size afterwards
// creates no cells until that runs again.
InventorySystem::InventorySystem() {
  _inventoryInfos = {{InventoryType::Main, 1, true},
                     {InventoryType::Equipment, 1, false},
                     {InventoryType::DefaultEquipment, 1, false}};
}

// Works in three steps whose order matters: AddItem needs the sections to exist, and the defaults
// come last so that a start item already in the equipment keeps a default out of its slot.
void InventorySystem::InitializeInventory() {
  for (const InventoryInfo& info : _inventoryInfos) {
    // Indexing creates the section even when Size is 0, so GetSection later finds an empty section
    // instead of throwing.
    Section& section = Inventories[info.InventoryType];
    for (int32_t i = 0; i < info.Size; ++i) {
      auto cell = std::make_shared<CellData>();
      cell->SetItemData(nullptr);
      cell->SetAmount(0);
      cell->InventoryType = info.InventoryType;
      cell->InventoryIndex = i;
      section[i] = cell;
    }
  }
  for (const InventoryCellData& start : _startInventoryCells) {
    // The result is ignored: a start item that does not fit is left out and the remaining ones are
    // still tried.
    AddItem(start.CellData.GetItemData(), start.CellData.GetAmount(), start.InventoryType);
  }
  UpdateDefaultEquipments();
  _isInitialized = true;
}

// Shared gate of AddItem and RemoveItem. The null test comes first because the second message
// reads the item's definition, which may itself be missing and is then logged as an empty name.
bool InventorySystem::CheckArguments(const ItemDataPtr& itemData, int32_t amount) const {
  if (!itemData) {
    engine::Log::Error("[Inventory]: Item is null");
    return false;
  }
  if (amount <= 0) {
    engine::Log::Error("[Inventory]: Item = {0} amount is {1}",
                       itemData->GetInfo() ? itemData->GetInfo()->GetName() : "", amount);
    return false;
  }
  return true;
}

// Compares record pointers, so another record of the same definition does not count as the default
// in use.
bool InventorySystem::IsDefaultInUse(const ItemDataPtr& itemData) const {
  return std::find(_defaultEquipmentsInUse.begin(), _defaultEquipmentsInUse.end(), itemData) !=
         _defaultEquipmentsInUse.end();
}

void InventorySystem::StrikeDefault(const ItemDataPtr& itemData) {
  auto found = std::find(_defaultEquipmentsInUse.begin(), _defaultEquipmentsInUse.end(), itemData);
  if (found != _defaultEquipmentsInUse.end()) _defaultEquipmentsInUse.erase(found);
}

// Makes room by taking out a default, checks slot and space, and only then writes cells. The event
// is raised last, so its listeners already see the new content.
bool InventorySystem::AddItem(const ItemDataPtr& itemData, int32_t amount, InventoryType inventoryType) {
  if (!CheckArguments(itemData, amount)) return false;
  InventoryItemInfo* info = itemData->GetInfo();
  EquippableInfo* equippable = itemData->Equippable();
  ItemDataPtr displaced;
  if (inventoryType == InventoryType::Equipment && equippable) {
    displaced = GetDefaultEquipmentItemData(equippable->EquipmentSlot());
    // Passing false matters twice: with true, RemoveItem would refuse a default that is in use,
    // and it would refill the slot before the new item got in. RemoveItem also strikes the default
    // from the in-use list.
    if (displaced) RemoveItem(displaced, 1, InventoryType::Equipment, false);
  }
  // A refusal must leave things as they were: the displaced default goes back to its slot.
  auto refuse = [&] {
    // RemoveItem struck the default from the in-use list and AddItem does not list it again, so it
    // is listed here. Without that, a later item for this slot would not find the default to
    // displace. Listeners see a remove followed by an add.
    if (displaced && AddItem(displaced, 1, InventoryType::Equipment))
      _defaultEquipmentsInUse.push_back(displaced);
    return false;
  };
  // Runs after the default has been taken out, so only other equipment can make the slot busy.
  if (equippable && !IsEquipmentSlotFree(itemData, amount, inventoryType)) {
    engine::Log::Error("[Inventory]: Can't add '{}', because slot '{}' is busy", equippable->Name,
                       SlotsText(equippable->EquipmentSlot()));
    return refuse();
  }
  // The definition is tested first because GetAvailablePlacesCount dereferences it. Space for the
  // full amount is required up front, so an add of stackable items is never partly done.
  if (!info || GetAvailablePlacesCount(info, inventoryType) < amount) return refuse();
  if (info->Stackable()) {
    for (int32_t i = 0; i < amount; ++i) {
      // Units go one by one into the first stack with space, and a new cell is opened only when
      // there is none. With a limit of 10 and one stack of 8, adding 5 fills that stack to 10,
      // opens a cell with 1 and raises it to 3. Units joining a stack take on the record already
      // in that cell; `itemData` is stored only in newly opened cells.
      if (CellDataPtr stack = GetFirstStackWithAvailablePlaces(info, inventoryType)) {
        stack->SetAmount(stack->GetAmount() + 1);
      } else {
        AddItemToEmptyCell(itemData, inventoryType);
      }
    }
  } else {
    AddItemToEmptyCell(itemData, inventoryType);
  }
  OnInventoryItemAdd.Invoke(itemData, amount, inventoryType);
  return true;
}

// Stackable items are matched by definition and may come from several cells; others are matched by
// their exact record. With `checkAndUpdateDefaultEquipment` set, a default in use cannot be taken
// out of the equipment, and a slot left free gets its default back at the end.
bool InventorySystem::RemoveItem(const ItemDataPtr& itemData, int32_t amount, InventoryType inventoryType,
                                 bool checkAndUpdateDefaultEquipment) {
  if (!CheckArguments(itemData, amount)) return false;
  const bool inUseDefault = IsDefaultInUse(itemData);
  if (inventoryType == InventoryType::Equipment && checkAndUpdateDefaultEquipment && inUseDefault)
    return false;
  if (inUseDefault) StrikeDefault(itemData);
  InventoryItemInfo* info = itemData->GetInfo();
  // Guarantees that the loop below finds a cell for each unit, which is why it uses the cell
  // without a null test.
  if (!info || GetItemsAmount(info, inventoryType) < amount) return false;
  // A record that is not held cannot be removed; reporting it would let a drop copy it.
  CellDataPtr held;
  if (!info->Stackable() && !GetCellDataByItemData(itemData, inventoryType, held)) return false;
  // Raised before the cells change, unlike the add event: a listener that counts items here still
  // gets the old amount.
  OnInventoryItemRemove.Invoke(itemData, amount, inventoryType);
  if (info->Stackable()) {
    for (int32_t i = 0; i < amount; ++i) {
      // The first matching cell is drained before the next one is touched. Removing 5 from stacks
      // of 2 and 10 empties the first and leaves 7 in the second. An emptied cell loses its
      // record, so the next search skips it.
      CellDataPtr cell = GetFirstCellDataWithSameItemInfo(info, inventoryType);
      cell->SetAmount(cell->GetAmount() - 1);
      if (cell->GetAmount() <= 0) cell->SetItemData(nullptr);
    }
  } else {
    held->SetItemData(nullptr);
    held->SetAmount(0);
  }
  if (checkAndUpdateDefaultEquipment) UpdateDefaultEquipments();
  return true;
}

void InventorySystem::RemoveAllItems(InventoryType inventoryType, bool checkAndUpdateDefaultEquipment) {
  const int32_t count = static_cast<int32_t>(GetSection(inventoryType).size());
  for (int32_t i = 0; i < count; ++i) {
    // Holding the cell by shared pointer keeps it alive even if refilling a default puts a new
    // cell object at this index during the removal.
    CellDataPtr cell = GetSection(inventoryType).at(i);
    RemoveItem(cell->GetItemData(), cell->GetAmount(), inventoryType, checkAndUpdateDefaultEquipment);
  }
}

// Moves the whole content by swapping with the first empty cell of the target section. It does not
// merge into an existing stack, so a section without an empty cell refuses.
bool InventorySystem::TransferCellData(const CellDataPtr& cellData, InventoryType targetInventoryType) {
  CellDataPtr empty;
  if (!GetFirstEmptyCellData(targetInventoryType, empty)) return false;
  return SwapCellData(cellData, empty);
}

// Exchanges the contents while each cell keeps its section and index. Both remove events come
// before the writes and both add events after them, each naming the cell's own section; an empty
// side raises neither.
bool InventorySystem::SwapCellData(const CellDataPtr& a, const CellDataPtr& b) {
  // Copied before `a` is overwritten, as `b` receives it afterwards. A record without a definition
  // counts as empty and is passed on as null.
  const ItemDataPtr keptItem = a->IsEmpty() ? nullptr : a->GetItemData();
  const int32_t keptAmount = a->GetAmount();
  if (!a->IsEmpty()) OnInventoryItemRemove.Invoke(a->GetItemData(), a->GetAmount(), a->InventoryType);
  if (!b->IsEmpty()) OnInventoryItemRemove.Invoke(b->GetItemData(), b->GetAmount(), b->InventoryType);
  a->SetItemData(b->IsEmpty() ? nullptr : b->GetItemData());
  a->SetAmount(b->GetAmount());
  b->SetItemData(keptItem);
  b->SetAmount(keptAmount);
  if (!a->IsEmpty()) OnInventoryItemAdd.Invoke(a->GetItemData(), a->GetAmount(), a->InventoryType);
  if (!b->IsEmpty()) OnInventoryItemAdd.Invoke(b->GetItemData(), b->GetAmount(), b->InventoryType);
  return true;
}

// Takes the units out of the inventory first, then fills in the defaults and asks for the pickups.
// A refused removal therefore creates nothing.
bool InventorySystem::DropItem(ItemDataPtr itemData, int32_t amount, InventoryType inventoryType,
                               engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 force,
                               engine::Vector3 angularForce, engine::ForceMode forceMode) {
  if (!itemData || amount <= 0) {
    engine::Log::Error("[Inventory]: Item is null/zero");
    return false;
  }
  if (!RemoveItem(itemData, amount, inventoryType, true)) return false;
  engine::Transform& self = GetTransform();
  engine::Transform* dropPoint = _defaultDropPoint ? _defaultDropPoint.Get() : &self;
  // Rotates a vector from this object's space into world space, keeping its length: (0, 0, 5) is
  // turned as a unit vector and scaled back to 5. The length test avoids dividing by zero.
  auto toWorld = [&](engine::Vector3 local) {
    const float length = glm::length(local);
    return length > 1e-5f ? self.GetRotation() * (local / length) * length : engine::Vector3(0);
  };
  // The squared length is compared, so anything closer than 0.00001 to the world origin counts as
  // no position given.
  if (glm::dot(position, position) < 1e-10f) position = dropPoint->GetPosition();
  // All four parts must be zero; the identity rotation has w = 1 and is therefore kept as a real
  // request.
  if (rotation.w == 0 && rotation.x == 0 && rotation.y == 0 && rotation.z == 0)
    rotation = dropPoint->GetRotation();
  if (glm::dot(force, force) < 1e-10f) force = toWorld(_defaultLocalDropForce.GetValue());
  if (glm::dot(angularForce, angularForce) < 1e-10f)
    angularForce = toWorld(_defaultLocalAngularForce.GetValue());
  // A plain Force request cannot be told apart from no request, so it takes effect only while
  // `_defaultForceMode` is Force too.
  if (forceMode == engine::ForceMode::Force) forceMode = _defaultForceMode;
  InventoryItemInfo* info = itemData->GetInfo();
  // The units have already left the inventory, so the drop counts as done even when the item has
  // no pickup to show.
  if (!info || !info->PickupItemTemplate().IsExist()) return true;
  // One pickup per unit, each carrying one: picking them all up restores the dropped amount.
  for (int32_t i = 0; i < amount; ++i) {
    // The callback copies the record and the throw because it may run after DropItem has returned.
    info->PickupItemTemplate().InstantiateAsync(
        position, rotation,
        engine::Unowned([itemData, force, angularForce, forceMode](engine::SceneObject* made) {
          if (!made) return;
          auto* pickup = made->GetComponentInChildren<PickableItem>();
          if (!pickup) return;
          // The record goes in before the throw because SetItemData also gives the body its mass,
          // which decides how a force moves it.
          pickup->SetItemData(itemData, 1);
          pickup->Throw(force, angularForce, forceMode);
        }));
  }
  return true;
}

// Searches by record identity. On failure `cellData` is set to null, so a caller's earlier value
// does not survive.
bool InventorySystem::GetCellDataByItemData(const ItemDataPtr& itemData, InventoryType inventoryType,
                                            CellDataPtr& cellData) {
  for (auto& [index, cell] : GetSection(inventoryType)) {
    if (!cell->IsEmpty() && cell->GetItemData() == itemData) {
      cellData = cell;
      return true;
    }
  }
  cellData = nullptr;
  return false;
}

// Counts all records that share the definition; the overload below counts only cells holding that
// exact record.
int32_t InventorySystem::GetItemsAmount(const InventoryItemInfo* info, InventoryType inventoryType) {
  int32_t sum = 0;
  for (auto& [index, cell] : GetSection(inventoryType)) {
    if (!cell->IsEmpty() && cell->GetItemData()->GetInfo() == info) sum += cell->GetAmount();
  }
  return sum;
}

int32_t InventorySystem::GetItemsAmount(const ItemDataPtr& itemData, InventoryType inventoryType) {
  int32_t sum = 0;
  for (auto& [index, cell] : GetSection(inventoryType)) {
    if (!cell->IsEmpty() && cell->GetItemData() == itemData) sum += cell->GetAmount();
  }
  return sum;
}

// Covers each section, the defaults included: a default in use sits in both DefaultEquipment and
// Equipment and is counted in both.
int32_t InventorySystem::GetAllItemsAmount(const InventoryItemInfo* info) {
  int32_t sum = 0;
  for (auto& [type, section] : Inventories) sum += GetItemsAmount(info, type);
  return sum;
}

// Sections that allow shared slots, items that are not equippable and stackable equippables always
// pass. Otherwise the new item's slots are tested against those of each held equippable; the
// argument order of SlotsWithin matters.
bool InventorySystem::IsEquipmentSlotFree(const ItemDataPtr& itemData, int32_t, InventoryType inventoryType) {
  const InventoryInfo* sectionInfo = GetInventoryInfo(inventoryType);
  if (sectionInfo && sectionInfo->CanHaveSameEquipmentSlotItems) return true;
  EquippableInfo* equippable = itemData->Equippable();
  if (!equippable || equippable->Stackable()) return true;
  for (auto& [index, cell] : GetSection(inventoryType)) {
    if (cell->IsEmpty()) continue;
    EquippableInfo* held = cell->GetItemData()->Equippable();
    if (held && SlotsWithin(equippable->EquipmentSlot(), held->EquipmentSlot())) return false;
  }
  return true;
}

bool InventorySystem::IsDefaultInventoryContainsItem(const InventoryItemInfo* info) {
  return GetFirstCellDataWithSameItemInfo(info, InventoryType::DefaultEquipment) != nullptr;
}

bool InventorySystem::GetFirstEmptyCellData(InventoryType inventoryType, CellDataPtr& emptyCellData) {
  for (auto& [index, cell] : GetSection(inventoryType)) {
    if (cell->IsEmpty()) {
      emptyCellData = cell;
      return true;
    }
  }
  emptyCellData = nullptr;
  return false;
}

// Counts units, not cells. With a limit of 10, an empty cell, a stack of 7 of this item and a cell
// with another item give 10 + 3 + 0 = 13. `info` must not be null.
int32_t InventorySystem::GetAvailablePlacesCount(const InventoryItemInfo* info, InventoryType inventoryType) {
  int32_t places = 0;
  for (auto& [index, cell] : GetSection(inventoryType)) {
    if (cell->IsEmpty()) {
      places += info->MaxStackSize();
    } else if (cell->GetItemData()->GetInfo() == info) {
      places += info->MaxStackSize() - cell->GetAmount();
    }
  }
  return places;
}

CellDataPtr InventorySystem::GetFirstStackWithAvailablePlaces(const InventoryItemInfo* info,
                                                              InventoryType inventoryType) {
  for (auto& [index, cell] : GetSection(inventoryType)) {
    if (!cell->IsEmpty() && cell->GetItemData()->GetInfo() == info &&
        cell->GetAmount() < info->MaxStackSize()) {
      return cell;
    }
  }
  return nullptr;
}

CellDataPtr InventorySystem::GetFirstCellDataWithSameItemInfo(const InventoryItemInfo* info,
                                                              InventoryType inventoryType) {
  for (auto& [index, cell] : GetSection(inventoryType)) {
    if (!cell->IsEmpty() && cell->GetItemData()->GetInfo() == info) return cell;
  }
  return nullptr;
}

// Puts one unit in the first empty cell without raising the add event, which is left to AddItem.
CellDataPtr InventorySystem::AddItemToEmptyCell(const ItemDataPtr& itemData, InventoryType inventoryType) {
  CellDataPtr empty;
  if (!GetFirstEmptyCellData(inventoryType, empty)) return nullptr;
  auto cell = std::make_shared<CellData>();
  cell->SetItemData(itemData);
  cell->SetAmount(1);
  cell->InventoryType = inventoryType;
  cell->InventoryIndex = empty->InventoryIndex;
  // A new cell object replaces the empty one at the same index. Pointers to the old cell, and
  // listeners added to it, do not follow, so fetch the cell again after an add.
  GetSection(inventoryType)[empty->InventoryIndex] = cell;
  return cell;
}

// Looks only at defaults now in use, not at everything in the DefaultEquipment section; null means
// there is nothing to displace.
ItemDataPtr InventorySystem::GetDefaultEquipmentItemData(EquipmentSlots equipmentSlot) {
  for (const ItemDataPtr& item : _defaultEquipmentsInUse) {
    EquippableInfo* equippable = item->Equippable();
    if (equippable && SlotsWithin(equippable->EquipmentSlot(), equipmentSlot)) return item;
  }
  return nullptr;
}

// The pointer goes into `_inventoryInfos`, so it must not be kept across changes to that list.
const InventoryInfo* InventorySystem::GetInventoryInfo(InventoryType inventoryType) const {
  for (const InventoryInfo& info : _inventoryInfos) {
    if (info.InventoryType == inventoryType) return &info;
  }
  return nullptr;
}

// Puts each default into the equipment unless an item there already covers its slot. The default
// stays in its own section as well, so both cells share one record and it can be put back again
// later.
void InventorySystem::UpdateDefaultEquipments() {
  // GetSection throws for a missing section, so a setup without one of these two simply has no
  // defaults.
  if (!Inventories.contains(InventoryType::DefaultEquipment) ||
      !Inventories.contains(InventoryType::Equipment))
    return;
  for (auto& [index, defaultCell] : GetSection(InventoryType::DefaultEquipment)) {
    if (defaultCell->IsEmpty()) continue;
    EquippableInfo* defaultInfo = defaultCell->GetItemData()->Equippable();
    if (!defaultInfo) continue;
    bool occupied = false;
    for (auto& [i, cell] : GetSection(InventoryType::Equipment)) {
      if (cell->IsEmpty()) continue;
      EquippableInfo* held = cell->GetItemData()->Equippable();
      if (held && SlotsWithin(held->EquipmentSlot(), defaultInfo->EquipmentSlot())) occupied = true;
    }
    if (occupied) continue;
    // Only a default that made it into the equipment is in use.
    const ItemDataPtr item = defaultCell->GetItemData();
    // AddItem writes only to the Equipment section here and does not call back into this method,
    // so the loop over the defaults is not disturbed.
    if (AddItem(item, defaultCell->GetAmount(), InventoryType::Equipment))
      _defaultEquipmentsInUse.push_back(item);
  }
}

}  // namespace items
