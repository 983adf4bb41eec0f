/*
 * Follows a jump made by unpinning a ragdoll puppet and pushing its hips, from the press until the
 * puppet has its balance back. The fixture settles the shipped target with a walk ability and a
 * puppet jump; tests then call Jump and watch the puppet's state and the hips' speed frame by
 * frame. The jump borrows state that others use too: it blocks walking and sets the puppet's
 * falling flags, and both must be as before when it ends. Getting up takes an uncertain time, so
 * the waits are loops with a cap.
 */
#include <gtest/gtest.h>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/puppet_jump_ability.h"
#include "characters/abilities/speed_abilities.h"
#include "characters_fixture.h"
#include "engine/animation/ragdoll_rig.h"
#include "engine/assets/scenes.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace characters::test {
namespace {

// The shipped target on a floor, given a puppet jump that unpins at once and pushes its hips.
struct PuppetJumpTest : CharactersTest {
  PuppetJumpTest() {
    engine::SceneObject* ground = world.CreateSceneObject("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    root = engine::InstantiateTemplate(world, "templates/target");
    engine::SceneObject& bodyObject = root->GetTransform().Find("Body")->GetSceneObject();
    body = bodyObject.GetComponent<AbilityController>();
    puppet = bodyObject.GetComponent<PuppetAbility>();
    engine::RagdollRig* rig =
        root->GetTransform().Find("Ragdoll")->GetSceneObject().GetComponent<engine::RagdollRig>();
    walk = body->AddAbility<WalkAbility>();
    Frames(3);  // an added ability joins two frames late
    jump = bodyObject.AddComponent<PuppetJumpAbility>();
    jump->_stopAllOtherAbilities = true;
    // The jump must not wait for an animation to end, so that the tests see the push within a few
    // frames.
    jump->_doJumpOnAnimationEnd = false;
    jump->_rigidbodiesToPush.emplace_back(
        rig->GetHipsMuscle()->GetSceneObject().GetComponent<engine::Rigidbody>());
    jump->_upwardForce = core::FloatValue(6);
    jump->_forwardForce = core::FloatValue(2);
    // The ability is registered only after its flags, forces and the hips' body are set. The
    // second that follows lets it join and lets the puppet stand still.
    body->AddAbility(jump, true);
    Frames(50);
  }
  // Relies on the hips being the first body put in the list by the constructor.
  engine::Rigidbody* Hips() const { return jump->_rigidbodiesToPush[0].Get(); }
  engine::SceneObject* root;
  AbilityController* body;
  PuppetAbility* puppet;
  PuppetJumpAbility* jump;
  WalkAbility* walk;
};

TEST_F(PuppetJumpTest, AJumpUnpinsPushesAndEndsWhenBalanceIsRegained) {
  // One flag starts true and the other false. During the jump the second is seen true, and
  // afterwards each must have its own old value again, so neither clearing both nor leaving both
  // set would pass.
  puppet->DisableFallingAnimations = true;  // set by someone else before: set again after
  ASSERT_EQ(puppet->GetPuppetState(), PuppetStates::Normal);
  jump->Jump();
  EXPECT_TRUE(jump->IsJumping());
  EXPECT_FALSE(walk->IsActive());
  EXPECT_TRUE(puppet->DisableFallingHumanoidConfigs);
  float fastest = 0;
  // The peak over 0.1 s is taken because the push may arrive a step after the call and gravity
  // then slows it. The bound of 4 leaves room below the upward 6.
  for (int i = 0; i < 5; ++i, Frames(1)) fastest = std::max(fastest, Hips()->GetVelocity().y);
  EXPECT_GT(fastest, 4) << "the hips were pushed up";
  jump->Jump();  // under way: ignored
  // Up to 15 s are allowed for the fall and for getting up; the loop leaves as soon as the jump
  // ends.
  for (int i = 0; i < 50 * 15 && jump->IsJumping(); ++i) Frames(1);
  ASSERT_FALSE(jump->IsJumping()) << "the puppet got up again";
  EXPECT_EQ(puppet->GetPuppetState(), PuppetStates::Normal);
  EXPECT_TRUE(puppet->DisableFallingAnimations);
  EXPECT_FALSE(puppet->DisableFallingHumanoidConfigs);
  EXPECT_TRUE(walk->IsActive()) << "after getting up the others move again";
}

TEST_F(PuppetJumpTest, AJumpEndedByAFallBeforeItsDelayLeavesTheFlagsAndUnpinsNothingLater) {
  puppet->DisableFallingAnimations = true;  // someone else's
  // The delay of 8 s is longer than the 7 s wait below, so the jump has to be ended by the puppet
  // getting up and not by its own timer.
  jump->_doJumpTimer.Time = core::DoubleValue(8);
  jump->Jump();
  ASSERT_TRUE(jump->IsJumping());
  puppet->SetPuppetState(PuppetStates::Unpinned);  // knocked down before the delay is over
  for (int i = 0; i < 50 * 7 && jump->IsJumping(); ++i) Frames(1);
  ASSERT_FALSE(jump->IsJumping()) << "getting up ends the jump";
  EXPECT_TRUE(puppet->DisableFallingAnimations);
  EXPECT_TRUE(walk->IsActive());
  // Another 8 s carry the clock past the delay wherever it stood. A timer left running would unpin
  // the standing puppet here.
  Frames(50 * 8);  // past the delay
  EXPECT_EQ(puppet->GetPuppetState(), PuppetStates::Normal) << "the delay of an ended jump unpins nothing";
  EXPECT_TRUE(puppet->DisableFallingAnimations);
}

TEST_F(PuppetJumpTest, AJumpWhileThePuppetIsDownIsIgnoredAndAWallStopsThePush) {
  puppet->SetPuppetState(PuppetStates::Unpinned);
  jump->Jump();
  EXPECT_FALSE(jump->IsJumping());
  // The refused jump must leave the puppet free to get up, and the second half of the test needs
  // it in the Normal state, where a jump is accepted.
  for (int i = 0; i < 50 * 15 && puppet->GetPuppetState() != PuppetStates::Normal; ++i) Frames(1);
  ASSERT_EQ(puppet->GetPuppetState(), PuppetStates::Normal);
  Frames(20);

  engine::SceneObject* wall = world.CreateSceneObject("Wall");
  // The wall's centre is 0.8 m ahead and 1 m up, well within the 1.5 m of the ray set below.
  wall->GetTransform().SetPosition(body->GetPosition() + body->GetForwardVector() * 0.8f +
                                   engine::Vector3(0, 1, 0));
  wall->AddComponent<engine::BoxCollider>()->SetSize({3, 2, 0.2f});
  core::Raycaster& cast = jump->_wallRaycaster;
  cast.GetOriginVector().SetValue(body->GetPosition() + engine::Vector3(0, 1, 0));
  cast.GetDirectionVector().SetValue(body->GetForwardVector());
  cast.GetMaxDistance().SetValue(1.5f);
  cast.SetLayerMask(1u);
  jump->Jump();
  ASSERT_TRUE(jump->IsJumping());
  EXPECT_EQ(puppet->GetPuppetState(), PuppetStates::Unpinned) << "no wall delay: unpinned at once";
  float fastest = 0;
  // The wall stops only the push: the puppet is unpinned all the same, and its hips must stay well
  // below the speed of over 4 that a free jump gives.
  for (int i = 0; i < 5; ++i, Frames(1)) fastest = std::max(fastest, Hips()->GetVelocity().y);
  EXPECT_LT(fastest, 2) << "no push against a wall";
}

}  // namespace
}  // namespace characters::test
