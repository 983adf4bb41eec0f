/*
 * Runs a countdown on the shared TimersController and reports its progress and end through events.
 * StartTimer keeps the timer's handle in `_timer` for StopTimer and, if the per-second events have
 * handlers, gives an EverySecond routine to the RoutineController. That routine only watches the
 * time left; completion comes from the timer's own callback.
 */
#include "core/components/timer_event.h"

#include <cmath>

#include "core/routines/routine_controller.h"
#include "core/timers/timers_controller.h"
#include "engine/base/math.h"
#include "engine/base/serde.h"

namespace core {

void TimerEvent::Describe(engine::TypeBuilder<TimerEvent>& type) {
  type.Base<engine::Component>()
      .Field("_onStart", &TimerEvent::_onStart)
      .Note("Starts the timer when the object starts.")
      .Field("_time", &TimerEvent::_time)
      .Note("The timer's length, in seconds, and the clock that steps it.")
      .Field("_stopTimerOnDisable", &TimerEvent::_stopTimerOnDisable)
      .Note("Stops the timer, without completing it, when the component is disabled.")
      .Field("OnEverySecondInt", &TimerEvent::OnEverySecondInt)
      .Note(
          "Raised with the whole seconds left (rounded up) each time that number changes while the timer "
          "runs.")
      .Field("OnEverySecondString", &TimerEvent::OnEverySecondString)
      .Note("Raised with the whole seconds left as text, alongside `OnEverySecondInt`.")
      .Field("OnTimerCompleted", &TimerEvent::OnTimerCompleted)
      .Note("Raised when the timer runs out.")
      .Operation("StartTimer", static_cast<void (TimerEvent::*)()>(&TimerEvent::StartTimer))
      .Note("Starts a timer of `_time`; a timer already running keeps running.")
      .Operation("StopTimer", &TimerEvent::StopTimer)
      .Note("Stops the timer started last, without raising its completion.")
      .Operation("SetTime", &TimerEvent::SetTime)
      .Note("Sets the length, in seconds, of the next timer, stepped by the scaled frame time.");
}

void TimerEvent::OnStart() {
  if (_onStart) StartTimer(_time);
}

void TimerEvent::OnOnDisable() {
  if (_stopTimerOnDisable) StopTimer();
}

void TimerEvent::StartTimer(TimerInfo time) {
  TimersController* timers = TimersController::Instance();
  // Without a controller nothing starts and `_started` keeps its value.
  if (!timers) return;
  _timer = timers->StartTimer(time, 0, engine::Bind(this, [this] { OnTimerCompleted.Invoke(); }), false);
  _started = true;
  // Handlers added in code and wired in data both count. This is decided once per start, so if
  // there are none now, one added later hears nothing of this timer.
  bool everySecond = OnEverySecondInt.ListenerCount() + OnEverySecondInt.WiredCount() +
                         OnEverySecondString.ListenerCount() + OnEverySecondString.WiredCount() >
                     0;
  if (everySecond)
    if (RoutineController* routines = RoutineController::Instance())
      routines->RoutineStart(EverySecond(_timer), std::to_string(_timer.GetTimerTag()));
}

void TimerEvent::StopTimer() {
  // `_started` keeps a handle that was never given a timer from being used.
  if (TimersController::Instance() && _started) _timer.RemoveTimer(false);
}

// Starts from a fresh TimerInfo, so no other setting made in data carries over to the new length.
void TimerEvent::SetTime(float time) {
  _time = TimerInfo{};
  _time.Time.SetValue(time);
  _time.Scheduler = TimersController::Scheduler::TimeScale;
}

// The handle is taken by value, so the routine goes on watching its own timer even if `_timer` is
// replaced.
engine::Routine TimerEvent::EverySecond(TimerObject timer) {
  // The loop runs only with time left, so the rounded-up count is at least 1 and the first pass
  // always differs from -1.
  int32_t last = -1;
  while (timer.GetTimeLeft() > 0) {
    // From 2.5 seconds this reports 3 at once, 2 when 2.0 is reached and 1 at 1.0. Zero is never
    // reported, since the loop ends there. A length too large for the integer is held at its
    // limit.
    auto seconds = engine::math::SaturatingCast<int32_t>(std::ceil(timer.GetTimeLeft()));
    if (seconds != last) {
      last = seconds;
      OnEverySecondInt.Invoke(seconds);
      OnEverySecondString.Invoke(std::to_string(seconds));
    }
    co_yield nullptr;
  }
}

}  // namespace core
