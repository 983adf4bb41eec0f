/*
 * Checks how trigger and collision sources count and report contacts, and how contact listeners
 * turn those reports into points and speeds. In the trigger cases, balls without gravity are
 * teleported into and out of a kinematic box, and the physics frames that follow produce the
 * reports. Filters such as first entry or line of sight hold back the event but not the count,
 * while IsChecking stops both, so the two are asserted separately. The trigger sources are
 * configured on inactive objects and wake with their settings in place.
 */
#include "core/detection/contact_events.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/core_fixture.h"
#include "core/detection/contact_sources.h"
#include "core/physics/rigidbody_cached_velocities.h"
#include "core/tags/tags_component.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"

namespace core {
namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Ref;
using engine::Rigidbody;
using engine::SceneObject;
using engine::SphereCollider;
using engine::Vector3;

// The box reaches 1 m from the origin and a ball has radius 0.25, so x = 0.3 is inside and x = 10
// far outside. Two balls at 0.3 and -0.3 are 0.6 apart, more than the 0.5 at which they would
// touch and push each other.
struct ContactTest : test::CoreTest {
  // A floating ball (no gravity) that tests move by hand.
  SphereCollider* Ball(const char* name, Vector3 at) {
    SceneObject* object = world.CreateSceneObject(name);
    object->GetTransform().SetPosition(at);
    object->AddComponent<Rigidbody>()->SetUseGravity(false);
    auto* collider = object->AddComponent<SphereCollider>();
    collider->SetRadius(0.25f);
    return collider;
  }
  // A kinematic trigger box of side 2 at the origin, with a source configured by `setup` before
  // it wakes.
  template <class F>
  TriggerEnterExitEvents* Trigger(F setup) {
    SceneObject* object = world.CreateSceneObject("Volume");
    // The object stays inactive while it is put together, so the source wakes with its body, its
    // trigger collider and the fields from setup in place. Added to an active object, it would
    // wake before setup ran.
    object->SetActive(false);
    object->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(Vector3(2));
    box->SetIsTrigger(true);
    auto* source = object->AddComponent<TriggerEnterExitEvents>();
    setup(*source);
    object->SetActive(true);
    source->OnTargetEnterEvent.AddListener(
        engine::Unowned([this](Ref<Collider> c) { entered.push_back(c); }));
    source->OnTargetExitEvent.AddListener(engine::Unowned([this](Ref<Collider> c) { exited.push_back(c); }));
    return source;
  }
  void Move(Collider* c, Vector3 to) {
    c->GetTransform().SetPosition(to);
    Frames(2);
  }
  std::vector<Ref<Collider>> entered, exited;
};

TEST_F(ContactTest, FirstEntryLastExitAndContactsIgnoredWhileNotChecking) {
  auto* source = Trigger([](TriggerEnterExitEvents& s) {
    s._invokeOnlyOnFirstTargetEnter = true;
    s._invokeWhenAllTargetsExited = true;
  });
  Collider* a = Ball("A", {10, 0, 0});
  Collider* b = Ball("B", {-10, 0, 0});
  Frames(1);
  Move(a, {0.3f, 0, 0});
  // B raises the count to 2 without a report, since A was the first. On the way out A is held back
  // at count 1, and B, which brings it to 0, is the one reported.
  Move(b, {-0.3f, 0, 0});
  EXPECT_EQ(entered, std::vector<Ref<Collider>>{Ref<Collider>(a)});
  EXPECT_EQ(source->GetTargetsEntered(), 2);
  Move(a, {10, 0, 0});
  EXPECT_TRUE(exited.empty());
  Move(b, {-10, 0, 0});
  EXPECT_EQ(exited, std::vector<Ref<Collider>>{Ref<Collider>(b)});
  EXPECT_EQ(source->GetTargetsEntered(), 0);

  // Not checking: neither counted, reported nor traced; the later exit takes the count below 0.
  source->_showInfo = true;
  source->IsChecking = false;
  engine::LogCapture log;
  Move(a, {0.3f, 0, 0});
  EXPECT_EQ(source->GetTargetsEntered(), 0);
  EXPECT_TRUE(log.Lines().empty());
  source->IsChecking = true;
  Move(a, {10, 0, 0});
  EXPECT_EQ(source->GetTargetsEntered(), -1);
  // The exit is reported even at -1, so the all-exited condition is not limited to a count of
  // exactly 0.
  EXPECT_EQ(exited.size(), 2u);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(
      log.Lines()[0].text,
      "[TriggerEnterExitEvents]: TriggerExit | Owner name = Volume | Collider name = A | Rigidbody name = A");
}

TEST_F(ContactTest, AnEntryHiddenFromTheCastIsCountedButNotReported) {
  auto* source = Trigger([](TriggerEnterExitEvents& s) {
    s._checkIfCanCastToCollider = true;
    // The ray starts at x = -6 and runs along +X for 20 m. The wall at x = -4 stands in its way
    // before it can reach a ball at 0, 6 m from its start.
    s._raycaster.SetOriginVector(Vector3Value(Vector3(-6, 0, 0)));
    s._raycaster.SetDirectionType(Raycaster::PositionTypes::Vector3);
    s._raycaster.GetDirectionVector() = Vector3Value(Vector3(1, 0, 0));
    s._raycaster.GetMaxDistance() = FloatValue(20);
    s._raycaster.SetLayerMask(engine::kAllLayers);
  });
  SceneObject* wall = world.CreateSceneObject("Wall");
  wall->GetTransform().SetPosition({-4, 0, 0});
  wall->AddComponent<BoxCollider>();
  Collider* a = Ball("A", {10, 0, 0});
  Frames(1);
  engine::Physics::SetQueriesHitTriggers(false);  // the cast must not stop at the volume itself
  Move(a, {0, 0, 0});
  EXPECT_EQ(source->GetTargetsEntered(), 1);
  EXPECT_TRUE(entered.empty());

  world.Destroy(wall, true);
  Move(a, {10, 0, 0});
  Move(a, {0, 0, 0});
  // The hidden entry was counted, so the exit brings the count from 1 to 0 and the second entry
  // back to 1.
  EXPECT_EQ(source->GetTargetsEntered(), 1);
  EXPECT_EQ(entered, std::vector<Ref<Collider>>{Ref<Collider>(a)});
}

TEST_F(ContactTest, ASourceWatchingABodyElsewhereHearsItsContactsWhileThatBodyLives) {
  TriggerEnterExitEvents* volume = Trigger([](TriggerEnterExitEvents&) {});
  SceneObject* watcher = world.CreateSceneObject("Watcher");
  watcher->SetActive(false);
  auto* source = watcher->AddComponent<TriggerEnterExitEvents>();
  // The watched body is assigned while the watcher is inactive, so the source wakes already
  // knowing it. The watcher has no body or collider of its own.
  source->_rigidbody = volume->GetRigidbody();
  watcher->SetActive(true);
  int heard = 0;
  source->OnTargetEnterEvent.AddListener(engine::Unowned([&](Ref<Collider>) { ++heard; }));
  Collider* a = Ball("A", {10, 0, 0});
  Frames(1);
  Move(a, {0, 0, 0});
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(source->GetTargetsEntered(), 1);
  world.Destroy(&volume->GetSceneObject(), true);
  Move(a, {10, 0, 0});
  EXPECT_EQ(source->GetTargetsEntered(), 1);
}

TEST_F(ContactTest, ASourceHearsWhileDisabledOrInactiveAndOnlyIsCheckingGatesIt) {
  // One source on the volume, disabled; one on an inactive object elsewhere watching the volume's
  // body through its relay.
  TriggerEnterExitEvents* volume = Trigger([](TriggerEnterExitEvents&) {});
  SceneObject* watcher = world.CreateSceneObject("Watcher");
  watcher->SetActive(false);
  auto* elsewhere = watcher->AddComponent<TriggerEnterExitEvents>();
  elsewhere->_rigidbody = volume->GetRigidbody();
  watcher->SetActive(true);
  int heardElsewhere = 0;
  elsewhere->OnTargetEnterEvent.AddListener(engine::Unowned([&](Ref<Collider>) { ++heardElsewhere; }));
  volume->SetEnabled(false);
  // The watcher woke once with its body set before going inactive, so this covers a source that
  // stops being active, not one that never woke.
  watcher->SetActive(false);
  Collider* a = Ball("A", {10, 0, 0});
  Frames(1);
  Move(a, {0, 0, 0});
  EXPECT_EQ(entered.size(), 1u) << "the disabled source still reports";
  EXPECT_EQ(volume->GetTargetsEntered(), 1);
  EXPECT_EQ(heardElsewhere, 1) << "the inactive one hears through the relay";
  volume->IsChecking = false;
  elsewhere->IsChecking = false;
  Move(a, {10, 0, 0});
  EXPECT_TRUE(exited.empty());
  EXPECT_EQ(volume->GetTargetsEntered(), 1);
  EXPECT_EQ(elsewhere->GetTargetsEntered(), 1);
}

TEST_F(ContactTest, ASourceOnAColliderOfABodyElsewhereHearsEachContactOnce) {
  // The body is on the parent; the trigger collider and the source that watches the parent's
  // body are on the child, so each report reaches both objects.
  SceneObject* body = world.CreateSceneObject("Body");
  body->AddComponent<Rigidbody>()->SetIsKinematic(true);
  SceneObject* zone = world.CreateSceneObject("Zone", &body->GetTransform());
  zone->SetActive(false);
  auto* box = zone->AddComponent<BoxCollider>();
  box->SetSize(Vector3(2));
  box->SetIsTrigger(true);
  auto* source = zone->AddComponent<TriggerEnterExitEvents>();
  source->_rigidbody = body->GetComponent<Rigidbody>();
  zone->SetActive(true);
  int heard = 0;
  source->OnTargetEnterEvent.AddListener(engine::Unowned([&](Ref<Collider>) { ++heard; }));
  Collider* a = Ball("A", {10, 0, 0});
  Frames(1);
  Move(a, {0, 0, 0});
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(source->GetTargetsEntered(), 1);
  Move(a, {10, 0, 0});
  // A count of 0 alone would not prove single delivery, since two entries and two exits also
  // cancel out. The count of 1 after the entry does.
  EXPECT_EQ(source->GetTargetsEntered(), 0);
}

TEST_F(ContactTest, ContactListenersReactOnceAndSkipWhatTheyCannotMeasure) {
  // Both listen flags: only entries. No trigger collider listed: no point, the speed still counts.
  TriggerContactEvents* listener = nullptr;
  auto* source = Trigger([&](TriggerEnterExitEvents& s) {
    listener = s.GetSceneObject().AddComponent<TriggerContactEvents>();
    listener->_triggerEnterExitEvents = &s;
    listener->_listenToTargetEnter = listener->_listenToTargetExit = true;
    listener->_invokeTriggerPositionEvent = listener->_invokeTriggerSpeedEvent = true;
    listener->_triggerSpeedConditions._minTriggerObjectSpeedToInvoke = 0.5f;
  });
  std::vector<Vector3> points;
  std::vector<float> speeds;
  listener->_triggerPositionEvent.AddListener(engine::Unowned([&](Vector3 p) { points.push_back(p); }));
  listener->_triggerSpeedEvent.AddListener(engine::Unowned([&](float v) { speeds.push_back(v); }));
  SphereCollider* a = Ball("A", {10, 0, 0});
  // 1 m/s passes the minimum of 0.5, so the entry gives one speed. The later exit gives none,
  // though the ball still moves as fast.
  a->GetAttachedRigidbody()->SetVelocity({-1, 0, 0});
  Frames(1);
  Move(a, {0.5f, 0, 0});
  Move(a, {10, 0, 0});
  EXPECT_TRUE(points.empty());
  ASSERT_EQ(speeds.size(), 1u);
  EXPECT_NEAR(speeds[0], 1.0f, 1e-3f);

  // With the volume listed the point is its surface point nearest the entering ball; a slow ball
  // fails the speed condition.
  listener->_triggerColliders = {Ref<Collider>(source->GetSceneObject().GetComponent<BoxCollider>())};
  a->GetAttachedRigidbody()->SetVelocity({0, 0, 0});
  // At x = 3 the ball is still outside the box, so the next move is the one entry. The minimum
  // speed was set for the speed event alone, which is why the resting ball still yields a point.
  Move(a, {3, 0, 0});
  Move(a, {0.5f, 0, 0});
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(points[0].x, 0.5f, 1e-3f);  // inside: the closest point is the position itself
  EXPECT_EQ(speeds.size(), 1u);
}

TEST_F(ContactTest, ACollisionIsListedOnceAndATaggedObjectWithoutACacheDoesNotSpin) {
  Tag* cacheTag = world.Adopt(std::make_unique<Tag>(), &engine::TypeOf<Tag>());
  // The tag bears the name of the cache component, which the floor does not have, so the lookup
  // that the tag invites has to end without a result.
  cacheTag->SetName("RigidbodyCachedVelocities");
  SceneObject* floor = world.CreateSceneObject("Floor");
  floor->GetTransform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
  floor->AddComponent<TagsComponent>()->AddTag(Ref<Tag>(cacheTag));

  SphereCollider* ball = Ball("Ball", {0, 0.6f, 0});
  ball->GetAttachedRigidbody()->SetUseGravity(true);
  SceneObject& object = ball->GetSceneObject();
  auto* source = object.AddComponent<CollisionEnterExitEvents>();
  auto* listener = object.AddComponent<CollisionContactEvents>();
  listener->_collisionEnterExitEvents = source;
  listener->_invokeCollisionPositionEvent = listener->_invokeCollisionSpeedEvent = true;
  // The listener was added to an active object and so was enabled before it had a source.
  // Switching it off and on runs its enabling again with the source set.
  listener->SetEnabled(false);
  listener->SetEnabled(true);
  std::vector<Vector3> points;
  int speeds = 0;
  listener->_collisionPositionEvent.AddListener(engine::Unowned([&](Vector3 p) { points.push_back(p); }));
  listener->_collisionSpeedEvent.AddListener(engine::Unowned([&](float) { ++speeds; }));
  // The ball's underside starts 0.6 - 0.25 = 0.35 m above the floor's top at y = 0. At 9.81 m/s²
  // that is a fall of about 0.27 s, so 40 frames (0.8 s) leave ample time to land.
  Frames(40);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(points[0].y, 0.0f, 0.05f);
  EXPECT_EQ(speeds, 0);  // the floor has no body to measure
  EXPECT_EQ(source->GetEnteredColliders().size(), 1u);

  // A fast-enough condition on the spin-free point velocity rejects the slow landing.
  listener->_collisionPositionConditions._minCollisionObjectSpeedToInvoke = 100;
  // The upward 3 m/s makes the ball leave the floor and land again at about the same speed, far
  // below 100. The second landing must neither add a point nor list the floor twice.
  ball->GetAttachedRigidbody()->SetVelocity({0, 3, 0});
  Frames(60);
  EXPECT_EQ(points.size(), 1u);
  EXPECT_GE(source->GetTargetsEntered(), 1);
  EXPECT_EQ(source->GetEnteredColliders().size(), 1u);
}

}  // namespace
}  // namespace core
