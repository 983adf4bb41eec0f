/*
 * Checks the fill image that shows how much of a weapon's reload or use pause is left, from 1 at
 * the start down to 0. The fixture puts a pistol in a soldier's hand and ties a listener to the
 * soldier's inventory and to an image. The tests then reload or fire the gun, run a set number of
 * 0.02 s frames and compare the fill with the time that has passed. Both first run 70 frames, so
 * that the reload begun on equipping is over.
 */
#include "game/behaviours/reload_pause_timer.h"

#include <gtest/gtest.h>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/inventory_ability.h"
#include "engine/assets/assets.h"
#include "engine/assets/scenes.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game_fixture.h"
#include "items/weapons/weapon.h"

namespace game::test {
namespace {

constexpr auto kHand = items::EquipmentSlots::RightHandEquipment;

// The arena's soldier holding its pistol, with a fill image watching the hand.
struct ReloadPauseTimerTest : GameTest {
  ReloadPauseTimerTest() {
    engine::SceneObject* ground = world.CreateSceneObject("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    engine::SceneObject* soldier = engine::InstantiateTemplate(world, "samples/arena/soldier");
    engine::SceneObject& body = soldier->GetTransform().Find("Body")->GetSceneObject();
    body.GetComponent<characters::AbilityController>()->_isAICharacter = true;
    inventory = body.GetComponent<characters::InventoryAbility>();
    pistol = world.Get<engine::Assets>().Load<items::ShootableInfo>("samples/arena/pistol");
    // A first pause of 0.5 s differs from the regular 0.25 s, so the fill shows which length was
    // used: after 0.1 s it is 0.8 for the first and 0.6 for the regular one.
    pistol->_firstUsePause.Time = core::DoubleValue(0.5);
    pistol->_shootingType = items::ShootingTypes::Automatic;

    engine::SceneObject* meter = world.CreateSceneObject("Meter");
    // The meter stays inactive until the listener has its inventory and image, so it does not
    // start with empty fields.
    meter->SetActive(false);
    image = meter->AddComponent<engine::Image>();
    listener = meter->AddComponent<ReloadPauseTimerUIListener>();
    listener->_inventoryAbility = inventory;
    listener->_timerImage = image;
    meter->SetActive(true);
    Frames(5);
    auto data = std::make_shared<items::ItemData>();
    data->SetInfo(pistol);
    inventory->GetInventorySystem()->AddItem(data, 1, items::InventoryType::Equipment);
    Frames(3);
    // The cast gives null if the slot is empty or holds something else. A constructor cannot use
    // ASSERT macros, so each test checks gun first.
    gun = dynamic_cast<items::Shootable*>(inventory->HeldInSlot(kHand));
  }
  characters::InventoryAbility* inventory;
  items::ShootableInfo* pistol;
  engine::Image* image;
  ReloadPauseTimerUIListener* listener;
  items::Shootable* gun = nullptr;
};

TEST_F(ReloadPauseTimerTest, AReloadDrainsTheFillAndAnotherStartsItOver) {
  ASSERT_TRUE(gun);
  Frames(70);  // the reload of the empty clip, begun before the item was announced
  // Stopping first lets the second call interrupt a running reload, and the clip is emptied so
  // that there is something to load. A failed ASSERT in here leaves only the lambda, not the test.
  auto reload = [&] {
    gun->StopReload();
    gun->GetShootableAttributes()->AmmoInClip = 0;
    inventory->ReloadEquipment(kHand);
    ASSERT_TRUE(gun->IsReloading());
  };
  reload();
  Frames(30);  // 0.6 s of 1.2
  EXPECT_NEAR(image->GetFillAmount(), 0.5f, 0.05f);
  reload();
  Frames(1);
  EXPECT_GT(image->GetFillAmount(), 0.95f) << "restarted from full";
  // 70 frames are 1.4 s, more than the 1.2 s reload, so the fill must have reached exactly 0.
  Frames(70);
  EXPECT_EQ(image->GetFillAmount(), 0);
}

TEST_F(ReloadPauseTimerTest, TheFirstPauseOfAUseTakesTheFirstPauseLength) {
  ASSERT_TRUE(gun);
  Frames(70);
  gun->StartUsing();
  Frames(5);
  EXPECT_NEAR(image->GetFillAmount(), 0.8f, 0.05f) << "0.1 s of the first pause's 0.5";
  // Thirty frames since the start make 0.6 s: 0.5 for the first pause, then 0.1 of 0.25, which
  // leaves 0.6. One frame is worth 0.08 here, hence the wider tolerance.
  Frames(25);  // the next shot and 0.1 s of the regular 0.25 s pause
  EXPECT_NEAR(image->GetFillAmount(), 0.6f, 0.1f);
  gun->StopUsing();
  Frames(20);
  gun->StartUsing();
  Frames(5);
  EXPECT_NEAR(image->GetFillAmount(), 0.8f, 0.05f) << "after a stop the first pause again";
}

}  // namespace
}  // namespace game::test
