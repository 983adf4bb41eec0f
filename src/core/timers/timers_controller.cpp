/*
 * Keeps countdowns and stopwatches as values in a map by tag, each stepped by a routine that looks
 * its entry up again after every wait. A start stores the value and the callback before it
 * launches the routine, because the routine may finish inside that launch. The map entry is what
 * makes a timer exist: erasing it ends the routine at its next resume and lets the tasks waiting
 * for the tag complete. The one-shot waits are short countdowns under drawn tags.
 */
#include "core/timers/timers_controller.h"

#include <cmath>

#include "core/routines/routine_controller.h"
#include "core/timers/timer_info.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"

namespace core {

const char* const TimersController::kNoTimerMessage =
    "[TimersController]: First create a timer with the same tag";

namespace {
std::string RoutineId(int tag) {
  return fmt::format("[TimersController]: Timer {}", tag);
}

bool IsMember(TimersController::Scheduler scheduler) {
  switch (scheduler) {
    case TimersController::Scheduler::IgnoreTimeScale:
    case TimersController::Scheduler::TimeScale:
    case TimersController::Scheduler::FixedTimeScale:
    case TimersController::Scheduler::Frame:
    case TimersController::Scheduler::FixedFrame:
    case TimersController::Scheduler::LateFrame:
      return true;
  }
  return false;
}
}  // namespace

void TimersController::Describe(engine::TypeBuilder<TimersController>& type) {
  type.Base<Singleton<TimersController>>();
}

void TimersController::OnAwake() {
  Singleton::OnAwake();
  _waitForFixedUpdate = engine::Wait::FixedStep();
  _waitForEndOfFrame = engine::Wait::EndOfFrame();
}

TimerObject TimersController::StartTimer(TimerInfo& timerInfo, int timerTag, engine::Delegate<> onTimerEnd,
                                         bool inverse) {
  return StartTimer(timerInfo.Time.GetValue(), timerTag, timerInfo.Scheduler, std::move(onTimerEnd), inverse);
}

TimerObject TimersController::StartTimer(double timeLeft, int timerTag, Scheduler scheduler,
                                         engine::Delegate<> onTimerEnd, bool inverse) {
  // Checked before anything is stored, so a bad scheduler leaves neither a value nor a callback
  // behind.
  if (!IsMember(scheduler))
    throw engine::ArgumentError(
        fmt::format("[TimersController]: Unknown scheduler {}", static_cast<int>(scheduler)));
  if (timerTag == 0) timerTag = DrawFreeTag();
  // On a tag already in use this overwrites the remaining value, while the callback joins those
  // stored earlier. Both must be in place before RoutineStart, since a length of 0 or less reaches
  // EndCountdown at once and looks for them.
  _timers[timerTag] = timeLeft;
  _callbacks[timerTag].push_back(std::move(onTimerEnd));
  if (RoutineController* routines = RoutineController::Instance())
    routines->RoutineStart(TimerRoutine(timerTag, scheduler, inverse), RoutineId(timerTag));
  return TimerObject(timerTag);
}

engine::Task<> TimersController::StartTimerAsync(TimerInfo& timerInfo, int timerTag,
                                                 engine::Delegate<> onTimerEnd, bool inverse) {
  // The timer starts before the waiting task is created, so the task carries just the tag and no
  // reference to timerInfo.
  return WaitForTimerEndAsync(StartTimer(timerInfo, timerTag, std::move(onTimerEnd), inverse).GetTimerTag());
}

engine::Task<> TimersController::StartTimerAsync(double timeLeft, int timerTag, Scheduler scheduler,
                                                 engine::Delegate<> onTimerEnd, bool inverse) {
  return WaitForTimerEndAsync(
      StartTimer(timeLeft, timerTag, scheduler, std::move(onTimerEnd), inverse).GetTimerTag());
}

int TimersController::DrawFreeTag() {
  engine::Random& random = GetWorld().GetRandom();
  int tag;
  // Redraws while a running timer holds the number, so a drawn tag does not take over another
  // timer's value and callbacks.
  do {
    tag = random.Range(0, 999999);
  } while (_timers.contains(tag));
  return tag;
}

double TimersController::StepOf(Scheduler scheduler) const {
  const engine::FrameTime& time = GetWorld().Time();
  switch (scheduler) {
    case Scheduler::IgnoreTimeScale:
      return time.unscaledDeltaTime;
    case Scheduler::TimeScale:
      return time.deltaTime;
    case Scheduler::FixedTimeScale:
      return time.fixedDeltaTime;
    // The counting schedulers step by one, which makes the stored value a number of frames or
    // physics steps.
    default:
      return 1;
  }
}

engine::Wait TimersController::WaitOf(Scheduler scheduler) const {
  switch (scheduler) {
    case Scheduler::FixedTimeScale:
    case Scheduler::FixedFrame:
      return _waitForFixedUpdate;
    case Scheduler::LateFrame:
      return _waitForEndOfFrame;
    default:
      return engine::Wait::NextFrame();
  }
}

engine::Routine TimersController::TimerRoutine(int tag, Scheduler scheduler, bool inverse) {
  if (inverse) {
    for (auto timer = _timers.find(tag); timer != _timers.end(); timer = _timers.find(tag)) {
      timer->second += StepOf(scheduler);
      co_yield WaitOf(scheduler);
    }
    co_return;
  }
  for (auto timer = _timers.find(tag); timer != _timers.end() && timer->second > 0;
       timer = _timers.find(tag)) {
    timer->second -= StepOf(scheduler);
    co_yield WaitOf(scheduler);
  }
  // Removed meanwhile: ends silently. (A destroyed controller never resumes this routine.)
  if (!_timers.contains(tag)) co_return;
  EndCountdown(tag);
}

// Both entries are taken out before the callbacks run, so a callback that starts the same tag
// creates a fresh value and list instead of changing the list being walked.
void TimersController::EndCountdown(int tag) {
  _timers.erase(tag);
  auto list = _callbacks.find(tag);
  if (list == _callbacks.end()) return;
  std::vector<engine::Delegate<>> callbacks = std::move(list->second);
  _callbacks.erase(list);
  for (const engine::Delegate<>& callback : callbacks) {
    try {
      callback.Invoke();
    } catch (const std::exception& error) {
      engine::Log::Warning("[TimersController]: Timer Tag = {0} | Invocation error = {1}", tag, error.what());
      return;
    }
  }
}

// Does not stop the routine itself; that finds no entry at its next resume and ends without
// calling back. The callbacks are dropped even when they are not invoked, so a later timer with
// this tag does not inherit them.
void TimersController::RemoveTimer(int timerTag, bool invokeCallback) {
  if (!_timers.erase(timerTag)) return;
  auto list = _callbacks.find(timerTag);
  if (list == _callbacks.end()) return;
  std::vector<engine::Delegate<>> callbacks = std::move(list->second);
  _callbacks.erase(list);
  if (!invokeCallback) return;
  for (const engine::Delegate<>& callback : callbacks) callback.Invoke();
}

double TimersController::GetTimeLeftByTag(int timerTag) const {
  auto timer = _timers.find(timerTag);
  return timer == _timers.end() ? 0 : timer->second;
}

void TimersController::AddOnTimerEndAction(int timerTag, engine::Delegate<> onTimerEnd) {
  // Without this guard the callback would lie in the map with no timer and fire at the end of
  // whichever countdown next used the tag.
  if (!_timers.contains(timerTag)) {
    engine::Log::Error("{}", kNoTimerMessage);
    return;
  }
  _callbacks[timerTag].push_back(std::move(onTimerEnd));
}

engine::Task<> TimersController::WaitForTimerEndAsync(int timerTag) {
  return WaitWhileTimer(timerTag);
}

// Tests the tag and not a particular timer, so a timer restarted under the same tag before the
// next check keeps the task waiting.
engine::Task<> TimersController::WaitWhileTimer(int tag) {
  while (_timers.contains(tag)) co_await engine::NextFrame();
}

void TimersController::WaitForOneFrame(engine::Delegate<> callback) {
  StartTimer(1, 0, Scheduler::Frame, std::move(callback));
}

void TimersController::WaitForFixedUpdate(engine::Delegate<> callback) {
  // The value goes from 2 to 1 to 0 with a physics-step wait after each subtraction, so the
  // callback runs after the second wait.
  StartTimer(2, 0, Scheduler::FixedFrame, std::move(callback));
}

void TimersController::WaitForEndOfFrame(engine::Delegate<> callback) {
  StartTimer(1, 0, Scheduler::LateFrame, std::move(callback));
}

engine::Task<> TimersController::WaitForOneFrameAsync(engine::Delegate<> callback) {
  return StartTimerAsync(1, 0, Scheduler::Frame, std::move(callback));
}

engine::Task<> TimersController::WaitForFixedUpdateAsync() {
  return StartTimerAsync(1, 0, Scheduler::FixedFrame);
}

engine::Task<> TimersController::WaitForEndOfFrameAsync() {
  return StartTimerAsync(1, 0, Scheduler::LateFrame);
}

}  // namespace core
