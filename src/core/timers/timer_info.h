// TimerInfo: a timer's settings as a record held by its owner: the length (a configurable
// value, read when the timer starts) and the scheduler that steps it.
#pragma once

#include "core/timers/timers_controller.h"
#include "core/values/base_value.h"

namespace core {

struct TimerInfo {
  static void Describe(engine::TypeBuilder<TimerInfo>& type);

  /// The length, or a stopwatch's start value. Owners set it in their own defaults.
  DoubleValue Time;
  TimersController::Scheduler Scheduler = TimersController::Scheduler::IgnoreTimeScale;
};

}  // namespace core
