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

using CertainPercentEvent = MathHelpers::CertainPercentEvent;

void CertainPercentEvent::Describe(engine::TypeBuilder<CertainPercentEvent>& type) {
  type.Field("_percentToInvoke", &CertainPercentEvent::_percentToInvoke)
      .Field("_conditionType", &CertainPercentEvent::_conditionType)
      .Field("_tolerance", &CertainPercentEvent::_tolerance)
      .Field("_invokeOnceOnConditionTrue", &CertainPercentEvent::_invokeOnceOnConditionTrue)
      .Field("_invokeOnlyOnce", &CertainPercentEvent::_invokeOnlyOnce)
      .Field("OnCertainPercent", &CertainPercentEvent::OnCertainPercent);
}

CertainPercentEvent::CertainPercentEvent(float percentToInvoke, ConditionTypes conditionType,
                                         bool invokeOnceOnConditionTrue, bool invokeOnlyOnce)
    : _percentToInvoke(percentToInvoke),
      _conditionType(conditionType),
      _invokeOnceOnConditionTrue(invokeOnceOnConditionTrue),
      _invokeOnlyOnce(invokeOnlyOnce) {}

bool CertainPercentEvent::CheckAndInvoke(float percentValue) {
  if (!IsConditionsPassed(percentValue)) return false;
  InvokeEvent();
  return true;
}

bool CertainPercentEvent::IsConditionsPassed(float percentValue) {
  bool passed = false;
  switch (_conditionType) {
    case ConditionTypes::Equals:
      passed = std::abs(percentValue - _percentToInvoke) <= _tolerance;
      break;
    case ConditionTypes::Bigger:
      passed = percentValue > _percentToInvoke;
      break;
    case ConditionTypes::Smaller:
      passed = percentValue < _percentToInvoke;
      break;
  }
  if (!passed && !_invokeOnlyOnce) _alreadyInvoked = false;
  return passed;
}

void CertainPercentEvent::InvokeEvent() {
  if (_alreadyInvoked) return;
  if (_invokeOnceOnConditionTrue || _invokeOnlyOnce) _alreadyInvoked = true;
  OnCertainPercent.Invoke();
}

}  // namespace core
