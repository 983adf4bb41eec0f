/*
 * Drives the circle gesture and a touchable object with simulated fingers and counts the events
 * they raise. A stroke is a chain of Began, Moved and Ended samples under one finger id, with a
 * frame run after each sample. Strokes follow one fixed circle, so the number of gestures depends
 * on how many turns are drawn. The second fixture loads its scene from JSON and touches a box
 * through a camera. Listeners count into local variables, which must outlive the events.
 */
#include <cmath>

#include "core/core_fixture.h"
#include "core/data_fixture.h"
#include "core/detection/circle_gesture_listener.h"
#include "core/detection/touchable_object.h"
#include "engine/assets/scenes.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace core::test {
namespace {

using engine::FingerPhase;
using engine::Vector2;

struct TouchTest : CoreTest {
  engine::Input& input = world.Get<engine::Input>();
  TouchTest() { input.SetScreenSize({1080, 2400}); }
  void Finger(int64_t id, FingerPhase phase, Vector2 at) {
    input.FeedFinger(id, phase, at);
    Frames(1);
  }
  // Moves finger `id` along `turns` of a circle of radius 200 around the screen's centre. On
  // this screen a gesture needs a path over 870 pixels closing within 435: about 0.7 turns.
  void Circle(int64_t id, float turns, float direction = 1) {
    // A full turn is 72 steps of 5 degrees, each a chord of about 17 pixels. The cast drops a part
    // step: 1.2 turns make 86 steps. The loop starts at 1 because the Began sample already stands
    // at turn 0.
    const int steps = static_cast<int>(72 * turns);
    for (int i = 1; i <= steps; ++i) Finger(id, FingerPhase::Moved, OnCircle(direction * float(i) / 72));
  }
  static Vector2 OnCircle(float turn) {
    float angle = turn * 2 * 3.14159265f;
    return Vector2(540 + 200 * std::cos(angle), 1200 + 200 * std::sin(angle));
  }
  CircleGestureListener* Listener(int circles, int& raised) {
    auto* listener = world.CreateSceneObject("Gesture")->AddComponent<CircleGestureListener>();
    listener->_circlesToShowConsole = circles;
    listener->OnCirclesGesture.AddListener(engine::Unowned([&raised] { ++raised; }));
    return listener;
  }
};

TEST_F(TouchTest, ThreeCirclesInARowRaiseTheGestureOnce) {
  int raised = 0;
  auto* listener = Listener(3, raised);
  Finger(1, FingerPhase::Began, OnCircle(0));
  Circle(1, 1.5f);
  EXPECT_EQ(listener->GetGestureCount(), 2);
  Finger(1, FingerPhase::Ended, OnCircle(0));
  EXPECT_EQ(listener->GetGestureCount(), 0);  // lifting starts the count again
  Finger(2, FingerPhase::Began, OnCircle(0));
  // 2.25 turns hold three gestures of about 0.7 turns (2.1 in all), while the 1.5 turns above hold
  // two.
  Circle(2, 2.25f);
  EXPECT_EQ(raised, 1);
}

TEST_F(TouchTest, WithZeroOrOneEveryCircleRaises) {
  for (int circles : {0, 1}) {
    int raised = 0;
    auto* listener = Listener(circles, raised);
    Finger(circles + 1, FingerPhase::Began, OnCircle(0));
    Circle(circles + 1, 1.5f);
    Finger(circles + 1, FingerPhase::Ended, OnCircle(0));
    EXPECT_EQ(raised, 2) << circles;
    // The listener writes to this iteration's `raised`, so it has to go before that variable does
    // and before the next finger draws.
    world.Destroy(&listener->GetSceneObject(), true);
  }
}

TEST_F(TouchTest, AReversedStrokeAndASecondFingerAreIgnored) {
  int raised = 0;
  auto* listener = Listener(1, raised);
  Finger(1, FingerPhase::Began, OnCircle(0));
  Circle(1, 0.5f);
  size_t before = listener->GetRecordedPointCount();
  Finger(1, FingerPhase::Moved, OnCircle(0.5f) + Vector2(3, 0));  // within 10 pixels: no point
  EXPECT_EQ(listener->GetRecordedPointCount(), before);
  // Going back 30 steps would bring the path to about 66 steps of 17 pixels, well over 870, and
  // end near the start. No event therefore means that the reversed part was not added to the
  // forward part.
  for (int i = 1; i <= 30; ++i) Finger(1, FingerPhase::Moved, OnCircle(0.5f - float(i) / 72));
  EXPECT_EQ(raised, 0);
  EXPECT_LT(listener->GetRecordedPointCount(), 30u);
  // Finger 1 was not lifted, so the listener still follows it and a full circle by finger 2 counts
  // for nothing.
  Finger(2, FingerPhase::Began, OnCircle(0));
  Circle(2, 1.2f);
  EXPECT_EQ(raised, 0);
}

TEST_F(TouchTest, DisablingMidGestureLetsGoOfTheFinger) {
  int raised = 0;
  auto* listener = Listener(1, raised);
  Finger(1, FingerPhase::Began, OnCircle(0));
  Circle(1, 0.3f);
  listener->SetEnabled(false);
  Finger(1, FingerPhase::Ended, OnCircle(0.3f));  // lifted while nobody listens
  EXPECT_FALSE(listener->IsTracking());
  listener->SetEnabled(true);
  // A new finger is accepted only if the first was released by the disabling, since its Ended
  // sample went unheard.
  Finger(2, FingerPhase::Began, OnCircle(0));
  Circle(2, 1.2f);
  EXPECT_EQ(raised, 1);
}

struct TouchDataTest : CoreDataTest {
  engine::Input& input = world.Get<engine::Input>();
  void Finger(int64_t id, FingerPhase phase, Vector2 at) {
    input.FeedFinger(id, phase, at);
    Frames(1);
  }
};

TEST_F(TouchDataTest, TouchableObjectReactsToFingersOnItsZoneOnly) {
  input.SetScreenSize({540, 960});
  Write("scenes/touch", R"({"objects": [
    {"name": "Eye", "tag": "MainCamera", "components": [{"type": "engine::Camera"}]},
    {"name": "Target", "position": [0, 0, 10], "components": [
      {"type": "engine::BoxCollider"},
      {"type": "TouchableObject", "_useMainCamera": true, "_touchZone": "/Target", "_ignoreUI": true,
       "_raycaster": {"_maxDistance": {"_normalValue": 100}, "_layerMask": 4294967295},
       "_checkOnFingerDown": true, "_checkOnFingerTap": true}]}]})");
  engine::Scene& scene = engine::Scenes::Load(world, "touch");
  auto* touchable = scene.Find("/Target")->GetComponent<TouchableObject>();
  int downs = 0, taps = 0;
  touchable->OnObjectFingerDown.AddListener(engine::Unowned([&](const engine::Finger&) { ++downs; }));
  touchable->OnObjectTap.AddListener(engine::Unowned([&](const engine::Finger&) { ++taps; }));
  Frames(1);

  Finger(1, FingerPhase::Began, {270, 480});
  Finger(1, FingerPhase::Ended, {270, 480});
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(taps, 1);
  Finger(2, FingerPhase::Began, {10, 10});  // off the box
  EXPECT_EQ(downs, 1);
  Finger(2, FingerPhase::Ended, {10, 10});

  // This hit test reports UI under every point, so the same spot that counted before no longer
  // does.
  input.AddGuiHitTest([](Vector2) { return true; });
  Finger(3, FingerPhase::Began, {270, 480});
  EXPECT_EQ(downs, 1);
}

}  // namespace
}  // namespace core::test
