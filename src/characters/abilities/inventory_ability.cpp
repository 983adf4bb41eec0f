/*
 * Keeps the objects a character holds in step with the equipment section of its inventory, and
 * drives their use, reload, switching, throw mode, drop and pickup. Inventory events lead to Equip
 * and Unequip; Equip records the item first and its object arrives later through a callback, so a
 * slot can have item data but no live object yet. Switching, dropping and picking up change the
 * inventory and leave it to those events to update the slot maps. A use starts as a request in
 * _usingEquipments, may wait for an aim, an animation or a delay, then passes through
 * StartUsingEquipment and StopUsingEquipment.
 */
#include "characters/abilities/inventory_ability.h"

#include <fmt/format.h>

#include <algorithm>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/ability_input.h"
#include "characters/abilities/aim_ability.h"
#include "characters/abilities/inventory_throw_ability.h"
#include "characters/animation_monitor.h"
#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "core/timers/timers_controller.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/base/hash.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "items/weapons/weapon.h"

namespace characters {

using items::EquipmentSlots;
using items::InventoryType;

void EquipmentSlotInputInfo::Describe(engine::TypeBuilder<EquipmentSlotInputInfo>& type) {
  type.Field("EquipmentSlot", &EquipmentSlotInputInfo::EquipmentSlot)
      .Note("The equipment slot that the input acts on.")
      .Field("InputInfo", &EquipmentSlotInputInfo::InputInfo)
      .Note("The input that acts on the slot.");
}

void EquipmentSlotHolder::Describe(engine::TypeBuilder<EquipmentSlotHolder>& type) {
  type.Field("EquipmentSlot", &EquipmentSlotHolder::EquipmentSlot)
      .Note("The equipment slot that the holder carries.")
      .Field("Holder", &EquipmentSlotHolder::Holder)
      .Note("The transform that the slot's equipment object is placed under.");
}

// The text goes into log messages and also into the strings hashed by UseTimerTag and
// StartDelayTag, so two slots with the same text would share their timers.
std::string SlotName(EquipmentSlots slot) {
  return items::SlotsText(slot);
}

// Registers the settings, events and callable operations. DropEquipment and PickupItem are not
// registered as operations; within this code they are reached from input, from running out of ammo
// or capacity, and from each other.
void InventoryAbility::Describe(engine::TypeBuilder<InventoryAbility>& type) {
  using I = InventoryAbility;
  type.Base<AbilityBase>()
      .Field("_inventorySystem", &I::_inventorySystem)
      .Note(
          "The inventory whose equipment section the character holds; the ability waits for it to be ready.")
      .Field("_useAfterAimAnimationEnd", &I::_useAfterAimAnimationEnd)
      .Note("Starts a use only after the weapon's aim animation has played, when it has one.")
      .Field("_useOnlyWhileAiming", &I::_useOnlyWhileAiming)
      .Note(
          "Uses a slot only while it is fully aimed (waiting for the aim to finish), and stops the use when "
          "the aim stops.")
      .Field("_delayBeforeStartUse", &I::_delayBeforeStartUse)
      .Note("A wait before each use starts; 0 starts at once.")
      .Field("_autoReloadOnAmmoClipEmpty", &I::_autoReloadOnAmmoClipEmpty)
      .Note("Reloads a gun from the inventory's ammo as soon as its clip is empty.")
      .Field("_changeMaxWalkSpeed", &I::_changeMaxWalkSpeed)
      .Note("Sets the body's top speed to the use speed while using, and restores it after.")
      .Field("_maxWalkSpeed", &I::_maxWalkSpeed)
      .Note("The body's top speed while using, in metres a second.")
      .Field("_changeRotationRate", &I::_changeRotationRate)
      .Note("Sets the body's rotation rate to the use rate while using, and restores it after.")
      .Field("_rotationRate", &I::_rotationRate)
      .Note("The body's rotation rate while using, in degrees a second.")
      .Field("_changeLocomotionClampMagnitude", &I::_changeLocomotionClampMagnitude)
      .Note("Sets the locomotion animation's clamp to the use clamp while using, and restores it after.")
      .Field("_locomotionClampMagnitude", &I::_locomotionClampMagnitude)
      .Note("The locomotion animation's clamp while using, 1 at full speed.")
      .Field("_dropInEquipmentPosition", &I::_dropInEquipmentPosition)
      .Note("Drops an item where its held object is, rather than at the given drop point.")
      .Field("_dropOnEquipmentCapacityEnd", &I::_dropOnEquipmentCapacityEnd)
      .Note("Drops an item whose capacity is used up.")
      .Field("_dropOnShootableAmmoEnd", &I::_dropOnShootableAmmoEnd)
      .Note("Drops a gun that has no ammo left, in its clip or the inventory.")
      .Field("_dropOnPickupNewEquipment", &I::_dropOnPickupNewEquipment)
      .Note(
          "Drops the item held in a slot when a picked-up item takes that slot; off moves it to the main "
          "inventory.")
      .Field("_raycasterCheckNearbyPickupItem", &I::_raycasterCheckNearbyPickupItem)
      .Note(
          "The cast that finds a pickable item nearby, on the hit collider's object, its parents or its "
          "children.")
      .Field("_colliderCheckerNearbyPickupItem", &I::_colliderCheckerNearbyPickupItem)
      .Note("Which colliders the pickup cast may take.")
      .Field("_holderInfos", &I::_holderInfos)
      .Note("Where each slot's equipment object is held.")
      .Field("_showCombatPopup", &I::_showCombatPopup)
      .Note(
          "Shows the combat popup for the player's weapons in the combat popup slots, and closes it when "
          "none is left.")
      .Field("_combatPopupInfo", &I::_combatPopupInfo)
      .Note("The combat popup to show.")
      .Field("_combatPopupSlots", &I::_combatPopupSlots)
      .Note("The slots whose weapons show the combat popup.")
      .Field("_collidersToIgnoreByWeapons", &I::_collidersToIgnoreByWeapons)
      .Note("Colliders that the character's weapons ignore (its own body, typically).")
      .Field("_pickupAnimationInfo", &I::_pickupAnimationInfo)
      .Note("The animation played on picking up an item.")
      .Field("_ignoreInputWhileMouseOnUI", &I::_ignoreInputWhileMouseOnUI)
      .Note("Ignores the inventory's input while the mouse is over the UI.")
      .Field("_useStartUseEquipmentOnly", &I::_useStartUseEquipmentOnly)
      .Note(
          "Uses a slot while its start button is held (down starts, up stops), with no separate stop "
          "buttons.")
      .Field("_startUseEquipmentInputInfos", &I::_startUseEquipmentInputInfos)
      .Note("The buttons that start using each slot.")
      .Field("_stopRightAfterStartUsing", &I::_stopRightAfterStartUsing)
      .Note(
          "Stops each use of the player's items one physics step after it starts (single shots); stop "
          "buttons are then not read.")
      .Field("_stopUseEquipmentInputInfos", &I::_stopUseEquipmentInputInfos)
      .Note("The buttons that stop using each slot.")
      .Field("_reloadEquipmentInputInfos", &I::_reloadEquipmentInputInfos)
      .Note("The buttons that reload each slot.")
      .Field("_nextEquipmentInputInfos", &I::_nextEquipmentInputInfos)
      .Note("The buttons that switch each slot to the next item of the inventory that fits it.")
      .Field("_previousEquipmentInputInfos", &I::_previousEquipmentInputInfos)
      .Note("The buttons that switch each slot to the previous item that fits it.")
      .Field("_dropEquipmentInputInfos", &I::_dropEquipmentInputInfos)
      .Note("The buttons that drop each slot's item.")
      .Field("_switchThrowModeInputInfos", &I::_switchThrowModeInputInfos)
      .Note("The buttons that switch each slot's item into throw mode and out of it.")
      .Field("_pickupItemInputInfo", &I::_pickupItemInputInfo)
      .Note("The button that picks up a pickable item nearby.")
      .Field("OnEquippableEquipped", &I::OnEquippableEquipped)
      .Note("Raised with the equipped item once its object has been placed and set up.")
      .Field("OnEquippableUnequipped", &I::OnEquippableUnequipped)
      .Note("Raised with the item when it leaves its slot.")
      .Property("IsInitialized", &I::GetIsInitialized)
      .Note("Whether the inventory was ready and the ability has equipped what it holds.")
      .Operation("PrepareToUseEquipment", &I::PrepareToUseEquipment)
      .Note(
          "Asks to use the slot's item: starts the use now, or after the aim, aim animation or delay, unless "
          "the ability is off, the slot is in use or in throw mode.")
      .Operation("StopUsingEquipment", &I::StopUsingEquipment)
      .Note(
          "Stops using the slot's item; without force, a use still in its minimum time stops when that time "
          "ends.")
      .Operation("ReloadEquipment", &I::ReloadEquipment)
      .Note(
          "Reloads the slot's item: a gun takes ammo from the inventory if its clip is not full; another "
          "item starts its own reload.")
      .Operation("NextEquipment", &I::NextEquipment)
      .Note("Switches the slot to the next item of the inventory that fits it, going round at the end.")
      .Operation("PreviousEquipment", &I::PreviousEquipment)
      .Note("Switches the slot to the previous item that fits it, going round at the start.")
      .Operation("SelectEquipment", &I::SelectEquipment)
      .Note("Equips the item of the inventory at the slot's current switch index.")
      .Operation("StartEquipmentThrowMode", &I::StartEquipmentThrowMode)
      .Note("Puts the slot's item into throw mode, if it can be thrown and is neither in use nor reloading.")
      .Operation("StopEquipmentThrowMode", &I::StopEquipmentThrowMode)
      .Note(
          "Takes the slot's item out of throw mode; without force, an item that only has a throw mode stays "
          "in it.")
      .Operation("SwitchItemsMeshesVisibility", &I::SwitchItemsMeshesVisibility)
      .Note("Shows or hides the held items of the slots within the given slots.")
      .Operation("UpdateEquippedItems", &I::UpdateEquippedItems)
      .Note("Equips every item in the inventory's equipment section again.");
}

// ---- lifecycle

void InventoryAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  // The instance id keeps the timer tags of two characters apart. With id 42 the prefix is
  // "42_InventoryUseTimer", and UseTimerTag adds "_" and the slot's text before hashing.
  _useTimerTagPrefix = fmt::format("{0}_InventoryUseTimer", GetInstanceID());
  // Slots listed in _nextEquipmentInputInfos get a switch index here. Switch and SelectEquipment
  // return at once for a slot that has none, so this list decides which slots can be switched at
  // all.
  for (const EquipmentSlotInputInfo& row : _nextEquipmentInputInfos) _equipmentIndexes[row.EquipmentSlot] = 0;
  if (AbilityController* host = GetAbilityController()) {
    InventoryThrowAbility* thrower = host->GetAbility<InventoryThrowAbility>();
    _isThrowAbilityExist = thrower != nullptr;
    _inventoryThrowAbility = engine::Ref<InventoryThrowAbility>(thrower);
    AimAbility* aim = host->GetAbility<AimAbility>();
    _isAimAbilityExist = aim != nullptr;
    _aimAbility = engine::Ref<AimAbility>(aim);
  }
}

