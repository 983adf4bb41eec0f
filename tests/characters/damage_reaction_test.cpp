/*
 * Checks how the hands reach for the place of a hit: the point is clamped to a box at the chest,
 * each hand's offset is added, and the IK weights fade in and later out. The fixture wires a
 * solver, two hand targets and a chest point to the character, with a jump ability as witness that
 * the reaction blocks others. Tests call Start once their settings are made, then Hit, then run
 * frames, 50 to the second. They compare effector weights, target positions and the reacting flag.
 */
#include <gtest/gtest.h>

#include "characters/abilities/full_body_ik_damage_reaction.h"
#include "characters/abilities/jump_ability.h"
#include "health_fixture.h"

namespace characters::test {
namespace {

using Limb = engine::FullBodyIK::Limb;

// Hands reach within a box 0.6 m wide, 0.6 m high and 0.4 m deep in front of a chest point 1.2 m
// up; fades at 10 per second, moves at 10 m/s, one second of reaction.
struct ReactionTest : HealthTest {
  ReactionTest() {
    engine::Transform& root = character->GetTransform();
    solver = character->AddComponent<engine::FullBodyIK>();
    solver->GetEffector(Limb::LeftHand).target = &Point("LeftTarget", {-0.2f, 1, 0}, &root);
    solver->GetEffector(Limb::RightHand).target = &Point("RightTarget", {0.2f, 1, 0}, &root);
    reaction = character->AddComponent<FullBodyIKDamageReaction>();
    reaction->_fullBodyBipedIK = solver;
    reaction->_movementRestrictionOrigin = &Point("Chest", {0, 1.2f, 0}, &root);
    // The ranges are relative to the chest point, so with the character at the origin the box
    // spans x -0.3 to 0.3, y 0.9 to 1.5 and z 0 to 0.4.
    reaction->_minMaxXPositionRelativeToRestrictionOrigin = {-0.3f, 0.3f};
    reaction->_minMaxYPositionRelativeToRestrictionOrigin = {-0.3f, 0.3f};
    reaction->_minMaxZPositionRelativeToRestrictionOrigin = {0, 0.4f};
    // At 10 per second a weight goes from 0 to 1 in 0.1 s, which is 5 frames.
    reaction->_armsWeightSpeed = 10;
    reaction->_armsMoveSpeed = 10;
    reaction->_reactionDuration.Time = core::DoubleValue(1);
    reaction->_reactionDuration.Scheduler = core::TimersController::Scheduler::FixedTimeScale;
    reaction->_useLeftArm = reaction->_useRightArm = true;
    // Offsets are added after the clamp, so a hand may end outside the box: 0.3 + 0.1 puts the
    // right one at x = 0.4.
    reaction->_leftArmLocalOffset = {-0.1f, 0, 0};
    reaction->_rightArmLocalOffset = {0.1f, 0, 0};
    jump = character->AddComponent<JumpAbility>();
    reaction->_abilityToStop.push_back(jump);
  }
  float Weight(Limb limb) { return solver->GetEffector(limb).positionWeight; }
  engine::Vector3 Target(Limb limb) { return solver->GetEffector(limb).target->GetPosition(); }

