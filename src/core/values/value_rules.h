// ValueRules<T>: how each configurable value type draws, ramps, limits and snaps.
//
// Random draws come from the current world's shared generator. Doubles draw, limit and snap in
// single precision; vectors limit their length to the maximum's, in both ramp modes.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/values/math_helpers.h"
#include "engine/scene/world.h"

namespace core {

// The primary template has no body, so using a value type without a specialization below is a
// compile error rather than a silent fallback.
template <class T>
struct ValueRules;

template <>
struct ValueRules<int32_t> {
  // `max` itself is not drawn, the same rule RandomSelector relies on for its indices: Draw(1, 4)
  // gives 1, 2 or 3.
  static int32_t Draw(int32_t min, int32_t max) {
    return engine::World::Current().GetRandom().Range(min, max);
  }
  static bool ReachedMax(int32_t value, int32_t max) { return value >= max; }
  static bool ReachedMin(int32_t value, int32_t min) { return value <= min; }
  static int32_t Limit(int32_t value, int32_t min, int32_t max) {
    // The upper bound is applied last and so wins when the bounds are reversed: Limit(5, 10, 3)
    // goes to 10 and then to 3.
    return std::min(std::max(value, min), max);
  }
  static int32_t Snap(int32_t value, float factor) { return MathHelpers::Snap(value, factor); }
};

template <>
struct ValueRules<float> {
  static float Draw(float min, float max) { return engine::World::Current().GetRandom().Range(min, max); }
  static bool ReachedMax(float value, float max) { return value >= max; }
  static bool ReachedMin(float value, float min) { return value <= min; }
  static float Limit(float value, float min, float max) { return std::min(std::max(value, min), max); }
  static float Snap(float value, float factor) { return MathHelpers::Snap(value, factor); }
};

template <>
struct ValueRules<double> {
  static double Draw(double min, double max) {
    return engine::World::Current().GetRandom().Range(static_cast<float>(min), static_cast<float>(max));
  }
  static bool ReachedMax(double value, double max) { return value >= max; }
  static bool ReachedMin(double value, double min) { return value <= min; }
  static double Limit(double value, double min, double max) {
    // The value is narrowed even when it lies within the bounds, so 16777217 comes back as
    // 16777216.
    return ValueRules<float>::Limit(static_cast<float>(value), static_cast<float>(min),
                                    static_cast<float>(max));
  }
  static double Snap(double value, float factor) {
    return MathHelpers::Snap(static_cast<float>(value), factor);
  }
};

template <>
struct ValueRules<engine::Vector3> {
  static engine::Vector3 Draw(engine::Vector3 min, engine::Vector3 max) {
    engine::Random& random = engine::World::Current().GetRandom();
    engine::Vector3 value;
    // Each component takes its own draw, so the result lies anywhere in the box between the
    // corners. Separate statements fix the order x, y, z, which constructor arguments in
    // parentheses would not.
    value.x = random.Range(min.x, max.x);
    value.y = random.Range(min.y, max.y);
    value.z = random.Range(min.z, max.z);
    return value;
  }
  static bool ReachedMax(engine::Vector3 value, engine::Vector3 max) {
    // Compares lengths and ignores direction: (3, 4, 0) has length 5 and so reaches a maximum of
    // (0, 0, 5).
    return glm::length(value) >= glm::length(max);
  }
  static bool ReachedMin(engine::Vector3 value, engine::Vector3 min) {
    return glm::length(value) <= glm::length(min);
  }
  static engine::Vector3 Limit(engine::Vector3 value, engine::Vector3, engine::Vector3 max) {
    float length = glm::length(value);
    float limit = glm::length(max);
    // Scaling keeps the direction: (6, 8, 0) with a maximum of length 5 is multiplied by 0.5 into
    // (3, 4, 0). The division is reached only when `length` exceeds `limit`, so it is never by
    // zero. The minimum takes no part.
    return length > limit ? value * (limit / length) : value;
  }
  static engine::Vector3 Snap(engine::Vector3 value, float factor) {
    return MathHelpers::Snap(value, factor);
  }
};

}  // namespace core
