/*
 * Carries a record and an amount in the world and hands them to an inventory through AddItem,
 * either from a trigger or by a direct call. UpdateState follows each change of the record,
 * keeping the body's mass in line with the item and reporting one without capacity. The trigger
 * listener exists only between enabling and disabling.
 */
#include "items/inventory/pickable_item.h"

#include "core/values/helpers_and_extensions.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "items/inventory/inventory_system.h"

namespace items {

void PickableItem::Describe(engine::TypeBuilder<PickableItem>& type) {
  type.Field("_itemData", &PickableItem::_itemData)
      .Note("The item picked up.")
      .Field("_amount", &PickableItem::_amount)
      .Note("How many of the item are picked up.")
      .Field("_equipOnPickup", &PickableItem::_equipOnPickup)
      .Note("Puts the item in the equipment section, or in the main section when that is full.")
      .Field("_pickupOnTriggerEnter", &PickableItem::_pickupOnTriggerEnter)
      .Note(
          "Picks the item up into the inventory of any object that enters `_triggerEnterExitEvents`'s "
          "trigger.")
      .Field("_triggerEnterExitEvents", &PickableItem::_triggerEnterExitEvents)
      .Note("The trigger whose entering objects pick the item up; none: the one on this object.")
      .Field("_destroyOnPickup", &PickableItem::_destroyOnPickup)
      .Note("Removes the pickup from the world once picked up.")
      .Field("_canBeThrown", &PickableItem::_canBeThrown)
      .Note("The pickup can be thrown when it is dropped.")
      .Field("_rigidbody", &PickableItem::_rigidbody)
      .Note("The pickup's body: given the item's pickup mass, and pushed when thrown.")
      .Field("_cantPickupOnNoCapacity", &PickableItem::_cantPickupOnNoCapacity)
      .Note("An empty item (no capacity left) cannot be picked up.")
      .Field("OnItemPickedUp", &PickableItem::OnItemPickedUp)
      .Note("Raised with the object whose inventory took the item.")
      .Field("OnNoCapacity", &PickableItem::OnNoCapacity)
      .Note("Raised when the pickup is set up with an item that has no capacity left.")
      .Property("NoCapacity", &PickableItem::NoCapacity)
      .Note("Whether the item has no capacity left (no ammunition).");
}

// A trigger source set beforehand is kept; otherwise the one on this object is used, if there is
// one. The record is ensured before UpdateState reads it.
void PickableItem::OnAwake() {
  if (!_triggerEnterExitEvents)
    _triggerEnterExitEvents = GetSceneObject().GetComponent<core::TriggerEnterExitEvents>();
  if (!_itemData) _itemData = std::make_shared<ItemData>();
  UpdateState();
}

// The flag is read only here, so changing `_pickupOnTriggerEnter` while enabled has no effect
// until the next enabling.
void PickableItem::OnOnEnable() {
  if (_pickupOnTriggerEnter && _triggerEnterExitEvents)
    _triggerEnterExitEvents->OnTargetEnterEvent.AddListener(
        engine::Bind(this, &PickableItem::OnTargetEnterEvent));
}

// Does not test the flag, as it may have been cleared since the listener was added.
void PickableItem::OnOnDisable() {
  if (_triggerEnterExitEvents)
    _triggerEnterExitEvents->OnTargetEnterEvent.RemoveListener(
        engine::Bind(this, &PickableItem::OnTargetEnterEvent));
}

void PickableItem::SetItemData(ItemDataPtr itemData, int32_t amount) {
  if (!_itemData) return;
  _itemData = std::move(itemData);
  _amount = amount;
  UpdateState();
}

// Safe to call with no record or one without a definition: the capacity and mass steps are then
// skipped.
void PickableItem::UpdateState() {
  InventoryItemInfo* info = _itemData ? _itemData->GetInfo() : nullptr;
  if (info) {
    EquippableInfo* equippable = _itemData->Equippable();
    auto* attributes = dynamic_cast<EquippableAttributes*>(_itemData->_attributes.get());
    // Capacity counts only for an equippable that uses it and already has its attributes; exactly
    // 0 left is already none.
    if (equippable && equippable->HasCapacity() && attributes && attributes->CapacityLeft <= 0) {
      NoCapacity = true;
      OnNoCapacity.Invoke();
    }
    if (_rigidbody) _rigidbody->SetMass(info->PickupItemMass());
  }
  GetTransform().SetRotation(engine::Quaternion(1, 0, 0, 0));
}

// Force and torque share one mode, so an impulse throw also gets an impulse spin. Without a body
// or permission the call does nothing.
void PickableItem::Throw(engine::Vector3 force, engine::Vector3 angularForce, engine::ForceMode forceMode) {
  if (!_canBeThrown || !_rigidbody) return;
  _rigidbody->AddForce(force, forceMode);
  _rigidbody->AddTorque(angularForce, forceMode);
}

// Returns true only when the inventory took the full amount. A refusal leaves the pickup as it
// was, so it can be tried again.
bool PickableItem::PickupItem(InventorySystem& inventorySystem) {
  if (_cantPickupOnNoCapacity && NoCapacity) return false;
  bool added = inventorySystem.AddItem(_itemData, _amount,
                                       _equipOnPickup ? InventoryType::Equipment : InventoryType::Main);
  // A busy slot or a full equipment section sends the item to Main. With `_equipOnPickup` off,
  // Main was already tried and is not tried twice.
  if (!added && _equipOnPickup) added = inventorySystem.AddItem(_itemData, _amount, InventoryType::Main);
  if (!added) return false;
  // Raised before the release, so listeners run while the pickup is still in place.
  OnItemPickedUp.Invoke(engine::Ref<engine::SceneObject>(&inventorySystem.GetSceneObject()));
  if (_destroyOnPickup) core::HelpersAndExtensions::Release(&GetSceneObject(), false);
  return true;
}

// The inventory is looked up on the collider's own object, and entering objects without one are
// ignored.
void PickableItem::OnTargetEnterEvent(engine::Ref<engine::Collider> other) {
  if (!other) return;
  if (auto* inventory = other->GetSceneObject().GetComponent<InventorySystem>()) PickupItem(*inventory);
}

}  // namespace items