void InventoryAbility::OnAbilityEnable() {
  // The task is not awaited: enabling returns while the inventory may still be getting ready, and
  // IsInitialized tells when the wait is over.
  InitializeWhenInventoryReady().Forget();
}

void InventoryAbility::OnAbilityDisable() {
  Listen(false);
}

// Checks once a frame until the inventory exists and reports itself initialized. It runs again on
// each enable, which does no harm to slots already filled because Equip skips a slot that has a
// record.
engine::Task<> InventoryAbility::InitializeWhenInventoryReady() {
  while (!_inventorySystem || !_inventorySystem->GetIsInitialized()) co_await engine::NextFrame();
  // Listening starts before the first pass over the section, so an item added during that pass is
  // still reported. An item seen both ways is equipped once, since Equip refuses a recorded slot.
  Listen(true);
  UpdateEquippedItems();
  // Set once the equipping has been asked for. The objects are instantiated asynchronously, so
  // HeldInSlot can still return null for a slot at this point.
  IsInitialized = true;
}

// Adds or removes the two inventory listeners. _listening remembers the current state, so asking
// for the same state twice changes nothing and no handler is added a second time.
void InventoryAbility::Listen(bool add) {
  items::InventorySystem* inventory = _inventorySystem.Get();
  if (!inventory || add == _listening) return;
  _listening = add;
  // The delegates are bound anew on each call. Removal therefore relies on two binds of the same
  // object and method comparing equal, which is why named methods are bound here and not lambdas.
  auto added = engine::Bind(this, &InventoryAbility::OnInventoryItemAdd);
  auto removed = engine::Bind(this, &InventoryAbility::OnInventoryItemRemove);
  if (add) {
    inventory->OnInventoryItemAdd.AddListener(added);
    inventory->OnInventoryItemRemove.AddListener(removed);
  } else {
    inventory->OnInventoryItemAdd.RemoveListener(added);
    inventory->OnInventoryItemRemove.RemoveListener(removed);
  }
}

// Activating brings held items back to their idle state and checks guns for ammo; deactivating
// stops reloads, uses and throw modes by force. The items stay equipped either way.
void InventoryAbility::SetActive(bool isActive) {
  // Runs first because StartEquipmentThrowMode, called below, refuses to work unless IsActive()
  // holds. The stop methods have no such check, so they still work once the ability is off.
  AbilityBase::SetActive(isActive);
  if (isActive) {
    // Walks a copy of the map, since dropping a gun in PrepareShootable can lead to Unequip, which
    // erases from _equippedItems. The copied references are checked again for a live object on
    // each round.
    for (auto& [slot, held] : std::map(_equippedItems)) {
      items::Equippable* equippable = held.Get();
      if (!equippable) continue;
      PlayIdle(*equippable);
      if (equippable->Info()->OnlyThrowModeEnabled()) StartEquipmentThrowMode(slot);
      // The last argument is false because the ammo listener was already attached when the gun was
      // equipped; attaching it again would run the handler twice for one empty clip.
      if (auto* gun = dynamic_cast<items::Shootable*>(equippable))
        if (!PrepareShootable(slot, *gun, false)) return;
    }
    return;
  }
  // A copy again, as handlers that run during a stop may change the slots.
  for (auto& [slot, held] : std::map(_equippedItems)) {
    items::Equippable* equippable = held.Get();
    if (!equippable) continue;
    equippable->StopReload();
    if (equippable->IsUsing()) StopUsingEquipment(slot, true);
  }
  // Goes from the back because StopEquipmentThrowMode erases from this vector. With three entries
  // i takes 2, 1, 0, and the test before the decrement keeps the unsigned index from wrapping. The
  // size is checked again in case one stop removed more than one entry.
  for (size_t i = _equipmentsInThrowMode.size(); i-- > 0;)
    if (i < _equipmentsInThrowMode.size()) StopEquipmentThrowMode(_equipmentsInThrowMode[i], true);
}

// ---- showing what is equipped

