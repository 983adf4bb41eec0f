/*
 * Checks the glue and the magnet by running real frames of physics and then reading their lists,
 * flags and event counts. Each fixture builds its object inactive and fills in the fields by hand,
 * and each test switches it on once its own settings are made. Bodies are thrown at the glue or
 * moved into the magnet's trigger; only the puppet test skips the contact and hands limbs straight
 * to the switcher.
 */
#include "game/behaviours/sticky.h"

#include <gtest/gtest.h>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/puppet_ability.h"
#include "core/tags/tags_component.h"
#include "engine/assets/assets.h"
#include "engine/assets/scenes.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/game_fixture.h"

namespace game::test {
namespace {

// The glue is a fixed plate whose underside is at 2.9, hung over a floor whose top is at 0. Crates
// are thrown up at it from below, and those that do not stick fall back to the floor.
struct StickyTest : GameTest {
  StickyTest() {
    engine::SceneObject* floor = world.CreateSceneObject("Floor");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    engine::SceneObject* glue = world.CreateSceneObject("Glue");
    // Kept inactive until a test switches it on, so that the limit and the fields below are set
    // before the component starts.
    glue->SetActive(false);
    glue->GetTransform().SetPosition({0, 3, 0});
    glue->AddComponent<engine::BoxCollider>()->SetSize({2, 0.2f, 2});
    auto* body = glue->AddComponent<engine::Rigidbody>();
    // Kinematic, so the plate hangs in the air and the crates that hit it do not push it away.
    body->SetIsKinematic(true);
    stickable = glue->AddComponent<Stickable>();
    stickable->_rigidbody = body;
    switcher = glue->AddComponent<OnStickablePuppetGetUpSwitcher>();
  }
  // The crate is thrown upwards, not dropped. From a centre at 2.3 its top is at 2.45, which
  // leaves 0.45 to the plate.
  engine::Rigidbody* Drop(engine::Vector3 at) {
    engine::SceneObject* crate = world.CreateSceneObject("Crate");
    crate->GetTransform().SetPosition(at);
    crate->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    auto* body = crate->AddComponent<engine::Rigidbody>();
    body->SetVelocity({0, 4, 0});
    return body;
  }
  Stickable* stickable;
  OnStickablePuppetGetUpSwitcher* switcher;
};

TEST_F(StickyTest, ALimitOfTwoGluesTwoBodiesOnceEachAndCountsEveryConnectionEver) {
  stickable->_maxConnectionsCount = core::IntValue(2);
  stickable->GetSceneObject().SetActive(true);
  // The crates span -0.75 to 0.75, inside the plate's -1 to 1, with gaps of 0.3 between them. All
  // three can reach the glue, so the limit alone turns one away.
  for (float x : {-0.6f, 0.0f, 0.6f}) Drop({x, 2.3f, 0});
  Frames(30);
  EXPECT_EQ(stickable->GetStickedRigidbodies().size(), 2u);
  EXPECT_EQ(stickable->GetConnectionsCount(), 2);
  stickable->UnstickAllRigidbodies();
  EXPECT_TRUE(stickable->GetStickedRigidbodies().empty());
  // The list is empty again, so this crate would stick if the limit counted the bodies held now.
  // It counts connections made, and freeing bodies gives none back.
  Drop({0.3f, 2.3f, 0});
  Frames(30);
  EXPECT_TRUE(stickable->GetStickedRigidbodies().empty()) << "two connections were made already";
}

TEST_F(StickyTest, APuppetStuckByManyLimbsIsListedOnceAndGetsItsFlagBackWhenFreed) {
  stickable->GetSceneObject().SetActive(true);
  engine::SceneObject* target = engine::InstantiateTemplate(world, "templates/target");
  // Well clear of the plate, which ends at x = 1, so no limb touches the glue and the calls below
  // are the only reports.
  target->GetTransform().SetPosition({5, 0, 0});
  auto* puppet =
      target->GetTransform().Find("Body")->GetSceneObject().GetComponent<characters::PuppetAbility>();
  Frames(2);
  ASSERT_TRUE(puppet->GetCanGetUp());
  // Three limbs of one puppet: the switcher has to trace each back to the same owner and list it
  // once.
  for (const char* limb : {"Ragdoll/Hips", "Ragdoll/Head", "Ragdoll/Foot.L"}) {
    auto* body = target->GetTransform().Find(limb)->GetSceneObject().GetComponent<engine::Rigidbody>();
    switcher->OnRigidbodySticked(body);
  }
  EXPECT_EQ(switcher->GetStickedPuppetCount(), 1u);
  EXPECT_FALSE(puppet->GetCanGetUp());
  // No limb was really glued, yet freeing the plate must still make the switcher beside it let its
  // puppets go, and before any frame runs.
  stickable->UnstickAllRigidbodies();
  EXPECT_TRUE(puppet->GetCanGetUp());
  EXPECT_EQ(switcher->GetStickedPuppetCount(), 0u);
}

// A tagged kinematic ball that the test moves by hand, and a magnet whose own transform flies to it.
struct MagnetTest : GameTest {
  MagnetTest() {
    engine::SceneObject* object = world.CreateSceneObject("Magnet");
    object->SetActive(false);
    // The ball starts at this same point, so it is inside the trigger from the first moment.
    object->GetTransform().SetPosition({0, 5, 0});
    trigger = object->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(1);
    trigger->SetIsTrigger(true);
    magnet = object->AddComponent<TriggerMagnetObject>();
    magnet->_magnetToTags = {tag};
    magnet->_triggerCollider = trigger;
    // The magnet moves its own object, so the trigger is among the colliders switched off in
    // flight.
    magnet->_magnetTranform = &object->GetTransform();
    magnet->_speed = 10;
    magnet->_distanceToInvoke = 0.5f;
    magnet->_event.AddListener(engine::Unowned([this] { ++raised; }));

    ball = world.CreateSceneObject("Ball");
    ball->GetTransform().SetPosition({0, 5, 0});
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    ball->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* tags = ball->AddComponent<core::TagsComponent>();
    tags->Initialize();
    tags->AddTag(tag);
  }
  void MoveBall(engine::Vector3 to) { ball->GetComponent<engine::Rigidbody>()->MovePosition(to); }

