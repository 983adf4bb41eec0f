// MathHelpers: stateless numeric helpers.
#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace core {

class MathHelpers {
 public:
  /// Rounds `value / factor` to the nearest whole number (halves to even) and multiplies back.
  /// The integer form truncates the product; the vector form snaps each component alone.
  /// Throws engine::ArgumentError "factor argument must be above 0" for a factor <= 0.
  static int32_t Snap(int32_t value, float factor);
  static float Snap(float value, float factor);
  static engine::Vector3 Snap(engine::Vector3 value, float factor);
};

}  // namespace core
