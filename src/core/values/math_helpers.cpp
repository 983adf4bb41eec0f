#include "core/values/math_helpers.h"

#include <cmath>

#include "engine/base/errors.h"

namespace core {

namespace {
void CheckFactor(float factor) {
  if (!(factor > 0)) throw engine::ArgumentError("factor argument must be above 0");
}

// nearbyint rounds halves to even in the default rounding mode, which we never change.
float SnapChecked(float value, float factor) {
  return std::nearbyint(value / factor) * factor;
}
}  // namespace

int32_t MathHelpers::Snap(int32_t value, float factor) {
  CheckFactor(factor);
  return engine::math::SaturatingCast<int32_t>(SnapChecked(static_cast<float>(value), factor));
}

float MathHelpers::Snap(float value, float factor) {
  CheckFactor(factor);
  return SnapChecked(value, factor);
}

engine::Vector3 MathHelpers::Snap(engine::Vector3 value, float factor) {
  CheckFactor(factor);
  return {SnapChecked(value.x, factor), SnapChecked(value.y, factor), SnapChecked(value.z, factor)};
}

}  // namespace core
