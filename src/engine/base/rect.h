// Rect: an axis-aligned rectangle in 2D, from its lower-left corner and its size.
#pragma once

#include "engine/base/math.h"

namespace engine {

struct Rect {
  Vector2 position{0};  // the lower-left corner
  Vector2 size{0};

  Vector2 GetCenter() const { return position + size * 0.5f; }
  /// A rectangle of no size at all.
  bool IsEmpty() const { return size.x == 0 && size.y == 0; }
};

}  // namespace engine
