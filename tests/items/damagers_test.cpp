/*
 * Exercises the sources of damage and healing against real colliders: direct damage through
 * DamagerInfo, a trigger zone that repeats, explosions and a healer. Alive provides the targets
 * and TriggerZone the detecting volume. The zones, bombs and healer are created inactive,
 * configured, and only then activated, so they start with their settings in place. Frames moves
 * physics and timers forward, and the tests then read health or the records caught by listeners.
 * Where the exact frame of a repetition may shift, the checks use ranges.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "items/damage/damager.h"
#include "items/damage/explodable.h"
#include "items/damage/healer.h"
#include "items/items_fixture.h"

namespace items::test {
namespace {

struct DamagersTest : ItemsTest {
  Damagable* Alive(const std::string& name, engine::Vector3 position, float health, float mass = 1) {
    Damagable* damagable = Part<Damagable>(name, position, health, mass);
    damagable->GetSceneObject().SetActive(true);
    return damagable;
  }
  /// A 4 m trigger cube at the origin on a kinematic body, feeding a container that checks from the start.
  core::ColliderTriggerObjectsContainer* TriggerZone(engine::SceneObject* object) {
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize({4, 4, 4});
    box->SetIsTrigger(true);
    // Kinematic keeps gravity and contacts from moving the zone away from the origin, where the
    // targets are placed.
    object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* container = object->AddComponent<core::ColliderTriggerObjectsContainer>();
    Configure(*container, R"({"_startCheckingOnStart": true})");
    return container;
  }
};

TEST_F(DamagersTest, MakeDamageScalesValueAndPushAndAddsTheUpwardPushOnlyWhenPositive) {
  struct Case {
    float upward;
    engine::Vector3 force;
  };
  // The share of 0.5 scales everything: a push of 10 gives 5 along x, and an upward push of 5
  // gives 2.5 along y. An upward push of 0 or -3 adds nothing, so a negative setting does not
  // press the target down.
  for (Case c : {Case{5, {5, 2.5f, 0}}, Case{0, {5, 0, 0}}, Case{-3, {5, 0, 0}}}) {
    Damagable* target = Alive("Target", {0, 0, 0}, 100);
    DamagerInfo info;
    info.Damage = core::FloatValue(20);
    info.PushForce = core::FloatValue(10);
    info.PushUpwardForce = core::FloatValue(c.upward);
    std::vector<engine::Ref<IDamagable>> damaged;
    info.OnDamageDamagable.AddListener(
        engine::Unowned([&](engine::Ref<IDamagable> d) { damaged.push_back(d); }));
    DamageInfoPtr record = info.MakeDamage(*target, 0.5f, {1, 0, 0}, {0, 1, 0});
    // The value is scaled too: 20 * 0.5 = 10, which takes health from 100 to 90.
    EXPECT_FLOAT_EQ(record->DamageValue, 10);
    EXPECT_FLOAT_EQ(record->DamageForce.x, c.force.x);
    EXPECT_FLOAT_EQ(record->DamageForce.y, c.force.y);
    EXPECT_FLOAT_EQ(target->GetHealth(), 90);
    ASSERT_EQ(damaged.size(), 1u);
    // The cast gives both sides the same interface pointer type, so the comparison is about
    // identity.
    EXPECT_EQ(damaged[0].Get(), static_cast<IDamagable*>(target));
  }
  Damagable* doomed = Alive("Doomed", {0, 0, 0}, 100);
  DamagerInfo killer;
  // No damage amount is set here, yet 100 health falls to 0: the kill does not depend on the
  // configured value.
  killer.KillInstantly = true;
  killer.MakeDamage(*doomed, 1, {}, {});
  EXPECT_FLOAT_EQ(doomed->GetHealth(), 0);
}

TEST_F(DamagersTest, ARepeatingZoneDamagesOnEntryThenEveryIntervalAndPushesFromItsCentre) {
  engine::SceneObject* zoneObject = Inactive("Zone");
  auto* container = TriggerZone(zoneObject);
  auto* zone = zoneObject->AddComponent<Damager>();
  zone->_triggerObjectsContainer = container;
  zone->_damageWhileInsideTrigger = true;
  zone->_timeBetweenDamages.Time = core::DoubleValue(0.1);
  zone->_timeBetweenDamages.Scheduler = core::TimersController::Scheduler::TimeScale;
  // The push runs from this transform towards the target, so with the zone between the two targets
  // they are pushed in opposite directions along x.
  zone->_damageOriginType = Damager::DamageForceDirectionTypes::ForceFromTransform;
  zone->_damageForceDirectionTransform = &zoneObject->GetTransform();
  zone->_damagerInfo.Damage = core::FloatValue(1);
  zone->_damagerInfo.PushForce = core::FloatValue(1);
  std::vector<DamageInfo> records;
  // The record is copied rather than its pointer kept, so later changes to a shared record cannot
  // alter what was seen.
  zone->_damagerInfo.OnDamage.AddListener(engine::Unowned([&](DamageInfoPtr d) { records.push_back(*d); }));
  zoneObject->SetActive(true);
  Damagable* left = Alive("Left", {-1, 0, 0}, 100);
  Damagable* right = Alive("Right", {1, 0, 0}, 100);
  Frames(1);
  ASSERT_EQ(records.size(), 2u);  // on entry, through the colliders
  EXPECT_NEAR(records[0].DamageForce.x, -1, 1e-5f);
  EXPECT_NEAR(records[1].DamageForce.x, 1, 1e-5f);
  EXPECT_NEAR(records[1].DamagePosition.x, 0.5f, 1e-4f);  // the collider's point nearest the centre
  Frames(25);                                             // half a second: about five more cycles
  EXPECT_NEAR(left->GetHealth(), right->GetHealth(), 0.01f);
  // One hit on entry plus about five cycles of 0.1 seconds in half a second makes about 6. The
  // range of 5 to 7 leaves room for a cycle falling on either side of the last frame.
  EXPECT_GE(100 - left->GetHealth(), 5);
  EXPECT_LE(100 - left->GetHealth(), 7);
  // Repetitions have no collider: they push at the damagable, not at the world's origin.
  EXPECT_NEAR(records.back().DamagePosition.x, 1, 1e-4f);
}

TEST_F(DamagersTest, AZeroIntervalRepeatsOncePerFrameInsteadOfRecursing) {
  engine::SceneObject* zoneObject = Inactive("Zone");
  auto* zone = zoneObject->AddComponent<Damager>();
  zone->_triggerObjectsContainer = TriggerZone(zoneObject);
  zone->_damageWhileInsideTrigger = true;
  zone->_timeBetweenDamages.Time = core::DoubleValue(0);
  zone->_damagerInfo.Damage = core::FloatValue(1);
  zoneObject->SetActive(true);
  Damagable* target = Alive("Target", {0, 0, 0}, 100);
  Frames(1);
  // Measured after the entry frame, so the entry damage does not count towards the rate checked
  // below.
  const float afterEntry = target->GetHealth();
  Frames(10);
  // Ten frames cost about ten points, one per frame. Restarting a zero-length timer inside its own
  // callback would never return to the frame loop.
  EXPECT_NEAR(afterEntry - target->GetHealth(), 10, 1);
}

TEST_F(DamagersTest, AnExplosionFallsOffWithDistanceAndAWallBlocksIt) {
  constexpr int kObstacleLayer = 8;
  engine::SceneObject* wall = world.CreateSceneObject("Wall");
  wall->SetLayer(kObstacleLayer);
  wall->GetTransform().SetPosition({-2, 0, 0});
  // The wall is thin along x but 4 wide in the other two directions, so it covers the straight
  // line from the bomb to the target at x = -4.
  wall->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 4, 4});
  Damagable* near = Alive("Near", {3, 0, 0}, 100);       // closest point 2.5 from the centre
  Damagable* far = Alive("Far", {0, 0, 8.5f}, 100);      // closest point 8
  Damagable* hidden = Alive("Hidden", {-4, 0, 0}, 100);  // behind the wall
  engine::SceneObject* bomb = Inactive("Bomb");
  auto* explosion = bomb->AddComponent<Explodable>();
  explosion->_useRaycastToFindRigidbodies = true;
  // A sphere of radius 10 cast over only 0.01 gathers what lies around the bomb. The mask
  // 4294967295 has all 32 bits set, so no layer is left out.
  Configure(explosion->_targetRaycaster, R"({"_castType": "SphereCast", "_radius": {"_normalValue": 10},
      "_directionVector": {"_normalValue": [0, 1, 0]}, "_maxDistance": {"_normalValue": 0.01},
      "_layerMask": 4294967295})");
  Configure(explosion->_obstacleRaycaster, R"({"_layerMask": 4294967295})");
  // The mask 256 is 1 shifted left by 8, the wall's layer. The obstacle ray may hit a target as
  // well, but only a collider on this layer counts as cover.
  Configure(explosion->_obstacleColliderChecker, R"({"_checkLayerMask": true, "_layerMaskTarget": 256})");
  explosion->_explosionRadius = 10;
  explosion->_damagerInfo.Damage = core::FloatValue(40);
  std::vector<float> shares;
  explosion->OnDamage.AddListener(
      engine::Unowned([&](engine::Ref<IDamagable>, DamageInfoPtr, float share) { shares.push_back(share); }));
  bomb->SetActive(true);
  Frames(1);
  explosion->Explode();
  // The share is 1 - distance / radius, measured to the closest point: 1 - 2.5 / 10 = 0.75 here,
  // and 1 - 8 / 10 = 0.2 for the far one.
  EXPECT_NEAR(near->GetHealth(), 100 - 40 * 0.75f, 0.01f);
  EXPECT_NEAR(far->GetHealth(), 100 - 40 * 0.2f, 0.01f);
  EXPECT_FLOAT_EQ(hidden->GetHealth(), 100);
  EXPECT_EQ(shares.size(), 2u);
  // Without the wall the hidden one is reached too.
  world.Destroy(wall, true);
  explosion->Explode();
  // The closest point is 3.5 away, which gives a share of 0.65 and 26 damage. This target took
  // nothing the first time, so it still starts from 100.
  EXPECT_NEAR(hidden->GetHealth(), 100 - 40 * 0.65f, 0.01f);
}

TEST_F(DamagersTest, AnExplosionSplitsEvenlyOverTheCollidersOfOneDamagable) {
  Damagable* ragdoll = Alive("Ragdoll", {0, 0, 0}, 1000);
  std::vector<engine::Ref<engine::Collider>> colliders;
  // The bomb sits at x = 0.5, so the limbs are 0, 0, 5 and 5 away and their shares are 1, 1, 0.5
  // and 0.5.
  for (float x : {0.0f, 0.0f, 5.0f, 5.0f}) {
    engine::SceneObject* limb = world.CreateSceneObject("Limb", &ragdoll->GetTransform());
    limb->GetTransform().SetPosition({x + 0.5f, 0, 0});
    auto* box = limb->AddComponent<engine::BoxCollider>();
    box->SetSize({0.01f, 0.01f, 0.01f});
    colliders.emplace_back(box);
  }
  engine::SceneObject* bomb = Inactive("Bomb", {0.5f, 0, 0});
  auto* explosion = bomb->AddComponent<Explodable>();
  explosion->_usePrecachedColliders = true;
  explosion->_precachedColliders = colliders;
  explosion->_explosionRadius = 10;
  explosion->_damagerInfo.Damage = core::FloatValue(100);
  bomb->SetActive(true);
  explosion->Explode();
  // Split evenly, the shares average (1 + 1 + 0.5 + 0.5) / 4 = 0.75, so the ragdoll takes 75
  // however many colliders it has. The tolerance covers the half centimetre by which a box reaches
  // towards the bomb.
  EXPECT_NEAR(ragdoll->GetHealth(), 1000 - 75, 0.3f);  // the limbs are 1 cm boxes
  explosion->_affectEvenly = false;
  explosion->Explode();
  // Without the even split the shares add up to 3, and the same blast takes 300.
  EXPECT_NEAR(ragdoll->GetHealth(), 1000 - 75 - 300, 0.3f);
}

TEST_F(DamagersTest, AFullHealthHealerAddsTheMaximumAndTheAttributeClamps) {
  engine::SceneObject* healerObject = Inactive("Healer");
  auto* box = healerObject->AddComponent<engine::BoxCollider>();
  box->SetSize({4, 4, 4});
  box->SetIsTrigger(true);
  auto* healer = healerObject->AddComponent<Healer>();
  healer->_healFullHealth = true;
  std::vector<float> added;
  Damagable* patient = Alive("Patient", {0, 0, 0}, 100);
  patient->_damagableInfo.OnHealthAdd.AddListener(engine::Unowned([&](float v) { added.push_back(v); }));
  patient->SetHealth(30);
  healerObject->SetActive(true);
  Frames(2);
  // The event reports the full 100, not the missing 70, and health then stops at its maximum.
  // SetHealth(30) ran with the listener attached and adds no entry, and the second frame does not
  // heal again.
  EXPECT_THAT(added, ::testing::ElementsAre(100));
  EXPECT_FLOAT_EQ(patient->GetHealth(), 100);
}

}  // namespace
}  // namespace items::test