  // Initialised before the constructor's body runs, which gives this one tag to both the magnet
  // and the ball.
  engine::Ref<core::Tag> tag = world.Get<engine::Assets>().Load<core::Tag>("tags/target");
  engine::SphereCollider* trigger;
  TriggerMagnetObject* magnet;
  engine::SceneObject* ball;
  int raised = 0;
};

TEST_F(MagnetTest, ATouchInTheFirstTenthIsIgnoredThenTheMagnetFliesRaisesWhileCloseAndOnceWhenItsTargetGoes) {
  magnet->GetSceneObject().SetActive(true);
  Frames(3);
  // Moves the ball out before the trigger comes on: 4 is far beyond the 1.2 at which the two
  // spheres touch.
  MoveBall({4, 5, 0});
  Frames(10);
  EXPECT_FALSE(magnet->IsAttracting()) << "the trigger is off for its first 0.1 s";
  EXPECT_TRUE(trigger->IsEnabled());

  // At 0.8 the ball is within that 1.2, and the trigger is now on.
  MoveBall({0.8f, 5, 0});
  Frames(3);
  ASSERT_TRUE(magnet->IsAttracting());
  engine::Transform& flown = magnet->GetTransform();
  EXPECT_FALSE(trigger->IsEnabled()) << "a moved transform's colliders are switched off";
  MoveBall({3, 5, 0});
  // At speed 10 the 3 units take about 0.3 s; the remaining frames are spent close to the ball,
  // where the event keeps being raised.
  Frames(100);
  EXPECT_LT(glm::distance(flown.GetPosition(), engine::Vector3(3, 5, 0)), 0.5f);
  EXPECT_GT(raised, 1) << "raised at every frame while close";

  // Puts the ball out of the 0.5 range before the count is taken, so closeness cannot add to it
  // and the one further event must come from the loss of the target.
  MoveBall({3, 5, 20});
  Frames(1);
  const int whileClose = raised;
  world.Destroy(ball);
  Frames(10);
  EXPECT_EQ(raised, whileClose + 1) << "once for the lost target, then the flight ends";
}

}  // namespace
}  // namespace game::test
