// Rect: an axis-aligned rectangle in 2D, from its lower-left corner and its size.
#pragma once

#include "engine/base/math.h"

namespace engine {

struct Rect {
  Vector2 position{0};  // the lower-left corner
  Vector2 size{0};

  Vector2 Min() const { return position; }
  Vector2 Max() const { return position + size; }
  Vector2 Center() const { return position + size * 0.5f; }
  /// A rectangle of no size at all.
  bool IsEmpty() const { return size.x == 0 && size.y == 0; }
  /// Whether the point lies inside or on the edge.
  bool Contains(Vector2 point) const {
    return point.x >= position.x && point.y >= position.y && point.x <= position.x + size.x &&
           point.y <= position.y + size.y;
  }
  /// The overlap of the two; of no size where they do not meet.
  Rect Intersect(const Rect& other) const {
    Vector2 low = glm::max(Min(), other.Min());
    Vector2 high = glm::min(Max(), other.Max());
    return {low, glm::max(high - low, Vector2(0, 0))};
  }
};

}  // namespace engine
