// The timers' text: formatting a value and keeping a bound text widget up to date.
#include <cmath>
#include <cstdlib>

#include "core/routines/routine_controller.h"
#include "core/timers/timers_controller.h"
#include "engine/base/log.h"

namespace core {

namespace {
// Rounding to whole milliseconds before dividing keeps a tiny shortfall from costing a second:
// 2.9996 becomes 3000 ms and counts as 3 seconds, not 2.
int64_t WholeMilliseconds(double seconds) {
  return std::llround(seconds * 1000.0);
}

// The seconds component (0 to 59) of the span, as the text binding compares it.
int64_t SecondsComponent(double seconds) {
  return WholeMilliseconds(seconds) / 1000 % 60;
}

}  // namespace

void TimersController::BindTextFieldToFormattedTimer(int timerTag, engine::Ref<ITextField> textField,
                                                     bool onlySeconds) {
  if (!_timers.contains(timerTag)) {
    engine::Log::Error("{}", kNoTimerMessage);
    return;
  }
  textField->SetText(GetTextTimeFormat(_timers[timerTag], onlySeconds));
  // The routine is named after the widget's instance number, so the field must also be an
  // engine::Object. For another kind of field the text is written once and not refreshed.
  auto* widget = dynamic_cast<engine::Object*>(textField.Get());
  RoutineController* routines = RoutineController::Instance();
  if (!widget || !routines) return;
  routines->RoutineStart(TextRoutine(timerTag, textField, onlySeconds),
                         std::to_string(widget->GetInstanceID()));
}

engine::Routine TimersController::TextRoutine(int tag, engine::Ref<ITextField> textField, bool onlySeconds) {
  // Starts from the value just shown, so the widget is written again when the seconds component
  // changes and not on every resume.
  int64_t shownSeconds = SecondsComponent(GetTimeLeftByTag(tag));
  while (true) {
    auto timer = _timers.find(tag);
    if (timer == _timers.end() || !textField) co_return;
    if (int64_t seconds = SecondsComponent(timer->second); seconds != shownSeconds) {
      shownSeconds = seconds;
      textField->SetText(GetTextTimeFormat(timer->second, onlySeconds));
    }
    co_yield nullptr;
  }
}

std::string TimersController::GetTextTimeFormat(double value, bool onlySeconds) {
  int64_t ms = WholeMilliseconds(value);
  if (onlySeconds)
    return fmt::format("{}", static_cast<int64_t>(std::nearbyint(static_cast<double>(ms) / 1000.0)));
  // Integer division splits the span: 3725 seconds is 3725000 ms, giving 0 days, 1 hour, 62 % 60 =
  // 2 minutes and 3725 % 60 = 5 seconds, written 01:02:05. llabs removes the minus sign that
  // remainders of a negative value carry.
  int64_t days = ms / 86400000;
  int64_t hours = std::llabs(ms / 3600000 % 24);
  int64_t minutes = std::llabs(ms / 60000 % 60);
  int64_t seconds = std::llabs(ms / 1000 % 60);
  if (days >= 1) return fmt::format("{:02}:{:02}:{:02}:{:02}", days, hours, minutes, seconds);
  if (hours >= 1) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
  return fmt::format("{:02}:{:02}", minutes, seconds);
}

}  // namespace core
