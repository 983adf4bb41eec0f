#include "core/components/check_events.h"

#include <cmath>

#include "core/events/names.h"
#include "core/values/math_helpers.h"
#include "engine/base/serde.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"

namespace core {

void FloatCompareEvents::Describe(engine::TypeBuilder<FloatCompareEvents>& type) {
  type.Field("_valueA", &FloatCompareEvents::_valueA)
      .Field("_tolerance", &FloatCompareEvents::_tolerance)
      .Field("_onValuesEqual", &FloatCompareEvents::_onValuesEqual)
      .Field("_onValueABigger", &FloatCompareEvents::_onValueABigger)
      .Field("_onValueASmaller", &FloatCompareEvents::_onValueASmaller);
}

void FloatCompareEvents::InvokeCompare(float valueB) {
  if (MathHelpers::FastApproximately(_valueA, valueB, _tolerance))
    _onValuesEqual.Invoke();
  else if (valueB < _valueA)
    _onValueABigger.Invoke();
  else if (valueB > _valueA)
    _onValueASmaller.Invoke();
}

void PlatformCheckEvents::PlatformEvent::Describe(engine::TypeBuilder<PlatformEvent>& type) {
  type.Field("_runtimePlatform", &PlatformEvent::_runtimePlatform)
      .Field("ThisPlatform", &PlatformEvent::ThisPlatform)
      .Field("NotThisPlatform", &PlatformEvent::NotThisPlatform);
}

void PlatformCheckEvents::Describe(engine::TypeBuilder<PlatformCheckEvents>& type) {
  type.Base<engine::Component>()
      .Field("_checkOnStart", &PlatformCheckEvents::_checkOnStart)
      .Field("_platformEvents", &PlatformCheckEvents::_platformEvents)
      .Operation("Check", &PlatformCheckEvents::Check);
}

void PlatformCheckEvents::OnStart() {
  if (_checkOnStart) Check();
}

void PlatformCheckEvents::Check() {
  for (PlatformEvent& row : _platformEvents) {
    if (row._runtimePlatform == engine::CurrentPlatform())
      row.ThisPlatform.Invoke();
    else
      row.NotThisPlatform.Invoke();
  }
}

void ScreenRatioCheckEvents::RationEvents::Describe(engine::TypeBuilder<RationEvents>& type) {
  type.Field("_ratio", &RationEvents::_ratio)
      .Field("_equalityTolerance", &RationEvents::_equalityTolerance)
      .Field("OnCurrentRatioSmaller", &RationEvents::OnCurrentRatioSmaller)
      .Field("OnCurrentRatioBigger", &RationEvents::OnCurrentRatioBigger)
      .Field("OnEqual", &RationEvents::OnEqual);
}

void ScreenRatioCheckEvents::Describe(engine::TypeBuilder<ScreenRatioCheckEvents>& type) {
  type.Base<engine::Component>()
      .Field("_checkOnStart", &ScreenRatioCheckEvents::_checkOnStart)
      .Field("_ratioCheckers", &ScreenRatioCheckEvents::_ratioCheckers);
}

void ScreenRatioCheckEvents::OnStart() {
  if (!_checkOnStart) return;
  engine::Vector2 screen = GetWorld().Get<engine::Input>().GetScreenSize();
  float ratio = screen.x / screen.y;
  for (RationEvents& row : _ratioCheckers) {
    if (std::abs(ratio - row._ratio) <= row._equalityTolerance)
      row.OnEqual.Invoke();
    else if (ratio > row._ratio)
      row.OnCurrentRatioBigger.Invoke();
    else if (ratio < row._ratio)
      row.OnCurrentRatioSmaller.Invoke();
  }
}

void StringChecker::Describe(engine::TypeBuilder<StringChecker>& type) {
  type.Base<engine::Component>()
      .Field("_stringEvents", &StringChecker::_stringEvents)
      .Field("_defaultEvent", &StringChecker::_defaultEvent)
      .Operation("CheckWithStringEvents", &StringChecker::CheckWithStringEvents);
}

void StringChecker::CheckWithStringEvents(std::string checkString) {
  bool matched = false;
  for (EventPair<std::string>& pair : _stringEvents) {
    if (pair.GetValue() != checkString) continue;
    matched = true;
    pair.GetEvent().Invoke();
  }
  if (!matched) _defaultEvent.Invoke();
}

void WEBGLMobileControlChecker::Describe(engine::TypeBuilder<WEBGLMobileControlChecker>& type) {
  type.Base<engine::Component>()
      .Field("_checkOnStart", &WEBGLMobileControlChecker::_checkOnStart)
      .Field("OnMobileControlActive", &WEBGLMobileControlChecker::OnMobileControlActive)
      .Field("OnMobileControlNotActive", &WEBGLMobileControlChecker::OnMobileControlNotActive)
      .Operation("Check", &WEBGLMobileControlChecker::Check);
}

void WEBGLMobileControlChecker::OnStart() {
  if (_checkOnStart) Check();
}

void WEBGLMobileControlChecker::Check() {
  auto saved = engine::Storage::Saves().Get<int32_t>(engine::EnumToString(DefaultSaveNames::WEBGLControlType),
                                                     static_cast<int32_t>(ControlTypeNames::Keyboard));
  if (saved == static_cast<int32_t>(ControlTypeNames::Mobile))
    OnMobileControlActive.Invoke();
  else
    OnMobileControlNotActive.Invoke();
}

}  // namespace core