void InventoryAbility::UpdateEquippedItems() {
  items::InventorySystem* inventory = _inventorySystem.Get();
  if (!inventory) return;
  // The filled cells are collected first, so that a change to the section while an item is being
  // equipped can't disturb the walk over it. A cell emptied in the meantime gives null item data,
  // which OnInventoryItemAdd ignores.
  std::vector<items::CellDataPtr> cells;
  for (auto& [index, cell] : inventory->GetSection(InventoryType::Equipment))
    if (!cell->IsEmpty()) cells.push_back(cell);
  for (const items::CellDataPtr& cell : cells)
    OnInventoryItemAdd(cell->GetItemData(), cell->GetAmount(), InventoryType::Equipment);
}

// Also called directly by UpdateEquippedItems. The amount is not used: a stack in the equipment
// section is shown by one object.
void InventoryAbility::OnInventoryItemAdd(items::ItemDataPtr itemData, int32_t, InventoryType type) {
  if (type != InventoryType::Equipment || !itemData) return;
  Equip(itemData);
}

// Reserves the slot for the item and asks for its object; the rest of the setup happens in
// OnEquipmentObjectArrived. Items without equippable info are ignored.
void InventoryAbility::Equip(const items::ItemDataPtr& itemData) {
  items::EquippableInfo* info = itemData->Equippable();
  if (!info) return;
  const Slot slot = info->EquipmentSlot();
  // The first item keeps the slot. A second one for the same slot is ignored until Unequip erases
  // the record, and this also makes repeated calls for an item already held harmless.
  if (_equippedItemsData.contains(slot)) return;
  const EquipmentSlotHolder* holder = GetEquipmentHolderInfo(slot);
  if (!holder || !holder->Holder) {
    engine::Log::Error("[InventoryAbility]: {} has no holder for the slot {}", GetPath(), SlotName(slot));
    return;
  }
  // The record is written before the object is requested, because the arrival handler compares
  // against it. The empty references mark the slot as taken but not yet usable, so HeldInSlot
  // returns null meanwhile.
  _equippedItemsData[slot] = itemData;
  _equippedItems[slot] = {};
  _equippedSceneObjects[slot] = {};
  // The lambda holds its own copy of the slot and the item data, as the slot may have been emptied
  // or given to another item by the time the object arrives.
  info->EquipmentTemplate().InstantiateAsync(
      holder->Holder.Get(), engine::Bind(this, [this, slot, itemData](engine::SceneObject* object) {
        OnEquipmentObjectArrived(slot, itemData, object);
      }));
}

// Second half of Equip: checks that the object is still wanted, records it, sets it up, and tells
// listeners last, when the item is ready for use.
void InventoryAbility::OnEquipmentObjectArrived(Slot slot, items::ItemDataPtr itemData,
                                                engine::SceneObject* object) {
  auto recorded = _equippedItemsData.find(slot);
  // The slot may have been emptied or refilled during the loading. An object that no longer
  // matches the record is released here, and the current record is left as it is.
  if (recorded == _equippedItemsData.end() || recorded->second != itemData || !object) {
    if (object) core::HelpersAndExtensions::Release(object, false);
    return;
  }
  auto* equippable = object->GetComponentInChildren<items::Equippable>();
  if (!equippable) {
    engine::Log::Error("[InventoryAbility]: the equipment object {} of {} has no Equippable",
                       object->GetPath(), GetPath());
    core::HelpersAndExtensions::Release(object, false);
    // Erases the record made by Equip, so the slot is free for another item. No unequipped event
    // is raised, because no Equippable was recorded.
    Unequip(slot);
    return;
  }
  items::EquippableInfo* info = itemData->Equippable();
  if (AnimationMonitor* monitor = Monitor()) monitor->PlayAnimation(info->IdleAnimation());
  // Both references are stored before the steps below, because PrepareShootable may drop the item
  // and DropEquipment finds it through HeldInSlot.
  _equippedSceneObjects[slot] = engine::Ref<engine::SceneObject>(object);
  _equippedItems[slot] = engine::Ref<items::Equippable>(equippable);
  equippable->Initialize(itemData);
  ListenToEquippable(*equippable, true);

  if (auto* weapon = dynamic_cast<items::Weapon*>(equippable)) {
    items::CellDataPtr cell;
    // The popup needs the item's cell, so it is shown only when the equipment section still has
    // one for this item. Unequip closes it again once no recorded slot lies within
    // _combatPopupSlots.
    if (IsPlayer() && _showCombatPopup && items::SlotsWithin(slot, _combatPopupSlots) && _inventorySystem &&
        _inventorySystem->GetCellDataByItemData(itemData, InventoryType::Equipment, cell))
      weapon->ShowCombatPopup(_combatPopupInfo, cell);
    if (!_collidersToIgnoreByWeapons.empty()) weapon->SetIgnoreColliders(_collidersToIgnoreByWeapons);
  }
  if (auto* gun = dynamic_cast<items::Shootable*>(equippable)) {
    // False means the gun was sent to be dropped for lack of ammo. The equipped event and the
    // pickup callback are then skipped, as the object may already have been released.
    if (!PrepareShootable(slot, *gun, true)) return;
  }
  // An item that can only be thrown enters throw mode as soon as it is held. For other items, a
  // throw mode left on this slot is ended.
  if (info->CanBeThrowable() && info->OnlyThrowModeEnabled())
    StartEquipmentThrowMode(slot);
  else
    StopEquipmentThrowMode(slot, false);
  OnEquippableEquipped.Invoke(engine::Ref<items::Equippable>(equippable));
  // The callback stored by PickupItem is moved out and the field cleared before the call, so it
  // runs once and may itself start another pickup that stores a new callback.
  engine::Delegate<> callback = std::move(_pickupItemCallback);
  _pickupItemCallback = {};
  callback.Invoke();
}

// Gets a gun ready when it is equipped or the ability is switched on: drops it if it has no ammo
// in the main section and the setting asks for it, or reloads it if its clip is empty. Returns
// false after asking for the drop, and the caller must then leave the gun alone.
bool InventoryAbility::PrepareShootable(Slot slot, items::Shootable& gun, bool addAmmo) {
  items::CellDataPtr ammo;
  const bool hasAmmo = GetShootableAmmoCellData(gun, ammo);
  if (!hasAmmo && _dropOnShootableAmmoEnd) {
    DropEquipment(slot);
    return false;
  }
  items::ShootableAttributes* attributes = gun.GetShootableAttributes();
  // A clip with rounds left is not touched here. Without attributes there is no clip to read, so
  // no reload starts.
  if (hasAmmo && attributes && attributes->AmmoInClip <= 0) AddAmmoToShootableAndReload(gun);
  // addAmmo is true on the equip path alone, which keeps the empty-clip listener to one per
  // equipped gun. ListenToEquippable removes it again. Guns with infinite ammo get neither the
  // ammo nor the listener.
  if (addAmmo && !gun.GetShootableInfo()->_infinityAmmo) {
    if (hasAmmo) gun.AddAmmo(ammo->GetAmount());
    gun.OnAmmoClipEmpty.AddListener(engine::Bind(this, &InventoryAbility::OnAmmoClipEmpty));
  }
  return true;
}

