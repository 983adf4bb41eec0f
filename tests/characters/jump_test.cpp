/*
 * Drives the jump ability, the automatic abilities and the jump pad through a small physics world,
 * reading the body's velocity, the jump count and whether walking is blocked. The fixture's
 * constructor adds jump and walk while the character is still switched off, tests set limits and
 * flags, and Start switches the character on and lets it settle. A press is Jump(-1) and its
 * release StopJumping, with frames stepped after a press because it takes effect in later steps.
 * The host pointer is null until Start or MakeHost has run.
 */
#include <gtest/gtest.h>

#include "characters/abilities/auto_abilities.h"
#include "characters/abilities/jump_ability.h"
#include "characters/abilities/jump_pad.h"
#include "characters/abilities/speed_abilities.h"
#include "movement_fixture.h"

namespace characters::test {
namespace {

struct JumpTest : MovementTest {
  JumpTest() {
    jump = character->AddComponent<JumpAbility>();
    // With this flag a press makes the walk ability inactive, so walk serves as the probe for the
    // block being set and lifted.
    jump->_stopAllOtherAbilities = true;
    walk = character->AddComponent<WalkAbility>();
  }
  // Frames until the body is rising no more; the height then.
  float Apex() {
    // The cap is four seconds, so a body that never stops rising ends the loop. A body not rising
    // on entry gives its present height without a step.
    for (int i = 0; i < 200 && host->GetVelocity().y > 0; ++i) Frames(1);
    return host->GetPosition().y;
  }
  JumpAbility* jump;
  WalkAbility* walk;
};

TEST_F(JumpTest, AGroundPressLaunchesAndLandingResetsAndReleasesTheOthers) {
  Start();
  jump->Jump(-1);
  Frames(1);
  EXPECT_FALSE(walk->IsActive()) << "the press blocks the others";
  EXPECT_TRUE(jump->IsJumping());
  Frames(1);  // the launch reaches the mover at the next step
  EXPECT_EQ(jump->GetJumpCount(), 1);
  EXPECT_NEAR(host->GetVelocity().y, 5, 0.5f);
  jump->StopJumping();
  Frames(100);
  EXPECT_FALSE(jump->IsJumping());
  EXPECT_EQ(jump->GetJumpCount(), 0);
  EXPECT_TRUE(walk->IsActive());
}

TEST_F(JumpTest, ASecondPressInTheAirIsADoubleJumpWhileJumpsAreLeft) {
  jump->JumpMaxCount = core::IntValue(2);
  Start();
  jump->Jump(-1);
  Frames(1);
  jump->StopJumping();
  // The second press waits for the top, where the speed is about zero, so a speed above 4
  // afterwards can only come from a new launch.
  const float single = Apex();
  jump->Jump(-1);
  Frames(2);
  EXPECT_EQ(jump->GetJumpCount(), 2);
  EXPECT_GT(host->GetVelocity().y, 4);
  jump->StopJumping();
  EXPECT_GT(Apex(), single + 0.8f);
  jump->Jump(-1);  // no jumps left
  Frames(1);
  EXPECT_LT(host->GetVelocity().y, 0);
  EXPECT_EQ(jump->GetJumpCount(), 2);
}

TEST_F(JumpTest, CoyoteTimeAndTheUsedUpGroundJump) {
  // After 2 frames (0.04 s) of falling a press still counts as the ground jump. After 15 (0.3 s)
  // that jump is used up: with a maximum of 1 nothing happens, with 2 the launch takes the count
  // straight to 2.
  struct Case {
    int maxCount;
    int fallFrames;
    bool launches;
    int count;
  } cases[] = {{1, 2, true, 1}, {1, 15, false, 0}, {2, 15, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maxCount << " jumps, " << c.fallFrames << " frames falling");
    if (!host) Start();
    // The body never lands between cases, so switching the ability off and on gives each case a
    // fresh count.
    jump->SetActive(false);
    jump->SetActive(true);
    jump->JumpMaxCount = core::IntValue(c.maxCount);
    host->SetPosition({0, 30, 0}, false);
    host->SetVelocity(engine::Vector3(0));
    Frames(c.fallFrames);
    jump->Jump(-1);
    Frames(2);
    EXPECT_EQ(host->GetVelocity().y > 0, c.launches);
    EXPECT_EQ(jump->GetJumpCount(), c.count);
    jump->StopJumping();
  }
}

TEST_F(JumpTest, ARisingBodyKeepsItsFasterSpeed) {
  jump->JumpMaxCount = core::IntValue(2);
  Start();
  host->SetPosition({0, 30, 0}, false);
  Frames(2);
  // One jump is marked as spent, so the press is the second. Two frames of ordinary gravity take
  // about 0.4 from the 8 m/s, which leaves 7.6.
  jump->SetJumpCount(1);
  host->SetVelocity({0, 8, 0});
  jump->Jump(-1);
  Frames(2);
  EXPECT_EQ(jump->GetJumpCount(), 2);
  EXPECT_GT(host->GetVelocity().y, 7.5f) << "the faster rise is kept, not cut to 5";
}

TEST_F(JumpTest, APressHeldLongerThanThePreGroundedTimeIsDropped) {
  jump->JumpPreGroundedTime = core::FloatValue(0.1f);
  jump->JumpMaxCount = core::IntValue(0);  // cannot jump until the press is stale
  Start();
  jump->Jump(-1);
  // Ten frames are 0.2 s, twice the time a press stays valid, so allowing a jump again must not
  // revive it.
  Frames(10);
  jump->JumpMaxCount = core::IntValue(1);
  Frames(2);
  EXPECT_FALSE(jump->IsJumping());
  EXPECT_LE(host->GetVelocity().y, 0);
}

TEST_F(JumpTest, APressReleasedOnTheGroundWithoutALaunchLeavesNoBlock) {
  // A maximum of 0 refuses the launch, yet the press still blocks walking. No landing will follow
  // to lift that block, so the release has to do it at once.
  jump->JumpMaxCount = core::IntValue(0);
  Start();
  jump->Jump(-1);
  Frames(2);
  EXPECT_FALSE(walk->IsActive());
  jump->StopJumping();
  EXPECT_TRUE(walk->IsActive());
}

TEST_F(JumpTest, AutoJumpPressesInTheAirAndAutoRunFeedsADirection) {
  auto* autoJump = character->AddComponent<AutoJumpAbility>();
  auto* autoRun = character->AddComponent<AutoRunAbility>();
  autoRun->_isEnabledOnStart = true;
  jump->JumpMaxCount = core::IntValue(2);
  jump->_stopAllOtherAbilities = false;
  Start();
  EXPECT_TRUE(autoRun->IsAutoRunEnabled());
  EXPECT_GT(host->GetPosition().z, 0.05f) << "auto-run moves along the body's forward";
  host->SetPosition({0, 20, 0}, false);
  autoJump->StartAutoJump();
  Frames(3);
  EXPECT_TRUE(jump->IsJumping());
  autoRun->StopAutoRun();
  EXPECT_EQ(host->GetMovementDirection(), engine::Vector3(0));
}

TEST_F(JumpTest, AJumpPadReplacesTheWholeVelocityAlongTheCharactersOwnFrame) {
  auto* pad = world.CreateSceneObject("Pad")->AddComponent<JumpPad>();
  pad->_isDirectionRelativeToCharacter = true;
  // The direction is not normalised: (0, 1, 1) times 10 gives 10 up and 10 forward, and the turn
  // by 90 degrees puts forward on +x. The old -3 along z must be gone.
  pad->_jumpDirection = core::Vector3Value(engine::Vector3(0, 1, 1));
  pad->_jumpImpulse = core::FloatValue(10);
  Start();
  character->GetTransform().SetRotation(engine::math::Euler({0, 90, 0}));
  host->SetVelocity({0, 0, -3});
  pad->Launch(*capsule);
  Frames(1);
  EXPECT_NEAR(host->GetVelocity().x, 10, 0.3f);
  EXPECT_NEAR(host->GetVelocity().z, 0, 0.3f);
  EXPECT_GT(host->GetVelocity().y, 9);
  pad->Launch(*floor->GetComponent<engine::BoxCollider>());  // no character: nothing
}

}  // namespace
}  // namespace characters::test

namespace characters::test {
namespace {

TEST_F(JumpTest, WalkingIntoAPadTriggerLaunches) {
  engine::SceneObject* pad = world.CreateSceneObject("Pad");
  // The pad stays off until its collider, event source and launcher are joined, so the launcher
  // has its source when it is switched on.
  pad->SetActive(false);
  pad->GetTransform().SetPosition({0, 0.3f, 2});
  pad->AddComponent<engine::BoxCollider>()->SetSize({1.4f, 0.6f, 1.4f});
  pad->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  auto* source = pad->AddComponent<core::TriggerEnterExitEvents>();
  auto* launcher = pad->AddComponent<JumpPad>();
  launcher->_triggerEnterExitEvents = source;
  pad->SetActive(true);
  Start();
  host->SetMovementDirection({0, 0, 1});
  float highest = 0;
  // The peak is kept because the body may be down again at the end. The pad's top is at 0.6 m, so
  // 2 m cannot come from standing on it.
  for (int i = 0; i < 100; ++i, Frames(1)) highest = std::max(highest, host->GetPosition().y);
  EXPECT_GT(highest, 2);
}

}  // namespace
}  // namespace characters::test
