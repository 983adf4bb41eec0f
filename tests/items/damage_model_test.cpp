/*
 * Checks how a Damagable turns damage records into health changes, pushes and events, and when
 * death is reported. Alive builds an active target whose death event increments the shared deaths
 * counter, and Hit builds a fresh record for one blow. The tests then go through thresholds,
 * multipliers, revival, enabling and disabling, invincibility, condition rows and repeated damage.
 * Several of them run a sequence on one target, so each expected number builds on the state left
 * by the steps before it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "items/items_fixture.h"

namespace items::test {
namespace {

using ::testing::ElementsAre;

struct DamageModelTest : ItemsTest {
  Damagable* Alive(float health, float mass = 0) {
    Damagable* damagable = Part<Damagable>("Target", {0, 0, 0}, health, mass);
    damagable->GetSceneObject().SetActive(true);
    damagable->_damagableInfo.OnDeath.AddListener(engine::Unowned([this](DamageInfoPtr) { ++deaths; }));
    return damagable;
  }
  static DamageInfoPtr Hit(float value, engine::Vector3 force = engine::Vector3(0),
                           engine::SceneObject* damager = nullptr) {
    auto d = std::make_shared<DamageInfo>();
    d->DamageValue = value;
    d->DamageForce = force;
    // With this mode the force is a change of speed, so a push of 5 is expected to add 5 to the
    // velocity whatever the mass.
    d->DamageForceMode = engine::ForceMode::VelocityChange;
    d->Damager = damager;
    return d;
  }
  int deaths = 0;
};

TEST_F(DamageModelTest, ADefaultRecordTakesTheValueAndPushesByTheForce) {
  Damagable* target = Alive(10, 1);
  target->_damagableInfo._pushOnDamage = true;
  std::vector<std::string> trace;
  target->_damagableInfo.OnPreDamage.AddListener(
      engine::Unowned([&](DamageInfoPtr d) { trace.push_back(fmt::format("pre {}", d->DamageValue)); }));
  target->_damagableInfo.OnPostDamage.AddListener(engine::Unowned([&](DamageInfoPtr d) {
    trace.push_back(fmt::format("post {} {}", d->DamageValue, d->DamageForce.z));
  }));
  target->TakeDamage(Hit(3, {0, 0, 5}));
  EXPECT_FLOAT_EQ(target->GetHealth(), 7);
  EXPECT_FLOAT_EQ(target->GetLastHealthDelta(), 3);
  EXPECT_NEAR(target->_damagableInfo.GetRigidbody()->GetVelocity().z, 5, 1e-4f);
  // Below the damage threshold: health stays, both events still fire, the push still happens.
  target->_damagableInfo._minValueToDamage = 5;
  // The value of 3 is under the threshold of 5, so the post-damage event reads 0 while the force
  // in the record stays 5. The second push brings the velocity from 5 to 10.
  target->TakeDamage(Hit(3, {0, 0, 5}));
  EXPECT_FLOAT_EQ(target->GetHealth(), 7);
  EXPECT_NEAR(target->_damagableInfo.GetRigidbody()->GetVelocity().z, 10, 1e-4f);
  // A negative value raises only the pre-damage event.
  target->TakeDamage(Hit(-1));
  EXPECT_THAT(trace, ElementsAre("pre 3", "post 3 5", "pre 3", "post 0 5", "pre -1"));
}

TEST_F(DamageModelTest, TheFirstMatchingTagRowChoosesTheMultiplierAndEmptyDamagersFallBack) {
  Damagable* target = Alive(100);
  core::Tag* second = MakeTag("Second");
  core::Tag* fourth = MakeTag("Fourth");
  auto& rows = target->_damagableInfo._damageValueMultiplierOverridesByTag;
  // Priority follows the order of this table, not the order of the damager's tags. The damager
  // carries Fourth and then Second, yet the Second row comes first here and gives 2.
  rows = {{MakeTag("First"), 9}, {second, 2}, {MakeTag("Third"), 7}, {fourth, 4}};
  target->_damagableInfo._damageValueMultiplier = 0.5f;
  engine::SceneObject* damager = world.CreateSceneObject("Bat");
  Tags(damager, {fourth, second});
  // The row's multiplier replaces the general one: 10 * 2 takes 20 and leaves 80. Combining it
  // with 0.5 would leave 90, and using the Fourth row would leave 60.
  target->TakeDamage(Hit(10, {}, damager));
  EXPECT_FLOAT_EQ(target->GetHealth(), 80);
  // Without a damager there are no tags to match, so the general 0.5 applies: 80 - 5 = 75.
  target->TakeDamage(Hit(10));
  EXPECT_FLOAT_EQ(target->GetHealth(), 75);
  // Kill takes the current health through the multiplier: half of it here.
  target->Kill();
  EXPECT_FLOAT_EQ(target->GetHealth(), 37.5f);
}

TEST_F(DamageModelTest, DeathFiresOnceAndAgainOnlyAfterARevive) {
  Damagable* target = Alive(10);
  target->TakeDamage(Hit(10));
  EXPECT_EQ(deaths, 1);
  target->TakeDamage(Hit(5));  // dead: ignored
  EXPECT_FLOAT_EQ(target->GetHealth(), 0);
  target->Revive();
  EXPECT_FLOAT_EQ(target->GetHealth(), 10);
  // Twice the remaining health still counts as one death, bringing the total to 2.
  target->TakeDamage(Hit(20));
  EXPECT_EQ(deaths, 2);
}

TEST_F(DamageModelTest, ReEnablingOrHealingNeverListensTwiceSoDeathFiresOnce) {
  Damagable* target = Alive(10);
  // If enabling added a listener without removing the old one, these two cycles would leave
  // several, and the single lethal hit below would be counted more than once.
  target->SetEnabled(false);
  target->SetEnabled(true);
  target->SetEnabled(false);
  target->SetEnabled(true);
  target->AddHealth(5);
  target->SetHealth(10);
  target->TakeDamage(Hit(50));
  EXPECT_EQ(deaths, 1);
  // Dead, disabled, healed, enabled: one listener, one death.
  target->SetEnabled(false);
  target->AddHealth(10);
  target->SetEnabled(true);
  // Setting health to zero directly counts as a death too; no damage record is needed.
  target->SetHealth(0);
  EXPECT_EQ(deaths, 2);
  // Healing a dead one by nothing, twice, re-arms it once.
  target->AddHealth(0);
  target->AddHealth(0);
  target->SetHealth(5);
  target->SetHealth(0);
  EXPECT_EQ(deaths, 3);
  // A disabled damagable does not listen, whatever happened while it was enabled.
  target->Revive();
  target->SetEnabled(false);
  target->SetHealth(0);
  EXPECT_EQ(deaths, 3);
}

TEST_F(DamageModelTest, InvincibleDamagablesReadTheLargestFloatAndStillPush) {
  Damagable* target = Alive(10, 1);
  target->_damagableInfo._pushOnDamage = true;
  target->SetInvincibility(true);
  std::vector<float> posted;
  target->_damagableInfo.OnPostDamage.AddListener(
      engine::Unowned([&](DamageInfoPtr d) { posted.push_back(d->DamageValue); }));
  target->TakeDamage(Hit(4, {1, 0, 0}));
  // Health reads as the largest float while invincible, but the post-damage event still reports
  // the full 4. The stored 10 is untouched and shows again once invincibility is switched off.
  EXPECT_FLOAT_EQ(target->GetHealth(), 3.4028235e38f);
  EXPECT_THAT(posted, ElementsAre(4));
  EXPECT_NEAR(target->_damagableInfo.GetRigidbody()->GetVelocity().x, 1, 1e-4f);
  target->SetInvincibility(false);
  EXPECT_FLOAT_EQ(target->GetHealth(), 10);
}

TEST_F(DamageModelTest, ConditionRowsFireTheFirstPassingRowBeforeAndAfterTheHit) {
  Damagable* target = Alive(10);
  core::Tag* hot = MakeTag("Hot");
  std::vector<std::string> fired;
  auto row = [&](InvokeDamageConditions conditions, std::string label) {
    core::EventPair<InvokeDamageConditions> pair(conditions);
    // The label is copied because the parameter ends when row returns. The fired list is held by
    // reference and has to outlive the hit.
    pair.GetEvent().AddListener(engine::Unowned([&fired, label] { fired.push_back(label); }));
    target->_damagableInfo.OnDamageCheckerEvents.push_back(std::move(pair));
  };
  InvokeDamageConditions healthy;
  healthy._checkHealth = true;
  healthy._minHealthValueToInvoke = 8;
  healthy._maxHealthValueToInvoke = 10;
  row(healthy, "healthy");
  InvokeDamageConditions ignoreOnly;  // no invoke tags: the ignore list is not consulted
  ignoreOnly._tagsToIgnore = {hot};
  row(ignoreOnly, "any");
  engine::SceneObject* damager = world.CreateSceneObject("Torch");
  Tags(damager, {hot});
  target->TakeDamage(Hit(5, {}, damager));
  // The rows are tried twice per hit. Before it, health is 10 and inside 8 to 10, so "healthy"
  // fires and "any" is not reached. After it, health is 5, "healthy" fails and "any" fires.
  EXPECT_THAT(fired, ElementsAre("healthy", "any"));
}

TEST_F(DamageModelTest, ADamageWithADurationRepeatsEveryFrameUntilItsTimerEnds) {
  Damagable* target = Alive(1000);
  auto duration = std::make_shared<core::TimerInfo>();
  duration->Time = core::DoubleValue(0.1);
  duration->Scheduler = core::TimersController::Scheduler::TimeScale;
  DamageInfoPtr hit = Hit(1);
  hit->DamageDuration = duration;
  target->TakeDamage(hit);
  EXPECT_FLOAT_EQ(target->GetHealth(), 998);                      // the hit and its first repetition
  EXPECT_EQ(hit->DamageDuration.get() == duration.get(), false);  // a copy, the source unchanged
  Frames(20);
  const float taken = 1000 - target->GetHealth();
  // At 0.02 seconds a frame, 0.1 seconds holds about five repetitions on top of the two points
  // already taken. The range of 6 to 8 allows for one frame either way at the ends of the timer.
  EXPECT_GE(taken, 6);
  EXPECT_LE(taken, 8);
  EXPECT_DOUBLE_EQ(duration->Time.GetValue(), 0.1);
}

TEST_F(DamageModelTest, SendEventsOnlyOnceSwitchesDamageOffUntilSwitchedOn) {
  Damagable* target = Alive(10);
  target->_damagableInfo._sendEventsOnlyOnce = true;
  target->TakeDamage(Hit(1));
  target->TakeDamage(Hit(1));
  // Only the first of the two hits counts. The switch stops damage as well as events, so health
  // stays at 9 until SwitchEventsInvoking turns it back on.
  EXPECT_FLOAT_EQ(target->GetHealth(), 9);
  target->SwitchEventsInvoking(true);
  target->TakeDamage(Hit(1));
  EXPECT_FLOAT_EQ(target->GetHealth(), 8);
}

}  // namespace
}  // namespace items::test
