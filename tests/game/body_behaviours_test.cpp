/*
 * Checks the components that push, spin, bounce, attract and boost rigid bodies by the velocities
 * they leave behind. The helpers build bodies without drag, and without gravity unless asked, so a
 * change in speed can be traced to the component under test. Most tests set a component's fields,
 * start it and run a few frames, each counted as one physics step of 0.02 s. The expected numbers
 * therefore depend on the step length and on how many steps have run.
 */
#include <gtest/gtest.h>

#include "core/detection/contact_sources.h"
#include "core/routines/routine_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/behaviours/body_zones.h"
#include "game/behaviours/force_adders.h"
#include "game/game_fixture.h"

namespace game::test {
namespace {

using engine::Vector3;

struct BodyBehavioursTest : GameTest {
  // Drag is cleared so that a body keeps its speed exactly once pushing ends; several tests
  // compare speeds before and after idle frames.
  engine::Rigidbody* Body(const char* name, Vector3 at, bool gravity = false) {
    engine::SceneObject* object = world.CreateSceneObject(name);
    object->GetTransform().SetPosition(at);
    object->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(gravity);
    body->SetDrag(0);
    body->SetAngularDrag(0);
    return body;
  }
  // Only sets the adder up: the caller fills in a direction or target where it needs one, then
  // calls StartForce. The timer is put on the fixed scheduler so that its length can be counted in
  // physics steps.
  RigidbodyForceAdder* Adder(engine::Rigidbody* body, engine::ForceMode mode, float force, double seconds) {
    auto* adder = body->GetSceneObject().AddComponent<RigidbodyForceAdder>();
    adder->_rigidbody = body;
    adder->_forceMode = mode;
    adder->_force = core::FloatValue(force);
    adder->_forceTime.Time = core::DoubleValue(seconds);
    adder->_forceTime.Scheduler = core::TimersController::Scheduler::FixedTimeScale;
    return adder;
  }
};

// Each step adds 0.1 to the speed of a body of mass 1: ten steps give 1.0 and the eleventh 1.1.
// The lower bound of 1.05 fails if the last push is lost, and the upper one of 1.25 leaves room
// for one step more.
TEST_F(BodyBehavioursTest, AnImpulseIsAddedAtEveryStepUntilTheTimerEndsAndTheLastStepStillPushes) {
  engine::Rigidbody* body = Body("Crate", {0, 5, 0});
  RigidbodyForceAdder* adder = Adder(body, engine::ForceMode::Impulse, 0.1f, 0.2);
  adder->_directionVector = core::Vector3Value(Vector3(1, 0, 0));
  adder->StartForce();
  Frames(20);
  // 0.2 s is ten steps; the step in which the timer ends pushes too.
  EXPECT_GE(body->GetVelocity().x, 1.05f);
  EXPECT_LE(body->GetVelocity().x, 1.25f);
  const float settled = body->GetVelocity().x;
  Frames(5);
  EXPECT_FLOAT_EQ(body->GetVelocity().x, settled);
}

// The push is the force times distance over the reference distance of 2: 4 m away gives 4 / 2 = 2,
// and 1 m away gives 0.5. At no distance there is no direction either, and the result must be
// zero; a NaN from normalizing a zero vector would fail the comparison.
TEST_F(BodyBehavioursTest, ATargetScalesThePushByItsDistanceAndATargetOnTheBodyGivesNone) {
  struct Case {
    Vector3 target;
    bool ignoreY;
    Vector3 expected;  // velocity after one step of VelocityChange 1
  };
  const Case cases[] = {
      {{4, 5, 0}, false, {2, 0, 0}},  // twice the reference distance: twice the push
      {{1, 5, 0}, false, {0.5f, 0, 0}},
      {{0, 5, 0}, false, {0, 0, 0}},  // on the body
      {{0, 9, 0}, true, {0, 0, 0}},   // straight up with Y dropped
  };
  for (const Case& c : cases) {
    // Gives each row its own number in a failure message: 54, 51, 50 and 90.
    SCOPED_TRACE(c.target.x + c.target.y * 10);
    engine::Rigidbody* body = Body("Ball", {0, 5, 0});
    RigidbodyForceAdder* adder = Adder(body, engine::ForceMode::VelocityChange, 1, 10);
    adder->_directionType = RigidbodyForceAdder::DirectionTypes::TargetVector3;
    adder->_directionTargetVector = core::Vector3Value(c.target);
    adder->_maxDistanceToTarget = 2;
    adder->_ignoreYVelocity = c.ignoreY;
    adder->StartForce();
    Frames(1);
    EXPECT_NEAR(glm::distance(body->GetVelocity(), c.expected), 0, 1e-3f);
    // The next row puts its ball at the same point, and two overlapping spheres would push each
    // other apart and spoil the velocity.
    world.Destroy(&body->GetSceneObject(), true);
  }
}

TEST_F(BodyBehavioursTest, AnEndlessPushGoesOnPastItsTimerUntilStoppedOrDestroyed) {
  engine::Rigidbody* body = Body("Crate", {0, 5, 0});
  RigidbodyForceAdder* adder = Adder(body, engine::ForceMode::VelocityChange, 0.1f, 0.1);
  adder->_directionVector = core::Vector3Value(Vector3(0, 0, 1));
  adder->_infinityForceTime = true;
  adder->StartForce();
  Frames(20);
  EXPECT_GT(body->GetVelocity().z, 1.9f);
  adder->StopForce();
  const float stopped = body->GetVelocity().z;
  Frames(3);
  EXPECT_FLOAT_EQ(body->GetVelocity().z, stopped);

  adder->StartForce();
  // The routine is registered under the instance ID plus this suffix, so the test has to build the
  // same text. The ID is read before the adder is destroyed, and a routine left behind would go on
  // pushing for a component that is gone.
  const std::string id = std::to_string(adder->GetInstanceID()) + "_ForceRoutine";
  EXPECT_TRUE(core::RoutineController::Instance()->IsRegistered(id));
  world.Destroy(adder);
  Frames(2);
  EXPECT_FALSE(core::RoutineController::Instance()->IsRegistered(id));

  auto* disabled = Adder(body, engine::ForceMode::VelocityChange, 1, 1);
  disabled->SetEnabled(false);
  // Starting a disabled adder must not register a routine at all.
  disabled->StartForce();
  EXPECT_FALSE(core::RoutineController::Instance()->IsRegistered(std::to_string(disabled->GetInstanceID()) +
                                                                 "_ForceRoutine"));
}

// `_force` is both the setting and the live value: a start sets it to 0 and raises it over the
// acceleration time. After 50 frames, 1 s of the 2 s ramp, it is about half way, and the stop
// leaves it there. That level, not the first 1, is the goal of the next start, which 150 frames (3
// s) give time to reach.
TEST_F(BodyBehavioursTest, VelocityChangeRampsTheForceUpAndAStopKeepsTheLevelReached) {
  engine::Rigidbody* body = Body("Crate", {0, 5, 0});
  RigidbodyForceAdder* adder = Adder(body, engine::ForceMode::VelocityChange, 1, 10);
  adder->_accelerationTime = core::FloatValue(2);
  adder->StartForce();
  EXPECT_FLOAT_EQ(adder->_force.GetValue(), 0);
  Frames(50);
  adder->StopForce();
  const float reached = adder->_force.GetValue();
  EXPECT_GT(reached, 0.3f);
  EXPECT_LT(reached, 0.9f);
  Frames(10);
  EXPECT_FLOAT_EQ(adder->_force.GetValue(), reached) << "a stop keeps the level reached";
  adder->StartForce();
  EXPECT_FLOAT_EQ(adder->_force.GetValue(), 0) << "and the next start ramps from 0 to it";
  Frames(150);
  EXPECT_NEAR(adder->_force.GetValue(), reached, 1e-4f);
}

// Up (0, 1, 0) crossed with the way to the target (0, 0, 1) gives (1, 0, 0), so the spin is about
// X alone. The target lies exactly at the reference distance of 3, and an angular acceleration of
// 10 over ten steps (0.2 s) comes to about 2 rad/s, above the bound of 1.5.
TEST_F(BodyBehavioursTest, ATorquerSpinsItsBodyAboutTheAxisSquareToUpAndTheWayToTheTarget) {
  engine::Rigidbody* body = Body("Wheel", {0, 5, 0});
  auto* torquer = body->GetSceneObject().AddComponent<RigidbodyTorquer>();
  torquer->_rigidbody = body;
  torquer->_forceMode = engine::ForceMode::Acceleration;
  torquer->_force = core::FloatValue(10);
  torquer->_maxAngularVelocity = core::FloatValue(50);
  torquer->_forceTime.Time = core::DoubleValue(1);
  torquer->_directionType = RigidbodyTorquer::DirectionTypes::TargetVector3;
  torquer->_directionTargetVector = core::Vector3Value(Vector3(0, 5, 3));
  torquer->_maxDistanceToTarget = 3;
  torquer->_upVector = Vector3(0, 1, 0);
  torquer->StartTorque();
  Frames(10);
  // up x forward is +X in a left-handed frame (it rolls the body toward +Z).
  const Vector3 spin = body->GetAngularVelocity();
  EXPECT_GT(spin.x, 1.5f);
  EXPECT_NEAR(spin.y, 0, 1e-3f);
  // The torquer has to pass its own limit on to the body, which would otherwise cap the spin by
  // its own setting.
  EXPECT_NEAR(body->GetMaxAngularVelocity(), 50, 1e-6f);
}

struct BouncerTest : BodyBehavioursTest {
  BouncerTest() {
    engine::SceneObject* floor = world.CreateSceneObject("Floor");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
  }
  RigidbodyBouncer* Bouncer(engine::Rigidbody* body, RigidbodyBouncer::BounceTypes type) {
    auto* bouncer = body->GetSceneObject().AddComponent<RigidbodyBouncer>();
    bouncer->_rigidbody = body;
    bouncer->_bounceTypes = type;
    bouncer->_bounceForceMode = engine::ForceMode::VelocityChange;
    return bouncer;
  }
};

// Both bodies fall from the same height, 6 m apart so that they do not touch. If each enabling
// added another bounce handler, the toggled one would be thrown back several times over and its
// rise would differ from the plain one's.
TEST_F(BouncerTest, ABouncerThrowsItsBodyBackOnceHoweverOftenItWasEnabled) {
  engine::Rigidbody* plain = Body("Plain", {-3, 2, 0}, true);
  engine::Rigidbody* toggled = Body("Toggled", {3, 2, 0}, true);
  Bouncer(plain, RigidbodyBouncer::BounceTypes::Reflect);
  RigidbodyBouncer* bouncer = Bouncer(toggled, RigidbodyBouncer::BounceTypes::Reflect);
  for (int i = 0; i < 3; ++i) {
    bouncer->SetEnabled(false);
    bouncer->SetEnabled(true);
  }
  Frames(1);
  // The greatest upward speed is kept because gravity starts to eat it right after the bounce, and
  // the test does not know in which frame that falls.
  float plainRise = 0, toggledRise = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    plainRise = std::max(plainRise, plain->GetVelocity().y);
    toggledRise = std::max(toggledRise, toggled->GetVelocity().y);
  }
  // Falling 1.75 m hits at about 5.9 m/s; the reflection sends it back up at about that speed.
  EXPECT_GT(plainRise, 4.0f);
  EXPECT_NEAR(toggledRise, plainRise, 0.05f);
}

TEST_F(BouncerTest, ABodyAtRestHasNothingToReflect) {
  engine::Rigidbody* body = Body("Resting", {0, 0.25f, 0}, false);
  RigidbodyBouncer* bouncer = Bouncer(body, RigidbodyBouncer::BounceTypes::Reflect);
  Frames(2);
  // The contact is built by hand and given to OnBounce directly, as a body at rest would not
  // strike anything. The speed must stay finite as well as small: a NaN fails the comparison too.
  engine::Collision collision;
  collision.collider = world.CreateSceneObject("Wall")->AddComponent<engine::BoxCollider>();
  collision.contacts.push_back({});
  collision.contacts.back().normal = {0, 1, 0};
  bouncer->OnBounce(collision);
  Frames(1);
  EXPECT_LT(glm::length(body->GetVelocity()), 1e-3f) << "nothing to reflect at rest";
}

// The pull is the force times distance over radius, at most 1: 2 m of 4 gives 0.5 toward the
// centre, and 8 m gives 1 rather than 2. The near body is added twice but held and pulled once, or
// its speed would be -1. The body destroyed after it was added must be passed over.
TEST_F(BodyBehavioursTest, AnAttractorPullsByDistanceOverRadiusAndSkipsDestroyedBodies) {
  auto* attractor = world.CreateSceneObject("Attractor")->AddComponent<Attractor>();
  attractor->OriginVector = core::Vector3Value(Vector3(0, 5, 0));
  attractor->Force = core::FloatValue(1);
  attractor->ForceMode = engine::ForceMode::VelocityChange;
  attractor->ConsiderRadius = true;
  attractor->Radius = core::FloatValue(4);
  engine::Rigidbody* near = Body("Near", {2, 5, 0});
  engine::Rigidbody* far = Body("Far", {-8, 5, 0});
  engine::Rigidbody* gone = Body("Gone", {0, 5, 8});
  for (auto* body : {near, far, gone, near}) attractor->AddAttractedRigidbody(body);
  EXPECT_EQ(attractor->GetAttractedRigidbodies().size(), 3u);
  world.Destroy(&gone->GetSceneObject(), true);
  Frames(1);
  EXPECT_NEAR(near->GetVelocity().x, -0.5f, 1e-3f);
  EXPECT_NEAR(far->GetVelocity().x, 1.0f, 1e-3f);
}

struct BoostZoneTest : BodyBehavioursTest {
  BoostZoneTest() {
    engine::SceneObject* zone = world.CreateSceneObject("Zone");
    // The zone stays inactive while its parts are added and set, and the test switches it on only
    // when the last field is filled in.
    zone->SetActive(false);
    zone->GetTransform().SetPosition({0, 1, 0});
    zone->AddComponent<engine::BoxCollider>()->SetSize({4, 2, 4});
    zone->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    container = zone->AddComponent<core::ColliderTriggerObjectsContainer>();
    boost = zone->AddComponent<BoostZone>();
    boost->_triggerObjectsContainer = container;
    boost->_boostForce = core::FloatValue(0.5f);
    boost->_boostForceMode = engine::ForceMode::VelocityChange;
    boost->_boostForceDirectionVector = core::Vector3Value(Vector3(1, 0, 0));
    boost->OnBoost.AddListener(engine::Unowned([this] { ++boosts; }));
  }
  core::ColliderTriggerObjectsContainer* container;
  BoostZone* boost;
  int boosts = 0;
};

// Each entry starts a loop, and each loop boosts all bodies inside, so with two bodies both gain 2
// x 0.5 = 1.0 per step. OnBoost counts entries, not pushes, and stays at 2.
TEST_F(BoostZoneTest, BodiesInsideAreBoostedOncePerRunningLoopAtEveryStepAndOnBoostOncePerEntry) {
  boost->_boostWhileInsideTrigger = true;
  boost->GetSceneObject().SetActive(true);
  engine::Rigidbody* a = Body("A", {0, 1, 0});
  engine::Rigidbody* b = Body("B", {0, 1, 1});
  Frames(1);  // both enter: one boost each at entry, two loops start
  ASSERT_EQ(boost->GetRigidbodiesInTrigger().size(), 2u);
  EXPECT_EQ(boosts, 2);
  const float before = a->GetVelocity().x;
  Frames(1);
  EXPECT_NEAR(a->GetVelocity().x - before, 1.0f, 1e-3f) << "two loops, 0.5 each";
  EXPECT_NEAR(b->GetVelocity().x, a->GetVelocity().x, 1e-3f);
  EXPECT_EQ(boosts, 2);
  world.Destroy(&b->GetSceneObject(), true);
  Frames(1);  // the loops skip the destroyed body
  // The loop started by the destroyed body still runs for the other one: two loops bring it to
  // `before` + 2.0, while a single one would stop at + 1.5 and fail.
  EXPECT_GT(a->GetVelocity().x, before + 1.5f);
}

}  // namespace
}  // namespace game::test