// Adds or removes the handlers for one held item. Adding happens after Initialize, and removing
// happens in Unequip before the object is released, so a released object no longer calls back into
// this ability.
void InventoryAbility::ListenToEquippable(items::Equippable& equippable, bool add) {
  auto used = engine::Bind(this, &InventoryAbility::OnEquipmentUsed);
  auto started = engine::Bind(this, &InventoryAbility::OnEquipmentStartReload);
  // One handler serves both the stopped and the completed reload, since either way the reload
  // animation has to end.
  auto ended = engine::Bind(this, &InventoryAbility::OnEquipmentReloadEnded);
  auto empty = engine::Bind(this, &InventoryAbility::OnEquipmentCapacityEmpty);
  if (add) {
    equippable.OnEquipmentUsed.AddListener(used);
    equippable.OnEquipmentStartReload.AddListener(started);
    equippable.OnEquipmentStopReload.AddListener(ended);
    equippable.OnEquipmentReloadCompleted.AddListener(ended);
    equippable.OnEquipmentCapacityEmpty.AddListener(empty);
    return;
  }
  equippable.OnEquipmentUsed.RemoveListener(used);
  equippable.OnEquipmentStartReload.RemoveListener(started);
  equippable.OnEquipmentStopReload.RemoveListener(ended);
  equippable.OnEquipmentReloadCompleted.RemoveListener(ended);
  equippable.OnEquipmentCapacityEmpty.RemoveListener(empty);
  // Attached in PrepareShootable, not in the branch above, but removed here so that a single call
  // detaches everything. For a gun that never got this listener there is nothing to remove.
  if (auto* gun = dynamic_cast<items::Shootable*>(&equippable))
    gun->OnAmmoClipEmpty.RemoveListener(engine::Bind(this, &InventoryAbility::OnAmmoClipEmpty));
}

// Unequips the slot when the last piece of the held item leaves the equipment section. Removals
// from other sections are ignored.
void InventoryAbility::OnInventoryItemRemove(items::ItemDataPtr itemData, int32_t amount,
                                             InventoryType type) {
  if (type != InventoryType::Equipment || !itemData || !_inventorySystem) return;
  // The count is taken as still including the pieces being removed. With 3 held and 1 removed, 3 -
  // 1 = 2 and the object stays; with 1 held and 1 removed the result is 0 and the slot is emptied.
  if (_inventorySystem->GetItemsAmount(itemData, InventoryType::Equipment) - amount > 0) return;
  items::EquippableInfo* info = itemData->Equippable();
  if (!info) return;
  auto held = _equippedItemsData.find(info->EquipmentSlot());
  // The slot may hold a different item than the one removed, and that one must stay.
  if (held == _equippedItemsData.end() || held->second != itemData) return;
  Unequip(info->EquipmentSlot());
}

// Releases the slot's object, leaves throw mode, tells listeners, erases the three map entries and
// stops the item's animations. It also works for a slot whose object has not arrived, where only
// the record is there to clear.
void InventoryAbility::Unequip(Slot slot) {
  // A copy, because the map entry is erased below while the reference is still needed for the
  // event. The lookup creates an empty entry for an unknown slot, and the erase further down
  // removes it again.
  engine::Ref<items::Equippable> equippable = _equippedItems[slot];
  if (engine::SceneObject* object = _equippedSceneObjects[slot].Get()) {
    if (equippable) ListenToEquippable(*equippable, false);
    core::HelpersAndExtensions::Release(object, false);
  }
  // Has to come before the erases: StopEquipmentThrowMode reads the item data from
  // _equippedItemsData to know which throw idle animation to stop. Force is needed because an item
  // with only a throw mode would otherwise stay in it.
  StopEquipmentThrowMode(slot, true);
  if (equippable) OnEquippableUnequipped.Invoke(equippable);
  items::ItemDataPtr itemData = _equippedItemsData[slot];
  _equippedItems.erase(slot);
  _equippedItemsData.erase(slot);
  _equippedSceneObjects.erase(slot);
  if (AnimationMonitor* monitor = Monitor(); monitor && itemData && itemData->Equippable()) {
    items::EquippableInfo* info = itemData->Equippable();
    monitor->StopAnimation(info->IdleAnimation());
    monitor->StopAnimation(info->UseAnimation());
    monitor->StopAnimation(info->ReloadAnimation());
  }
  if (IsPlayer() && _showCombatPopup) {
    // Runs after the erase, so the slot just emptied does not count. What counts is a recorded
    // slot within the popup slots, whether or not its object has arrived.
    const bool anyLeft = std::ranges::any_of(_equippedItemsData, [this](const auto& entry) {
      return items::SlotsWithin(entry.first, _combatPopupSlots);
    });
    if (!anyLeft)
      core::EventController::Invoke(core::DefaultEventMessage::ClosePopupByInfo, _combatPopupInfo);
  }
}

// ---- use

void InventoryAbility::PrepareToUseEquipment(Slot slot) {
  // Refuses a slot that is already requested, in use or in throw mode, so one slot can't have two
  // uses under way.
  if (!IsActive() || Contains(_usingEquipments, slot) || IsInThrowMode(slot)) return;
  items::Equippable* equippable = HeldInSlot(slot);
  if (!equippable) return;
  core::TimersController* timers = core::TimersController::Instance();
  // The minimum-time timer of the previous use may outlive a forced stop. Until it ends, a new use
  // is refused, so the minimum time also limits how soon a slot can be used again.
  if (timers && timers->HasTimer(UseTimerTag(slot))) return;
  // Entered before the use really starts. Entries in this list cover waiting requests as well as
  // running uses, and StopUsingEquipment cancels a waiting one by erasing it.
  _usingEquipments.push_back(slot);

  AimAbility* aim = _aimAbility.Get();
  // The three ways of waiting exclude each other, in this order: aim, aim animation, delay. When
  // the first applies, the aim animation and delay settings have no effect on the start.
  if (_useOnlyWhileAiming && aim) {
    if (aim->IsAiming(slot, true)) {
      StartUsingEquipment(slot);
      return;
    }
    // Not yet fully aimed, so the request waits. Whichever of the two events comes first removes
    // both listeners.
    aim->OnAimed.AddListener(engine::Bind(this, &InventoryAbility::OnAimedStartUsing));
    aim->OnUnaimed.AddListener(engine::Bind(this, &InventoryAbility::OnUnaimedBeforeUse));
    return;
  }
  if (_useAfterAimAnimationEnd) {
    auto* weaponInfo = dynamic_cast<items::WeaponInfo*>(equippable->Info());
    AnimationMonitor* monitor = Monitor();
    if (weaponInfo && weaponInfo->_aimAnimation.IsExist() && monitor) {
      // When the aim animation ends, the start waits one more physics step and then checks the
      // request again, as the slot may have been stopped or emptied in the meantime.
      monitor->PlayAnimation(
          weaponInfo->_aimAnimation, engine::Bind(this, [this, slot] {
            if (core::TimersController* t = core::TimersController::Instance())
              t->WaitForFixedUpdate(engine::Bind(this, [this, slot] { StartUseIfRequested(slot); }));
          }));
      return;
    }
    // A weapon without an aim animation, or an item that isn't a weapon, starts at once; the delay
    // below is not applied in this mode.
    StartUsingEquipment(slot);
    return;
  }
  if (_delayBeforeStartUse.Time.GetValue() > 0 && timers) {
    timers->StartTimer(_delayBeforeStartUse, StartDelayTag(slot),
                       engine::Bind(this, [this, slot] { StartUseIfRequested(slot); }));
    return;
  }
  StartUsingEquipment(slot);
}

// A use that was delayed (by a timer, an animation or a physics step) goes ahead only while the
// slot is still requested and still holds a live item; otherwise the request is dropped.
void InventoryAbility::StartUseIfRequested(Slot slot) {
  // StopUsingEquipment erases the slot from the list, so a use stopped while it was waiting ends
  // here without starting.
  if (!Contains(_usingEquipments, slot)) return;
  if (!HeldInSlot(slot)) {
    std::erase(_usingEquipments, slot);
    return;
  }
  StartUsingEquipment(slot);
}

// Handles one aim and then detaches itself, so later aims don't start a use that was not asked
// for.
void InventoryAbility::OnAimedStartUsing(Slot slot) {
  if (AimAbility* aim = _aimAbility.Get()) {
    aim->OnAimed.RemoveListener(engine::Bind(this, &InventoryAbility::OnAimedStartUsing));
    aim->OnUnaimed.RemoveListener(engine::Bind(this, &InventoryAbility::OnUnaimedBeforeUse));
  }
  StartUseIfRequested(slot);
}

