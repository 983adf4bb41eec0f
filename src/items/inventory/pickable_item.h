// PickableItem: an item lying in the world, carrying one ItemData record with an amount. It
// enters an inventory when an inventory-holding object passes the filter of its trigger source
// (`_triggerEnterExitEvents`, by default the one on its own object; only while
// `_pickupOnTriggerEnter` is set) or when PickupItem is called; an inventory's drop creates and
// throws one. After a pickup its object is released unless `_destroyOnPickup` is cleared, in
// which case it can be picked up again, adding its units each time.
#pragma once

#include "core/detection/contact_sources.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "items/inventory/item_data.h"

namespace items {

class InventorySystem;

class PickableItem final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PickableItem>& type);
  PickableItem() : _itemData(std::make_shared<ItemData>()) {}

  const ItemDataPtr& GetItemData() const { return _itemData; }
  int32_t GetAmount() const { return _amount; }
  bool GetEquipOnPickup() const { return _equipOnPickup; }
  bool GetNoCapacity() const { return NoCapacity; }

  bool PickupItem(InventorySystem& inventorySystem);
  void SetItemData(ItemDataPtr itemData, int32_t amount);
  /// Pushes the body by `force` and spins it by `angularForce` when the item can be thrown.
  void Throw(engine::Vector3 force, engine::Vector3 angularForce, engine::ForceMode forceMode);
  void UpdateState();
  /// The trigger's handler: picks up into the InventorySystem on `other`'s object, if any.
  void OnTargetEnterEvent(engine::Ref<engine::Collider> other);

  ItemDataPtr _itemData;
  int32_t _amount = 0;
  bool _equipOnPickup = false;
  bool _pickupOnTriggerEnter = false;
  engine::Ref<core::TriggerEnterExitEvents> _triggerEnterExitEvents;
  bool _destroyOnPickup = true;
  bool _canBeThrown = false;
  engine::Ref<engine::Rigidbody> _rigidbody;
  bool _cantPickupOnNoCapacity = false;
  engine::Event<engine::Ref<engine::SceneObject>> OnItemPickedUp;
  engine::Event<> OnNoCapacity;
  bool NoCapacity = false;

 protected:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
};

}  // namespace items
