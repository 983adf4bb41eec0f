/*
 * Checks walking, sprinting, crouching and dashing by what they change on the controller and
 * whether they give it back. The fixture's normal maximum speed is 6; walking makes it 3,
 * sprinting 9, and a crouch may set its own. Tests add an ability and set its fields, call Start,
 * then start and stop the ability and compare speed, capsule or velocity. Sprint tests also use a
 * stamina attribute, built by a helper that leaves a reader for its current value.
 */
#include "characters/abilities/speed_abilities.h"

#include <gtest/gtest.h>

#include <cmath>

#include "characters/abilities/crouch_ability.h"
#include "characters/abilities/dash_ability.h"
#include "core/attributes/attributes.h"
#include "core/variables/variable.h"
#include "engine/base/log.h"
#include "movement_fixture.h"

namespace characters::test {
namespace {

struct SpeedTest : MovementTest {
  // A stamina attribute of `value` (0..100) beside a sprint that spends it.
  SprintAbility* SprintWithStamina(float value) {
    // The world owns the name object, and attribute, sprint and reader all use this same one, so
    // they agree on which attribute is meant.
    auto* name =
        world.Adopt(std::make_unique<core::VariableString>(), &engine::TypeOf<core::VariableString>());
    name->SetValue("Stamina");
    auto* attributes = character->AddComponent<core::Attributes>();
    core::Attribute stamina;
    stamina._name = name;
    stamina._maxValue = 100;
    stamina.SetValue(value);
    attributes->_attributes.push_back(stamina);
    auto* sprint = character->AddComponent<SprintAbility>();
    sprint->_reduceStamina = true;
    sprint->_attributes = attributes;
    sprint->_staminaAttributeName = name;
    // The value is read anew at each call, so tests see what the sprint has spent. The captured
    // pointers hold only while the character and the world live.
    stamina_ = [attributes, name] { return attributes->GetAttributeValue(name); };
    return sprint;
  }
  // Empty until SprintWithStamina has run; calling it earlier throws.
  std::function<float()> stamina_;
};

TEST_F(SpeedTest, WalkingHalvesTheSpeedAndBlocksTheOthersUntilItStops) {
  auto* walk = character->AddComponent<WalkAbility>();
  auto* dash = character->AddComponent<DashAbility>();
  walk->_stopAllOtherAbilities = true;
  Start();
  walk->StartWalk();
  EXPECT_FLOAT_EQ(host->GetMaxWalkSpeed(), 3);
  EXPECT_FALSE(dash->IsActive());
  walk->StopWalk();
  EXPECT_FLOAT_EQ(host->GetMaxWalkSpeed(), 6);
  EXPECT_TRUE(dash->IsActive());
}

TEST_F(SpeedTest, ForwardOnlyWalkingEndsWhenTheBodyMovesSideways) {
  auto* walk = character->AddComponent<WalkAbility>();
  walk->_onlyForward = true;
  Start();
  walk->StartWalk();
  EXPECT_FALSE(walk->IsWalking()) << "standing still is not moving forward";
  host->SetMovementDirection({0, 0, 1});
  Frames(10);
  walk->StartWalk();
  ASSERT_TRUE(walk->IsWalking());
  host->SetMovementDirection({1, 0, 0});
  // The velocity is turned sideways by hand, because steering alone could leave some forward
  // motion in the single frame that follows.
  host->SetVelocity({3, 0, 0});
  Frames(1);
  EXPECT_FALSE(walk->IsWalking());
}

TEST_F(SpeedTest, SprintNeedsItsMinimumStaminaSpendsItAndStopsNearZero) {
  // The first start is refused because 1.9 is below the default minimum. Setting the minimum to
  // exactly 1.9 then shows that the limit itself is enough.
  auto* sprint = SprintWithStamina(1.9f);
  sprint->_staminaReduceSpeed = 20;
  Start();
  sprint->StartSprint();
  EXPECT_FALSE(sprint->IsSprinting());
  sprint->_minStaminaToStartSprint = 1.9f;
  sprint->StartSprint();
  ASSERT_TRUE(sprint->IsSprinting());
  EXPECT_FLOAT_EQ(host->GetMaxWalkSpeed(), 9);
  host->SetMovementDirection({0, 0, 1});
  // At a rate of 20 the 1.9 are spent long before these 1.2 s are over. The sprint must stop by
  // itself between 0 and 0.1 and give back the speed of 6.
  Frames(60);
  EXPECT_FALSE(sprint->IsSprinting());
  EXPECT_LE(stamina_(), 0.1f);
  EXPECT_GE(stamina_(), 0.0f);
  EXPECT_FLOAT_EQ(host->GetMaxWalkSpeed(), 6);
}

TEST_F(SpeedTest, SprintAtAZeroMaximumSpeedSpendsNothingAndStopsInTheAir) {
  auto* sprint = SprintWithStamina(50);
  // Maximum speed and multiplier are both 0, so a cost worked out as a share of the maximum would
  // divide by zero. The controller is made before Start so that it is switched on with this speed.
  MakeHost()->SetMaxWalkSpeed(0);
  Start();
  sprint->_speedMultiplier = 0;
  sprint->StartSprint();
  host->SetVelocity({2, 0, 0});
  Frames(3);
  EXPECT_FALSE(std::isnan(stamina_()));
  EXPECT_FLOAT_EQ(stamina_(), 50);
  host->SetPosition({0, 5, 0}, false);
  Frames(2);
  EXPECT_FALSE(sprint->IsSprinting());
}

TEST_F(SpeedTest, AStaminaSprintOrIKCrouchWithoutWhatItNeedsIsAnError) {
  character->AddComponent<SprintAbility>()->_reduceStamina = true;
  character->AddComponent<CrouchAbility>()->_useFullBodyIKForCrouchAnimation = true;
  // The capture has to be open before Start, since both abilities look for what they need when the
  // character is switched on.
  engine::LogCapture log;
  Start();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << "one for the stamina, one for the solver";
}

TEST_F(SpeedTest, CrouchLowersTheCapsuleKeepsTheSpeedsAndABlockStandsItUp) {
  auto* crouch = character->AddComponent<CrouchAbility>();
  // The standing capsule is 1.8 high with its centre at 0.9. At height 1 the centre must drop to
  // 0.5, or the capsule would hang above the floor.
  crouch->_crouchCapsuleHeight = 1;
  Start();
  crouch->StartCrouch();
  ASSERT_TRUE(crouch->IsCrouched());
  EXPECT_FLOAT_EQ(capsule->GetHeight(), 1);
  EXPECT_FLOAT_EQ(capsule->GetCenter().y, 0.5f) << "the feet stay on the floor";
  EXPECT_FLOAT_EQ(host->GetMaxWalkSpeed(), 6) << "no change flag: the normal speed once the start is over";
  crouch->_changeMaxWalkSpeed = true;
  crouch->_maxWalkSpeed = 2;
  // The new speed is applied when a crouch starts, so the crouch is ended and begun again after
  // the flag is set.
  crouch->StopCrouch();
  crouch->StartCrouch();
  EXPECT_FLOAT_EQ(host->GetMaxWalkSpeed(), 2);
  // A block from elsewhere has to end the crouch in full, giving back both the height and the
  // speed.
  crouch->SetBlock("someone");
  EXPECT_FALSE(crouch->IsCrouched());
  EXPECT_FLOAT_EQ(capsule->GetHeight(), 1.8f);
  EXPECT_FLOAT_EQ(host->GetMaxWalkSpeed(), 6);
}

TEST_F(SpeedTest, DashGoesAlongTheFacingWithoutInputNeedsGroundAndStopsDead) {
  auto* dash = character->AddComponent<DashAbility>();
  dash->_dashSpeed = 12;
  dash->_dashTime.Time = core::DoubleValue(0.2);
  Start();
  // No direction is fed in, so the dash has to take the facing, which this turn puts on +x.
  character->GetTransform().SetRotation(engine::math::Euler({0, 90, 0}));
  dash->StartDash();
  ASSERT_TRUE(dash->IsDashing());
  EXPECT_NEAR(dash->GetDashDirection().x, 1, 1e-5f);
  Frames(3);
  EXPECT_NEAR(host->GetVelocity().x, 12, 0.01f);
  // Three of the ten dash frames (0.2 s) are over. The other seven at 12 m/s give about 1.7 m, so
  // more than 1 m must follow, and the body must not coast on afterwards.
  const float startX = host->GetPosition().x;
  Frames(15);
  EXPECT_FALSE(dash->IsDashing());
  EXPECT_GT(host->GetPosition().x - startX, 1.0f);
  EXPECT_LT(glm::length(host->GetVelocity()), 0.5f);

  host->SetPosition({0, 6, 0}, false);
  Frames(2);
  dash->StartDash();
  EXPECT_FALSE(dash->IsDashing()) << "no dash in the air";
  // The same call in the same fall now succeeds, so the refusal came from this flag.
  dash->_dashInAir = true;
  dash->StartDash();
  EXPECT_TRUE(dash->IsDashing());
}

}  // namespace
}  // namespace characters::test