void InventoryAbility::OnUnaimedBeforeUse(Slot) {
  if (AimAbility* aim = _aimAbility.Get()) {
    aim->OnAimed.RemoveListener(engine::Bind(this, &InventoryAbility::OnAimedStartUsing));
    aim->OnUnaimed.RemoveListener(engine::Bind(this, &InventoryAbility::OnUnaimedBeforeUse));
  }
}

// Ends the use without force when the aim ends, so a minimum use time still running is completed
// first.
void InventoryAbility::OnUnaimedWhileUsing(Slot slot) {
  if (AimAbility* aim = _aimAbility.Get())
    aim->OnUnaimed.RemoveListener(engine::Bind(this, &InventoryAbility::OnUnaimedWhileUsing));
  StopUsingEquipment(slot, false);
}

// The point where all ways of starting a use meet. Blocks other abilities, starts the minimum-time
// timer, applies the movement values for use and then starts the item itself. An item that
// vanished since the request only has its request removed.
void InventoryAbility::StartUsingEquipment(Slot slot) {
  items::Equippable* equippable = HeldInSlot(slot);
  if (!equippable) {
    std::erase(_usingEquipments, slot);
    return;
  }
  BlockOtherAbilities();
  core::TimersController* timers = core::TimersController::Instance();
  core::TimerInfo& minUseTime = equippable->Info()->MinUseTime();
  if (timers && minUseTime.Time.GetValue() > 0) {
    // Clears a stop asked for during an earlier use, which would otherwise end this one as soon as
    // its minimum time is over.
    _shouldBeStopped = false;
    timers->StartTimer(minUseTime, UseTimerTag(slot),
                       engine::Bind(this, [this, slot] { OnMinUseTimeEnded(slot); }));
  }
  CacheBodyValues();
  AimAbility* aim = _aimAbility.Get();
  if (_useOnlyWhileAiming && aim)
    aim->OnUnaimed.AddListener(engine::Bind(this, &InventoryAbility::OnUnaimedWhileUsing));
  equippable->StartUsing();
  // Single-shot mode: the stop is asked for one physics step later, without force. If a minimum
  // time is running, that only marks the use, and OnMinUseTimeEnded stops it.
  if (IsPlayer() && _stopRightAfterStartUsing && timers)
    timers->WaitForFixedUpdate(engine::Bind(this, [this, slot] { StopUsingEquipment(slot, false); }));
}

void InventoryAbility::OnMinUseTimeEnded(Slot slot) {
  // Does nothing if no stop was asked for during the minimum time, so a held button keeps the use
  // going. Force skips the timer check, so the stop can't be put off a second time.
  if (_shouldBeStopped) StopUsingEquipment(slot, true);
}

// Ends a use or cancels one still waiting. Without force, a stop during the minimum time is put
// off: with a minimum of 0.5 s and a stop at 0.2 s, the flag is set at 0.2 s and the use ends at
// 0.5 s.
void InventoryAbility::StopUsingEquipment(Slot slot, bool forceStop) {
  core::TimersController* timers = core::TimersController::Instance();
  if (!forceStop && timers && timers->HasTimer(UseTimerTag(slot))) {
    _shouldBeStopped = true;
    return;
  }
  // The steps from here to the IsUsing check also run for a slot whose use has not started, so the
  // request, its delay timer and its aim listeners are gone and can't start the use later.
  std::erase(_usingEquipments, slot);
  UnblockOtherAbilities();
  RestoreBodyValues();
  if (timers) timers->RemoveTimer(StartDelayTag(slot), false);
  if (AimAbility* aim = _aimAbility.Get()) {
    aim->OnAimed.RemoveListener(engine::Bind(this, &InventoryAbility::OnAimedStartUsing));
    aim->OnUnaimed.RemoveListener(engine::Bind(this, &InventoryAbility::OnUnaimedBeforeUse));
    if (_useOnlyWhileAiming)
      aim->OnUnaimed.RemoveListener(engine::Bind(this, &InventoryAbility::OnUnaimedWhileUsing));
  }
  items::Equippable* equippable = HeldInSlot(slot);
  if (!equippable || !equippable->IsUsing()) return;
  if (AnimationMonitor* monitor = Monitor()) monitor->StopAnimation(equippable->Info()->UseAnimation());
  AimAbility* aim = _aimAbility.Get();
  // While the slot is still aimed, the aim pose is kept; otherwise the item goes back to its idle
  // animation.
  if (!aim || !aim->IsAiming(slot, false)) ReturnToIdle(*equippable);
  equippable->StopUsing();
}

void InventoryAbility::StopUseNotForced(Slot slot) {
  StopUsingEquipment(slot, false);
}

// Saves the body's movement values and applies the ones for use. The three flags passed along tell
// which of the values to change.
void InventoryAbility::CacheBodyValues() {
  AbilityController* host = GetAbilityController();
  if (!host) return;
  // Reads the values once per cached period. If a second slot started while the first was in use,
  // a new read would save the use values as the originals: with a normal speed of 6 and a use
  // speed of 3, the body would be put back to 3.
  if (!_valuesCached) {
    host->ReadMovementValues(_cachedMovementValues);
    _valuesCached = true;
  }
  host->SetMovementValues({_maxWalkSpeed, _rotationRate, _locomotionClampMagnitude}, _changeMaxWalkSpeed,
                          _changeRotationRate, _changeLocomotionClampMagnitude);
}

// Puts the saved values back, under the same three flags as when they were changed. Without saved
// values it does nothing, so StopUsingEquipment can call it for a use that never started.
void InventoryAbility::RestoreBodyValues() {
  AbilityController* host = GetAbilityController();
  if (!_valuesCached || !host) return;
  host->SetMovementValues(_cachedMovementValues, _changeMaxWalkSpeed, _changeRotationRate,
                          _changeLocomotionClampMagnitude);
  _valuesCached = false;
}

// Stops the weapon's aim animation, if it has one, and plays the idle animation.
void InventoryAbility::ReturnToIdle(items::Equippable& equippable) {
  AnimationMonitor* monitor = Monitor();
  if (!monitor) return;
  if (auto* weaponInfo = dynamic_cast<items::WeaponInfo*>(equippable.Info());
      weaponInfo && weaponInfo->_aimAnimation.IsExist()) {
    // The aim animation may still carry the callback set in PrepareToUseEquipment. It is removed
    // before the stop, so that ending the animation does not lead on to starting a use.
    monitor->RemoveCallback(weaponInfo->_aimAnimation.LayerIndex);
    monitor->StopAnimation(weaponInfo->_aimAnimation);
  }
  PlayIdle(equippable);
}

void InventoryAbility::PlayIdle(items::Equippable& equippable) {
  if (AnimationMonitor* monitor = Monitor()) monitor->PlayAnimation(equippable.Info()->IdleAnimation());
}

// ---- reload, ammo, capacity

void InventoryAbility::ReloadEquipment(Slot slot) {
  // A gun reloads from the main section's ammo when its clip is below full: 12 of 30 reloads, 30
  // of 30 does nothing. Other items run their own reload and take no ammo from the inventory here.
  if (!IsActive()) return;
  items::Equippable* equippable = HeldInSlot(slot);
  if (!equippable) return;
  if (auto* gun = dynamic_cast<items::Shootable*>(equippable)) {
    items::ShootableAttributes* attributes = gun->GetShootableAttributes();
    if (attributes && attributes->AmmoInClip < gun->GetShootableInfo()->AmmoClipSize().GetValue())
      AddAmmoToShootableAndReload(*gun);
    return;
  }
  equippable->StartReload();
}

