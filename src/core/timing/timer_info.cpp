/*
 * Registers the timer's length and scheduler as named fields of its record.
 */
#include "core/timing/timer_info.h"

#include "engine/base/serde.h"

namespace core {

void TimerInfo::Describe(engine::TypeBuilder<TimerInfo>& type) {
  type.Field("Time", &TimerInfo::Time).Field("Scheduler", &TimerInfo::Scheduler);
}

}  // namespace core
