/*
 * Stands copies of the target template on a floor, hits them with thrown balls, a hand-built
 * contact or direct damage, and checks how they stand, fall, get up, die and pass momentum on. The
 * fixture lays the floor, and its helpers place a figure, launch a ball and step the world. The
 * tests that strike a figure let it settle for a second first, then act and watch puppet state,
 * health and muscle motion. Figures that must not touch stand 6 m apart along z, across the path
 * of the balls, which fly along x.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/damagable_muscle.h"
#include "characters/abilities/damage_ability.h"
#include "characters/abilities/puppet_ability.h"
#include "characters_fixture.h"
#include "engine/animation/ragdoll_muscle.h"
#include "engine/animation/ragdoll_rig.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "items/damage/damage_info.h"
#include "support/data_overlay.h"

namespace characters::test {
namespace {

// The shipped target on a floor, struck by a 5 kg ball, at 60 frames a second.
struct TargetTest : CharactersTest {
  TargetTest() {
    engine::SceneObject* ground = world.CreateSceneObject("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    // The top face is at height 0. The floor reaches from z = -60 to 60, enough for a row of eight
    // figures whose last one stands at z = 42.
    ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 120});
  }
  struct Target {
    engine::SceneObject* root;
    AbilityController* body;
    PuppetAbility* puppet;
    DamageAbility* damage;
    engine::RagdollRig* rig;
  };
  Target Make(engine::Vector3 at, float yaw = 0) {
    engine::SceneObject* root = engine::InstantiateTemplate(world, "templates/target");
    root->GetTransform().SetPosition(at);
    root->GetTransform().SetRotation(engine::math::Euler({0, yaw, 0}));
    engine::SceneObject& body = root->GetTransform().Find("Body")->GetSceneObject();
    return {root, body.GetComponent<AbilityController>(), body.GetComponent<PuppetAbility>(),
            body.GetComponent<DamageAbility>(),
            root->GetTransform().Find("Ragdoll")->GetSceneObject().GetComponent<engine::RagdollRig>()};
  }
  engine::Rigidbody* Throw(engine::Vector3 from, engine::Vector3 velocity) {
    engine::SceneObject* ball = world.CreateSceneObject("Ball");
    ball->SetLayer(10);
    ball->GetTransform().SetPosition(from);
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.15f);
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->SetMass(5);
    // At 40 m/s, the fastest throw here, the ball covers 0.67 m in a frame, over twice its 0.3 m
    // width, so without continuous detection it could jump past a limb.
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    body->SetVelocity(velocity);
    return body;
  }
  void Run(double seconds) {
    // Rounds instead of truncating, so a product that lands just under a whole number, such as
    // 59.9999, still runs 60 frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) world.RunFrame(1.0 / 60);
  }
  // Looks at this moment only. A joint can open and close again between calls, so a check over a
  // whole run has to sample it after each frame.
  static float WorstGap(engine::RagdollRig& rig) {
    float worst = 0;
    for (int i = 0; i < rig.GetMuscleCount(); ++i) worst = std::max(worst, rig.GetJointGap(i));
    return worst;
  }
  static float HipsHeight(const Target& t) { return t.rig->GetHipsMuscle()->GetTransform().GetPosition().y; }
};

TEST_F(TargetTest, StandsStillForAMinute) {
  Target t = Make({0, 0, 0});
  // Two seconds to settle before the start positions are read, so the limits below measure drift
  // during the minute and not the settling itself.
  Run(2);
  const engine::Vector3 start = t.rig->GetHipsMuscle()->GetTransform().GetPosition();
  const engine::Vector3 bodyStart = t.body->GetPosition();
  Run(60);
  EXPECT_EQ(t.puppet->GetPuppetState(), PuppetStates::Normal);
  EXPECT_LT(glm::length(t.rig->GetHipsMuscle()->GetTransform().GetPosition() - start), 0.02f);
  EXPECT_LT(glm::length(t.body->GetPosition() - bodyStart), 0.01f);
  EXPECT_GT(HipsHeight(t), 0.85f);
  EXPECT_LT(WorstGap(*t.rig), 0.01f);
  EXPECT_FLOAT_EQ(t.damage->GetHealth(), 100);
}

}  // namespace
}  // namespace characters::test

namespace characters::test {
namespace {

// One throw and its expected outcome. The part only labels failure messages; the height decides
// where the ball strikes. A side of -1 starts the ball at x = -0.75 and sends it towards +x, a
// side of 1 does the reverse.
struct Hit {
  const char* part;
  float height;        // metres above the ground
  float speed;         // m/s
  float side;          // -1 from the left, 1 from the right
  PuppetStates after;  // Normal: stood or got up again; Dead: stayed down
  bool falls;
};

TEST_F(TargetTest, WeakHitsLeaveItStandingStrongerOnesFellItToGetUpOnItsSideLethalOnesKeepItDown) {
  const Hit hits[] = {{"chest", 1.2f, 2.5f, -1, PuppetStates::Normal, false},
                      {"head", 1.62f, 3, 1, PuppetStates::Normal, false},
                      {"chest", 1.2f, 10, 1, PuppetStates::Normal, true},
                      {"head", 1.62f, 25, -1, PuppetStates::Normal, true},
                      {"legs", 0.5f, 15, 1, PuppetStates::Normal, true},
                      {"legs", 0.5f, 20, -1, PuppetStates::Normal, true},
                      {"chest", 1.2f, 40, -1, PuppetStates::Dead, true},
                      {"head", 1.62f, 40, 1, PuppetStates::Dead, true}};
  // What one figure did over the whole run. The gap grows from 0 and the lowest point shrinks from
  // 1e9, so the first sample replaces that start value. The clip flag starts true because a figure
  // that never gets up has no clip to compare.
  struct Watch {
    Target t;
    bool fell = false, gotUp = false, backClipMatched = true;
    float worstGap = 0, lowest = 1e9f;
  };
  std::vector<Watch> watches;
  for (size_t i = 0; i < std::size(hits); ++i)
    watches.push_back({Make({0, 0, 6.0f * static_cast<float>(i)})});
  Run(1);
  for (size_t i = 0; i < std::size(hits); ++i) {
    const Hit& hit = hits[i];
    // The listener keeps this reference into the vector, so all figures were added beforehand: a
    // later push_back could move the elements and leave it dangling.
    Watch& w = watches[i];
    w.t.puppet->OnGetUp.AddListener(engine::Unowned([&w] {
      engine::Transform& hips = w.t.rig->GetHipsMuscle()->GetTransform();
      // Hips that face up mean the figure lies on its back. The clip is read inside the event, so
      // it must already be the layer's current state when OnGetUp fires.
      const bool onBack = glm::dot(hips.GetForward(), engine::math::kUp) >= 0;
      auto* mixer = w.t.body->GetSceneObject().GetComponent<engine::AnimationMixer>();
      engine::AnimationState* state = mixer->GetLayer(0).GetCurrentState();
      const std::string clip = state && state->GetClip() ? state->GetClip()->GetName() : "";
      w.backClipMatched = (clip.find(onBack ? "back" : "front") != std::string::npos);
      w.gotUp = true;
    }));
    Throw({0.75f * hit.side, hit.height, 6.0f * static_cast<float>(i)}, {-hit.speed * hit.side, 0, 0});
  }
  for (int frame = 0; frame < 60 * 12; ++frame) {
    world.RunFrame(1.0 / 60);
    for (Watch& w : watches) {
      // Latched every frame, because a figure that fell and got up is Normal again at the end and
      // its final state would not show the fall.
      w.fell = w.fell || w.t.puppet->GetPuppetState() != PuppetStates::Normal;
      w.worstGap = std::max(w.worstGap, WorstGap(*w.t.rig));
      for (int m = 0; m < w.t.rig->GetMuscleCount(); ++m)
        w.lowest = std::min(w.lowest, w.t.rig->GetMuscle(m)->GetTransform().GetPosition().y);
    }
  }
  for (size_t i = 0; i < std::size(hits); ++i) {
    const Hit& hit = hits[i];
    Watch& w = watches[i];
    SCOPED_TRACE(std::string(hit.part) + " at " + std::to_string(hit.speed) + " m/s from " +
                 (hit.side < 0 ? "the left" : "the right"));
    EXPECT_EQ(w.fell, hit.falls);
    EXPECT_EQ(w.t.puppet->GetPuppetState(), hit.after);
    EXPECT_LT(w.worstGap, 0.03f);
    EXPECT_GT(w.lowest, 0.0f) << "a muscle's centre went below the floor";
    if (hit.after == PuppetStates::Dead) {
      EXPECT_FALSE(w.gotUp);
      EXPECT_LT(HipsHeight(w.t), 0.4f);
      EXPECT_LE(w.t.damage->GetHealth(), 0);
    } else {
      // Ending up Normal is not enough: a figure that fell must have raised the get-up event, and
      // one that kept standing must not have.
      EXPECT_EQ(w.gotUp, hit.falls);
      EXPECT_TRUE(w.backClipMatched) << "it got up with the clip of the other side";
      EXPECT_GT(HipsHeight(w.t), 0.85f);
      EXPECT_GT(w.t.damage->GetHealth(), 0);
    }
  }
}

}  // namespace
}  // namespace characters::test

namespace characters::test {
namespace {

// With the game's health (one good hit), a lethal hit hands the figure the momentum the ball
// loses, and the figure goes down: its head below half its standing height within a second.
TEST_F(TargetTest, ALethalHitThrowsTheFigureDown) {
  const Hit hits[] = {{"head", 1.62f, 12, -1, PuppetStates::Dead, true},
                      {"chest", 1.2f, 15, 1, PuppetStates::Dead, true},
                      {"legs", 0.5f, 20, -1, PuppetStates::Dead, true}};
  for (size_t i = 0; i < std::size(hits); ++i) {
    const Hit& hit = hits[i];
    SCOPED_TRACE(std::string(hit.part) + " at " + std::to_string(hit.speed) + " m/s");
    Target t = Make({0, 0, 6.0f * static_cast<float>(i)});
    // With 100 health the table above has a figure survive a head hit at 25 m/s; with 30, one at
    // 12 m/s has to kill.
    t.damage->SetHealth(30);
    Run(1);
    engine::Transform& head = t.rig->FindMuscle("Head")->GetTransform();
    const float standing = head.GetPosition().y;
    engine::Rigidbody* ball =
        Throw({0.75f * hit.side, hit.height, 6.0f * static_cast<float>(i)}, {-hit.speed * hit.side, 0, 0});
    // Momentum along the throw; the factor -side makes it positive from either side. The first
    // throw gives 12 m/s x 5 kg = 60 N s.
    const float before = -hit.side * ball->GetVelocity().x * ball->GetMass();
    float given = 0, taken = 0;
    // -1 marks a moment not reached yet. The loop stops once the head is down, or after 180
    // frames.
    double felledAt = -1, downAt = -1;
    for (int frame = 0; frame < 60 * 3 && downAt < 0; ++frame) {
      world.RunFrame(1.0 / 60);
      // Both sums are taken once, on the first frame that shows the figure dead, before the fall
      // to the floor changes its momentum.
      if (felledAt < 0 && t.puppet->GetPuppetState() == PuppetStates::Dead) {
        felledAt = world.Time().time;
        // This subtracts what the ball still carries. Had it slowed from 12 to 2 m/s, it would
        // have given 60 - 10 = 50 N s, and the muscles together would need more than 35.
        given = before + hit.side * ball->GetVelocity().x * ball->GetMass();
        for (int m = 0; m < t.rig->GetMuscleCount(); ++m) {
          engine::Rigidbody* body = t.rig->GetMuscle(m)->GetRigidbody();
          taken -= hit.side * body->GetVelocity().x * body->GetMass();
        }
      }
      if (felledAt >= 0 && head.GetPosition().y < standing / 2) downAt = world.Time().time;
    }
    ASSERT_GE(felledAt, 0) << "the hit did not kill";
    EXPECT_GT(taken, 0.7f * given) << "of " << given << " N s the ball lost";
    ASSERT_GE(downAt, 0) << "the head stayed up";
    EXPECT_LE(downAt - felledAt, 1.0);
  }
}

// A full-power throw (the ball's top speed) at the shoulder throws the figure onto the next one.
TEST_F(TargetTest, OneFallingTargetKnocksOverAnother) {
  Target first = Make({0, 0, 0});
  Target second = Make({0.9f, 0, 0});
  Run(1);
  Throw({-0.75f, 1.4f, 0}, {24, 0, 0});
  bool secondFell = false;
  for (int frame = 0; frame < 60 * 3 && !secondFell; ++frame) {
    world.RunFrame(1.0 / 60);
    // Stops at the first departure from Normal; a check after a fixed wait might find the figure
    // back on its feet.
    secondFell = second.puppet->GetPuppetState() != PuppetStates::Normal;
  }
  EXPECT_NE(first.puppet->GetPuppetState(), PuppetStates::Normal);
  EXPECT_TRUE(secondFell);
}

}  // namespace
}  // namespace characters::test

namespace characters::test {
namespace {

// A shot (a damage with a push at the head) that leaves the target alive and one that kills it
// both throw the head back; the same killing damage without a push only lets the head sag.
TEST_F(TargetTest, TheKillingShotPushesTheLimbItHits) {
  struct Shot {
    float value, push;
    PuppetStates after;
    bool thrown;
  };
  // The first two rows share the push and differ in whether the figure survives; the last two
  // share the damage and differ in the push.
  const Shot shots[] = {{20, 300, PuppetStates::Unpinned, true},
                        {500, 300, PuppetStates::Dead, true},
                        {500, 0, PuppetStates::Dead, false}};
  for (size_t i = 0; i < std::size(shots); ++i) {
    const Shot& shot = shots[i];
    SCOPED_TRACE("damage " + std::to_string(shot.value) + ", push " + std::to_string(shot.push));
    Target t = Make({0, 0, 6.0f * static_cast<float>(i)});
    Run(1);
    engine::RagdollMuscle* head = nullptr;
    for (int m = 0; m < t.rig->GetMuscleCount(); ++m)
      if (t.rig->GetMuscle(m)->GetSceneObject().GetName() == "Head") head = t.rig->GetMuscle(m);
    ASSERT_TRUE(head);
    auto damage = std::make_shared<items::DamageInfo>();
    damage->DamageValue = shot.value;
    damage->DamageForce = {0, 0, shot.push};
    damage->DamageForceMode = engine::ForceMode::Impulse;
    damage->DamagePosition = head->GetTransform().GetPosition();
    t.damage->TakeDamage(damage);
    // No frame has run since the damage, so TakeDamage itself must have changed the state.
    EXPECT_EQ(t.puppet->GetPuppetState(), shot.after);
    // The push points along +z and the peak starts at 0, so movement the other way counts as none.
    // The 18 frames watched are 0.3 s.
    float peak = 0;
    for (int frame = 0; frame < 18; ++frame) {
      world.RunFrame(1.0 / 60);
      peak = std::max(peak, head->GetRigidbody()->GetVelocity().z);
    }
    EXPECT_EQ(peak > 0.5f, shot.thrown) << "the head's top speed along the push " << peak;
  }
}

}  // namespace
}  // namespace characters::test

namespace characters::test {
namespace {

// The shipped target placed with its chest muscle set to take no contact damage while the figure
// stands and to break off when the figure dies, hit by a 5 kg ball's contact at 4 m/s.
TEST_F(TargetTest, AMuscleIgnoresContactsWhileStandingAndBreaksOffOnDeath) {
  test_support::DataOverlay data(world, "muscle");
  // Wraps the shipped template and reaches into it by child names, so the two flags are set on the
  // chest's muscle alone.
  data.Write("fixtures/target", R"({"name": "Fixture", "children": [
    {"template": "templates/target", "children": [{"name": "Ragdoll", "children": [{"name": "Chest",
      "components": [{"type": "DamagableMuscle", "_ignoreCollisionDamageOnPuppetNormal": true,
        "_breakOnDeath": true}]}]}]}]})");
  engine::SceneObject* fixture = engine::InstantiateTemplate(world, "fixtures/target");
  engine::Transform& target = *fixture->GetTransform().Find("Target");
  auto* damage = target.Find("Body")->GetSceneObject().GetComponent<DamageAbility>();
  auto* puppet = target.Find("Body")->GetSceneObject().GetComponent<PuppetAbility>();
  engine::SceneObject& chest = target.Find("Ragdoll/Chest")->GetSceneObject();
  auto* muscle = chest.GetComponent<DamagableMuscle>();
  int breaks = 0;
  muscle->OnBreak.AddListener(engine::Unowned([&breaks] { ++breaks; }));
  Run(1);
  ASSERT_TRUE(muscle->HasRelay());

  // This ball rests 3 m away and no frame runs after it appears: it only lends the contact a
  // collider and a 5 kg body.
  engine::Rigidbody* ball = Throw({3, 1.2f, 0}, {0, 0, 0});
  engine::Collision contact;
  contact.collider = ball->GetSceneObject().GetComponent<engine::Collider>();
  contact.rigidbody = ball;
  contact.thisCollider = chest.GetComponent<engine::Collider>();
  contact.relativeVelocity = {-4, 0, 0};
  contact.contacts.push_back(
      {chest.GetTransform().GetPosition(), {1, 0, 0}, 0, contact.thisCollider, contact.collider});
  // Calling the handler directly lets the same contact be delivered twice, so the puppet's state
  // is what differs between the two health checks.
  muscle->OnCollisionEnter(contact);
  EXPECT_FLOAT_EQ(damage->GetHealth(), 100) << "standing, the muscle takes no contact damage";
  puppet->SetPuppetStateUnpinned();
  muscle->OnCollisionEnter(contact);
  EXPECT_LT(damage->GetHealth(), 100) << "down, it does";
  EXPECT_EQ(breaks, 0);

  damage->KillNow();
  // Counted without running a frame, so the break must happen within KillNow.
  EXPECT_EQ(breaks, 1);
  EXPECT_FALSE(chest.GetComponent<engine::RagdollMuscle>()->IsConnected());
}

TEST_F(TargetTest, AMuscleThatIgnoresContactsByThePuppetsStateNeedsThePuppet) {
  engine::SceneObject* muscle = world.CreateSceneObject("Muscle");
  // Kept inactive until the flag is set, because the check runs on activation. The log capture
  // also has to exist by then to catch the error.
  muscle->SetActive(false);
  muscle->AddComponent<DamagableMuscle>()->_ignoreCollisionDamageOnPuppetGetUp = true;
  engine::LogCapture log;
  muscle->SetActive(true);
  EXPECT_TRUE(log.Contains("has no _puppetAbility", engine::LogLevel::Error));
}

}  // namespace
}  // namespace characters::test
