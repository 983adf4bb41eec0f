/*
 * Checks a first-person body's speed by direction, its eye pitch, the cursor lock and the clearing
 * of its movement input. The fixture adds the body and the look settings to one character and
 * hangs the eye pivot below it; each test calls Start before it acts.
 */
#include <gtest/gtest.h>

#include "characters/abilities/first_person_body.h"
#include "engine/input/input.h"
#include "movement_fixture.h"

namespace characters::test {
namespace {

// A first-person body with reset multipliers, an eye pivot 1.6 m up and look settings.
struct FirstPersonTest : MovementTest {
  FirstPersonTest() {
    body = MakeHost<FirstPersonBody>();
    body->OnReset();
    look = character->AddComponent<CharacterLook>();
    engine::SceneObject* eye = world.CreateSceneObject("Eye", &character->GetTransform());
    eye->GetTransform().SetLocalPosition({0, 1.6f, 0});
    body->eyePivot = &eye->GetTransform();
  }
  // Euler angles above 180 are mapped to negative ones, so 280 reads as -80 and the pitch can be
  // compared on both sides of level.
  float Pitch() const {
    const float x = engine::math::EulerAngles(body->eyePivot->GetLocalRotation()).x;
    return x > 180 ? x - 360 : x;
  }
  FirstPersonBody* body;
  CharacterLook* look;
};

TEST_F(FirstPersonTest, TheMaximumSpeedDependsOnTheDirectionOfTravel) {
  Start();
  EXPECT_EQ(body->GetRotationMode(), RotationMode::None);
  // With a base of 6, backward gets half and sideways three quarters. The diagonal blends between
  // sideways and forward: 6 * (0.75 + 0.7071 * 0.25) is about 5.56.
  struct Case {
    engine::Vector3 direction;
    float speed;
  } cases[] = {{{0, 0, 1}, 6},
               {{0, 0, -1}, 3},
               {{1, 0, 0}, 4.5f},
               {{0.7071f, 0, 0.7071f}, 6 * (0.75f + 0.7071f * 0.25f)}};
  for (const Case& c : cases) {
    body->SetMovementDirection(c.direction);
    EXPECT_NEAR(body->GetMaxSpeed(), c.speed, 1e-3f) << c.direction.x << ", " << c.direction.z;
  }
  body->SetBackwardSpeedMultiplier(-2);
  // A negative multiplier is raised to 0, not stored.
  EXPECT_EQ(body->GetBackwardSpeedMultiplier(), 0);
}

TEST_F(FirstPersonTest, PitchStopsAtTheLimitAndInvertingTurnsIt) {
  Start();
  // Twenty inputs of 10 would add up to 200, but the pitch stays at 80.
  for (int i = 0; i < 20; ++i) body->AddEyePitchInput(10);
  EXPECT_NEAR(Pitch(), 80, 1e-3f);
  look->_invertLook = true;
  // Inverted, the same positive input lowers the pitch: 80 - 30 = 50.
  body->AddEyePitchInput(30);
  EXPECT_NEAR(Pitch(), 50, 1e-3f);
  body->SetControl(false);
  body->AddEyePitchInput(30);
  EXPECT_NEAR(Pitch(), 50, 1e-3f) << "no look while out of control";
}

TEST_F(FirstPersonTest, ReleasingTheLeftButtonLocksTheCursorAndEscapeFreesIt) {
  Start();
  auto& input = world.Get<engine::Input>();
  EXPECT_FALSE(look->IsCursorLocked());
  input.FeedMouseButton(engine::MouseButton::Left, true);
  // The press gets a frame of its own, so that the release is seen as a separate change.
  Frames(1);
  input.FeedMouseButton(engine::MouseButton::Left, false);
  Frames(1);
  EXPECT_TRUE(look->IsCursorLocked());
  EXPECT_EQ(input.GetCursorLockMode(), engine::CursorLockMode::Locked);
  input.FeedKey(engine::KeyCode::Escape, true);
  Frames(1);
  EXPECT_FALSE(look->IsCursorLocked());
  EXPECT_EQ(input.GetCursorLockMode(), engine::CursorLockMode::None);
}

TEST_F(FirstPersonTest, AnAIBodyGetsZeroMovementInputInItsOwnFrame) {
  Start();
  body->SetMovementDirection({1, 0, 0});
  Frames(1);
  EXPECT_EQ(body->GetMovementDirection(), engine::Vector3(0));
}

}  // namespace
}  // namespace characters::test
