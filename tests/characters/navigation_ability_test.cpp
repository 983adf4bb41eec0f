/*
 * Sends a character over a navigation mesh and checks that it goes round obstacles, brakes,
 * arrives once and copes with goals it cannot reach. The fixture puts a wall between start and
 * goal, adds the agent and the ability that steers the body by it, then builds the mesh. Tests
 * call Start, then MoveToLocation, and step frames while the ability feeds the controller.
 * Arrivals are counted by a listener, and log captures count warnings and errors.
 */
#include <gtest/gtest.h>

#include "characters/abilities/nav_mesh_agent_ability.h"
#include "engine/base/log.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "movement_fixture.h"

namespace characters::test {
namespace {

// An AI character with an agent on a floor with a 12 m wall across the middle.
struct NavigationAbilityTest : MovementTest {
  NavigationAbilityTest() {
    Box("Wall", {0, 1.5f, 0}, {12, 3, 1});
    character->GetTransform().SetPosition({0, 0, -5});
    character->AddComponent<engine::NavMeshAgent>();
    ability = character->AddComponent<NavMeshAgentAbility>();
    ability->OnDestinationReached.AddListener(engine::Unowned([this] { ++arrivals; }));
    // Built once floor and wall both stand, so that the mesh takes the wall into account. EXPECT
    // is used because a fatal assertion cannot return from a constructor.
    EXPECT_TRUE(world.CreateSceneObject("Surface")->AddComponent<engine::NavMeshSurface>()->BuildNavMesh());
  }
  NavMeshAgentAbility* ability;
  int arrivals = 0;
};

TEST_F(NavigationAbilityTest, TheBodyWalksRoundTheWallAndArrivesOnce) {
  Start();
  ability->MoveToLocation({0, 0, 5});
  EXPECT_TRUE(ability->IsPathFollowing());
  float closest = 1e9f;
  // The way round an end of the wall is about 16 m, twice the 7.8 m from the start to x 6. The 600
  // frames are 12 s, a cap for a body that gets stuck.
  for (int i = 0; i < 600 && arrivals == 0; ++i) {
    Frames(1);
    closest = std::min(closest, std::abs(host->GetPosition().z));
    // The wall reaches 6 m to each side and 0.5 m in depth, so a body centre inside these bounds
    // has gone into it.
    ASSERT_FALSE(std::abs(host->GetPosition().x) < 6 && std::abs(host->GetPosition().z) < 0.6f)
        << "walked through the wall";
  }
  EXPECT_EQ(arrivals, 1);
  EXPECT_LE(glm::distance(host->GetPosition(), engine::Vector3(0, 0, 5)), 1.2f);
  EXPECT_FALSE(ability->IsPathFollowing());
  // Standing at the goal must not report the arrival again.
  Frames(30);
  EXPECT_EQ(arrivals, 1);
  EXPECT_LT(glm::length(host->GetVelocity()), 0.5f);
}

TEST_F(NavigationAbilityTest, BrakingScalesWithTheRemainingDistanceWithinATenthAndOne) {
  ability->SetBrakingDistance(4);
  ability->SetStoppingDistance(0);
  Start();
  struct Case {
    // The ratio is the remaining distance over the braking distance of 4, kept within 0.1 and 1: 2
    // m give 0.5, 0.2 m give 0.05 and are raised to 0.1, 8 m give 2 and are cut to 1.
    float distance, ratio;
  } cases[] = {{2, 0.5f}, {0.2f, 0.1f}, {8, 1}};
  for (const Case& c : cases) {
    ability->MoveToLocation({-9 + c.distance, 0, -5});
    host->SetPosition({-9, 0, -5}, true);
    // Body and agent are both put at the start, and the goal is given again afterwards so that the
    // distance is measured from there. The line along z -5 is clear of the wall, so the path is
    // straight.
    ability->GetAgent()->Warp({-9, 0, -5});
    ability->MoveToLocation({-9 + c.distance, 0, -5});
    EXPECT_NEAR(ability->GetBrakingRatio(), c.ratio, 0.02f) << c.distance << " m left";
  }
  ability->_brakingDistance = -4;  // as data may set it, past the setter
  EXPECT_EQ(ability->GetBrakingRatio(), 1) << "no braking distance brakes nothing";
  ability->SetAutoBraking(false);
  EXPECT_EQ(ability->GetBrakingRatio(), 1);
}

TEST_F(NavigationAbilityTest, AnUnreachableGoalDoesNotHangAndReactivationNeverHeadsForTheOrigin) {
  ability->_resetPreviousDestinationOnReactivation = true;
  Start();
  // Reactivation is set to restore the previous destination, but none was given. An unset one read
  // as (0, 0, 0) would pull the body away from z -5.
  ability->SetActive(false);
  ability->SetActive(true);
  Frames(60);
  EXPECT_LT(glm::distance(host->GetPosition(), engine::Vector3(0, 0, -5)), 0.1f)
      << "never given a destination, it stays";
  ability->MoveToLocation({50, 0, 50});  // off the floor
  Frames(400);
  EXPECT_TRUE(ability->IsActive());
  EXPECT_LT(glm::length(host->GetVelocity()), 0.5f) << "it stands, at its goal or where it cannot go on";
  ability->StopMovement();
  EXPECT_FALSE(ability->IsPathFollowing());
}

TEST_F(NavigationAbilityTest, ModeChangesLeaveOneRefreshEachSecond) {
  Start();
  ability->MoveToLocation({50, 0, 50});  // each refresh asks again, and is logged for want of a path
  // Each return to walking may start the refresh again. Were earlier ones left running, three
  // seconds would log more than three warnings. The capture opens after the changes, so only the
  // steady rate is counted.
  for (int i = 0; i < 4; ++i) {
    host->SetMovementMode(MovementMode::Falling, 0);
    host->SetMovementMode(MovementMode::Walking, 0);
  }
  engine::LogCapture log;
  Frames(150);  // three seconds
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

using NavigationLinksTest = MovementTest;

TEST_F(NavigationLinksTest, JumpingOrClimbingOnLinksWithoutTheAbilityIsAnError) {
  character->AddComponent<engine::NavMeshAgent>();
  auto* ability = character->AddComponent<NavMeshAgentAbility>();
  ability->_jumpOnOffMeshLink = ability->_ladderClimbOnOffMeshLink = true;
  // The capture must be open before Start, because the check for the missing abilities runs when
  // the character is switched on.
  engine::LogCapture log;
  Start();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << "one for the jump, one for the ladder";
}

}  // namespace
}  // namespace characters::test