// Finds the first non-empty cell of the main section whose item is of the gun's ammo type. Ammo
// split over several cells is not added up, so callers see the amount of that one cell. On failure
// cellData is null and the result false, also when the gun has no ammo type.
bool InventoryAbility::GetShootableAmmoCellData(const items::Shootable& shootable,
                                                items::CellDataPtr& cellData) {
  cellData = nullptr;
  items::InventorySystem* inventory = _inventorySystem.Get();
  items::ShootableInfo* info = shootable.GetShootableInfo();
  if (!inventory || !info || !info->AmmoType()) return false;
  for (auto& [index, cell] : inventory->GetSection(InventoryType::Main)) {
    if (!cell->IsEmpty() && cell->GetItemData()->GetInfo() == info->AmmoType()) {
      cellData = cell;
      return true;
    }
  }
  return false;
}

bool InventoryAbility::IsShootableAmmoEmpty(const items::Shootable& shootable) {
  items::CellDataPtr cell;
  return !GetShootableAmmoCellData(shootable, cell);
}

// Offers the gun the whole amount of the ammo cell and starts a reload; AddAmmo returns how much
// the gun took. With no ammo in the main section, no reload starts.
void InventoryAbility::AddAmmoToShootableAndReload(items::Shootable& shootable) {
  items::CellDataPtr cell;
  if (!GetShootableAmmoCellData(shootable, cell)) return;
  const int used = shootable.AddAmmo(cell->GetAmount());
  items::ItemDataPtr ammo = cell->GetItemData();
  // The inventory is charged in the reload's callback, not here. The lambda keeps the item data
  // instead of the cell, since the cell may hold something else by then.
  shootable.StartReload(engine::Bind(this, [this, used, ammo] {
    if (used > 0 && _inventorySystem) _inventorySystem->RemoveItem(ammo, used, InventoryType::Main, false);
  }));
}

// With auto reload off this returns at once, so the drop for missing ammo is not made from here
// either.
void InventoryAbility::OnAmmoClipEmpty(engine::Ref<items::Shootable> shootable) {
  if (!_autoReloadOnAmmoClipEmpty || !shootable) return;
  Slot slot{};
  const bool held = SlotOf(shootable.Get(), slot);
  if (_dropOnShootableAmmoEnd && IsShootableAmmoEmpty(*shootable)) {
    if (held) DropEquipment(slot);
    return;
  }
  AddAmmoToShootableAndReload(*shootable);
}

void InventoryAbility::OnEquipmentCapacityEmpty(engine::Ref<items::Equippable> equippable) {
  Slot slot{};
  if (_dropOnEquipmentCapacityEnd && SlotOf(equippable.Get(), slot)) DropEquipment(slot);
}

void InventoryAbility::OnEquipmentUsed(engine::Ref<items::Equippable> equippable, bool successfully) {
  // A failed use plays no animation, and neither does one reported during a reload, so the reload
  // animation is not replaced.
  if (!successfully || !equippable || equippable->IsReloading()) return;
  if (AnimationMonitor* monitor = Monitor()) monitor->PlayAnimation(equippable->Info()->UseAnimation());
}

void InventoryAbility::OnEquipmentStartReload(engine::Ref<items::Equippable> equippable) {
  if (AnimationMonitor* monitor = Monitor(); monitor && equippable)
    monitor->PlayAnimation(equippable->Info()->ReloadAnimation());
}

void InventoryAbility::OnEquipmentReloadEnded(engine::Ref<items::Equippable> equippable) {
  if (AnimationMonitor* monitor = Monitor(); monitor && equippable)
    monitor->StopAnimation(equippable->Info()->ReloadAnimation());
}

// ---- switching

void InventoryAbility::NextEquipment(Slot slot) {
  Switch(slot, 1);
}

void InventoryAbility::PreviousEquipment(Slot slot) {
  Switch(slot, -1);
}

// The step makes the cycle walk back over the swapped items: the first press selects without
// moving, and a press against the previous direction swaps at the same index.
void InventoryAbility::Switch(Slot slot, int direction) {
  // Example with A held and B, C in the main section: next swaps at index 0 (B held; A, C left),
  // next at index 1 (C held; A, B left). Previous then gives a step of 1 - 1 = 0 and swaps at
  // index 1 again, which brings B back; another previous moves to index 0 and brings A back.
  if (!IsActive()) return;
  auto index = _equipmentIndexes.find(slot);
  if (index == _equipmentIndexes.end()) return;
  // The value -2 marks that no switch has been made yet and turns into a step of 0, so the first
  // press takes the current index.
  _switchEquipmentTerm = _switchEquipmentTerm == -2 ? 0 : std::clamp(_switchEquipmentTerm + direction, -1, 1);
  index->second += _switchEquipmentTerm;
  // The count comes from the last SelectEquipment, or is 0 before the first one. It can be out of
  // date, so SelectEquipment counts again and clamps the index.
  const int count = _equipmentCandidateCounts[slot];
  // Going round: with 2 candidates, a step from index 1 to 2 becomes 0, and a step back from 0 to
  // -1 becomes 1.
  if (direction > 0 && index->second >= count) index->second = 0;
  if (direction < 0 && index->second < 0) index->second = count - 1;
  SelectEquipment(slot);
  // Leaves the step pointing in the direction just pressed. After the first press forward it goes
  // from 0 to 1, so the next press forward moves on by one.
  _switchEquipmentTerm = std::clamp(_switchEquipmentTerm + direction, -1, 1);
}

// Refills the list with the main section's cells whose item fits exactly this slot and returns
// their number. The switch index is a position in this list, not a cell number. The caller must
// have checked _inventorySystem.
int InventoryAbility::SwitchCandidates(Slot slot, std::vector<items::CellDataPtr>* candidates) {
  candidates->clear();
  for (auto& [i, cell] : _inventorySystem->GetSection(InventoryType::Main)) {
    if (cell->IsEmpty()) continue;
    items::EquippableInfo* info = cell->GetItemData()->Equippable();
    if (info && info->EquipmentSlot() == slot) candidates->push_back(cell);
  }
  return static_cast<int>(candidates->size());
}

// Swaps the candidate at the slot's index with the cell that holds the slot's item. The held
// object is not changed here: the swap's inventory events go through Unequip and Equip.
void InventoryAbility::SelectEquipment(Slot slot) {
  if (!IsActive() || !_inventorySystem) return;
  auto index = _equipmentIndexes.find(slot);
  if (index == _equipmentIndexes.end()) return;
  const int count = SwitchCandidates(slot, &_mainInventoryEquipments);
  _equipmentCandidateCounts[slot] = count;
  if (count == 0) return;
  // The main section may have shrunk since the index was set. With 2 candidates left, an index of
  // 4 becomes 1.
  index->second = std::clamp(index->second, 0, count - 1);
  // Aiming and throw mode belong to the item about to leave, so they are ended while its data is
  // still recorded.
  if (InventoryThrowAbility* thrower = _inventoryThrowAbility.Get()) thrower->StopThrowAim(slot);
  if (AimAbility* aim = _aimAbility.Get()) aim->StopAim(slot);
  StopEquipmentThrowMode(slot, true);

  items::InventorySystem::Section& equipment = _inventorySystem->GetSection(InventoryType::Equipment);
  items::CellDataPtr target;
  for (auto& [i, cell] : equipment) {
    items::EquippableInfo* info = cell->IsEmpty() ? nullptr : cell->GetItemData()->Equippable();
    if (info && info->EquipmentSlot() == slot) {
      target = cell;
      break;
    }
  }
  // If nothing in the section fits the slot, for instance when it is empty, the candidate goes to
  // cell 0. Without a cell 0 there is no place to swap with, and nothing happens.
  if (!target) {
    auto first = equipment.find(0);
    if (first == equipment.end()) return;
    target = first->second;
  }
  // The candidate is kept by value: the swap rewrites the list through the inventory's events.
  items::CellDataPtr candidate = _mainInventoryEquipments[static_cast<size_t>(index->second)];
  _inventorySystem->SwapCellData(target, candidate);
}

