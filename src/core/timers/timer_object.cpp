/*
 * Each call looks the controller up anew and passes on the stored tag, so no pointer to a timer is
 * held; without a controller, reads give 0 and the other calls do nothing.
 */
#include "core/timers/timer_object.h"

#include "core/timers/timers_controller.h"

namespace core {

double TimerObject::GetTimeLeft() const {
  TimersController* timers = TimersController::Instance();
  return timers ? timers->GetTimeLeftByTag(_timerTag) : 0;
}

void TimerObject::RemoveTimer(bool invokeCallbacks) const {
  if (TimersController* timers = TimersController::Instance())
    timers->RemoveTimer(_timerTag, invokeCallbacks);
}

void TimerObject::BindTextToFormattedTimer(engine::Ref<ITextField> text, bool onlySeconds) const {
  if (TimersController* timers = TimersController::Instance())
    timers->BindTextFieldToFormattedTimer(_timerTag, text, onlySeconds);
}

}  // namespace core
