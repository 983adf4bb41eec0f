/*
 * Describes a timer's length and scheduler to the type system, each with a note, because the unit
 * of the length depends on which scheduler is chosen.
 */
#include "core/timers/timer_info.h"

#include "engine/base/serde.h"

namespace core {

void TimerInfo::Describe(engine::TypeBuilder<TimerInfo>& type) {
  type.Field("Time", &TimerInfo::Time)
      .Note(
          "The timer's length in seconds (or in frames or physics steps for the counting schedulers), read "
          "when the timer starts; a stopwatch's start value.")
      .Field("Scheduler", &TimerInfo::Scheduler)
      .Note(
          "What steps the timer: unscaled or scaled frame time, the physics step, or one per frame, physics "
          "step or end of frame.");
}

}  // namespace core
