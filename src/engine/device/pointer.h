// PointerState: the mouse seen as one finger.
#pragma once

#include "engine/base/math.h"

namespace engine {

struct PointerState {
  Vector2 position{0, 0};  // pixels from the lower left of the drawable
  Vector2 delta{0, 0};     // movement since the previous frame, in pixels
  bool down = false;       // pressed during this frame
  bool held = false;       // pressed now
  bool up = false;         // released during this frame

  /// Starts a new frame: down and up last one frame only.
  void BeginFrame() {
    down = up = false;
    delta = {0, 0};
  }
  void Move(Vector2 to) {
    delta += to - position;
    position = to;
  }
  void Press(bool pressed) {
    if (pressed && !held) down = true;
    if (!pressed && held) up = true;
    held = pressed;
  }
};

}  // namespace engine
