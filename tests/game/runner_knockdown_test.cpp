// The course's runner, knocked down by a hard hit in the middle of each of its abilities: once it
// has got up, no ability is left blocked or switched off and it walks again.
#include <algorithm>
#include <memory>
#include <vector>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/damage_ability.h"
#include "characters/abilities/ladder_climb_ability.h"
#include "characters/abilities/puppet_ability.h"
#include "engine/animation/ragdoll_muscle.h"
#include "engine/animation/ragdoll_rig.h"
#include "engine/assets/scenes.h"
#include "engine/base/type_info.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game_fixture.h"
#include "items/damage/damage_info.h"

namespace game::test {
namespace {

using engine::KeyCode;
using engine::Vector3;

struct RunnerKnockdownTest : GameTest {
  RunnerKnockdownTest() {
    engine::Scenes::Load(world, "samples/course");
    Frames(25);
    runner = &world.ActiveScene().Find("/Runner")->GetTransform();
    body = &world.ActiveScene().Find("/Runner/Body")->GetTransform();
    host = body->GetSceneObject().GetComponent<characters::AbilityController>();
    puppet = body->GetSceneObject().GetComponent<characters::PuppetAbility>();
  }
  void Key(KeyCode key, bool down) { world.Get<engine::Input>().FeedKey(key, down); }
  void Hit(float damage, Vector3 force) {
    auto hit = std::make_shared<items::DamageInfo>();
    hit->DamageValue = damage;
    hit->DamageForce = force;
    hit->DamageForceMode = engine::ForceMode::Impulse;
    hit->DamagePosition = body->GetPosition() + Vector3(0, 1.3f, 0);
    body->GetSceneObject().GetComponent<characters::DamageAbility>()->TakeDamage(hit);
  }
  void KnockDown() { Hit(1, {0, 0, -60}); }
  // The ragdoll goes along at once: pulled there by its muscles it would catch on the course.
  void MoveTo(Vector3 to) {
    const Vector3 shift = to - body->GetPosition();
    host->SetPosition(to, true);
    engine::RagdollRig* rig = puppet->GetRagdollRig();
    for (int i = 0; i < rig->GetMuscleCount(); ++i) {
      engine::Transform& muscle = rig->GetMuscle(i)->GetTransform();
      muscle.SetPosition(muscle.GetPosition() + shift);
    }
  }
  bool StoodUp() const { return puppet->GetPuppetState() == characters::PuppetStates::Normal; }

  engine::Transform* runner;
  engine::Transform* body;
  characters::AbilityController* host;
  characters::PuppetAbility* puppet;
};

struct Case {
  const char* ability;
  Vector3 from;               // where the runner stands first
  std::vector<KeyCode> keys;  // held to start the ability
  int frames;                 // until it is in the middle of it
};

TEST_F(RunnerKnockdownTest, LeavesNoBlockBehindWhateverTheRunnerWasDoing) {
  const std::vector<Case> cases = {
      {"crouching", {0, 0, 0}, {KeyCode::C}, 20},
      {"dashing", {0, 0, 0}, {KeyCode::E}, 3},
      {"jumping", {0, 0, 0}, {KeyCode::Space}, 4},
      {"sprinting", {0, 0, 0}, {KeyCode::W, KeyCode::LeftShift}, 20},
      {"walking slowly", {0, 0, 0}, {KeyCode::W, KeyCode::LeftAlt}, 20},
      {"climbing the ledge", {0, 0, 14.9f}, {KeyCode::W}, 30},
      {"climbing the ladder", {0, 0, 25.6f}, {KeyCode::W}, 70},
      {"getting off the ladder", {0, 0, 25.6f}, {KeyCode::W}, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ability);
    // Facing down the course: the runner's input follows its own facing, which a fall turns.
    MoveTo(c.from);
    host->SetRotation(engine::Quaternion(1, 0, 0, 0));
    Frames(50);  // the puppet's muscles pull the ragdoll into the standing pose
    for (KeyCode key : c.keys) Key(key, true);
    Frames(c.frames);
    const auto& abilities = host->GetAbilities();
    ASSERT_TRUE(std::any_of(abilities.begin(), abilities.end(), [](const auto& a) {
      return a->IsAbilitiesBlocked();
    })) << "in the middle of it, the ability holds the others";
    KnockDown();
    Frames(2);
    ASSERT_FALSE(StoodUp()) << "the hit knocked the runner down";
    for (KeyCode key : c.keys) Key(key, false);
    for (int i = 0; i < 600 && !StoodUp(); ++i) Frames(1);
    ASSERT_TRUE(StoodUp()) << "got up within 12 s";
    Frames(40);
    for (const auto& held : host->GetAbilities()) {
      characters::AbilityBase* ability = held.Get();
      EXPECT_TRUE(ability->GetBlocks().empty())
          << ability->GetTypeInfo()->name << " blocked by "
          << (ability->GetBlocks().empty() ? "" : ability->GetBlocks()[0]);
      EXPECT_TRUE(ability->IsActive()) << ability->GetTypeInfo()->name;
    }
    // Back the way it came, where nothing stands in its way.
    host->SetRotation(engine::Quaternion(1, 0, 0, 0));
    const Vector3 before = body->GetPosition();
    Key(KeyCode::S, true);
    Frames(40);
    Key(KeyCode::S, false);
    EXPECT_GT(glm::length(body->GetPosition() - before), 1.0f) << "walks again";
    EXPECT_EQ(body->GetParent(), runner) << "hangs on nothing";
    Frames(20);
  }
}

TEST_F(RunnerKnockdownTest, AHitThatCutsTheLadderTopExitShortStillLetsTheRunnerOff) {
  MoveTo({0, 0, 25.6f});
  host->SetRotation(engine::Quaternion(1, 0, 0, 0));
  Frames(50);
  auto* ladder = body->GetSceneObject().GetComponent<characters::LadderClimbAbility>();
  Key(KeyCode::W, true);
  for (int i = 0; i < 300 && !ladder->IsStopClimbing(); ++i) Frames(1);
  Key(KeyCode::W, false);
  ASSERT_TRUE(ladder->IsStopClimbing()) << "on its way off the top";
  Frames(5);
  Hit(10, {0, 0, 0});  // the hit clip takes the exit clip's layer; the runner keeps its feet
  Frames(100);
  ASSERT_TRUE(StoodUp());
  EXPECT_FALSE(ladder->IsStopClimbing());
  EXPECT_FALSE(ladder->IsAbilitiesBlocked());
  EXPECT_EQ(body->GetParent(), runner);
  EXPECT_GT(body->GetPosition().y, 2.9f) << "stands on the tower";
}

}  // namespace
}  // namespace game::test
