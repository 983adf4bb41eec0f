/*
 * Checks how a character's equipment follows its bag: equipping, swapping, timed and aimed use,
 * dropping and picking up. Tests change the bag or call the inventory, then step a few frames,
 * because the held object arrives later than the item data that asks for it. They read the result
 * from the hand slot, the events and the bag's sections.
 */
#include <gtest/gtest.h>

#include "characters/abilities/puppet_ability.h"
#include "combat_fixture.h"
#include "core/timers/timers_controller.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"

namespace characters::test {
namespace {

struct InventoryAbilityTest : CombatTest {};

TEST_F(InventoryAbilityTest, AnEquippedGunIsShownLoadedAndAnnouncedAndLeavesWithItsItem) {
  int equipped = 0, unequipped = 0;
  inventory->OnEquippableEquipped.AddListener(
      engine::Unowned([&](engine::Ref<items::Equippable>) { ++equipped; }));
  inventory->OnEquippableUnequipped.AddListener(
      engine::Unowned([&](engine::Ref<items::Equippable>) { ++unequipped; }));
  items::ItemDataPtr pistol = Item("samples/arena/pistol");
  // The cast gives null when the held object is not a shootable, and the assertion then ends the
  // test before the pointer is used.
  auto* gun = dynamic_cast<items::Shootable*>(Equip(pistol));
  ASSERT_TRUE(gun);
  EXPECT_EQ(equipped, 1);
  EXPECT_EQ(&gun->GetTransform().GetParent()->GetSceneObject(),
            &soldier->GetTransform()
                 .Find("Body/Skeleton/Hips/Chest/UpperArm.R/Forearm.R/Hand/Holder")
                 ->GetSceneObject());
  EXPECT_EQ(gun->AmmoTotal, 18) << "the bag's bullets are the reserve";

  // A second add for the occupied slot is ignored.
  bag->AddItem(Item("samples/arena/pistol"), 1, InventoryType::Main);
  // An extra update is forced with a second pistol in the bag; the count of equip events must stay
  // at 1.
  inventory->UpdateEquippedItems();
  Frames(3);
  EXPECT_EQ(equipped, 1);

  // The reference turns false when the object is destroyed, so it can still be asked after the
  // removal, when the plain gun pointer can't.
  engine::Ref<engine::SceneObject> object(&gun->GetSceneObject());
  bag->RemoveItem(pistol, 1, InventoryType::Equipment, false);
  Frames(2);
  EXPECT_FALSE(object) << "the object went back to the store";
  EXPECT_EQ(unequipped, 1);
  EXPECT_EQ(inventory->HeldInSlot(kHand), nullptr);
  EXPECT_TRUE(inventory->GetEquippedItemsData().empty());
}

TEST_F(InventoryAbilityTest, AnObjectThatArrivesAfterItsSlotWasEmptiedIsReleased) {
  items::ItemDataPtr item = HandItem("Early");
  bag->AddItem(item, 1, InventoryType::Equipment);
  bag->RemoveItem(item, 1, InventoryType::Equipment, false);  // before the object arrives
  // Enough frames for the late object to turn up, so the checks don't pass merely because it is
  // still on its way.
  Frames(4);
  EXPECT_EQ(inventory->HeldInSlot(kHand), nullptr);
  // An empty slot alone would not prove the release, since the object could still hang in the
  // hand.
  EXPECT_TRUE(soldier->GetTransform()
                  .Find("Body/Skeleton/Hips/Chest/UpperArm.R/Forearm.R/Hand/Holder")
                  ->GetChildCount() == 0);
}

TEST_F(InventoryAbilityTest, NextAndPreviousWalkTheBagAndBackOverTheSwappedItems) {
  EmptyBag();
  for (const char* name : {"A", "B", "C"}) bag->AddItem(HandItem(name), 1, InventoryType::Main);
  Equip(HandItem("X"));
  ASSERT_EQ(HeldName(), "X");
  std::string seen;
  // Each press waits three frames for the new object to arrive before its name is added.
  auto press = [&](bool next) {
    next ? inventory->NextEquipment(kHand) : inventory->PreviousEquipment(kHand);
    Frames(3);
    seen += HeldName();
  };
  // Starting from X, three steps forward give A, B, C, three steps back give B, A, X, and the last
  // step forward gives A again.
  for (bool next : {true, true, true, false, false, false, true}) press(next);
  EXPECT_EQ(seen, "ABCBAXA");
}

TEST_F(InventoryAbilityTest, AStopInsideTheMinimumUseTimeWaitsForItsEnd) {
  items::ItemDataPtr item = HandItem("Torch");
  item->Equippable()->_minUseTime.Time = core::DoubleValue(0.3);
  items::Equippable* torch = Equip(item);
  // Read before the use begins, since the use lowers the limit to 1 and has to put this value
  // back.
  const float walk = body->GetMaxWalkSpeed();
  inventory->_changeMaxWalkSpeed = true;
  inventory->_maxWalkSpeed = 1;
  inventory->_useOnlyWhileAiming = false;
  inventory->PrepareToUseEquipment(kHand);
  EXPECT_TRUE(torch->IsUsing());
  EXPECT_EQ(body->GetMaxWalkSpeed(), 1);
  // Accepting a second request would risk saving the lowered speed of 1 as the one to restore.
  inventory->PrepareToUseEquipment(kHand);  // already requested: refused
  Frames(5);
  // Only 5 frames, 0.1 s, of the 0.3 s minimum have passed, so the stop is remembered and not
  // carried out yet. The 12 frames below bring the total to 0.34 s.
  inventory->StopUsingEquipment(kHand, false);
  EXPECT_TRUE(torch->IsUsing()) << "deferred";
  Frames(12);
  EXPECT_FALSE(torch->IsUsing());
  EXPECT_EQ(body->GetMaxWalkSpeed(), walk) << "the walk speed from before the use";
  EXPECT_TRUE(inventory->GetUsingEquipments().empty());
}

TEST_F(InventoryAbilityTest, ADelayedUseOfASlotEmptiedMeanwhileIsDropped) {
  items::ItemDataPtr item = HandItem("Fuse");
  Equip(item);
  inventory->_useOnlyWhileAiming = false;
  inventory->_delayBeforeStartUse.Time = core::DoubleValue(0.1);
  inventory->PrepareToUseEquipment(kHand);
  // The slot is emptied in the same frame as the request, well before the delay of 0.1 s ends. The
  // 10 frames below run past that end.
  bag->RemoveItem(item, 1, InventoryType::Equipment, false);
  Frames(10);
  EXPECT_TRUE(inventory->GetUsingEquipments().empty());
  // The slot takes a new request once it holds something again.
  items::Equippable* next = Equip(HandItem("Spare"));
  // Without a delay the use begins inside the call, so no frame is needed before the check.
  inventory->_delayBeforeStartUse.Time = core::DoubleValue(0);
  inventory->PrepareToUseEquipment(kHand);
  EXPECT_TRUE(next->IsUsing());
}

TEST_F(InventoryAbilityTest, AUseThatNeedsTheAimWaitsForIt) {
  items::Equippable* gun = Equip(Item("samples/arena/pistol"));
  ASSERT_TRUE(gun);
  Frames(70);  // the first reload fills the clip
  inventory->PrepareToUseEquipment(kHand);
  EXPECT_FALSE(gun->IsUsing());
  aim->StartAim(kHand);
  aim->StopAim(kHand);  // stopped before it was full: the listeners go, the request stays
  Frames(30);
  EXPECT_FALSE(gun->IsUsing());
  // The request is still listed although the gun is not in use.
  EXPECT_EQ(inventory->GetUsingEquipments().size(), 1u);
  // The stop clears the waiting request; without it the next one would be refused as already made.
  inventory->StopUsingEquipment(kHand, false);
  inventory->PrepareToUseEquipment(kHand);
  aim->StartAim(kHand);
  // The aim needs time to become full, so the use may start at any point within these 30 frames,
  // 0.6 s.
  for (int i = 0; i < 30 && !gun->IsUsing(); ++i) Frames(1);
  EXPECT_TRUE(gun->IsUsing());
  EXPECT_TRUE(aim->IsAiming(kHand, true));
}

TEST_F(InventoryAbilityTest, AGunWithoutAmmoKeepsItsClipUnlessItShouldBeDropped) {
  // With no bullets in the bag there is no reserve, so the clip stays empty and no reload starts.
  EmptyBag();
  auto* gun = dynamic_cast<items::Shootable*>(Equip(Item("samples/arena/pistol")));
  ASSERT_TRUE(gun);
  EXPECT_EQ(gun->GetShootableAttributes()->AmmoInClip, 0);
  EXPECT_FALSE(gun->IsReloading());

  // The slot has to be free again, or the second pistol would not be equipped at all.
  Empty(InventoryType::Equipment);
  Frames(2);
  inventory->_dropOnShootableAmmoEnd = true;
  EXPECT_EQ(Equip(Item("samples/arena/pistol")), nullptr) << "dropped as soon as it arrived";
  // The item is gone from the equipment section too, not just its object from the hand.
  EXPECT_EQ(bag->GetItemsAmount(Item("samples/arena/pistol")->GetInfo(), InventoryType::Equipment), 0);
}

TEST_F(InventoryAbilityTest, OnlyWhatTheScanFindsNowCountsAsNearby) {
  engine::SceneObject* lying = engine::InstantiateTemplate(world, "samples/arena/grenade_pickup");
  lying->GetTransform().SetPosition(body->GetPosition() + engine::Vector3(0.5f, 0.2f, 0));
  Frames(2);
  EXPECT_TRUE(inventory->IsPickupItemNearby());
  // The same object still exists, 5 m away, so the answer has to come from the current scan and
  // not from a remembered find.
  lying->GetTransform().SetPosition(body->GetPosition() + engine::Vector3(5, 0.2f, 0));
  Frames(2);
  EXPECT_FALSE(inventory->IsPickupItemNearby()) << "found earlier, but no longer near";
}

TEST_F(InventoryAbilityTest, ADropStopsTheAimAndLeavesAPickupWhereTheItemWas) {
  EXPECT_FALSE(inventory->DropEquipment(kHand)) << "nothing held";
  inventory->_dropInEquipmentPosition = true;
  Equip(Item("samples/arena/pistol"));
  Frames(70);
  aim->StartAim(kHand);
  Frames(20);
  // Read before the drop, because afterwards the slot holds nothing to ask.
  const engine::Vector3 held = inventory->HeldInSlot(kHand)->GetTransform().GetPosition();
  ASSERT_TRUE(inventory->DropEquipment(kHand));
  EXPECT_FALSE(aim->IsAiming(kHand, false));
  EXPECT_EQ(inventory->HeldInSlot(kHand), nullptr);
  Frames(2);
  engine::SceneObject* lying = world.ActiveScene().Find("Pistol Pickup");
  ASSERT_TRUE(lying);
  // The pickup may have begun to fall in the two frames, hence the 0.3 m.
  EXPECT_LT(glm::length(lying->GetTransform().GetPosition() - held), 0.3f) << "from the hand";

  lying->GetTransform().SetPosition(body->GetPosition() + engine::Vector3(0.5f, 0.2f, 0));
  Frames(2);
  ASSERT_TRUE(inventory->IsPickupItemNearby());
  inventory->PickupItem({});
  Frames(3);
  EXPECT_EQ(HeldName(), "Pistol") << "picked up again";
}

TEST_F(InventoryAbilityTest, APickupForAnOccupiedSlotStoresOrDropsTheOldItem) {
  Equip(HandItem("Old"));
  // Places a new grenade half a metre from the body and picks it up. A failed assertion in here
  // leaves only the lambda, and the test goes on.
  auto pickup = [&] {
    engine::SceneObject* lying = engine::InstantiateTemplate(world, "samples/arena/grenade_pickup");
    lying->GetTransform().SetPosition(body->GetPosition() + engine::Vector3(0.5f, 0.2f, 0));
    Frames(2);
    ASSERT_TRUE(inventory->IsPickupItemNearby());
    inventory->PickupItem({});
    Frames(3);
  };
  // With the bag full the old item stays in the hands.
  for (int i = 0; i < 3; ++i) bag->AddItem(HandItem("Filler"), 1, InventoryType::Main);
  {
    // The capture lasts for this block only, so errors logged by the later pickups are not
    // absorbed.
    engine::LogCapture busy;  // the inventory reports the busy slot as an error
    pickup();
  }
  EXPECT_EQ(HeldName(), "Old");

  // Now the bag has room, so the same pickup can move the old item there and take the hand.
  EmptyBag();
  pickup();
  EXPECT_EQ(HeldName(), "Grenade");
  bool oldInBag = false;
  for (auto& [index, cell] : bag->GetSection(InventoryType::Main))
    oldInBag |= !cell->IsEmpty() && cell->GetItemData()->GetInfo()->GetItemName() == "Old";
  EXPECT_TRUE(oldInBag) << "the old item moved to the bag";

  inventory->_dropOnPickupNewEquipment = true;
  EmptyBag();
  // Both grenades have the same name, so only the item data can tell the new one from the old.
  const items::ItemDataPtr first = inventory->GetEquippedItemsData().at(kHand);
  pickup();
  EXPECT_EQ(HeldName(), "Grenade");
  EXPECT_NE(inventory->GetEquippedItemsData().at(kHand), first) << "the new grenade in the hand";
  int stored = 0;
  for (auto& [index, cell] : bag->GetSection(InventoryType::Main)) stored += cell->IsEmpty() ? 0 : 1;
  // The bag was emptied just before the pickup, so a single filled cell would mean that the old
  // grenade was stored.
  EXPECT_EQ(stored, 0) << "the old grenade was dropped, not stored";
}

}  // namespace
}  // namespace characters::test

namespace characters::test {
namespace {

TEST_F(InventoryAbilityTest, HeldItemsHideWhileTheDollLiesAndShowWhenItStands) {
  items::Equippable* gun = Equip(Item("samples/arena/pistol"));
  ASSERT_TRUE(gun);
  // The first renderer stands for the whole gun.
  auto shown = [&] { return gun->_renderers[0]->IsEnabled(); };
  ASSERT_TRUE(shown());
  PuppetAbility* puppet = body->GetAbility<PuppetAbility>();
  puppet->SetPuppetStateUnpinned();
  Frames(2);
  EXPECT_FALSE(shown());
  // Getting up has no fixed length, so the loop allows up to 400 frames, 8 s, and ends as soon as
  // the doll is back to normal.
  for (int i = 0; i < 50 * 8 && puppet->GetPuppetState() != PuppetStates::Normal; ++i) Frames(1);
  // The loop can also end by its limit, so the state is settled here before the gun is looked at.
  ASSERT_EQ(puppet->GetPuppetState(), PuppetStates::Normal) << "got up";
  EXPECT_TRUE(shown());
}

}  // namespace
}  // namespace characters::test
