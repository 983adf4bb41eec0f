/*
 * Tests small behaviours that act on rigidbodies, colliders, parenting, object lifetime and
 * components added by name. The objects are built in code, most behaviours are configured through
 * their fields, and the tests then run 0.02 s frames and look at the effect. Where a behaviour
 * acts on start, its object is created inactive, filled in and only then activated. Many checks
 * sit a frame or two either side of the moment something should happen, so changing a duration
 * means recounting the frames.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/feedback/time_scale.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/behaviours/center_parent.h"
#include "game/behaviours/collider_ignore.h"
#include "game/behaviours/destroyer.h"
#include "game/behaviours/rigidbody_mover.h"
#include "game/behaviours/rigidbody_setters.h"
#include "game/behaviours/time_scale_based_interpolation_switcher.h"
#include "game/behaviours/unparenter.h"
#include "game/game_fixture.h"

namespace game::test {
namespace {

using engine::Vector3;

struct SettersTest : GameTest {
  // Without gravity and drag the velocity stays as given, so a change can be put down to the
  // behaviour under test.
  engine::Rigidbody* Body(Vector3 velocity) {
    engine::SceneObject* object = world.CreateSceneObject("Body");
    object->AddComponent<engine::SphereCollider>();
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(0);
    body->SetVelocity(velocity);
    return body;
  }
};

TEST_F(SettersTest, TheClamperLimitsOnlyTooFastBodies) {
  // The first body is twice too fast and must keep its direction; the second has a speed of
  // exactly 10, the root of 36 + 64, and must stay untouched.
  for (auto [velocity, expected] :
       {std::pair{Vector3(0, 0, 20), Vector3(0, 0, 10)}, {Vector3(6, 8, 0), Vector3(6, 8, 0)}}) {
    engine::Rigidbody* body = Body(velocity);
    auto* clamper = body->GetSceneObject().AddComponent<RigidbodyVelocityClamper>();
    clamper->GetRigidbodyComponent();
    clamper->_maxVelocity = core::FloatValue(10);
    Frames(1);
    EXPECT_LT(glm::distance(body->GetVelocity(), expected), 1e-3f);
  }
}

TEST_F(SettersTest, TheMoverCarriesAKinematicBodyByItsUnnormalisedDirectionEachStep) {
  engine::Rigidbody* body = Body({});
  body->SetIsKinematic(true);
  auto* mover = body->GetSceneObject().AddComponent<RigidbodyMover>();
  mover->_rigidbody = body;
  // The direction has length 2 and is not normalised: 2 times 1.5 gives 3 m/s, where a normalised
  // one would give 1.5. The tolerance of 0.07 allows for one step of 0.06 more or less.
  mover->_moveDirection = {0, 2, 0};
  mover->_moveSpeed = 1.5f;
  Frames(50);  // one second of steps at 3 m/s
  EXPECT_NEAR(body->GetTransform().GetPosition().y, 3.0f, 0.07f);
  EXPECT_NEAR(body->GetTransform().GetPosition().x, 0.0f, 1e-4f);
}

TEST_F(SettersTest, IgnoredCollidersPassThroughEachOtherUntilTheIgnoranceIsLifted) {
  engine::SceneObject* floor = world.CreateSceneObject("Floor");
  floor->GetTransform().SetPosition({0, -0.5f, 0});
  auto* floorCollider = floor->AddComponent<engine::BoxCollider>();
  floorCollider->SetSize({10, 1, 10});
  auto drop = [&](float height) {
    engine::Rigidbody* body = Body({});
    // Body turns gravity off, so a falling body needs it back on.
    body->SetUseGravity(true);
    body->GetTransform().SetPosition({0, height, 0});
    return body;
  };
  engine::Rigidbody* ghost = drop(1);
  auto* ignore = world.CreateSceneObject("Ignore")->AddComponent<ColliderIgnore>();
  ignore->_collidersPairs = {{ghost->GetSceneObject().GetComponent<engine::Collider>(), floorCollider}};
  ignore->SwitchCollisionIgnorance(true);
  // In 0.8 s a body falls about 3.1 m at 9.81 m/s², from 1 to about -2.1, which is clear of the
  // floor's underside at -1.
  Frames(40);
  EXPECT_LT(ghost->GetTransform().GetPosition().y, -1.5f) << "it fell through the floor";

  ignore->SwitchCollisionIgnorance(false);
  engine::Rigidbody* solid = drop(1);
  // The ghost goes back above the floor, 2 m aside so that it does not meet the other body, and
  // loses the speed of its fall. The second body was never in an ignored pair and serves as
  // comparison.
  ghost->GetTransform().SetPosition({2, 1, 0});
  ghost->SetVelocity({});
  Frames(40);
  EXPECT_GT(ghost->GetTransform().GetPosition().y, 0.3f);
  EXPECT_GT(solid->GetTransform().GetPosition().y, 0.3f);
}

TEST_F(SettersTest, TheDragSetterChangesOnlyValuesAboveMinusOne) {
  engine::Rigidbody* body = Body({});
  body->SetDrag(0.3f);
  engine::SceneObject* holder = world.CreateSceneObject("Drag", nullptr, false);
  auto* setter = holder->AddComponent<RigidbodyDragSetter>();
  setter->_setOnStart = true;
  // Only the angular value is given. The linear one keeps its default, which has to mean "leave
  // alone", so the 0.3 set above must survive.
  setter->_startAngularDragValue = 0.5f;
  setter->_rigidbodies = {body};
  holder->SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(body->GetDrag(), 0.3f);
  EXPECT_FLOAT_EQ(body->GetAngularDrag(), 0.5f);
}

TEST_F(SettersTest, InterpolationSwitchesOnAtOnceAndOffOnlyWhenTheTimeScaleHasReallyComeBack) {
  engine::Rigidbody* body = Body({});
  auto* switcher = body->GetSceneObject().AddComponent<TimeScaleBasedInterpolationSwitcher>();
  auto& requests = world.Get<engine::TimeScaleRequests>();
  // A reference to the live time scale: the test moves it by hand, separately from the request, to
  // imitate a scale that eases towards its target.
  float& scale = world.Time().timeScale;
  requests.Set(0.2f);
  scale = 0.2f;
  // No frame has run since the request, so interpolation must have been switched on within Set
  // itself.
  EXPECT_EQ(body->GetInterpolation(), engine::RigidbodyInterpolation::Interpolate);
  Frames(1);
  requests.Set(1);
  requests.Set(1);  // the second event replaces the first one's pending switch-off
  EXPECT_TRUE(switcher->HasPendingSwitchOff());
  // A request for 1 is not enough to switch off; the actual scale has to arrive. 0.98 still counts
  // as slowed and 0.995 as back, so the threshold lies between them.
  for (float easing : {0.5f, 0.98f}) {
    scale = easing;
    Frames(1);
    EXPECT_EQ(body->GetInterpolation(), engine::RigidbodyInterpolation::Interpolate) << easing;
  }
  scale = 0.995f;
  Frames(1);
  EXPECT_EQ(body->GetInterpolation(), engine::RigidbodyInterpolation::None);
  EXPECT_FALSE(switcher->HasPendingSwitchOff());
}

TEST_F(SettersTest, CenteringOnTheChildrenKeepsThemInPlaceAndAnUnparenterRemovesItself) {
  engine::SceneObject* parent = world.CreateSceneObject("Parent");
  auto* center = parent->AddComponent<CenterParent>();
  // The mean of (0, 1, 0) and (4, 1, 0) is (2, 1, 0), where the parent must go. If the children
  // were carried along, the second would end up at (6, 2, 0).
  for (float x : {0.0f, 4.0f})
    world.CreateSceneObject("Child", &parent->GetTransform())->GetTransform().SetPosition({x, 1, 0});
  center->CenterParentToTarget();
  EXPECT_LT(glm::distance(parent->GetTransform().GetPosition(), Vector3(2, 1, 0)), 1e-5f);
  EXPECT_LT(glm::distance(parent->GetTransform().GetChild(1)->GetPosition(), Vector3(4, 1, 0)), 1e-5f);

  engine::Transform* child = parent->GetTransform().GetChild(0);
  auto* unparenter = child->GetSceneObject().AddComponent<Unparenter>();
  unparenter->Unparent();
  EXPECT_EQ(child->GetParent(), nullptr);
  // The child is detached at once, but the component is gone only after a frame.
  Frames(1);
  EXPECT_EQ(child->GetSceneObject().GetComponent<Unparenter>(), nullptr);
}

struct DestroyerTest : GameTest {
  // Returns a destroyer on an inactive object with a 2 s delay, so the caller can still change its
  // fields before activating it.
  Destroyer* Make(Destroyer::ActionBeforeDestroyTypes action) {
    engine::SceneObject* object = world.CreateSceneObject("Debris", nullptr, false);
    object->AddComponent<engine::MeshRenderer>();
    auto* destroyer = object->AddComponent<Destroyer>();
    destroyer->_destroySelf = true;
    destroyer->_actionBeforeDestroy = action;
    destroyer->_delayTimer.Time = core::DoubleValue(2);
    destroyer->_delayTimer.Scheduler = core::TimersController::Scheduler::TimeScale;
    return destroyer;
  }
};

TEST_F(DestroyerTest, AfterTheDelayTheObjectGoes) {
  Destroyer* destroyer = Make(Destroyer::ActionBeforeDestroyTypes::None);
  // The Ref turns false once the object is destroyed, so it can still be tested then; the raw
  // destroyer pointer must not be used after that.
  engine::Ref<engine::SceneObject> object = &destroyer->GetSceneObject();
  destroyer->_doDestroyOnCreation = true;
  object->SetActive(true);
  // 95 frames are 1.9 s, just short of the delay, and 10 more make 2.1 s.
  Frames(95);
  EXPECT_TRUE(object);
  Frames(10);
  EXPECT_FALSE(object);
}

TEST_F(DestroyerTest, BlinkingSpeedsUpToItsFloorAndAFadeWithoutRenderersNeverDestroys) {
  Destroyer* blinker = Make(Destroyer::ActionBeforeDestroyTypes::Blink);
  blinker->_delayTimer.Time = core::DoubleValue(0);
  blinker->_findChildrenMeshRenderersOnDestroying = true;
  // The blinking lasts far longer than the frames run here, so the object and its renderer are
  // still there for every check.
  blinker->_blinkDuration.Time = core::DoubleValue(10);
  blinker->_timeBetweenBlink.Time = core::DoubleValue(0.5);
  blinker->_timeBetweenBlink.Scheduler = core::TimersController::Scheduler::TimeScale;
  // The pause shrinks only when the renderer is shown again: hidden at 0, shown after 0.5, then
  // 0.3 both to hide at 0.8 and to show at 1.1, where it drops to 0.1. The frame counts add up to
  // 0.52, 0.82 and 1.12 s, each just past a change.
  blinker->_eachTimeDecreaseBlinkTimeBy = 0.2f;
  blinker->GetSceneObject().SetActive(true);
  auto* renderer = blinker->GetSceneObject().GetComponent<engine::MeshRenderer>();
  blinker->StartDestroying();
  EXPECT_FALSE(renderer->IsEnabled()) << "hidden at 0";
  Frames(26);
  EXPECT_TRUE(renderer->IsEnabled()) << "shown at 0.5";
  EXPECT_NEAR(blinker->_timeBetweenBlink.Time.GetValue(), 0.3, 1e-6);
  Frames(15);
  EXPECT_FALSE(renderer->IsEnabled()) << "hidden at 0.8";
  Frames(15);
  EXPECT_TRUE(renderer->IsEnabled()) << "shown at 1.1";
  EXPECT_NEAR(blinker->_timeBetweenBlink.Time.GetValue(), 0.1, 1e-6);

  Destroyer* fader = Make(Destroyer::ActionBeforeDestroyTypes::Fade);
  engine::Ref<engine::SceneObject> kept = &fader->GetSceneObject();
  fader->_delayTimer.Time = core::DoubleValue(0);
  // 20 frames are 0.4 s, four times the fade. The object does have a renderer from Make, but
  // nothing here puts it in the fader's list, so no fade ends and the destruction that waits for
  // it never comes.
  fader->_fadeOutTime = 0.1f;
  kept->SetActive(true);
  fader->StartDestroying();
  Frames(20);
  EXPECT_TRUE(kept) << "no renderers listed: nothing completes";
}

TEST_F(DestroyerTest, AnUnknownComponentNameIsAnErrorAndAKnownOneIsAdded) {
  // The capture has to exist before the call whose error it should catch.
  engine::LogCapture log;
  auto* adder = world.CreateSceneObject("Adder")->AddComponent<ComponentAdder>();
  adder->AddComponent("NoSuchThing");
  EXPECT_TRUE(log.Contains("NoSuchThing", engine::LogLevel::Error));
  // The failed name must leave the adder usable, so the same one is asked for a real component
  // next.
  adder->AddComponent("Rigidbody");
  EXPECT_NE(adder->GetSceneObject().GetComponent<engine::Rigidbody>(), nullptr);
}

}  // namespace
}  // namespace game::test
