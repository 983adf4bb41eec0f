#include "items/inventory/pickable_item.h"

#include "core/values/helpers_and_extensions.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "items/inventory/inventory_system.h"

namespace items {

void PickableItem::Describe(engine::TypeBuilder<PickableItem>& type) {
  type.Field("_itemData", &PickableItem::_itemData)
      .Field("_amount", &PickableItem::_amount)
      .Field("_equipOnPickup", &PickableItem::_equipOnPickup)
      .Field("_pickupOnTriggerEnter", &PickableItem::_pickupOnTriggerEnter)
      .Field("_triggerEnterExitEvents", &PickableItem::_triggerEnterExitEvents)
      .Field("_destroyOnPickup", &PickableItem::_destroyOnPickup)
      .Field("_canBeThrown", &PickableItem::_canBeThrown)
      .Field("_rigidbody", &PickableItem::_rigidbody)
      .Field("_cantPickupOnNoCapacity", &PickableItem::_cantPickupOnNoCapacity)
      .Field("OnItemPickedUp", &PickableItem::OnItemPickedUp)
      .Field("OnNoCapacity", &PickableItem::OnNoCapacity)
      .Property("NoCapacity", &PickableItem::GetNoCapacity, &PickableItem::SetNoCapacity);
}

void PickableItem::OnAwake() {
  if (!_triggerEnterExitEvents)
    _triggerEnterExitEvents = GetSceneObject().GetComponent<core::TriggerEnterExitEvents>();
  if (!_itemData) _itemData = std::make_shared<ItemData>();
  UpdateState();
}

void PickableItem::OnOnEnable() {
  if (_pickupOnTriggerEnter && _triggerEnterExitEvents)
    _triggerEnterExitEvents->OnTargetEnterEvent.AddListener(
        engine::Bind(this, &PickableItem::OnTargetEnterEvent));
}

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

void PickableItem::UpdateState() {
  InventoryItemInfo* info = _itemData ? _itemData->GetInfo() : nullptr;
  if (info) {
    EquippableInfo* equippable = _itemData->Equippable();
    auto* attributes = dynamic_cast<EquippableAttributes*>(_itemData->_attributes.get());
    if (equippable && equippable->HasCapacity() && attributes && attributes->CapacityLeft <= 0) {
      NoCapacity = true;
      OnNoCapacity.Invoke();
    }
    if (_rigidbody) _rigidbody->SetMass(info->PickupItemMass());
  }
  GetTransform().SetRotation(engine::Quaternion(1, 0, 0, 0));
}

void PickableItem::Throw(engine::Vector3 force, engine::Vector3 angularForce, engine::ForceMode forceMode) {
  if (!_canBeThrown || !_rigidbody) return;
  _rigidbody->AddForce(force, forceMode);
  _rigidbody->AddTorque(angularForce, forceMode);
}

bool PickableItem::PickupItem(InventorySystem& inventorySystem) {
  if (_cantPickupOnNoCapacity && NoCapacity) return false;
  bool added = inventorySystem.AddItem(_itemData, _amount,
                                       _equipOnPickup ? InventoryType::Equipment : InventoryType::Main);
  if (!added && _equipOnPickup) added = inventorySystem.AddItem(_itemData, _amount, InventoryType::Main);
  if (!added) return false;
  OnItemPickedUp.Invoke(engine::Ref<engine::SceneObject>(&inventorySystem.GetSceneObject()));
  if (_destroyOnPickup) core::HelpersAndExtensions::Release(&GetSceneObject(), false);
  return true;
}

void PickableItem::OnTargetEnterEvent(engine::Ref<engine::Collider> other) {
  if (!other) return;
  if (auto* inventory = other->GetSceneObject().GetComponent<InventorySystem>()) PickupItem(*inventory);
}

}  // namespace items
