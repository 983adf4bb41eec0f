// Finger: one touch on the screen, or the mouse's left button standing in for one.
//
// Positions are in pixels from the lower left of the window. A finger's record lives in the
// world's Input from the frame it goes down until the frame after it lifts; handlers get it by
// reference for the length of their call and keep its `index` (never a pointer) to follow it.
#pragma once

#include <cstdint>

#include "engine/base/math.h"
#include "engine/base/type_slot.h"

namespace engine {

/// What the device layer reports for a touch.
enum class FingerPhase : uint8_t { Began, Moved, Ended, Canceled };

struct Finger {
  /// Read-only in data: what wired calls receive.
  static void Describe(TypeBuilder<Finger>& type);

  /// 0 for the mouse; real touches take the lowest free number from 1 up.
  int index = 0;
  bool isMouse = false;
  Vector2 screenPosition{0.0f};
  /// Where it was at the end of the previous frame.
  Vector2 lastScreenPosition{0.0f};
  /// Where it went down.
  Vector2 startScreenPosition{0.0f};
  /// Unscaled seconds since it went down.
  double age = 0.0;
  bool isDown = false;
  bool wentDown = false;  // this frame
  bool wentUp = false;    // this frame
  /// Lifted this frame soon after going down, having barely moved.
  bool isTap = false;
  /// Let go by the system rather than lifted: the window lost its focus, the device cancelled
  /// the touch, or real touches took over from the mouse. A cancelled finger is no gesture.
  bool isCanceled = false;
  /// Whether the interface covers its position now, and where it went down.
  bool isOverGui = false;
  bool startedOverGui = false;

  /// The move since the previous frame, in pixels.
  Vector2 GetScreenDelta() const { return screenPosition - lastScreenPosition; }
  /// The move since it went down, in pixels.
  Vector2 GetSwipeScreenDelta() const { return screenPosition - startScreenPosition; }
};

}  // namespace engine
