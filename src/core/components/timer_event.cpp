#include "core/components/timer_event.h"

#include <cmath>

#include "core/routines/routine_controller.h"
#include "core/timers/timers_controller.h"
#include "engine/base/math.h"

namespace core {

void TimerEvent::Describe(engine::TypeBuilder<TimerEvent>& type) {
  type.Base<engine::Component>()
      .Field("_onStart", &TimerEvent::_onStart)
      .Field("_time", &TimerEvent::_time)
      .Field("_stopTimerOnDisable", &TimerEvent::_stopTimerOnDisable)
      .Field("OnEverySecondInt", &TimerEvent::OnEverySecondInt)
      .Field("OnEverySecondString", &TimerEvent::OnEverySecondString)
      .Field("OnTimerCompleted", &TimerEvent::OnTimerCompleted)
      .Operation("StartTimer", static_cast<void (TimerEvent::*)()>(&TimerEvent::StartTimer))
      .Operation("StopTimer", &TimerEvent::StopTimer)
      .Operation("SetTime", &TimerEvent::SetTime);
}

void TimerEvent::OnStart() {
  if (_onStart) StartTimer(_time);
}

void TimerEvent::OnOnDisable() {
  if (_stopTimerOnDisable) StopTimer();
}

void TimerEvent::StartTimer(TimerInfo time) {
  TimersController* timers = TimersController::Instance();
  if (!timers) return;
  _timer = timers->StartTimer(time, 0, engine::Bind(this, [this] { OnTimerCompleted.Invoke(); }), false);
  _started = true;
  bool everySecond = OnEverySecondInt.ListenerCount() + OnEverySecondInt.WiredCount() +
                         OnEverySecondString.ListenerCount() + OnEverySecondString.WiredCount() >
                     0;
  if (everySecond)
    if (RoutineController* routines = RoutineController::Instance())
      routines->RoutineStart(EverySecond(_timer), std::to_string(_timer.GetTimerTag()));
}

void TimerEvent::StopTimer() {
  if (TimersController::Instance() && _started) _timer.RemoveTimer(false);
}

void TimerEvent::SetTime(float time) {
  _time = TimerInfo{};
  _time.Time.SetValue(time);
  _time.Scheduler = TimersController::Scheduler::TimeScale;
}

engine::Routine TimerEvent::EverySecond(TimerObject timer) {
  int32_t last = -1;
  while (timer.GetTimeLeft() > 0) {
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
