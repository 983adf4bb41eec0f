// TimerEvent: a countdown on the TimersController with an event for every whole second left
// and one at the end. Each start makes a new timer; earlier ones run on and still complete, but
// only the last is stopped by StopTimer (and by disabling, with `_stopTimerOnDisable`).
#pragma once

#include <string>

#include "core/timers/timer_info.h"
#include "core/timers/timer_object.h"
#include "engine/base/event.h"
#include "engine/base/routine.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace core {

class TimerEvent final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TimerEvent>& type);

  void StartTimer() { StartTimer(_time); }
  void StartTimer(TimerInfo time);
  /// Removes the last timer started, without its end callbacks.
  void StopTimer();
  /// A `time`-second countdown on the time-scaled clock from now on.
  void SetTime(float time);

  bool _onStart = false;
  TimerInfo _time;
  bool _stopTimerOnDisable = true;
  engine::Event<int32_t> OnEverySecondInt;
  engine::Event<std::string> OnEverySecondString;
  engine::Event<> OnTimerCompleted;

 private:
  void OnStart() override;
  void OnOnDisable() override;
  engine::Routine EverySecond(TimerObject timer);

  TimerObject _timer;
  bool _started = false;
};

}  // namespace core
