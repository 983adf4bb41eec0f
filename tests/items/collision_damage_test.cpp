#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "items/damage/damagable_by_collision.h"
#include "items/items_fixture.h"

namespace items::test {
namespace {

struct CollisionDamageTest : ItemsTest {
  /// A part at (x, 0, 0) moving along +Z at `speed`, and a ball 2 m before it thrown along +Z.
  struct Shot {
    DamagableByCollision* part;
    engine::Rigidbody* ball;
    std::vector<DamageInfo>* hits;
  };
  Shot Aim(float x, float partSpeed, engine::Vector3 ballVelocity, float ballMass = 1) {
    Shot shot;
    shot.part = Part<DamagableByCollision>("Part", {x, 0, 0}, 1000);
    shot.hits = &Watch(shot.part);
    shot.part->GetSceneObject().SetActive(true);
    shot.part->_damagableInfo.GetRigidbody()->SetVelocity({0, 0, partSpeed});
    shot.ball = Ball("Ball", {x, 0, -1.5f}, ballMass);
    shot.ball->SetVelocity(ballVelocity);
    return shot;
  }
};

TEST_F(CollisionDamageTest, ABallAtTenMetresPerSecondDoesTenDamageToARestingPartAndToOneMovingAway) {
  Shot resting = Aim(0, 0, {0, 0, 10});
  Shot fleeing = Aim(5, 2, {0, 0, 10});
  Frames(40);
  ASSERT_EQ(resting.hits->size(), 1u);
  EXPECT_NEAR(resting.hits->front().DamageValue, 10, 0.25f);
  EXPECT_NEAR(resting.hits->front().DamageForce.z, 10, 0.25f);
  EXPECT_NEAR(resting.part->GetHealth(), 990, 0.25f);
  ASSERT_EQ(fleeing.hits->size(), 1u);
  EXPECT_NEAR(fleeing.hits->front().DamageValue, 10, 0.25f);
  // The damager is the ball, the hit lies on the part's near face.
  EXPECT_EQ(resting.hits->front().Damager.Get(), &resting.ball->GetSceneObject());
  EXPECT_NEAR(resting.hits->front().DamagePosition.z, -0.5f, 0.1f);
}

TEST_F(CollisionDamageTest, SpinCountsOnlyThroughTheVelocityCacheAndTagRowsChooseTheMultiplier) {
  core::Tag* cacheTag = MakeTag("RigidbodyCachedVelocities");
  core::Tag* heavy = MakeTag("Heavy");
  core::Tag* other = MakeTag("Other");
  auto spin = [](Shot& shot) {
    shot.ball->SetMaxAngularVelocity(100);
    shot.ball->SetAngularVelocity({20, 0, 0});  // the contact point moves at (0, -5, 0)
  };
  Shot plainSpin = Aim(0, 0, {0, 0, 10});
  spin(plainSpin);  // no cache: the spin is not seen
  Shot cachedSpin = Aim(5, 0, {0, 0, 10});
  spin(cachedSpin);
  cachedSpin.ball->AddComponent<core::RigidbodyCachedVelocities>();
  Tags(&cachedSpin.ball->GetSceneObject(), {cacheTag});
  Shot tagged = Aim(10, 0, {0, 0, 10});
  Tags(&tagged.ball->GetSceneObject(), {heavy});
  for (Shot* shot : {&plainSpin, &cachedSpin, &tagged}) {
    auto& rows = shot->part->_collisionVelocityDamageValueMultiplierTags;
    rows.emplace_back(other, core::FloatValue(5));
    rows.emplace_back(heavy, core::FloatValue(2));
    shot->part->_collisionVelocityDamageForceMultiplierTags.emplace_back(heavy, core::FloatValue(0.5f));
  }
  Frames(40);
  for (Shot* shot : {&plainSpin, &cachedSpin, &tagged}) ASSERT_EQ(shot->hits->size(), 1u);
  EXPECT_NEAR(plainSpin.hits->front().DamageValue, 10, 0.25f);
  // The spin about X moves the contact point down; the lever is taken from the poses of the
  // step that reported the contact.
  const DamageInfo& spun = cachedSpin.hits->front();
  EXPECT_LT(spun.DamageForce.y, -2.5f);
  EXPECT_NEAR(spun.DamageValue, glm::length(spun.DamageForce), 1e-3f);
  EXPECT_GT(spun.DamageValue, 10.03f);
  EXPECT_NEAR(tagged.hits->front().DamageValue, 20, 0.5f);
  EXPECT_NEAR(tagged.hits->front().DamageForce.z, 5, 0.2f);
}

TEST_F(CollisionDamageTest, MassThresholdsAndTheBrakeUseTheOtherBody) {
  Shot heavy = Aim(0, 0, {0, 0, 8}, 2);
  heavy.part->_multiplyByMass = true;
  Shot gated = Aim(5, 0, {0, 0, 7});
  gated.part->_minVelocityMagnitudeToDamage = core::FloatValue(15);
  gated.part->_collisionVelocityDamageValueMultiplier = core::FloatValue(2);
  Shot braked = Aim(10, 0, {0, 0, 10});
  braked.part->_onCollisionStopMultiplier = 0.25f;
  braked.part->_damagableInfo._isInvincible = true;
  for (int frame = 0; frame < 20 && braked.hits->empty(); ++frame) Frames(1);
  // Set again at the end of the frame of the contact, after the solver's own answer.
  EXPECT_NEAR(braked.ball->GetVelocity().z, 7.5f, 0.01f);
  Frames(10);
  for (Shot* shot : {&heavy, &gated, &braked}) ASSERT_EQ(shot->hits->size(), 1u);
  EXPECT_NEAR(heavy.hits->front().DamageValue, 16, 0.4f);
  EXPECT_NEAR(heavy.hits->front().DamageForce.z, 16, 0.4f);
  // 7 x 2 = 14 is below 15: the record still goes through the pipeline, with value 0.
  EXPECT_EQ(gated.hits->front().DamageValue, 0);
  EXPECT_FLOAT_EQ(gated.part->GetHealth(), 1000);
}

TEST_F(CollisionDamageTest, APartHittingAWallIsAStaticSideContactWithItsOwnMass) {
  engine::SceneObject* wall = world.CreateSceneObject("Wall");
  wall->GetTransform().SetPosition({0, 0, 3});
  wall->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 1});
  DamagableByCollision* part = Part<DamagableByCollision>("Part", {0, 0, 0}, 1000, 3);
  part->_multiplyByMass = true;
  auto& hits = Watch(part);
  part->GetSceneObject().SetActive(true);
  part->_damagableInfo.GetRigidbody()->SetVelocity({0, 0, 5});
  Frames(40);
  ASSERT_EQ(hits.size(), 1u);
  // Relative velocity (wall minus part) is -5 along Z, times the part's own 3 kg.
  EXPECT_NEAR(hits[0].DamageValue, 15, 0.4f);
  EXPECT_NEAR(hits[0].DamageForce.z, -15, 0.4f);
  EXPECT_EQ(hits[0].Damager.Get(), wall);
}

TEST_F(CollisionDamageTest, ContactsThatFailTheFilterDoNothing) {
  Shot shot = Aim(0, 0, {0, 0, 10});
  MakeTag("Ball");
  Configure(shot.part->_colliderChecker, R"({"_checkSOTags": true, "_soTagsTarget": ["tags/Ball"]})");
  int collisions = 0;
  shot.part->OnCollision.AddListener(engine::Unowned([&](engine::Collision) { ++collisions; }));
  Frames(20);
  EXPECT_TRUE(shot.hits->empty());
  EXPECT_EQ(collisions, 0);
  EXPECT_FLOAT_EQ(shot.part->GetHealth(), 1000);
}

}  // namespace
}  // namespace items::test
