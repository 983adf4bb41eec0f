/*
 * Tests throwing a held grenade: how the charge sets the force, when the item leaves the hand, and
 * how the body returns to rest afterwards. The fixture equips the grenade, and a test then starts
 * the throw aim, lets frames pass to build up charge, and stops aiming or throws. Aiming also
 * turns on the look-at ability, which the last test drives directly.
 */
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "core/timers/timers_controller.h"
#include "engine/physics/rigidbody.h"
#include "items/inventory/pickable_item.h"

namespace characters::test {
namespace {

struct ThrowAbilityTest : CombatTest {
  ThrowAbilityTest() {
    grenade = Item("samples/arena/grenade");
    Equip(grenade);
  }
  /// The thrown grenades now in the world.
  std::vector<items::PickableItem*> Flying() {
    // Only root objects are examined, so a pickup parented under another object is not counted.
    std::vector<items::PickableItem*> found;
    for (engine::SceneObject* root : world.AllRoots())
      if (auto* pickup = root->GetComponent<items::PickableItem>()) found.push_back(pickup);
    return found;
  }
  items::ItemDataPtr grenade;
};

TEST_F(ThrowAbilityTest, TheChargeSetsTheForceBetweenItsBounds) {
  ASSERT_TRUE(inventory->IsInThrowMode(kHand)) << "a throw-only item enters throw mode";
  struct Case {
    int frames;
    float multiplier;
  };
  // 2.5 to 6 over 1 s: at once the least, halfway half the most, past the end the most.
  for (Case c : {Case{0, 2.5f}, Case{25, 3}, Case{40, 4.8f}, Case{60, 6}}) {
    // Thirty frames are 0.6 s here, so 50 make a second. The multiplier is 6 times the seconds
    // held, kept between 2.5 and 6: 40 frames are 0.8 s and give 4.8.
    thrower->StartThrowAim(kHand);
    Frames(c.frames);
    EXPECT_NEAR(thrower->ThrowForceMultiplier(kHand), c.multiplier, 0.13f) << c.frames;  // within a frame
    thrower->StopThrowAim(kHand);
  }
  thrower->_chargeThrowForce = false;
  thrower->StartThrowAim(kHand);
  EXPECT_EQ(thrower->ThrowForceMultiplier(kHand), 6);
}

TEST_F(ThrowAbilityTest, AimingAgainRestartsTheCharge) {
  thrower->StartThrowAim(kHand);
  Frames(30);
  thrower->StopThrowAim(kHand);
  thrower->StartThrowAim(kHand);
  Frames(30);  // past the end of the first charge
  // A charge counted from the first aim would stand at 1.2 s and give 6, not 0.6 x 6 = 3.6.
  EXPECT_NEAR(thrower->ThrowForceMultiplier(kHand), 3.6f, 0.13f) << "0.6 s of the new charge";
}

TEST_F(ThrowAbilityTest, AThrowReleasesAtTheAnimationEventAndGivesTheBodyBack) {
  thrower->StartThrowAim(kHand);
  EXPECT_TRUE(lookAt->IsLookingAt);
  Frames(60);
  thrower->Throw(kHand);
  EXPECT_TRUE(thrower->IsThrowing(kHand));
  EXPECT_TRUE(inventory->HeldInSlot(kHand)) << "still in the hand before the release event";
  // Polls for up to 40 frames, 0.8 s, so the test does not depend on the exact frame of the
  // release event.
  for (int i = 0; i < 40 && inventory->HeldInSlot(kHand); ++i) Frames(1);
  EXPECT_EQ(inventory->HeldInSlot(kHand), nullptr);
  Frames(2);
  std::vector<items::PickableItem*> flying = Flying();
  ASSERT_EQ(flying.size(), 1u);
  const engine::Vector3 velocity =
      flying[0]->GetSceneObject().GetComponent<engine::Rigidbody>()->GetVelocity();
  // An impulse of 6 on 0.5 kg gives 12 m/s, so the limit of 8 leaves a margin.
  EXPECT_GT(glm::length(velocity), 8) << "6 units of impulse on half a kilogram";
  Frames(30);
  EXPECT_FALSE(thrower->IsThrowing(kHand));
  EXPECT_FALSE(lookAt->IsLookingAt);
  EXPECT_FALSE(body->GetAbility<AimAbility>()->IsAnyEquipmentAiming());
}

TEST_F(ThrowAbilityTest, LookingAtIsStartedOnceAndPointsAtItsTarget) {
  lookAt->StopLookAt();  // idle: nothing
  lookAt->StartLookAt();
  // The single stop further down must bring the weight back to 0, so starts are not counted.
  lookAt->StartLookAt();
  const engine::Vector3 origin = soldier->GetTransform().Find("Body/AimOrigin")->GetPosition();
  lookAt->SetLookAtPosition(origin + engine::Vector3(0, 0, 0.5f), true);
  EXPECT_NEAR(glm::length(lookAt->GetLookAtDirection() - engine::Vector3(0, 0, 1)), 0, 1e-4);
  // A target exactly at the origin has no direction; the result must be the zero vector, not a
  // division by zero length.
  lookAt->GetLookAtIK()->SetTargetPosition(origin);
  EXPECT_EQ(lookAt->GetLookAtDirection(), engine::Vector3(0));
  Frames(20);
  EXPECT_EQ(lookAt->GetLookAtIK()->GetWeight(), 1);
  lookAt->StopLookAt();
  Frames(20);
  EXPECT_EQ(lookAt->GetLookAtIK()->GetWeight(), 0);
}

}  // namespace
}  // namespace characters::test
