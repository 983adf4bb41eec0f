#include <gtest/gtest.h>

#include "characters/abilities/climb_ability.h"
#include "engine/animation/animation_clip.h"
#include "engine/tweening/tweens.h"
#include "movement_fixture.h"

namespace characters::test {
namespace {

// A character 0.6 m before a ledge block; the climb cast looks down onto the block from 2.6 m.
// Rows for ledges up to 1 m and up to 2 m; there is no animation monitor, so the glide follows
// the set-up at once.
struct ClimbTest : MovementTest {
  ClimbTest() {
    clip = world.Adopt(std::make_unique<engine::AnimationClip>(), &engine::TypeOf<engine::AnimationClip>());
    clip->Set(1, false, {});
    climb = character->AddComponent<ClimbAbility>();
    for (float height : {2.0f, 1.0f}) {  // out of order: sorted at creation
      ClimbPointAnimation row;
      engine::SceneObject* marker = world.CreateSceneObject("Marker", &character->GetTransform());
      marker->GetTransform().SetLocalPosition({0, height, 0});
      row._climbPoint = &marker->GetTransform();
      row._climbAnimation.ClipTransition.Clip = clip;
      climb->_climbPointAnimations.push_back(row);
    }
    core::Raycaster& cast = climb->_climbPointRaycaster;
    cast.GetOriginVector().SetValue({0, 2.6f, 1.2f});
    cast.GetDirectionVector().SetValue({0, -1, 0});
    cast.GetMaxDistance().SetValue(2.5f);
    cast.SetLayerMask(1u << 3);
    climb->_obstacleRaycaster.SetLayerMask(1u << 3);
    climb->_tweenToClimbPointSpeed = 2;
  }
  // A ledge block on layer 3 whose top is at `height` above the character, tilted by `tilt` degrees.
  void Ledge(float height, float tilt = 0) {
    engine::BoxCollider* box = Box("Ledge", {0, height - 0.75f, 1.5f}, {4, 1.5f, 1});
    box->GetSceneObject().SetLayer(3);
    box->GetTransform().SetRotation(engine::math::Euler({0, 0, tilt}));  // rolled: the top tips sideways
  }
  engine::AnimationClip* clip;
  ClimbAbility* climb;
};

// A ledge height and a tilt of its top, and whether they are climbed.
struct LedgeCase {
  float height, tilt;
  bool climbs;
};
struct ClimbLedgeTest : ClimbTest, testing::WithParamInterface<LedgeCase> {};

TEST_P(ClimbLedgeTest, TheLedgeHeightChoosesTheRowAndTheTiltIsLimited) {
  const LedgeCase c = GetParam();
  Ledge(c.height, c.tilt);
  Start(2);
  ASSERT_EQ(climb->IsClimbing(), c.climbs);
  if (!c.climbs || c.tilt != 0) return;
  EXPECT_FALSE(host->GetCharacterMovement()->GetDetectCollisions());
  Frames(100);
  EXPECT_FALSE(climb->IsClimbing());
  EXPECT_NEAR(host->GetPosition().y, c.height, 0.1f);
  EXPECT_GT(host->GetPosition().z, 1.05f) << "on the top, not before it";
  EXPECT_EQ(host->GetMovementMode(), MovementMode::Walking);
  EXPECT_TRUE(host->GetCharacterMovement()->GetDetectCollisions());
}

INSTANTIATE_TEST_SUITE_P(Ledges, ClimbLedgeTest,
                         testing::Values(LedgeCase{1.5f, 0, true}, LedgeCase{0.8f, 0, true},
                                         LedgeCase{2.1f, 0, false}, LedgeCase{1.5f, 44.5f, true},
                                         LedgeCase{1.5f, 45.5f, false}));

TEST_F(ClimbTest, AClimbGivesTheContainerBackToTheParentItHad) {
  // A container that is a child of its character's own root (a body beside its ragdoll) stays in
  // its character, rather than being left at the scene's root.
  Ledge(1.5f);
  engine::SceneObject* root = world.CreateSceneObject("Root");
  character->GetTransform().SetParent(&root->GetTransform(), true);
  Start(2);
  ASSERT_TRUE(climb->IsClimbing());
  Frames(100);
  EXPECT_FALSE(climb->IsClimbing());
  EXPECT_EQ(character->GetTransform().GetParent(), &root->GetTransform());
  EXPECT_NEAR(host->GetPosition().y, 1.5f, 0.1f) << "where the glide left it";
}

TEST_F(ClimbTest, NoRoomAboveTheTopMeansNoClimb) {
  Ledge(1.5f);
  Box("Ceiling", {0, 2.5f, 1.5f}, {4, 0.4f, 1})->GetSceneObject().SetLayer(3);
  Start(2);
  EXPECT_FALSE(climb->IsClimbing());
}

TEST_F(ClimbTest, DeactivatingMidGlideStandsTheCharacterWhereItIs) {
  Ledge(1.5f);
  Start(2);
  ASSERT_TRUE(climb->IsClimbing());
  Frames(10);
  const engine::Vector3 there = host->GetPosition();
  climb->SetBlock("knocked down");
  EXPECT_FALSE(climb->IsClimbing());
  EXPECT_TRUE(host->GetCharacterMovement()->GetDetectCollisions());
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
  EXPECT_NEAR(glm::distance(host->GetPosition(), there), 0, 0.05f);
}

}  // namespace
}  // namespace characters::test
