#include "game/behaviours/sticky.h"

#include <gtest/gtest.h>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/puppet_ability.h"
#include "engine/assets/scenes.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/game_fixture.h"

namespace game::test {
namespace {

struct StickyTest : GameTest {
  StickyTest() {
    engine::SceneObject* floor = world.CreateSceneObject("Floor");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    engine::SceneObject* glue = world.CreateSceneObject("Glue");
    glue->SetActive(false);
    glue->GetTransform().SetPosition({0, 3, 0});
    glue->AddComponent<engine::BoxCollider>()->SetSize({2, 0.2f, 2});
    auto* body = glue->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    stickable = glue->AddComponent<Stickable>();
    stickable->_rigidbody = body;
    switcher = glue->AddComponent<OnStickablePuppetGetUpSwitcher>();
  }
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
  for (float x : {-0.6f, 0.0f, 0.6f}) Drop({x, 2.3f, 0});
  Frames(30);
  EXPECT_EQ(stickable->GetStickedRigidbodies().size(), 2u);
  EXPECT_EQ(stickable->GetConnectionsCount(), 2);
  stickable->UnstickAllRigidbodies();
  EXPECT_TRUE(stickable->GetStickedRigidbodies().empty());
  Drop({0.3f, 2.3f, 0});
  Frames(30);
  EXPECT_TRUE(stickable->GetStickedRigidbodies().empty()) << "two connections were made already";
}

TEST_F(StickyTest, APuppetStuckByManyLimbsIsListedOnceAndGetsItsFlagBackWhenFreed) {
  stickable->GetSceneObject().SetActive(true);
  engine::SceneObject* target = engine::InstantiateTemplate(world, "templates/target");
  target->GetTransform().SetPosition({5, 0, 0});
  auto* puppet =
      target->GetTransform().Find("Body")->GetSceneObject().GetComponent<characters::PuppetAbility>();
  Frames(2);
  ASSERT_TRUE(puppet->GetCanGetUp());
  for (const char* limb : {"Ragdoll/Hips", "Ragdoll/Head", "Ragdoll/Foot.L"}) {
    auto* body = target->GetTransform().Find(limb)->GetSceneObject().GetComponent<engine::Rigidbody>();
    switcher->OnRigidbodySticked(body);
  }
  EXPECT_EQ(switcher->GetStickedPuppetCount(), 1u);
  EXPECT_FALSE(puppet->GetCanGetUp());
  stickable->UnstickAllRigidbodies();
  EXPECT_TRUE(puppet->GetCanGetUp());
  EXPECT_EQ(switcher->GetStickedPuppetCount(), 0u);
}

}  // namespace
}  // namespace game::test