  engine::FullBodyIK* solver;
  FullBodyIKDamageReaction* reaction;
  JumpAbility* jump;
};

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const char* what) {
  // A length cannot be negative, so this bounds the distance between the two points to 1 mm; the
  // message prints where the hand really was.
  EXPECT_NEAR(glm::length(actual - expected), 0, 1e-3f)
      << what << ": " << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST_F(ReactionTest, AHitOutsideTheBoxReachesItsNearestPointPlusOffsetsThenFadesAndReleases) {
  Start();
  // Relative to the chest the hit is (3, 0.8, -1), which clamps to (0.3, 0.3, 0), or (0.3, 1.5, 0)
  // in the world. The offsets then give x = 0.2 for the left hand and 0.4 for the right.
  Hit(5, {3, 2, -1});  // right of, above and behind the box
  EXPECT_TRUE(reaction->IsReacting());
  EXPECT_FALSE(jump->IsActive()) << "the reaction blocks its stop list";
  Frames(20);
  EXPECT_FLOAT_EQ(Weight(Limb::LeftHand), 1);
  EXPECT_FLOAT_EQ(Weight(Limb::RightHand), 1);
  ExpectNear(Target(Limb::LeftHand), {0.2f, 1.5f, 0}, "left");
  ExpectNear(Target(Limb::RightHand), {0.4f, 1.5f, 0}, "right");
  // 51 frames have now run and the timer took 50. The fade needs about 5, so the weight is still
  // above 0 here and gone ten frames later.
  Frames(31);  // past the second: the fade out has begun
  EXPECT_FALSE(reaction->IsReacting());
  EXPECT_TRUE(jump->IsActive()) << "the end of the reaction releases the block";
  EXPECT_GT(Weight(Limb::LeftHand), 0) << "the timer's end fades, it does not drop";
  Frames(10);
  EXPECT_FLOAT_EQ(Weight(Limb::LeftHand), 0);
  EXPECT_FLOAT_EQ(Weight(Limb::RightHand), 0);
}

TEST_F(ReactionTest, OnlyTheKillingDamageCountsWhenHandsAreTakenOnlyOnDeath) {
  reaction->_takeHandsOnlyOnDeath = true;
  Start();
  // The first 60 leaves the character alive; the second kills it and is the one that starts the
  // reaction.
  Hit(60);
  EXPECT_FALSE(reaction->IsReacting());
  Hit(60);
  EXPECT_TRUE(reaction->IsReacting());
}

TEST_F(ReactionTest, ARunningReactionIgnoresHitsUnlessAllowedThenRestartsBothHandsAndItsTimer) {
  Start();
  // Clamped to x = 0.3, this puts the right hand at 0.4. Had the hit at x = -1 counted, it would
  // stand at -0.2.
  Hit(5, {1, 1.2f, 0.2f});
  Frames(30);
  Hit(5, {-1, 1.2f, 0.2f});
  Frames(10);
  ExpectNear(Target(Limb::RightHand), {0.4f, 1.2f, 0.2f}, "a second hit is ignored by default");

  reaction->_canReactOnAnotherDamageWhileReacting = true;
  Hit(5, {-1, 1.2f, 0.2f});
  // 80 frames since the first hit but 40 since the restart, so still reacting proves a new timer;
  // 15 more take the restarted one past its 50.
  Frames(40);  // the first reaction would have ended after 50 frames
  EXPECT_TRUE(reaction->IsReacting());
  ExpectNear(Target(Limb::LeftHand), {-0.4f, 1.2f, 0.2f}, "left");
  ExpectNear(Target(Limb::RightHand), {-0.2f, 1.2f, 0.2f}, "right");
  Frames(15);
  EXPECT_FALSE(reaction->IsReacting()) << "the fresh timer ran its full second";
}

TEST_F(ReactionTest, StopReactionAndDeactivatingDropTheWeightsAtOnceAndReleaseTheBlock) {
  Start();
  Hit(5);
  Frames(20);
  reaction->StopReaction();
  EXPECT_FALSE(reaction->IsReacting());
  EXPECT_EQ(Weight(Limb::LeftHand), 0);
  EXPECT_EQ(Weight(Limb::RightHand), 0);
  EXPECT_TRUE(jump->IsActive());
  // Longer than the whole reaction, so a timer that survived StopReaction would have run out and
  // shown itself by now.
  Frames(60);
  EXPECT_EQ(Weight(Limb::LeftHand), 0) << "no timer is left to fade anything";

  Hit(5);
  Frames(5);
  reaction->SetActive(false);
  EXPECT_FALSE(reaction->IsReacting());
  EXPECT_EQ(Weight(Limb::RightHand), 0);
  Hit(5);
  EXPECT_FALSE(reaction->IsReacting()) << "inactive: no reaction";
}

TEST_F(ReactionTest, DestroyingTheSolverOrTheCharacterMidReactionIsHarmless) {
  Start();
  Hit(5);
  Frames(3);
  world.Destroy(solver);
  // The reaction still has to end by its timer with its solver gone, and the next hit starts with
  // no solver at all. Weight and Target read through the solver and must not be called after this
  // point.
  Frames(60);
  EXPECT_FALSE(reaction->IsReacting());
  Hit(5);
  Frames(3);
  world.Destroy(character);
  Frames(60);
}

}  // namespace
}  // namespace characters::test
