#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace items::test
