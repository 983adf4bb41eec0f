/*
 * Destroys the held item, the aimed-at figure or the soldier while an aim, shot, reload or throw
 * is under way, then keeps the world running. The first test walks a table of actions and removes
 * the held object two frames into each; the second removes the figure and later the whole soldier.
 * Few results are compared: what counts is that the frames and the stop calls after the loss get
 * through.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat_fixture.h"

namespace characters::test {
namespace {

// Each action is begun, then the held object, the soldier's abilities or the figure it aims at
// goes away in the middle; the frames after that must run clean (the check build watches).
struct CombatTeardownTest : CombatTest {
  void Destroy(engine::Object* object) { world.Destroy(object); }
  // Gives null when the hand has no entry, which lets the caller assert that there is something to
  // destroy.
  engine::SceneObject* HeldObject() const {
    auto held = inventory->GetEquippedSceneObjects().find(kHand);
    return held == inventory->GetEquippedSceneObjects().end() ? nullptr : held->second.Get();
  }
};

TEST_F(CombatTeardownTest, TheHeldItemGoesInTheMiddleOfEachAction) {
  // The begin functions capture nothing and get the fixture as an argument, so the table can be
  // built before any action runs.
  struct Case {
    const char* name;
    const char* item;
    std::function<void(CombatTeardownTest&)> begin;
  };
  const Case cases[] = {
      {"aiming", "samples/arena/pistol", [](CombatTeardownTest& t) { t.aim->StartAim(kHand); }},
      {"firing", "samples/arena/pistol",
       [](CombatTeardownTest& t) {
         t.inventory->_useOnlyWhileAiming = false;
         t.aim->StartAim(kHand);
         t.Frames(20);
         t.inventory->PrepareToUseEquipment(kHand);
       }},
      {"reloading", "samples/arena/pistol",
       [](CombatTeardownTest& t) { t.inventory->GetEquippableByEquipmentSlot(kHand)->StartReload(); }},
      {"delayed use", "samples/arena/pistol",
       [](CombatTeardownTest& t) {
         // One fixture serves all the rows, so this setting and the delay below stay in force for
         // the rows that follow.
         t.inventory->_useOnlyWhileAiming = false;
         t.inventory->_delayBeforeStartUse.Time = core::DoubleValue(0.2);
         t.inventory->PrepareToUseEquipment(kHand);
       }},
      {"throw aim", "samples/arena/grenade", [](CombatTeardownTest& t) { t.thrower->StartThrowAim(kHand); }},
      {"throw", "samples/arena/grenade",
       [](CombatTeardownTest& t) {
         t.thrower->StartThrowAim(kHand);
         t.Frames(10);
         t.thrower->Throw(kHand);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Empty(InventoryType::Equipment);
    Frames(40);  // whatever the last case left running ends
    Equip(Item(c.item));
    Frames(70);
    c.begin(*this);
    Frames(2);
    // Without this check a row whose item was never equipped would destroy nothing and still pass.
    ASSERT_TRUE(HeldObject());
    Destroy(HeldObject());
    Frames(60);
    // All three stops are called whichever action the row began, so they also meet abilities that
    // were not started and a hand whose item is gone.
    aim->StopAim(kHand);
    thrower->StopThrowAim(kHand);
    inventory->StopUsingEquipment(kHand, true);
    Frames(30);
    EXPECT_FALSE(aim->IsAnyEquipmentAiming());
  }
}

TEST_F(CombatTeardownTest, TheTargetOrTheSoldierGoesWhileAimingOrThrowing) {
  engine::SceneObject* figure = engine::InstantiateTemplate(world, "templates/target");
  figure->GetTransform().SetPosition({0, 0, 6});
  Equip(Item("samples/arena/pistol"));
  Frames(70);
  inventory->_useOnlyWhileAiming = false;
  aim->StartAim(kHand);
  aim->SetAimIKPosition(kHand, {0, 1.2f, 6}, true);
  Frames(20);
  inventory->PrepareToUseEquipment(kHand);
  Frames(2);
  // The figure goes while the pistol is in use and the aim still holds the point where it stood;
  // use and aim are stopped 30 frames later.
  Destroy(figure);
  Frames(30);
  inventory->StopUsingEquipment(kHand, true);
  aim->StopAim(kHand);
  Frames(20);

  Empty(InventoryType::Equipment);
  Frames(5);
  Equip(Item("samples/arena/grenade"));
  thrower->StartThrowAim(kHand);
  Frames(10);
  thrower->Throw(kHand);
  Frames(3);
  // The soldier goes three frames after the throw began. The fixture's pointers to its abilities
  // must not be used from here on, so just the world is run.
  Destroy(soldier);
  Frames(60);
}

}  // namespace
}  // namespace characters::test