// ---- throw mode

bool InventoryAbility::IsInThrowMode(Slot slot) const {
  return Contains(_equipmentsInThrowMode, slot);
}

void InventoryAbility::StartEquipmentThrowMode(Slot slot) {
  // A slot is either in use or in throw mode, not both: this refuses a requested slot, and
  // PrepareToUseEquipment refuses one in throw mode.
  if (!IsActive() || Contains(_usingEquipments, slot)) return;
  items::Equippable* equippable = HeldInSlot(slot);
  if (!equippable || !equippable->Info()->CanBeThrowable() || equippable->IsReloading()) return;
  // The normal aim ends first, because throw mode has an idle animation of its own.
  if (AimAbility* aim = _aimAbility.Get()) aim->StopAim(slot);
  _equipmentsInThrowMode.push_back(slot);
  if (AnimationMonitor* monitor = Monitor())
    monitor->PlayAnimation(equippable->Info()->ThrowModeIdleAnimation());
}

// Leaves throw mode for the slot, or does nothing if it isn't in it. It works from the item data
// instead of the object, so Unequip can still call it after the object has been released.
void InventoryAbility::StopEquipmentThrowMode(Slot slot, bool force) {
  auto found = std::ranges::find(_equipmentsInThrowMode, slot);
  if (found == _equipmentsInThrowMode.end()) return;
  // The lookup with contains keeps operator[] from creating an entry for an empty slot, which
  // Equip would take for a held item.
  const items::ItemDataPtr itemData = _equippedItemsData.contains(slot) ? _equippedItemsData[slot] : nullptr;
  items::EquippableInfo* info = itemData ? itemData->Equippable() : nullptr;
  if (info && info->OnlyThrowModeEnabled() && !force) return;
  if (InventoryThrowAbility* thrower = _inventoryThrowAbility.Get()) thrower->StopThrowAim(slot);
  // Searched again because StopThrowAim may change this vector, which would leave the earlier
  // iterator invalid.
  found = std::ranges::find(_equipmentsInThrowMode, slot);
  if (found != _equipmentsInThrowMode.end()) _equipmentsInThrowMode.erase(found);
  if (AnimationMonitor* monitor = Monitor(); monitor && info)
    monitor->StopAnimation(info->ThrowModeIdleAnimation());
}

// ---- drop and pickup

bool InventoryAbility::DropEquipment(Slot slot) {
  // Drops with no force and at zero position and rotation, which the full version replaces with
  // those of the held object when _dropInEquipmentPosition is set.
  return DropEquipment(slot, engine::Vector3(0), engine::Vector3(0), engine::Vector3(0),
                       engine::Quaternion(0, 0, 0, 0), engine::ForceMode::Force);
}

// Drops one piece of the slot's item and returns what the inventory answers. The slot maps are not
// touched here; the inventory's remove event empties the slot once no piece is left. Returns false
// for a slot without a live object, even if an item is recorded for it.
bool InventoryAbility::DropEquipment(Slot slot, engine::Vector3 force, engine::Vector3 angularForce,
                                     engine::Vector3 position, engine::Quaternion rotation,
                                     engine::ForceMode forceMode) {
  items::Equippable* equippable = HeldInSlot(slot);
  if (!equippable || !_inventorySystem) return false;
  items::ItemDataPtr itemData = _equippedItemsData[slot];
  if (InventoryThrowAbility* thrower = _inventoryThrowAbility.Get()) thrower->StopThrowAim(slot);
  // The aim ends only when the last piece goes. With 2 or more in the section the slot still holds
  // one after the drop, so the aim can go on.
  if (AimAbility* aim = _aimAbility.Get();
      aim && _inventorySystem->GetItemsAmount(itemData, InventoryType::Equipment) < 2)
    aim->StopAim(slot);
  StopUsingEquipment(slot, true);
  // The pose is read before DropItem, because the removal can release the held object.
  if (_dropInEquipmentPosition) {
    if (engine::SceneObject* object = _equippedSceneObjects[slot].Get()) {
      position = object->GetTransform().GetPosition();
      rotation = object->GetTransform().GetRotation();
    }
  }
  return _inventorySystem->DropItem(itemData, 1, InventoryType::Equipment, position, rotation, force,
                                    angularForce, forceMode);
}

// Scans once and keeps the item found in _nearestPickableItem, which PickupItem then uses. If
// several hits carry an item, the last one in hit order is kept, as the loop goes on after a find.
bool InventoryAbility::IsPickupItemNearby() {
  const int count = _raycasterCheckNearbyPickupItem.Cast();
  std::span<engine::RaycastHit> hits = _raycasterCheckNearbyPickupItem.GetRaycastHits();
  const engine::Transform* self = &GetTransform();
  bool found = false;
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = hits[static_cast<size_t>(i)].collider;
    if (!collider || !_colliderCheckerNearbyPickupItem.IsColliderPassed(*collider, self)) continue;
    // Parents are searched before children, so an item above the collider wins over one below it.
    items::PickableItem* pickup = collider->GetSceneObject().GetComponentInParent<items::PickableItem>();
    if (!pickup) pickup = collider->GetSceneObject().GetComponentInChildren<items::PickableItem>();
    if (pickup) {
      _nearestPickableItem = engine::Ref<items::PickableItem>(pickup);
      found = true;
    }
  }
  // An item kept from an earlier scan is not near any more: only this scan's find counts.
  return found && static_cast<bool>(_nearestPickableItem);
}

// Works on the item kept by the last IsPickupItemNearby, so that scan has to come first. The
// callback is stored and called from OnEquipmentObjectArrived once an equipped object has been set
// up.
void InventoryAbility::PickupItem(engine::Delegate<> callback) {
  items::PickableItem* pickup = _nearestPickableItem.Get();
  if (!pickup || !_inventorySystem) return;
  _pickupItemCallback = std::move(callback);
  items::EquippableInfo* info = pickup->GetItemData() ? pickup->GetItemData()->Equippable() : nullptr;
  // Room is made only for an item that will be equipped on pickup and doesn't stack. It has to
  // happen before the pickup, since Equip ignores an item whose slot is taken.
  if (!_equippedItemsData.empty() && pickup->GetEquipOnPickup() && info && !info->Stackable()) {
    const Slot newSlot = info->EquipmentSlot();
    // Searches from the start on each round, because a drop or transfer can erase entries from the
    // map. A stack of 3 is dropped one piece per round until the slot is empty.
    for (;;) {
      auto held = std::ranges::find_if(_equippedItemsData, [newSlot](const auto& entry) {
        return items::SlotsWithin(entry.first, newSlot);
      });
      if (held == _equippedItemsData.end()) break;
      const Slot slot = held->first;
      // If the drop is off or fails, for example because the object is still loading, the item is
      // moved to the main section instead.
      if (_dropOnPickupNewEquipment && DropEquipment(slot)) continue;
      items::CellDataPtr cell;
      // If the transfer fails too, the loop ends; going on would find the same entry again without
      // end.
      if (!_inventorySystem->GetCellDataByItemData(held->second, InventoryType::Equipment, cell) ||
          !_inventorySystem->TransferCellData(cell, InventoryType::Main))
        break;
    }
  }
  pickup->PickupItem(*_inventorySystem);
  if (AnimationMonitor* monitor = Monitor()) monitor->PlayAnimation(_pickupAnimationInfo);
}

