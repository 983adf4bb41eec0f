/*
 * Detects circles by recording one finger's path and testing whether it is long yet ends near
 * where it began. The listeners added on enabling feed it: FingerDown picks the finger,
 * FingerUpdate records and tests, FingerUp lets go. The path and the circle count live across
 * updates, while the sum and length are worked out anew from the path at each test.
 */
#include "core/detection/circle_gesture_listener.h"

#include "core/debug/debug_manager.h"
#include "engine/base/serde.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace core {

void CircleGestureListener::Describe(engine::TypeBuilder<CircleGestureListener>& type) {
  type.Base<engine::Component>()
      .Field("_workOnlyInDebug", &CircleGestureListener::_workOnlyInDebug)
      .Note("Listens only when debug mode is on as the component is enabled.")
      .Field("_circlesToShowConsole", &CircleGestureListener::_circlesToShowConsole)
      .Note(
          "How many circles one finger must draw in a row to raise the event; 0 or less raises it on every "
          "circle.")
      .Field("OnCirclesGesture", &CircleGestureListener::OnCirclesGesture)
      .Note(
          "Raised when one finger has drawn `_circlesToShowConsole` closed circles on the screen without "
          "lifting.");
}

void CircleGestureListener::OnOnEnable() {
  if (_workOnlyInDebug) {
    DebugManager* debug = DebugManager::Instance();
    if (!debug || !debug->GetDebugMode()) return;
  }
  engine::Input& input = GetWorld().Get<engine::Input>();
  input.OnFingerDown.AddListener(engine::Bind(this, &CircleGestureListener::FingerDown));
  input.OnFingerUpdate.AddListener(engine::Bind(this, &CircleGestureListener::FingerUpdate));
  input.OnFingerUp.AddListener(engine::Bind(this, &CircleGestureListener::FingerUp));
}

void CircleGestureListener::OnOnDisable() {
  engine::Input& input = GetWorld().Get<engine::Input>();
  input.OnFingerDown.RemoveListener(engine::Bind(this, &CircleGestureListener::FingerDown));
  input.OnFingerUpdate.RemoveListener(engine::Bind(this, &CircleGestureListener::FingerUpdate));
  input.OnFingerUp.RemoveListener(engine::Bind(this, &CircleGestureListener::FingerUp));
  // Without this a finger lifted while disabled would stay tracked, and no other finger could
  // ever start a gesture again.
  _currentFinger = -1;
  Reset();
}

void CircleGestureListener::FingerDown(const engine::Finger& finger) {
  // The first finger down keeps the role; further fingers are ignored until it lifts.
  if (_currentFinger < 0) _currentFinger = finger.index;
}

void CircleGestureListener::FingerUpdate(const engine::Finger& finger) {
  if (finger.index != _currentFinger) return;
  if (IsGestureDone(finger)) OnCirclesGesture.Invoke();
}

void CircleGestureListener::FingerUp(const engine::Finger& finger) {
  if (finger.index != _currentFinger) return;
  _currentFinger = -1;
  Reset();
}

void CircleGestureListener::Reset() {
  gestureDetector.clear();
  gestureCount = 0;
}

bool CircleGestureListener::IsGestureDone(const engine::Finger& finger) {
  engine::Vector2 point = finger.screenPosition;
  // Points within 10 pixels of the last one are dropped, so a resting or trembling finger does not
  // fill the path with tiny steps in random directions.
  if (gestureDetector.empty() || glm::distance(point, gestureDetector.back()) > 10.0f)
    gestureDetector.push_back(point);
  // Fewer than 10 points are too few to judge; the path goes on growing over later updates.
  if (gestureDetector.size() <= 9) return false;

  gestureSum = engine::Vector2(0);
  gestureLength = 0;
  engine::Vector2 previous(0);
  // The bound leaves out the newest step: with 10 points, `i` runs from 0 to 7 and covers 8 of the
  // 9 steps.
  for (size_t i = 0; i + 2 < gestureDetector.size(); ++i) {
    engine::Vector2 step = gestureDetector[i + 1] - gestureDetector[i];
    gestureSum += step;
    gestureLength += glm::length(step);
    // A negative dot product means a turn of more than 90 degrees. `previous` starts at zero, so
    // the first step cannot trip this. Reset also drops the circles counted so far, not just the
    // path.
    if (glm::dot(step, previous) < 0) {
      Reset();
      return false;
    }
    previous = step;
  }

  engine::Vector2 screen = GetWorld().Get<engine::Input>().GetScreenSize();
  int32_t sides =
      engine::math::SaturatingCast<int32_t>(screen.x) + engine::math::SaturatingCast<int32_t>(screen.y);
  // The steps add up to the straight line from the first point to the last one counted, which is
  // short when the path closes. On a 1920 by 1080 screen `sides` is 3000, so the path must be
  // longer than 750 pixels and that line shorter than 375.
  if (!(gestureLength > static_cast<float>(sides / 4) &&
        glm::length(gestureSum) < static_cast<float>(sides / 8)))
    return false;

  // The next circle needs a fresh path; with the old points kept, the following update could count
  // the same circle again.
  gestureDetector.clear();
  int32_t circles = gestureCount + 1;
  // With 2 circles wanted, the first stores 1 and returns false; the second makes `circles` 2,
  // stores 0 and returns true, ready for another round.
  gestureCount = circles < _circlesToShowConsole ? circles : 0;
  return circles >= _circlesToShowConsole;
}

}  // namespace core
