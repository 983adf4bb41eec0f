// DebugDraw: wire shapes drawn over the world for a while, for finding faults. They are kept per
// world and drawn by its renderer; a duration of 0 draws the shape in the next frame only.
#pragma once

#include "engine/base/math.h"

namespace engine {

class DebugDraw {
 public:
  /// Durations are seconds of unscaled time.
  static void Line(Vector3 from, Vector3 to, Color color = {1, 1, 1, 1}, float duration = 0);
  static void Box(Vector3 center, Vector3 size, Color color = {1, 1, 1, 1}, float duration = 0,
                  Quaternion rotation = math::Identity());
  static void Sphere(Vector3 center, float radius, Color color = {1, 1, 1, 1}, float duration = 0);
};

}  // namespace engine