// ---- queries

items::Equippable* InventoryAbility::GetEquippableByEquipmentSlot(Slot equipmentSlot) const {
  // Accepts a set of slots and returns the first live item whose slot lies within it, unlike
  // HeldInSlot, which looks up one exact slot.
  for (const auto& [slot, held] : _equippedItems)
    if (items::SlotsWithin(slot, equipmentSlot) && held) return held.Get();
  return nullptr;
}

// Null means that the slot is empty, that its object has not arrived yet, or that the object is
// gone. Callers treat these cases alike.
items::Equippable* InventoryAbility::HeldInSlot(Slot slot) const {
  auto held = _equippedItems.find(slot);
  return held == _equippedItems.end() ? nullptr : held->second.Get();
}

// Needs an exact match, and the first one counts, so a second row for the same slot has no effect.
// The pointer leads into _holderInfos and is valid until that list changes.
const EquipmentSlotHolder* InventoryAbility::GetEquipmentHolderInfo(Slot equipmentSlot) const {
  for (const EquipmentSlotHolder& row : _holderInfos)
    if (row.EquipmentSlot == equipmentSlot) return &row;
  return nullptr;
}

// Finds the slot of an item reported by an event. On false, slot keeps its old value and must not
// be used.
bool InventoryAbility::SlotOf(const items::Equippable* equippable, Slot& slot) const {
  for (const auto& [key, held] : _equippedItems) {
    if (held && held.Get() == equippable) {
      slot = key;
      return true;
    }
  }
  return false;
}

void InventoryAbility::SwitchItemsMeshesVisibility(Slot equipmentSlot, bool enable) {
  for (const auto& [slot, held] : _equippedItems)
    if (items::SlotsWithin(slot, equipmentSlot) && held) held->SwitchMeshes(enable);
}

// Without a controller the answer is false, so such a character gets neither the combat popup nor
// the single-shot stop.
bool InventoryAbility::IsPlayer() const {
  const AbilityController* host = GetAbilityController();
  return host && !host->IsAICharacter();
}

AnimationMonitor* InventoryAbility::Monitor() const {
  const AbilityController* host = GetAbilityController();
  return host ? host->GetAnimationMonitor() : nullptr;
}

// Depends on the prefix built in OnAbilityAwake. The same slot gives the same tag each time, which
// is how HasTimer finds the timer StartUsingEquipment began.
int InventoryAbility::UseTimerTag(Slot slot) const {
  return engine::StableHash(_useTimerTagPrefix + "_" + SlotName(slot));
}

// Differs from UseTimerTag, so the start delay can be removed without ending a minimum use time
// that is running for the same slot.
int InventoryAbility::StartDelayTag(Slot slot) const {
  return engine::StableHash(
      fmt::format("{0}_{1}_{2}", "_delayBeforeStartUse", SlotName(slot), GetInstanceID()));
}

bool InventoryAbility::IsOverUI() const {
  return core::HelpersAndExtensions::IsOverUI(GetWorld().Get<engine::Input>().GetMousePosition());
}

// ---- player input

void InventoryAbility::OnInitPlayerInput() {
  auto subscribe = [this](std::vector<EquipmentSlotInputInfo>& rows) {
    for (EquipmentSlotInputInfo& row : rows) SubscribeToInputEvents(row.InputInfo);
  };
  subscribe(_startUseEquipmentInputInfos);
  // The stop buttons are left out when releasing the start button or the single-shot stop ends the
  // use. OnDeinitPlayerInput and OnInputAction test the same condition, and the three have to stay
  // alike.
  if (!_useStartUseEquipmentOnly && !_stopRightAfterStartUsing) subscribe(_stopUseEquipmentInputInfos);
  subscribe(_reloadEquipmentInputInfos);
  subscribe(_nextEquipmentInputInfos);
  subscribe(_previousEquipmentInputInfos);
  subscribe(_dropEquipmentInputInfos);
  subscribe(_switchThrowModeInputInfos);
  SubscribeToInputEvents(_pickupItemInputInfo);
}

void InventoryAbility::OnDeinitPlayerInput() {
  auto unsubscribe = [this](std::vector<EquipmentSlotInputInfo>& rows) {
    for (EquipmentSlotInputInfo& row : rows) UnsubscribeFromInputEvents(row.InputInfo);
  };
  unsubscribe(_startUseEquipmentInputInfos);
  if (!_useStartUseEquipmentOnly && !_stopRightAfterStartUsing) unsubscribe(_stopUseEquipmentInputInfos);
  unsubscribe(_reloadEquipmentInputInfos);
  unsubscribe(_nextEquipmentInputInfos);
  unsubscribe(_previousEquipmentInputInfos);
  unsubscribe(_dropEquipmentInputInfos);
  unsubscribe(_switchThrowModeInputInfos);
  UnsubscribeFromInputEvents(_pickupItemInputInfo);
}

// Runs the action lists one after another, so an input bound to several actions performs them in
// the order below. Input is dropped while the ability is off or, if so set, while the mouse is
// over the UI.
void InventoryAbility::OnInputAction(const engine::InputActionEventData& data) {
  if (!IsActive() || (_ignoreInputWhileMouseOnUI && IsOverUI())) return;
  auto matches = [this, &data](const EquipmentSlotInputInfo& row) {
    return SameInput(row.InputInfo, data, false);
  };
  // In this mode the start rows are read as held buttons, down to start and up to stop; otherwise
  // a matching input starts the use and the stop comes from elsewhere.
  if (_useStartUseEquipmentOnly) {
    for (const EquipmentSlotInputInfo& row : _startUseEquipmentInputInfos) {
      if (IsButtonDown(*this, row.InputInfo))
        PrepareToUseEquipment(row.EquipmentSlot);
      else if (IsButtonReleased(*this, row.InputInfo))
        StopUsingEquipment(row.EquipmentSlot, false);
    }
  } else {
    for (const EquipmentSlotInputInfo& row : _startUseEquipmentInputInfos)
      if (matches(row)) PrepareToUseEquipment(row.EquipmentSlot);
  }
  if (!_useStartUseEquipmentOnly && !_stopRightAfterStartUsing)
    for (const EquipmentSlotInputInfo& row : _stopUseEquipmentInputInfos)
      if (matches(row)) StopUsingEquipment(row.EquipmentSlot, false);
  for (const EquipmentSlotInputInfo& row : _reloadEquipmentInputInfos)
    if (matches(row)) ReloadEquipment(row.EquipmentSlot);
  for (const EquipmentSlotInputInfo& row : _nextEquipmentInputInfos)
    if (matches(row)) NextEquipment(row.EquipmentSlot);
  for (const EquipmentSlotInputInfo& row : _previousEquipmentInputInfos)
    if (matches(row)) PreviousEquipment(row.EquipmentSlot);
  for (const EquipmentSlotInputInfo& row : _dropEquipmentInputInfos)
    if (matches(row)) DropEquipment(row.EquipmentSlot);
  for (const EquipmentSlotInputInfo& row : _switchThrowModeInputInfos) {
    if (!matches(row)) continue;
    // The same button switches throw mode on and off. Switching off is not forced, so an item that
    // can only be thrown stays in throw mode.
    if (IsInThrowMode(row.EquipmentSlot))
      StopEquipmentThrowMode(row.EquipmentSlot, false);
    else
      StartEquipmentThrowMode(row.EquipmentSlot);
  }
  // The input is compared first, so the cast of IsPickupItemNearby runs only when the pickup
  // button was used, and it sets the item that PickupItem takes.
  if (SameInput(_pickupItemInputInfo, data, false) && IsPickupItemNearby()) PickupItem({});
}

}  // namespace characters
