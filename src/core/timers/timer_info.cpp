#include "core/timers/timer_info.h"

namespace core {

void TimerInfo::Describe(engine::TypeBuilder<TimerInfo>& type) {
  type.Field("Time", &TimerInfo::Time).Field("Scheduler", &TimerInfo::Scheduler);
}

}  // namespace core
