// PickableItem: an item lying in the world, carrying one ItemData record with an amount. It
// enters an inventory when an inventory-holding object touches its trigger (while
// `_pickupOnTriggerEnter` is set) or when PickupItem is called; an inventory's drop creates and
// throws one. After a pickup its object is released unless `_destroyOnPickup` is cleared, in
// which case it can be picked up again, adding its units each time.
#pragma once

#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "items/inventory/item_data.h"

namespace items {

class InventorySystem;

class PickableItem final : public engine::Component, public engine::IContactListener {
 public:
  static void Describe(engine::TypeBuilder<PickableItem>& type);
  PickableItem() : _itemData(std::make_shared<ItemData>()) {}

  const ItemDataPtr& GetItemData() const { return _itemData; }
  int32_t GetAmount() const { return _amount; }
  bool GetEquipOnPickup() const { return _equipOnPickup; }
  bool GetNoCapacity() const { return NoCapacity; }
  void SetNoCapacity(bool value) { NoCapacity = value; }

  bool PickupItem(InventorySystem& inventorySystem);
  void SetItemData(ItemDataPtr itemData, int32_t amount);
  /// Pushes the body by `force` and spins it by `angularForce` when the item can be thrown.
  void Throw(engine::Vector3 force, engine::Vector3 angularForce, engine::ForceMode forceMode);
  void UpdateState();
  void OnTargetEnterEvent(engine::Collider& other);
  void OnTriggerEnter(engine::Collider& other) override;

  ItemDataPtr _itemData;
  int32_t _amount = 0;
  bool _equipOnPickup = false;
  bool _pickupOnTriggerEnter = false;
  bool _destroyOnPickup = true;
  bool _canBeThrown = false;
  engine::Ref<engine::Rigidbody> _rigidbody;
  bool _cantPickupOnNoCapacity = false;
  engine::Event<engine::Ref<engine::SceneObject>> OnItemPickedUp;
  engine::Event<> OnNoCapacity;
  bool NoCapacity = false;

 protected:
  void OnAwake() override;
};

}  // namespace items
