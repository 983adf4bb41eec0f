/*
 * Compares one value with data and raises the wired event for the outcome. The platform, screen
 * and control type components can run their check from OnStart, each behind its own flag, while
 * the float and string checks wait for a caller to pass a value. No result is stored, so a check
 * knows nothing of the one before, and repeating it raises its events again.
 */
#include "core/components/check_events.h"

#include <cmath>

#include "core/events/names.h"
#include "core/values/math_helpers.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"

namespace core {

void FloatCompareEvents::Describe(engine::TypeBuilder<FloatCompareEvents>& type) {
  type.Field("_valueA", &FloatCompareEvents::_valueA)
      .Note("The value that each given value is compared with.")
      .Field("_tolerance", &FloatCompareEvents::_tolerance)
      .Note("How far apart the two values may be and still count as equal; 0 asks for the same value.")
      .Field("_onValuesEqual", &FloatCompareEvents::_onValuesEqual)
      .Note("Raised when the given value is within the tolerance of `_valueA`.")
      .Field("_onValueABigger", &FloatCompareEvents::_onValueABigger)
      .Note("Raised when the given value is below `_valueA` by more than the tolerance.")
      .Field("_onValueASmaller", &FloatCompareEvents::_onValueASmaller)
      .Note("Raised when the given value is above `_valueA` by more than the tolerance.");
}

// The outcome is named from the side of `_valueA`: with `_valueA` 5 and a tolerance of 1, a given
// 3 raises `_onValueABigger` and a given 7 raises `_onValueASmaller`.
void FloatCompareEvents::InvokeCompare(float valueB) {
  // Equality has to be tested first, since a value inside the tolerance is usually also a little
  // below or above `_valueA`. The last branch tests again instead of using a plain else, so that a
  // value that is not a number fails all three.
  if (MathHelpers::FastApproximately(_valueA, valueB, _tolerance))
    _onValuesEqual.Invoke();
  else if (valueB < _valueA)
    _onValueABigger.Invoke();
  else if (valueB > _valueA)
    _onValueASmaller.Invoke();
}

void PlatformCheckEvents::PlatformEvent::Describe(engine::TypeBuilder<PlatformEvent>& type) {
  type.Field("_runtimePlatform", &PlatformEvent::_runtimePlatform)
      .Note("The platform this row checks for.")
      .Field("ThisPlatform", &PlatformEvent::ThisPlatform)
      .Note("Raised on a check when the game runs on the row's platform.")
      .Field("NotThisPlatform", &PlatformEvent::NotThisPlatform)
      .Note("Raised on a check when the game runs on any other platform.");
}

void PlatformCheckEvents::Describe(engine::TypeBuilder<PlatformCheckEvents>& type) {
  type.Base<engine::Component>()
      .Field("_checkOnStart", &PlatformCheckEvents::_checkOnStart)
      .Note("Checks the platform when the object starts.")
      .Field("_platformEvents", &PlatformCheckEvents::_platformEvents)
      .Note("The rows checked, in order, against the platform the game runs on.")
      .Operation("Check", &PlatformCheckEvents::Check)
      .Note("Raises each row's event for the platform the game runs on.");
}

void PlatformCheckEvents::OnStart() {
  if (_checkOnStart) Check();
}

// Rows are judged independently. On a Linux player, a row for LinuxPlayer raises its ThisPlatform
// and a row for another platform raises its NotThisPlatform in the same check, so two rows do not
// act as "either of these".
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
      .Note("The screen's width over its height that this row compares with (1.78 for 16:9).")
      .Field("_equalityTolerance", &RationEvents::_equalityTolerance)
      .Note(
          "How far the screen's ratio may be from `_ratio` and still count as equal; 0 asks for the same "
          "ratio.")
      .Field("OnCurrentRatioSmaller", &RationEvents::OnCurrentRatioSmaller)
      .Note("Raised at start when the screen is narrower than `_ratio`, beyond the tolerance.")
      .Field("OnCurrentRatioBigger", &RationEvents::OnCurrentRatioBigger)
      .Note("Raised at start when the screen is wider than `_ratio`, beyond the tolerance.")
      .Field("OnEqual", &RationEvents::OnEqual)
      .Note("Raised at start when the screen's ratio is within the tolerance of `_ratio`.");
}

void ScreenRatioCheckEvents::Describe(engine::TypeBuilder<ScreenRatioCheckEvents>& type) {
  type.Base<engine::Component>()
      .Field("_checkOnStart", &ScreenRatioCheckEvents::_checkOnStart)
      .Note("Compares the screen's ratio when the object starts; off, nothing is compared.")
      .Field("_ratioCheckers", &ScreenRatioCheckEvents::_ratioCheckers)
      .Note("The ratios compared, each raising one of its events.");
}

// The screen size is read once here, so a later resize or rotation raises nothing.
void ScreenRatioCheckEvents::OnStart() {
  if (!_checkOnStart) return;
  engine::Vector2 screen = GetWorld().Get<engine::Input>().GetScreenSize();
  float ratio = screen.x / screen.y;
  for (RationEvents& row : _ratioCheckers) {
    // The bound is inclusive, so a tolerance of 0 still accepts an identical ratio. A rounded
    // `_ratio` needs some tolerance: 1920 by 1080 gives about 1.7778, which against 1.78 counts as
    // smaller at tolerance 0 but as equal at 0.01.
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
      .Note("Pairs of a text and an event; a check raises every pair whose text is the one given.")
      .Field("_defaultEvent", &StringChecker::_defaultEvent)
      .Note("Raised by a check when no pair has the text given.")
      .Operation("CheckWithStringEvents", &StringChecker::CheckWithStringEvents)
      .Note("Raises every pair whose text equals the one given, or the default event when none does.");
}

// The comparison is exact, so upper and lower case and spaces count. With no pairs at all, every
// text leads to the default event.
void StringChecker::CheckWithStringEvents(std::string checkString) {
  // Remembers a match across the whole loop, because the default event may be raised only once all
  // pairs have been tried.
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
      .Note("Checks the saved control type when the object starts.")
      .Field("OnMobileControlActive", &WEBGLMobileControlChecker::OnMobileControlActive)
      .Note("Raised on a check when the saved control type is the touch controls.")
      .Field("OnMobileControlNotActive", &WEBGLMobileControlChecker::OnMobileControlNotActive)
      .Note("Raised on a check when the saved control type is anything else (the keyboard by default).")
      .Operation("Check", &WEBGLMobileControlChecker::Check)
      .Note("Reads the saved control type and raises one of the two events.");
}

// The flag is off by default here, unlike in the platform and screen checks, so without a change
// in data the check waits for a call to Check.
void WEBGLMobileControlChecker::OnStart() {
  if (_checkOnStart) Check();
}

void WEBGLMobileControlChecker::Check() {
  // The choice is stored as a number under the enum entry's name. Renaming that entry or
  // renumbering ControlTypeNames would change how existing saves are read.
  auto saved = engine::Storage::Saves().Get<int32_t>(engine::EnumToString(DefaultSaveNames::WEBGLControlType),
                                                     static_cast<int32_t>(ControlTypeNames::Keyboard));
  // Only the exact Mobile number selects the touch controls; any other stored number, even one
  // with no name in the enum, takes the other branch.
  if (saved == static_cast<int32_t>(ControlTypeNames::Mobile))
    OnMobileControlActive.Invoke();
  else
    OnMobileControlNotActive.Invoke();
}

}  // namespace core
