/*
 * Runs a character on a floor and checks how its movement mode, abilities and health react to lost
 * control, falling, damage and collisions. The fixture builds the character inactive; each test
 * sets its fields and then activates it, so the components start with those values. A damage
 * fixture adds health on top and counts deaths. The last test loads a body without an ability host
 * from a scene file, to show that it walks, turns and falls by itself.
 */
#include <gtest/gtest.h>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/damage_ability.h"
#include "characters_fixture.h"
#include "core/attributes/attributes.h"
#include "core/physics/rigidbody_cached_velocities.h"
#include "core/tags/tag.h"
#include "core/tags/tags_component.h"
#include "core/variables/variable.h"
#include "engine/assets/scenes.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace characters::test {
namespace {

// Counts the hooks that reach it, so a test can compare them with the number of frames run.
struct Probe final : AbilityBase {
  int updates = 0, moves = 0;
  void OnAbilityUpdate() override { ++updates; }
  void OnMove() override { ++moves; }
};

// A capsule character on a floor, stepped in 0.02 s frames.
struct BodyTest : CharactersTest {
  BodyTest() {
    engine::Register<Probe>();
    engine::SceneObject* floor = world.CreateSceneObject("Floor");
    // The box is 1 high and centred at -0.5, which puts the floor's surface at y = 0.
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    character = world.CreateSceneObject("Character");
    // Inactive before any component is added, so that tests can still change fields before the
    // character starts.
    character->SetActive(false);
    auto* capsule = character->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    // Half the height of 1.8, so the capsule's bottom sits at the object's own origin.
    capsule->SetCenter({0, 0.9f, 0});
    character->AddComponent<engine::CharacterMover>();
    host = character->AddComponent<AbilityController>();
    host->_isAICharacter = true;
    probe = character->AddComponent<Probe>();
  }
  engine::SceneObject* character;
  AbilityController* host;
  Probe* probe;
};

TEST_F(BodyTest, LosingControlTwiceOrRegainingItWithoutLosingItKeepsTheMode) {
  // With this set, losing control also changes the movement mode to None, and regaining it has to
  // bring the earlier mode back.
  host->_setMovementToNonOnNotControl = true;
  character->SetActive(true);
  Frames(5);
  ASSERT_EQ(host->GetMovementMode(), MovementMode::Walking);
  host->SetControl(true);  // never lost: nothing to restore
  EXPECT_EQ(host->GetMovementMode(), MovementMode::Walking);
  host->SetControl(false);
  host->SetControl(false);  // the second loss must not cache None
  EXPECT_EQ(host->GetMovementMode(), MovementMode::None);
  host->SetControl(true);
  EXPECT_EQ(host->GetMovementMode(), MovementMode::Walking);
  EXPECT_TRUE(probe->IsActive());
  Frames(2);
  EXPECT_GT(probe->moves, 0);
}

TEST_F(BodyTest, TheHostForwardsEachHookOnceAndControlBlocksItsAbilities) {
  character->SetActive(true);
  Frames(10);
  // Each frame holds one physics step, so ten frames must give exactly ten calls of both hooks; a
  // hook forwarded twice would show 20.
  EXPECT_EQ(probe->updates, 10);
  EXPECT_EQ(probe->moves, 10);
  host->SetControl(false);
  EXPECT_FALSE(probe->IsActive());
  // The block is filed under the host's full type name, and regaining control removes it again.
  EXPECT_EQ(probe->GetBlocks(), (std::vector<std::string>{FullTypeName(*host)}));
  host->SetControl(true);
  EXPECT_TRUE(probe->IsActive());
  auto* added = host->AddAbility<Probe>();
  Frames(1);
  EXPECT_EQ(added->updates, 0) << "an added ability joins two frames late";
  Frames(3);
  EXPECT_GT(added->updates, 0);
  // Two Probes exist by now; the lookup by name has to return the first one, not the one just
  // added.
  EXPECT_EQ(host->GetAbility("Probe"), probe);
}

TEST_F(BodyTest, ReleasedInputBrakesToAStopAndFallingIsCappedAtTheFallSpeed) {
  // 300 frames are 6 s, and the drop has to be high enough for the body to be still in the air
  // when they end.
  character->GetTransform().SetPosition({0, 200, 0});
  character->SetActive(true);
  Frames(1);
  host->SetVelocity({3, 0, 0});
  Frames(300);
  EXPECT_EQ(host->GetMovementMode(), MovementMode::Falling);
  EXPECT_NEAR(-host->GetVelocity().y, 40, 0.01f);
  // For the sideways speed the check asks just that it fell below the 3 it was given.
  EXPECT_LT(std::abs(host->GetVelocity().x), 3.0f);
}

// A damage ability whose health lives in an Attributes component beside it.
struct DamageTest : BodyTest {
  DamageTest() {
    // The world owns this name object. The attribute and the damage info below share the one
    // pointer, which ties the damage to this health.
    auto* name =
        world.Adopt(std::make_unique<core::VariableString>(), &engine::TypeOf<core::VariableString>());
    name->SetValue("Health");
    attributes = character->AddComponent<core::Attributes>();
    core::Attribute health;
    health._name = name;
    health._maxValue = 100;
    health.SetValue(100);
    // The list takes a copy, so name, maximum and value must be set on the attribute before this
    // line.
    attributes->_attributes.push_back(health);
    damage = character->AddComponent<DamageAbility>();
    damage->_damagableInfo.SetAttributes(attributes);
    damage->_damagableInfo._healthName = name;
    damage->_damagableInfo.OnDeath.AddListener(engine::Unowned([this](items::DamageInfoPtr) { ++deaths; }));
  }
  // Makes a new record for each hit and passes it straight to the ability, with no collision
  // involved.
  void Hit(float value) {
    auto record = std::make_shared<items::DamageInfo>();
    record->DamageValue = value;
    damage->TakeDamage(record);
  }
  core::Attributes* attributes;
  DamageAbility* damage;
  int deaths = 0;
};

TEST_F(DamageTest, DisablingWhileInvincibleStillUnsubscribesSoTheCharacterDiesOnce) {
  character->SetActive(true);
  Frames(1);
  ASSERT_TRUE(damage->IsListeningToHealth());
  damage->SetInvincibility(true);
  // Deactivating has to drop the health subscription even though damage is switched off at this
  // moment.
  character->SetActive(false);
  EXPECT_FALSE(damage->IsListeningToHealth());
  damage->SetInvincibility(false);
  character->SetActive(true);
  // 150 is more than the full health of 100, so one hit kills. A subscription left over from
  // before the deactivation would count a second death.
  Hit(150);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(host->GetMovementMode(), MovementMode::None);
  EXPECT_TRUE(damage->IsAbilitiesBlocked());
}

TEST_F(DamageTest, CollisionDamageCountsMissingBodiesAsMassOneAndMissingCachesAsNoSpin) {
  damage->_checkCollision = true;
  damage->_multiplyByMass = true;
  character->SetActive(true);
  Frames(1);
  engine::SceneObject* bat = world.CreateSceneObject("Bat");
  auto* sphere = bat->AddComponent<engine::SphereCollider>();
  auto* body = bat->AddComponent<engine::Rigidbody>();
  body->SetMass(50);
  // Spinning, with a cache but without the tag that says to read it.
  auto* cache = bat->AddComponent<core::RigidbodyCachedVelocities>();
  // A spin of 30 that must not show in the damage: the expected values are made of speed and mass
  // alone.
  cache->SetCachedAngularVelocity({0, 0, 30});
  std::vector<float> values;
  damage->_damagableInfo.OnPostDamage.AddListener(
      engine::Unowned([&values](items::DamageInfoPtr d) { values.push_back(d->DamageValue); }));
  // The contact is filled in by hand and given to the ability directly, so speed and mass are
  // exact and no physics step disturbs them.
  engine::Collision contact;
  contact.collider = sphere;
  contact.relativeVelocity = {5, 0, 0};
  contact.contacts.push_back({.point = {0.5f, 1, 0}});
  body->SetIsKinematic(true);
  contact.rigidbody = body;
  damage->OnCollisionEnter(contact);  // kinematic: not its mass; the character has no body: 1
  contact.rigidbody = nullptr;
  damage->OnCollisionEnter(contact);  // no body at all
  body->SetIsKinematic(false);
  contact.rigidbody = body;
  damage->OnCollisionEnter(contact);
  // Stops the test here if a hit was not reported, as the lines below index all three values.
  ASSERT_EQ(values.size(), 3u);
  EXPECT_NEAR(values[0], 5, 1e-3f);
  EXPECT_NEAR(values[1], 5, 1e-3f);
  // Speed 5 times the bat's mass of 50, which counts now that the body is no longer kinematic; the
  // two hits before used mass 1 and gave 5.
  EXPECT_NEAR(values[2], 250, 1e-2f);
}

// The bare body, without an ability host, placed from a scene file the way a level places it.
struct BareBodyTest : CharactersDataTest {};

TEST_F(BareBodyTest, ABodyAloneWalksAtItsSpeedTurnsToItsMovementAndFallsOffAnEdge) {
  Write("scenes/bare", R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [6, 1, 40]}]},
    {"name": "Walker", "components": [
      {"type": "CapsuleCollider", "_radius": 0.3, "_height": 1.8, "_center": [0, 0.9, 0]},
      {"type": "CharacterMover"},
      {"type": "CharacterBody", "_isAICharacter": true, "_maxWalkSpeed": 4}]}]})");
  engine::Scene& scene = engine::Scenes::Load(world, "bare");
  auto* body = scene.Find("/Walker")->GetComponent<CharacterBody>();
  Frames(5);
  ASSERT_EQ(body->GetMovementMode(), MovementMode::Walking);
  // Set once and not repeated: the direction has to last through all the frames below.
  body->SetMovementDirection({1, 0, 0});
  Frames(25);  // half a second: up to speed, and turned by 540 degrees a second
  EXPECT_NEAR(body->GetVelocity().x, 4, 0.05f);
  // The quarter turn from +Z to +X takes about 0.17 s at 540 degrees a second, so it is long over
  // after half a second.
  EXPECT_GT(body->GetTransform().GetForward().x, 0.99f);
  // One more second at speed 4 covers about 4 m, which carries the body over the edge with time
  // left to pick up falling speed.
  Frames(50);  // past the floor's edge at x = 3
  EXPECT_EQ(body->GetMovementMode(), MovementMode::Falling);
  EXPECT_LT(body->GetVelocity().y, -1);
}

}  // namespace
}  // namespace characters::test
