// InventoryAbility: a character's hands, fed by its InventorySystem.
//
// Whatever lies in the inventory's Equipment section is shown in the hands: for each occupied
// slot the ability places the item's equipment template under the slot's holder transform,
// initialises the Equippable found in it and listens to it. It then uses, stops, reloads,
// switches, puts into throw mode, drops and picks up items per slot, from player input or from
// calls by the AI, and plays the item's animations on the animation monitor. It asks the aim
// ability (when there is one) whether a slot is aimed before a use, and stops the throw ability's
// aim when a slot changes. The scene objects in the hands are owned by the asset store and given
// back when the item leaves; the records are the inventory's. Requests that do not fit a slot's
// state are refused silently; a delayed use of a slot that was emptied meanwhile is dropped.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "characters/abilities/ability_base.h"
#include "characters/movement_values.h"
#include "core/animation/animation_info.h"
#include "core/detection/collider_checker.h"
#include "core/detection/raycaster.h"
#include "core/popups/popup_info.h"
#include "engine/base/task.h"
#include "items/inventory/inventory_system.h"
#include "items/inventory/pickable_item.h"
#include "items/weapons/equippable.h"

namespace items {
class Shootable;
}

namespace characters {

class AimAbility;
class AnimationMonitor;
class InventoryThrowAbility;

/// One input per equipment slot (shared by the inventory, aim and throw abilities).
struct EquipmentSlotInputInfo {
  static void Describe(engine::TypeBuilder<EquipmentSlotInputInfo>& type);
  items::EquipmentSlots EquipmentSlot{};
  core::InputInfo InputInfo;
};

/// The transform under which a slot's equipment object is placed.
struct EquipmentSlotHolder {
  static void Describe(engine::TypeBuilder<EquipmentSlotHolder>& type);
  items::EquipmentSlots EquipmentSlot{};
  engine::Ref<engine::Transform> Holder;
};

/// Whether `list` holds `value`.
template <class List, class T>
bool Contains(const List& list, const T& value) {
  return std::ranges::find(list, value) != std::ranges::end(list);
}

/// The slot's member name ("RightHandEquipment"), as timer and tween tags use it.
std::string SlotName(items::EquipmentSlots slot);

class InventoryAbility : public AbilityBase {
 public:
  using Slot = items::EquipmentSlots;
  static void Describe(engine::TypeBuilder<InventoryAbility>& type);

  void PrepareToUseEquipment(Slot equipmentSlot);
  void StartUsingEquipment(Slot equipmentSlot);
  void StopUsingEquipment(Slot equipmentSlot, bool forceStop);
  void ReloadEquipment(Slot equipmentSlot);
  void NextEquipment(Slot equipmentSlot);
  void PreviousEquipment(Slot equipmentSlot);
  void SelectEquipment(Slot equipmentSlot);
  bool DropEquipment(Slot equipmentSlot, engine::Vector3 force, engine::Vector3 angularForce,
                     engine::Vector3 position, engine::Quaternion rotation, engine::ForceMode forceMode);
  /// The drop of input, capacity end and ammo end: the inventory's own drop point and forces.
  bool DropEquipment(Slot equipmentSlot);
  void StartEquipmentThrowMode(Slot equipmentSlot);
  void StopEquipmentThrowMode(Slot equipmentSlot, bool force);
  bool IsPickupItemNearby();
  void PickupItem(engine::Delegate<> callback);
  /// The first live held component whose slot lies within `equipmentSlot`; null when none.
  items::Equippable* GetEquippableByEquipmentSlot(Slot equipmentSlot) const;
  const EquipmentSlotHolder* GetEquipmentHolderInfo(Slot equipmentSlot) const;
  bool GetShootableAmmoCellData(const items::Shootable& shootable, items::CellDataPtr& cellData);
  bool IsShootableAmmoEmpty(const items::Shootable& shootable);
  void AddAmmoToShootableAndReload(items::Shootable& shootable);
  void SwitchItemsMeshesVisibility(Slot equipmentSlot, bool enable);
  void UpdateEquippedItems();
  void SetActive(bool isActive) override;

  items::InventorySystem* GetInventorySystem() const { return _inventorySystem.Get(); }
  core::PopupInfo* GetCombatPopupInfo() const { return _combatPopupInfo.Get(); }
  bool GetIsInitialized() const { return IsInitialized; }
  const std::map<Slot, items::ItemDataPtr>& GetEquippedItemsData() const { return _equippedItemsData; }
  const std::map<Slot, engine::Ref<engine::SceneObject>>& GetEquippedSceneObjects() const {
    return _equippedSceneObjects;
  }
  const std::vector<Slot>& GetUsingEquipments() const { return _usingEquipments; }
  bool IsInThrowMode(Slot slot) const;
  /// The live, initialised component held in exactly this slot; null when none or still loading.
  items::Equippable* HeldInSlot(Slot slot) const;

