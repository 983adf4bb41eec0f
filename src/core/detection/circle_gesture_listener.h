// CircleGestureListener: recognises one finger drawing circles and raises OnCirclesGesture after
// `_circlesToShowConsole` circles in a row (every circle when that is 0 or 1). A stroke that
// turns back by more than a right angle starts over; lifting the finger resets the count, and
// so does disabling, which also lets go of the finger. With `_workOnlyInDebug` it listens only
// while the DebugManager's debug mode is on (checked when enabled). Screen pixels throughout.
#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/type_slot.h"
#include "engine/input/finger.h"
#include "engine/scene/component.h"

namespace core {

class CircleGestureListener final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CircleGestureListener>& type);

  int32_t GetGestureCount() const { return gestureCount; }
  size_t GetRecordedPointCount() const { return gestureDetector.size(); }
  bool IsTracking() const { return _currentFinger >= 0; }

  bool _workOnlyInDebug = false;
  int32_t _circlesToShowConsole = 0;
  engine::Event<> OnCirclesGesture;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void FingerDown(const engine::Finger& finger);
  void FingerUpdate(const engine::Finger& finger);
  void FingerUp(const engine::Finger& finger);
  bool IsGestureDone(const engine::Finger& finger);
  void Reset();

  int _currentFinger = -1;  // the tracked finger's index, -1 for none
  std::vector<engine::Vector2> gestureDetector;
  engine::Vector2 gestureSum{0};
  float gestureLength = 0;
  int32_t gestureCount = 0;
};

}  // namespace core
