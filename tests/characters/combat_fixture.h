// The arena's soldier (samples/arena/soldier) on a floor, driven by direct calls (AI mode), with
// builders for extra hand-held item definitions and a figure to aim at.
#pragma once

#include <string>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/aim_ability.h"
#include "characters/abilities/inventory_ability.h"
#include "characters/abilities/inventory_throw_ability.h"
#include "characters/abilities/look_at_ability.h"
#include "characters_fixture.h"
#include "engine/assets/assets.h"
#include "engine/assets/scenes.h"
#include "engine/base/type_slot.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "items/weapons/weapon.h"

namespace characters::test {

using items::EquipmentSlots;
using items::InventoryType;
// The slot that the helpers below equip, fill and read.
constexpr EquipmentSlots kHand = EquipmentSlots::RightHandEquipment;

struct CombatTest : CharactersTest {
  CombatTest() {
    engine::SceneObject* ground = world.CreateSceneObject("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    soldier = engine::InstantiateTemplate(world, "samples/arena/soldier");
    // The abilities and the inventory sit on the child "Body", not on the soldier's root, so each
    // lookup below goes through it.
    engine::SceneObject& bodyObject = soldier->GetTransform().Find("Body")->GetSceneObject();
    body = bodyObject.GetComponent<AbilityController>();
    // Has to come before the first frames, so that the soldier is driven by calls and not by input
    // from the start.
    body->_isAICharacter = true;
    inventory = bodyObject.GetComponent<InventoryAbility>();
    aim = bodyObject.GetComponent<AimAbility>();
    thrower = bodyObject.GetComponent<InventoryThrowAbility>();
    lookAt = bodyObject.GetComponent<LookAtAbility>();
    bag = bodyObject.GetComponent<items::InventorySystem>();
    // Lets the soldier start up and settle on the ground before a test's own code runs.
    Frames(5);
  }
  // Each call makes new item data around the loaded definition, so two calls with one path give
  // two separate items. The cast gives null if the asset is not an inventory item's definition.
  items::ItemDataPtr Item(const std::string& definition) {
    auto data = std::make_shared<items::ItemData>();
    data->SetInfo(dynamic_cast<items::InventoryItemInfo*>(world.Get<engine::Assets>().Load(definition)));
    return data;
  }
  /// A hand item of its own definition, shown with the grenade's object.
  items::ItemDataPtr HandItem(const std::string& name) {
    // The world owns the definition, so it outlives this function while the item data refers to
    // it.
    auto* info =
        world.Adopt(std::make_unique<items::EquippableInfo>(), &engine::TypeOf<items::EquippableInfo>());
    // The name is what HeldName returns, so tests can tell items apart though they all show the
    // same object.
    info->SetItemName(name);
    info->_equipmentSlot = kHand;
    core::FastAssetReferenceSettings<engine::SceneObject> settings;
    settings._assetReference.path = "samples/arena/grenade_object";
    info->_equipmentTemplate.SetSettings(settings);
    auto data = std::make_shared<items::ItemData>();
    data->SetInfo(info);
    return data;
  }
  /// Puts the item in the hand and waits for its object.
  items::Equippable* Equip(const items::ItemDataPtr& item) {
    bag->AddItem(item, 1, InventoryType::Equipment);
    Frames(3);
    return inventory->HeldInSlot(kHand);
  }
  void Empty(InventoryType section) {
    // Takes each cell's whole amount out in one call; empty cells are skipped because they have no
    // item to remove.
    for (auto& [index, cell] : bag->GetSection(section))
      if (!cell->IsEmpty()) bag->RemoveItem(cell->GetItemData(), cell->GetAmount(), section, false);
  }
  void EmptyBag() { Empty(InventoryType::Main); }
  std::string HeldName() const {
    // An empty hand gives an empty string. The iterator is compared with end() from a second call,
    // which works only if both calls refer to the same map.
    auto held = inventory->GetEquippedItemsData().find(kHand);
    return held == inventory->GetEquippedItemsData().end() ? "" : held->second->GetInfo()->GetItemName();
  }

  // These are plain pointers into the fixture's world, looked up once in the constructor; the
  // fixture doesn't delete them.
  engine::SceneObject* soldier;
  AbilityController* body;
  InventoryAbility* inventory;
  AimAbility* aim;
  InventoryThrowAbility* thrower;
  LookAtAbility* lookAt;
  items::InventorySystem* bag;
};

}  // namespace characters::test