  engine::Ref<items::InventorySystem> _inventorySystem;
  bool _useAfterAimAnimationEnd = false;
  bool _useOnlyWhileAiming = false;
  core::TimerInfo _delayBeforeStartUse;
  bool _autoReloadOnAmmoClipEmpty = false;
  bool _changeMaxWalkSpeed = false;
  float _maxWalkSpeed = 0;
  bool _changeRotationRate = false;
  float _rotationRate = 0;
  bool _changeLocomotionClampMagnitude = false;
  float _locomotionClampMagnitude = 0.5f;
  bool _dropInEquipmentPosition = false;
  bool _dropOnEquipmentCapacityEnd = false;
  bool _dropOnShootableAmmoEnd = false;
  bool _dropOnPickupNewEquipment = false;
  core::Raycaster _raycasterCheckNearbyPickupItem;
  core::ColliderChecker _colliderCheckerNearbyPickupItem;
  std::vector<EquipmentSlotHolder> _holderInfos;
  bool _showCombatPopup = false;
  engine::Ref<core::PopupInfo> _combatPopupInfo;
  Slot _combatPopupSlots{};
  std::vector<engine::Ref<engine::Collider>> _collidersToIgnoreByWeapons;
  core::AnimationInfo _pickupAnimationInfo;
  bool _ignoreInputWhileMouseOnUI = false;
  bool _useStartUseEquipmentOnly = false;
  std::vector<EquipmentSlotInputInfo> _startUseEquipmentInputInfos;
  bool _stopRightAfterStartUsing = false;
  std::vector<EquipmentSlotInputInfo> _stopUseEquipmentInputInfos;
  std::vector<EquipmentSlotInputInfo> _reloadEquipmentInputInfos;
  std::vector<EquipmentSlotInputInfo> _nextEquipmentInputInfos;
  std::vector<EquipmentSlotInputInfo> _previousEquipmentInputInfos;
  std::vector<EquipmentSlotInputInfo> _dropEquipmentInputInfos;
  std::vector<EquipmentSlotInputInfo> _switchThrowModeInputInfos;
  core::InputInfo _pickupItemInputInfo;
  engine::Event<engine::Ref<items::Equippable>> OnEquippableEquipped;
  engine::Event<engine::Ref<items::Equippable>> OnEquippableUnequipped;
  bool IsInitialized = false;

 protected:
  void OnAbilityAwake() override;
  void OnAbilityEnable() override;
  void OnAbilityDisable() override;
  void OnInitPlayerInput() override;
  void OnDeinitPlayerInput() override;
  void OnInputAction(const engine::InputActionEventData& data) override;

 private:
  engine::Task<> InitializeWhenInventoryReady();
  void Listen(bool add);
  void OnInventoryItemAdd(items::ItemDataPtr itemData, int32_t amount, items::InventoryType type);
  void OnInventoryItemRemove(items::ItemDataPtr itemData, int32_t amount, items::InventoryType type);
  void Equip(const items::ItemDataPtr& itemData);
  void OnEquipmentObjectArrived(Slot slot, items::ItemDataPtr itemData, engine::SceneObject* object);
  void ListenToEquippable(items::Equippable& equippable, bool add);
  void Unequip(Slot slot);

  void StartUseAfterDelay(Slot slot);
  void StartUseIfRequested(Slot slot);
  void OnAimedStartUsing(Slot slot);
  void OnUnaimedBeforeUse(Slot slot);
  void OnUnaimedWhileUsing(Slot slot);
  void StopUseNotForced(Slot slot);
  void OnMinUseTimeEnded(Slot slot);
  void CacheBodyValues();
  void RestoreBodyValues();
  void ReturnToIdle(items::Equippable& equippable);
  void PlayIdle(items::Equippable& equippable);

  void OnEquipmentUsed(engine::Ref<items::Equippable> equippable, bool successfully);
  void OnEquipmentStartReload(engine::Ref<items::Equippable> equippable);
  void OnEquipmentReloadEnded(engine::Ref<items::Equippable> equippable);
  void OnEquipmentCapacityEmpty(engine::Ref<items::Equippable> equippable);
  void OnAmmoClipEmpty(engine::Ref<items::Shootable> shootable);
  /// The slot key of a held component; false when it is not held.
  bool SlotOf(const items::Equippable* equippable, Slot& slot) const;
  /// Adds the cell's ammo to an empty clip and reloads; drops a gun without ammo when asked.
  /// False when the gun was dropped.
  bool PrepareShootable(Slot slot, items::Shootable& shootable, bool addAmmo);
  void Switch(Slot slot, int direction);
  int SwitchCandidates(Slot slot, std::vector<items::CellDataPtr>* candidates);
  bool IsOverUI() const;
  bool IsPlayer() const;
  AnimationMonitor* Monitor() const;
  int UseTimerTag(Slot slot) const;
  int StartDelayTag(Slot slot) const;

  std::map<Slot, engine::Ref<items::Equippable>> _equippedItems;
  std::map<Slot, items::ItemDataPtr> _equippedItemsData;
  std::map<Slot, engine::Ref<engine::SceneObject>> _equippedSceneObjects;
  std::map<Slot, int> _equipmentIndexes;
  std::map<Slot, int> _equipmentCandidateCounts;  // candidates at each slot's previous selection
  std::vector<Slot> _usingEquipments;
  std::vector<Slot> _equipmentsInThrowMode;
  std::vector<items::CellDataPtr> _mainInventoryEquipments;
  engine::Ref<items::PickableItem> _nearestPickableItem;
  engine::Delegate<> _pickupItemCallback;
  bool _valuesCached = false;
  MovementValues _cachedMovementValues;
  bool _shouldBeStopped = false;
  std::string _useTimerTagPrefix;
  int _switchEquipmentTerm = -2;
  bool _isThrowAbilityExist = false;
  engine::Ref<InventoryThrowAbility> _inventoryThrowAbility;
  bool _isAimAbilityExist = false;
  engine::Ref<AimAbility> _aimAbility;
  bool _listening = false;
};

}  // namespace characters
