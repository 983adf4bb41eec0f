/*
 * Takes a character onto a ladder, along it and off again, by hand, at an end or by destruction.
 * The fixture builds a ladder with bottom, top and exit points and gives the climb ability a ray
 * to find it. Tests start the character, ask IsAccessibleLadderNearby, call StartClimb and step
 * frames. Ladder and ability share the climb's state: the ladder lists its climbers and the
 * character hangs under its start point, so leaving has to undo both.
 */
#include <gtest/gtest.h>

#include "characters/abilities/jump_ability.h"
#include "characters/abilities/ladder_climb_ability.h"
#include "movement_fixture.h"

namespace characters::test {
namespace {

// A 3 m ladder against a wall 2 m ahead of an AI character; the cast looks 1.5 m ahead.
struct LadderTest : MovementTest {
  LadderTest() {
    engine::SceneObject& rungs = Box("Ladder", {0, 1.5f, 2}, {0.8f, 3, 0.2f})->GetSceneObject();
    rungs.SetActive(false);  // set up before its creation, as data would
    ladder = rungs.AddComponent<Ladder>();
    // Start and end stand at z 1.7, 0.2 m in front of the rungs' face at 1.9, and a climber is
    // held on that line. The exit lies behind the ladder at z 2.6.
    ladder->_startPoint = &Point("Bottom", {0, 0, 1.7f});
    ladder->_endPoint = &Point("Top", {0, 3, 1.7f});
    ladder->_climbPoint = &Point("Exit", {0, 3, 2.6f});
    rungs.SetActive(true);
    climb = character->AddComponent<LadderClimbAbility>();
    climb->_snapToLadderInstantly = true;
    climb->_climbSpeed = core::FloatValue(2);
    core::Raycaster& cast = climb->_ladderRaycastCheck;
    cast.GetOriginVector().SetValue({0, 1, 0.4f});
    cast.GetDirectionVector().SetValue({0, 0, 1});
    cast.GetMaxDistance().SetValue(2);
    cast.SetLayerMask(~0u);
    character->GetTransform().SetPosition({0, 0, 0.4f});
  }
  engine::Transform& Point(const char* name, engine::Vector3 at) {
    engine::SceneObject* point = world.CreateSceneObject(name);
    point->GetTransform().SetPosition(at);
    return point->GetTransform();
  }
  Ladder* ladder;
  LadderClimbAbility* climb;
};

TEST_F(LadderTest, TheEndsHaveATenthOfAMetreOfTolerance) {
  Start();
  struct Case {
    float y;
    // With ends at 0 and 3 the limits are 0.1 and 2.9. A height of 0.05 is not yet above the
    // start, exactly 0.1 is, and 2.95 is no longer below the end.
    bool aboveStart, belowEnd;
  } cases[] = {{0.05f, false, true}, {0.1f, true, true}, {2.85f, true, true}, {2.95f, true, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(ladder->IsHigherThanStartPoint({0, c.y, 1.7f}), c.aboveStart) << c.y;
    EXPECT_EQ(ladder->IsLowerThanEndPoint({0, c.y, 1.7f}), c.belowEnd) << c.y;
  }
  EXPECT_NEAR(ladder->GetClimbDirection().y, 1, 1e-5f);
}

TEST_F(LadderTest, AClimberGoesUpPausesAtTheTopAndAFullLadderRefusesAnother) {
  Start();
  ASSERT_TRUE(climb->IsAccessibleLadderNearby());
  climb->SetClimbUp();
  climb->StartClimb();
  ASSERT_TRUE(climb->IsClimbing());
  EXPECT_EQ(character->GetTransform().GetParent(), &ladder->_startPoint->GetTransform());
  EXPECT_NEAR(host->GetPosition().z, 1.7f, 1e-3f);
  EXPECT_FALSE(ladder->CanClimb());
  EXPECT_FALSE(climb->IsAccessibleLadderNearby()) << "a full ladder is no ladder";
  // At 2 m/s the 2.9 m take about 1.5 s, so half of these three seconds tests that the climber
  // stays at the top without leaving or overshooting.
  Frames(150);
  EXPECT_TRUE(climb->IsClimbing()) << "without stopping at the end it pauses there";
  EXPECT_NEAR(host->GetPosition().y, 2.9f, 0.05f);
  climb->StopClimb(false);
  EXPECT_FALSE(climb->IsClimbing());
  EXPECT_EQ(character->GetTransform().GetParent(), nullptr);
  EXPECT_TRUE(host->GetCharacterMovement()->GetDetectCollisions());
  EXPECT_TRUE(ladder->GetClimbers().empty());
}

TEST_F(LadderTest, AClimberDestroyedOnTheLadderFreesItsPlace) {
  Start();
  ASSERT_TRUE(climb->IsAccessibleLadderNearby());
  climb->StartClimb();
  ASSERT_FALSE(ladder->CanClimb());
  // StopClimb is not called, so the teardown itself must take the climber off the ladder's list,
  // or the ladder would stay full for good.
  world.Destroy(character);
  Frames(1);
  EXPECT_TRUE(ladder->CanClimb());
}

TEST_F(LadderTest, TheSnapTweenEndsAttached) {
  climb->_snapToLadderInstantly = false;
  // The snap covers 1.3 m, from z 0.4 to 1.7, and is over well within the 50 frames. The start
  // event must come once, however many frames the snap takes.
  climb->_snapToLadderSpeed = core::FloatValue(3);
  int started = 0;
  climb->OnStartClimb.AddListener(engine::Unowned([&started] { ++started; }));
  Start();
  ASSERT_TRUE(climb->IsAccessibleLadderNearby());
  climb->StartClimb();
  Frames(50);
  EXPECT_TRUE(climb->IsClimbing());
  EXPECT_EQ(started, 1);
  EXPECT_NEAR(host->GetPosition().z, 1.7f, 1e-2f);
}

TEST_F(LadderTest, AStopDuringTheSnapAttachesFirstThenLeaves) {
  climb->_snapToLadderInstantly = false;
  climb->_snapToLadderSpeed = core::FloatValue(1);
  Start();
  ASSERT_TRUE(climb->IsAccessibleLadderNearby());
  climb->StartClimb();
  EXPECT_TRUE(climb->IsStartClimbing());
  Frames(2);
  // Two frames in, the body is still short of the ladder. The stop has to finish the attachment
  // before undoing it, which is why z is 1.7 although the climb is over.
  climb->StopClimb(false);
  EXPECT_FALSE(climb->IsStartClimbing());
  EXPECT_FALSE(climb->IsClimbing());
  EXPECT_NEAR(host->GetPosition().z, 1.7f, 1e-3f) << "the snap was completed";
  EXPECT_TRUE(ladder->GetClimbers().empty());
  EXPECT_EQ(host->GetMovementMode(), MovementMode::Walking);
}

TEST_F(LadderTest, LeavingAtTheBottomNeverJumps) {
  auto* jump = character->AddComponent<JumpAbility>();
  climb->_jumpOnClimbStop = true;
  climb->_stopClimbOnLadderEnd = true;
  character->GetTransform().SetPosition({0, 1, 0.4f});
  // A single settling frame keeps the character near its height of 1 m, so there is still some
  // ladder to climb down; the usual five would let it fall further.
  Start(1);
  ASSERT_TRUE(climb->IsAccessibleLadderNearby());
  climb->StartClimb();
  climb->SetClimbDown();
  Frames(60);
  EXPECT_FALSE(climb->IsClimbing());
  // The extra frames give a jump asked for at the end of the climb time to show.
  Frames(3);
  EXPECT_FALSE(jump->IsJumping());
  EXPECT_LE(host->GetVelocity().y, 0.01f);
}

}  // namespace
}  // namespace characters::test
