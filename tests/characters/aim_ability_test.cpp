/*
 * Drives the arena soldier's aim with direct calls and stepped frames, then reads the result from
 * the aim solver, the body and the walk ability. Most tests equip a pistol and run 70 frames
 * first, because an aim is refused while the first reload still runs. StartAim takes effect at
 * once for IsAiming(slot, false), while IsAiming(slot, true) has to wait for the solver's weight
 * to fade in. StopAim works the same way backwards: the body's settings return at once and the
 * blocked ability only after the fade-out. The targeting functions are also checked alone, without
 * a world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/abilities/speed_abilities.h"
#include "combat_fixture.h"
#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "engine/input/input.h"

namespace characters::test {
namespace {

struct AimAbilityTest : CombatTest {
  AimAbilityTest() {
    // The event also carries a float, which is dropped; the list keeps just the show and hide
    // requests, in the order they came.
    core::EventController::AddListener(core::DefaultEventMessage::SwitchCrosshairVisibility,
                                       engine::Delegate<bool, float>(engine::Unowned(
                                           [this](bool visible, float) { crosshair.push_back(visible); })));
    walk = body->GetAbility<WalkAbility>();
    // Walking becomes the one ability that an aim stops, so walk->IsActive() tells whether the
    // aim's block is in force.
    aim->_abilityToStop = {engine::Ref<AbilityBase>(walk)};
  }
  // Reads the first aim entry, so the tests that aim with kHand rely on that entry being the
  // hand's.
  engine::AimIK& Solver() { return *aim->GetEquipmentAims()[0].AimIK; }
  std::vector<bool> crosshair;
  WalkAbility* walk;
};

TEST_F(AimAbilityTest, AimingFadesInTakesTheBodyOverAndStoppingGivesItAllBack) {
  int aimed = 0, unaimed = 0;
  aim->OnAimed.AddListener(engine::Unowned([&](EquipmentSlots) { ++aimed; }));
  aim->OnUnaimed.AddListener(engine::Unowned([&](EquipmentSlots) { ++unaimed; }));
  // This refused start must leave no trace: the later checks for one OnAimed call and a crosshair
  // list of one show and one hide would fail if it raised either event.
  aim->StartAim(kHand);
  EXPECT_FALSE(aim->IsAiming(kHand, false)) << "nothing held";

  Equip(Item("samples/arena/pistol"));
  Frames(70);  // the first reload
  // Both values must be read before StartAim, which replaces them at once; they are what StopAim
  // has to give back.
  const float walkSpeed = body->GetMaxWalkSpeed();
  const RotationMode rotationMode = body->GetRotationMode();
  aim->StartAim(kHand);
  EXPECT_TRUE(aim->IsAiming(kHand, false));
  EXPECT_FALSE(aim->IsAiming(kHand, true));
  EXPECT_EQ(body->GetMaxWalkSpeed(), 2);
  EXPECT_EQ(body->GetRotationMode(), RotationMode::None);
  EXPECT_FALSE(walk->IsActive());
  EXPECT_EQ(Solver().GetAimTransform()->GetSceneObject().GetName(), "Muzzle");
  // Four frames are 0.08 s, enough for the fade to be under way; after ten more, 0.28 s in all, it
  // must be complete.
  Frames(4);
  EXPECT_GT(Solver().GetWeight(), 0);
  Frames(10);
  EXPECT_TRUE(aim->IsAiming(kHand, true));
  EXPECT_EQ(aimed, 1) << "after the weight arrived and a physics step";

  aim->StopAim(kHand);
  EXPECT_FALSE(aim->IsAiming(kHand, false));
  EXPECT_EQ(unaimed, 1);
  EXPECT_EQ(body->GetMaxWalkSpeed(), walkSpeed);
  EXPECT_EQ(body->GetRotationMode(), rotationMode);
  EXPECT_FALSE(walk->IsActive()) << "blocked until the weight is out";
  Frames(12);
  EXPECT_EQ(Solver().GetWeight(), 0);
  EXPECT_TRUE(walk->IsActive());
  EXPECT_EQ(crosshair, (std::vector<bool>{true, false}));
}

TEST_F(AimAbilityTest, AimingAgainDuringTheFadeOutKeepsTheBlocks) {
  Equip(Item("samples/arena/pistol"));
  Frames(70);
  aim->StartAim(kHand);
  Frames(15);
  aim->StopAim(kHand);
  // Two frames are too short for the fade-out to finish. If its ending still ran after the new
  // start, it would lift the block on walking somewhere in the 20 frames that follow.
  Frames(2);
  aim->StartAim(kHand);
  Frames(20);
  EXPECT_TRUE(aim->IsAiming(kHand, true));
  EXPECT_FALSE(walk->IsActive());
}

TEST_F(AimAbilityTest, AnAimWhoseItemLeftTheHandsCanStillBeStopped) {
  items::ItemDataPtr pistol = Item("samples/arena/pistol");
  Equip(pistol);
  Frames(70);
  aim->StartAim(kHand);
  Frames(5);
  // The pistol goes while the aim is still on, so StopAim has to undo the aim with nothing left in
  // the hand.
  bag->RemoveItem(pistol, 1, InventoryType::Equipment, false);
  Frames(2);
  aim->StopAim(kHand);
  Frames(15);
  EXPECT_FALSE(aim->IsAnyEquipmentAiming());
  EXPECT_TRUE(walk->IsActive()) << "not left blocked";
  EXPECT_EQ(body->GetRotationMode(), RotationMode::OrientToMovement);
}

TEST_F(AimAbilityTest, AReloadStopsTheAimAndAShotWhileFullyAimedKicks) {
  // With no mouse the aim point is the origin: stand back from it, so the shot goes into the
  // floor ahead and not into the soldier's own feet (its limbs take hits and pushes).
  body->SetPosition({0, 0, -3}, true);
  auto* gun = dynamic_cast<items::Shootable*>(Equip(Item("samples/arena/pistol")));
  Frames(70);
  aim->StartAim(kHand);
  Frames(20);
  ASSERT_TRUE(aim->IsAiming(kHand, true));
  engine::Recoil& recoil = *aim->GetEquipmentAims()[0].Recoil;
  // Checked before the shot, so that the recoil seen two frames later can come from nothing but
  // the shot.
  EXPECT_FALSE(recoil.IsRecoiling());
  gun->StartUsing();
  Frames(2);
  EXPECT_TRUE(recoil.IsRecoiling());
  gun->StopUsing();
  inventory->ReloadEquipment(kHand);
  ASSERT_TRUE(gun->IsReloading());
  // StopAim is not called here: the reload itself has to end the aim by the time one frame has
  // run.
  Frames(1);
  EXPECT_FALSE(aim->IsAiming(kHand, false));
  aim->StartAim(kHand);
  EXPECT_FALSE(aim->IsAiming(kHand, false)) << "no aiming while reloading";
}

TEST_F(AimAbilityTest, TheTargetKeepsItsDistanceFollowsAndTurnsTheBody) {
  Equip(Item("samples/arena/pistol"));
  Frames(70);
  const engine::Vector3 origin = soldier->GetTransform().Find("Body/AimOrigin")->GetPosition();
  // The target lies 0.5 from the origin and is pushed out to 2 along the same direction. Passing
  // true puts it there within the call, with no frame needed before the checks.
  aim->SetAimIKPosition(kHand, origin + engine::Vector3(0, 0, 0.5f), true);
  EXPECT_NEAR(glm::length(Solver().GetTargetPosition() - origin), 2, 1e-4);
  // With a distance of 2, a z offset of 2 leaves nothing for x and y, so the direction was kept.
  EXPECT_NEAR(Solver().GetTargetPosition().z - origin.z, 2, 1e-4);

  aim->StartAim(kHand);
  const engine::Vector3 target = origin + engine::Vector3(10, 0, 0);
  aim->SetAimIKPosition(kHand, target, true);
  // Passing false lets the target follow over time, so it is given again before each of the 60
  // frames (1.2 s).
  for (int i = 0; i < 60; ++i) {
    aim->SetAimIKPosition(kHand, target, false);
    Frames(1);
  }
  // A dot product of 0.95 allows about 18 degrees between the body's forward and +X.
  EXPECT_GT(glm::dot(body->GetForwardVector(), engine::Vector3(1, 0, 0)), 0.95f) << "turned toward +X";
}

TEST_F(AimAbilityTest, SideViewFlipsTheBodyAtOnce) {
  Equip(Item("samples/arena/pistol"));
  Frames(70);
  aim->_is2D = true;
  // A yaw of 90 degrees turns forward from +Z to +X, which counts as facing right.
  body->SetRotation(engine::math::Euler({0, 90, 0}));
  ASSERT_TRUE(aim->IsFacingRight());
  aim->StartAim(kHand);
  // No frame runs between StartAim and this check, so the flip has to happen inside the call.
  EXPECT_FALSE(aim->IsFacingRight()) << "the first targeting pass flipped it";
  EXPECT_NEAR(body->GetForwardVector().x, -1, 1e-3);
}

TEST(AimTargetingTest, PushOutFollowAndSignedAngle) {
  using aim_targeting::Follow;
  using aim_targeting::PushOut;
  using aim_targeting::SignedAngle;
  const engine::Vector3 o(1, 1, 1);
  // The offset (0.3, 0, 0.4) is 0.5 long, so it is scaled by 4 to reach the minimum of 2. An
  // offset of 3 is already long enough and stays as it is.
  EXPECT_NEAR(glm::length(PushOut(o, o + engine::Vector3(0.3f, 0, 0.4f), 2) - o), 2, 1e-5);
  EXPECT_EQ(PushOut(o, o, 2), o) << "a target on the origin stays";
  EXPECT_EQ(PushOut(o, o + engine::Vector3(3, 0, 0), 2), o + engine::Vector3(3, 0, 0));
  struct Case {
    float dt, fraction;
  };
  // The fraction covered is rate times dt, held at 1: 10 * 0.05 gives 0.5 and x = 2, while 10 *
  // 0.5 would give 5 and must stop at the target, x = 4.
  for (Case c : {Case{0.05f, 0.5f}, Case{0.1f, 1}, Case{0.5f, 1}, Case{0, 0}})
    EXPECT_NEAR(Follow(engine::Vector3(0), engine::Vector3(4, 0, 0), 10, c.dt).x, 4 * c.fraction, 1e-5)
        << c.dt;
  const engine::Vector3 up(0, 1, 0), forward(0, 0, 1);
  EXPECT_NEAR(SignedAngle(forward, {1, 0, 0}, up), 90, 1e-3) << "toward +X is a right turn";
  // The second vector is not of unit length, so the angle must not depend on length.
  EXPECT_NEAR(SignedAngle(forward, {-1, 0, 1}, up), -45, 1e-3);
  EXPECT_EQ(SignedAngle(forward, forward, up), 0);
}

}  // namespace
}  // namespace characters::test

namespace characters::test {
namespace {

TEST_F(AimAbilityTest, TheBarrelPointsAtTheTarget) {
  Equip(Item("samples/arena/pistol"));
  Frames(70);
  const engine::Vector3 target(1.5f, 1.0f, 6);
  aim->StartAim(kHand);
  for (int i = 0; i < 40; ++i) {
    aim->SetAimIKPosition(kHand, target, false);
    Frames(1);
  }
  engine::Transform* muzzle = Solver().GetAimTransform();
  ASSERT_TRUE(muzzle);
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
  // clamp prevents that.
  const float angle = glm::degrees(std::acos(
      std::clamp(glm::dot(muzzle->GetForward(), engine::math::Normalized(target - muzzle->GetPosition())),
                 -1.0f, 1.0f)));
  EXPECT_LT(angle, 2) << "degrees between the barrel and the target";
}

}  // namespace
}  // namespace characters::test

namespace characters::test {
namespace {

TEST_F(AimAbilityTest, TwoButtonsOfOneSlotKeepTheAimWhileEitherIsHeld) {
  Equip(Item("samples/arena/pistol"));
  Frames(70);
  // The fixture turned AI mode on for direct calls; here the aim has to answer to the keys.
  body->_isAICharacter = false;
  EquipmentSlotInputInfo second;
  second.EquipmentSlot = kHand;
  second.InputInfo.InputActionId = 20;                              // the fire button, as a second aim button
  // Both entries name the same slot, so a released button that is checked first must not end an
  // aim that the other one holds.
  aim->_aimInputInfos.insert(aim->_aimInputInfos.begin(), second);  // checked first
  auto& input = world.Get<engine::Input>();
  auto key = [&](engine::KeyCode code, bool down) {
    input.FeedKey(code, down);
    Frames(2);
  };
  key(engine::KeyCode::Q, true);
  key(engine::KeyCode::J, true);
  EXPECT_TRUE(aim->IsAiming(kHand, false));
  key(engine::KeyCode::Q, false);
  EXPECT_TRUE(aim->IsAiming(kHand, false)) << "the other button still holds it";
  key(engine::KeyCode::J, false);
  EXPECT_FALSE(aim->IsAiming(kHand, false));
}

}  // namespace
}  // namespace characters::test
