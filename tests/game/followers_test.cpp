/*
 * Tests the components that move, hold or turn transforms: followers, a constraint, a mover, a
 * look-at and a line that tracks points. Each test moves a shared target, steps whole frames and
 * compares the resulting position, rotation or line points. Components whose settings must be in
 * place at activation are built on an inactive object and switched on last.
 */
#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/behaviours/look_at_target.h"
#include "game/behaviours/transform_followers.h"
#include "game/game_fixture.h"

namespace game::test {
namespace {

using engine::Vector3;

struct FollowersTest : GameTest {
  FollowersTest() { target = &world.CreateSceneObject("Target")->GetTransform(); }
  // The setup is a plain function pointer, so only lambdas without captures can be passed. It runs
  // while the object is inactive, and the follower therefore starts with its final settings. The
  // start position gives y and z values that differ from the target's, so an axis that is followed
  // by mistake shows up.
  TransformFollower* MakeFollower(void (*setUp)(TransformFollower&)) {
    engine::SceneObject* object = world.CreateSceneObject("Follower");
    object->SetActive(false);
    object->GetTransform().SetPosition({0, 5, 7});
    auto* follower = object->AddComponent<TransformFollower>();
    follower->FollowTarget = target;
    setUp(*follower);
    object->SetActive(true);
    return follower;
  }
  Vector3 At(const engine::Component& c) const { return c.GetTransform().GetPosition(); }
  engine::Transform* target;
};

TEST_F(FollowersTest, AFollowerTakesOnlyItsAxesWithTheOffsetAndSkipsTheFramesItIsTold) {
  TransformFollower* follower = MakeFollower([](TransformFollower& f) {
    f._isXFollow = true;
    f._offset = {1, 0, 0};
    // Two ticks are skipped after each follow, which makes one follow in three and 3 follows in 9
    // frames.
    f._framesToPass = 2;
  });
  int follows = 0;
  for (int frame = 0; frame < 9; ++frame) {
    target->SetPosition({static_cast<float>(frame), 2, 3});
    Frames(1);
    // The target's x equals the frame number and the offset adds 1, so a follow in frame 4 gives x
    // = 5. On a skipped frame x is still an older, smaller value and cannot match by chance.
    if (At(*follower).x == static_cast<float>(frame) + 1) ++follows;
    EXPECT_EQ(At(*follower).y, 5);
    EXPECT_EQ(At(*follower).z, 7);
  }
  EXPECT_EQ(follows, 3) << "every third tick";
}

TEST_F(FollowersTest, ASmoothFollowerOnALeashStaysWithinItAndStopsWhenTheTargetGoes) {
  TransformFollower* follower = MakeFollower([](TransformFollower& f) {
    f._isXFollow = f._isYFollow = f._isZFollow = true;
    f._smoothFollow = true;
    f._followSpeed = 1;  // 2% of the way per 0.02 s frame: far behind a fast target
    f._maxDistance = 3;
    f._destroyOnMainTargetNull = true;
  });
  target->SetPosition({20, 5, 7});
  Frames(1);
  // The follower starts at x = 0 with the target at 20. The smooth step covers about 0.4, leaving
  // 19.6, so the leash has to pull it to x = 17, exactly 3 away.
  EXPECT_NEAR(glm::length(At(*follower) - target->GetPosition()), 3, 1e-4f);
  EXPECT_NEAR(At(*follower).y, 5, 1e-4f) << "pulled along the line toward the target";
  // Taken while the follower still exists, because the component pointer must not be used once its
  // object is destroyed. The reference turns false instead.
  engine::Ref<engine::SceneObject> object = &follower->GetSceneObject();
  world.Destroy(&target->GetSceneObject());
  Frames(2);
  EXPECT_FALSE(object) << "destroyed once its target was gone";
}

TEST_F(FollowersTest, AConstraintPutsBackOnlyItsFrozenAxesAndKeepsItsFirstHeldValues) {
  auto* constraint = world.CreateSceneObject("Constraint")->AddComponent<TransformConstraints>();
  constraint->_constraintTarget = target;
  constraint->_constraints = engine::FreezePositionY;
  constraint->_constrainToInitialPosition = true;
  target->SetPosition({0, 2, 0});
  constraint->StartConstraint();
  // The target leaves the held height: y is now 9, while the value held from the first call is 2.
  target->SetPosition({4, 9, 5});
  constraint->StartConstraint();  // already constraining: the held y stays 2
  target->SetEulerAngles({0, 45, 0});
  Frames(1);
  // Only y is frozen, so x = 4 and z = 5 from the later move survive and y returns to 2. A y of 9
  // would mean that the second start had replaced the held value.
  EXPECT_EQ(target->GetPosition(), Vector3(4, 2, 5));
  EXPECT_NEAR(target->GetEulerAngles().y, 45, 1e-3f) << "rotation is never written";
  constraint->StopConstraint();
  // With the constraint stopped, nothing pulls y back to 2 in the next frame.
  target->SetPosition({0, 9, 0});
  Frames(1);
  EXPECT_EQ(target->GetPosition().y, 9);
}

TEST_F(FollowersTest, AMoverMovesByDirectionTimesSpeedEachPhysicsStep) {
  engine::SceneObject* object = world.CreateSceneObject("Mover");
  object->SetActive(false);
  auto* mover = object->AddComponent<TransformMover>();
  mover->_updateType = core::UpdateTypes::PhysicsStep;
  mover->_moveDirection = {0, 2, 0};
  mover->_moveSpeed = 1.5f;
  object->SetActive(true);
  // Fifty frames of 0.02 s make one second of physics steps, and 2 * 1.5 = 3 units per second
  // along y. The tolerance allows for rounding over the 50 additions.
  Frames(50);  // started before the first step
  EXPECT_NEAR(At(*mover).y, 3, 1e-3f);
}

TEST_F(FollowersTest, LookingAlongAVectorUsesTheWorldUpWhateverTheTargetTypeSays) {
  auto* look = world.CreateSceneObject("Look")->AddComponent<LookAtTarget>();
  look->LookAtType = LookAtTarget::LookAtTypes::AtDirection;
  look->LookAtTargetType = LookAtTarget::LookAtTargetTypes::Transform;
  look->TargetTransform = target;
  // The roll lays the target's up axis along x, parallel to the look direction. Used as the up
  // vector, it could not produce the upright result checked below.
  target->SetEulerAngles({0, 0, 90});  // a tilted up axis that must not be used
  look->DirectionVector = core::Vector3Value(Vector3(1, 0, 0));
  Frames(2);
  // Both vectors have length 1, so a dot product of 1 means that they point the same way.
  EXPECT_NEAR(glm::dot(look->GetTransform().GetForward(), Vector3(1, 0, 0)), 1, 1e-4f);
  EXPECT_NEAR(glm::dot(look->GetTransform().GetUp(), Vector3(0, 1, 0)), 1, 1e-4f);
}

TEST_F(FollowersTest, ALineFollowerWithoutSkippingRefreshesItsPointsEveryFrame) {
  engine::SceneObject* object = world.CreateSceneObject("Line");
  object->SetActive(false);
  object->AddComponent<engine::LineRenderer>();
  auto* follower = object->AddComponent<LineRendererTransormsFollower>();
  engine::Transform* other = &world.CreateSceneObject("Other")->GetTransform();
  follower->_transforms = {target, other};
  // Zero skipped frames means a refresh in every frame; each pass below moves the points and steps
  // just one frame, so a single skip would fail.
  follower->_skipFramesCount = 0;
  object->SetActive(true);
  auto* line = object->GetComponent<engine::LineRenderer>();
  for (float x : {1.0f, 2.0f, 3.0f}) {
    target->SetPosition({x, 0, 0});
    other->SetPosition({0, x, 0});
    Frames(1);
    // An assert, since the two lines below index the points and must not run on a shorter list.
    ASSERT_EQ(line->GetPositionCount(), 2);
    EXPECT_EQ(line->GetPositions()[0], Vector3(x, 0, 0));
    EXPECT_EQ(line->GetPositions()[1], Vector3(0, x, 0));
  }
}

}  // namespace
}  // namespace game::test
