/*
 * Sends hits to a Damagable and checks what the damage event components on the same object give
 * out: which events fire, in what order and with what values. The fixture prepares the target and
 * its OnDamageEvents. A test sets switches, conditions and listeners first, then activates the
 * object with Start, then sends records made by Hit. Listeners append to trace or to local lists,
 * so one comparison covers both order and content. The last test works with
 * InstantiateOnDamageEvent and inspects the spawned object instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/damage/damage_event_components.h"
#include "items/items_fixture.h"

namespace items::test {
namespace {

using ::testing::ElementsAre;

struct DamageEventsTest : ItemsTest {
  DamageEventsTest() {
    target = Part<Damagable>("Target", {0, 0, 0}, 100, 0);
    events = target->GetSceneObject().AddComponent<OnDamageEvents>();
  }
  void Start() { target->GetSceneObject().SetActive(true); }
  // Position is fixed at 1, 2, 3, and the expected "at 1 2 3" entries and the spawn position below
  // depend on it. With the default zero force the record has no push direction.
  static DamageInfoPtr Hit(float value, engine::Vector3 force = engine::Vector3(0)) {
    auto d = std::make_shared<DamageInfo>();
    d->DamageValue = value;
    d->DamageForce = force;
    d->DamagePosition = {1, 2, 3};
    return d;
  }
  Damagable* target;
  OnDamageEvents* events;
  std::vector<std::string> trace;
};

TEST_F(DamageEventsTest, EveryPassingTaggedRowFiresAndTheDefaultOnlyWhenNoneDid) {
  events->InvokeOnTaggedObject = true;
  InvokeDamageConditions big;
  big._checkDamageValue = true;
  big._minDamageValueToInvoke = 10;
  // The middle row needs a value of at least 10 and the outer two have no conditions. A hit of 5
  // therefore fires the first and third rows: a failing row does not stop the ones after it.
  for (const char* label : {"any", "big", "also any"}) {
    core::EventPair<InvokeDamageConditions> row(std::string(label) == "big" ? big : InvokeDamageConditions{});
    // The label is captured by value. It points at a string literal, so it stays valid after the
    // loop variable is gone.
    row.GetEvent().AddListener(engine::Unowned([this, label] { trace.push_back(label); }));
    events->TaggedObjectConditionsEvent.push_back(std::move(row));
  }
  events->TaggedObjectDefaultEvent.AddListener(engine::Unowned([this] { trace.push_back("default"); }));
  Start();
  target->TakeDamage(Hit(5));
  EXPECT_THAT(trace, ElementsAre("any", "also any"));
  trace.clear();
  // Removing the first and last rows leaves only "big", which a hit of 5 fails, so the default
  // event gets its turn.
  events->TaggedObjectConditionsEvent.erase(events->TaggedObjectConditionsEvent.begin());
  events->TaggedObjectConditionsEvent.pop_back();
  target->TakeDamage(Hit(5));
  EXPECT_THAT(trace, ElementsAre("default"));
}

TEST_F(DamageEventsTest, ValuesRoundHalvesToEvenAndAZeroForceGivesZeroDirectionAndNoTurn) {
  events->InvokeDamageValueEvent = events->DamageValueRoundToInt = true;
  events->InvokeDamageDirectionEvent = events->InvokeDamageRotationDirectionEvent = true;
  events->InvokeDamagePositionEvent = true;
  events->DamageValueIntEvent.AddListener(
      engine::Unowned([this](int32_t v) { trace.push_back(std::to_string(v)); }));
  events->DamageDirectionEvent.AddListener(engine::Unowned(
      [this](engine::Vector3 v) { trace.push_back(fmt::format("dir {} {} {}", v.x, v.y, v.z)); }));
  events->DamageRotationDirectionEvent.AddListener(engine::Unowned(
      [this](engine::Quaternion q) { trace.push_back(fmt::format("rot {} {} {} {}", q.w, q.x, q.y, q.z)); }));
  events->DamagePositionEvent.AddListener(engine::Unowned(
      [this](engine::Vector3 v) { trace.push_back(fmt::format("at {} {} {}", v.x, v.y, v.z)); }));
  Start();
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Rounding away
  // from zero would give 3, 4 and -3.
  for (float value : {2.5f, 3.5f, -2.5f}) target->TakeDamage(Hit(value));
  // Each hit reports position, direction, rotation, then value. The value listener was added
  // first, so this order comes from the component and not from the order of registration. A zero
  // force yields a zero vector and the identity rotation, not a division by zero length.
  EXPECT_THAT(trace, ElementsAre("at 1 2 3", "dir 0 0 0", "rot 1 0 0 0", "2", "at 1 2 3", "dir 0 0 0",
                                 "rot 1 0 0 0", "4", "at 1 2 3", "dir 0 0 0", "rot 1 0 0 0", "-2"));
  trace.clear();
  events->InvokeDamagePositionEvent = events->InvokeDamageRotationDirectionEvent = false;
  // The direction is normalised: a force of 0, 0, 5 arrives as 0, 0, 1.
  target->TakeDamage(Hit(1, {0, 0, 5}));
  EXPECT_THAT(trace, ElementsAre("dir 0 0 1", "1"));
}

TEST_F(DamageEventsTest, APostDamageListenerSeesTheAppliedValueAndTheLastRealHealthChange) {
  events->_listenToEventType = DamagableEventType::PostDamage;
  events->InvokeDamageValueEvent = events->InvokeHealthDeltaEvent = events->InvokeHealthValueEvent = true;
  std::vector<float> values, deltas, healths;
  events->DamageValueFloatEvent.AddListener(engine::Unowned([&](float v) { values.push_back(v); }));
  events->HealthDeltaFloatEvent.AddListener(engine::Unowned([&](float v) { deltas.push_back(v); }));
  events->HealthValueFloatEvent.AddListener(engine::Unowned([&](float v) { healths.push_back(v); }));
  target->_damagableInfo._minValueToDamage = 5;
  Start();
  target->TakeDamage(Hit(6));
  target->TakeDamage(Hit(2));  // below the threshold
  // The hit of 2 is under the threshold of 5, so its applied value is 0. The event still fires,
  // and it repeats the earlier delta of 6 and the unchanged health of 94.
  EXPECT_THAT(values, ElementsAre(6, 0));
  EXPECT_THAT(deltas, ElementsAre(6, 6));
  EXPECT_THAT(healths, ElementsAre(94, 94));
  // Disabled, it hears nothing.
  events->SetEnabled(false);
  target->TakeDamage(Hit(6));
  EXPECT_EQ(values.size(), 2u);
}

TEST_F(DamageEventsTest, InstantiateOnDamageSpawnsOnceAtTheHitTurnedAlongThePush) {
  engine::SceneObject* spark = world.CreateSceneObject("Spark");
  spark->SetActive(false);
  auto* spawner = target->GetSceneObject().AddComponent<InstantiateOnDamageEvent>();
  core::FastAssetReferenceSettings<engine::SceneObject> held;
  held._loadedAsset = spark;
  spawner->_objectToInstantiate.SetSettings(held);
  spawner->_instantiateOnlyOnce = spawner->_instantiateInDamagePosition = spawner->_rotateInDamageDirection =
      true;
  spawner->_instantiationConditions._checkDamageValue = true;
  spawner->_instantiationConditions._minDamageValueToInvoke = 3;
  Start();
  // A value of 1 is under the minimum of 3. This failed hit must not use up the single allowed
  // spawn, or the next one would create nothing.
  target->TakeDamage(Hit(1, {1, 0, 0}));  // fails the conditions
  EXPECT_TRUE(spawner->_objectToInstantiate.GetAllInstantiated().empty());
  target->TakeDamage(Hit(4, {1, 0, 0}));
  target->TakeDamage(Hit(4, {1, 0, 0}));
  const auto& made = spawner->_objectToInstantiate.GetAllInstantiated();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->GetTransform().GetPosition(), engine::Vector3(1, 2, 3));
  // The push is along x, so the spawned object's forward axis must point there. The tolerance
  // allows for rounding in the rotation.
  EXPECT_NEAR(made[0]->GetTransform().GetForward().x, 1, 1e-5f);
}

}  // namespace
}  // namespace items::test
