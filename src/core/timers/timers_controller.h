// TimersController: every countdown and stopwatch, by integer tag.
//
// A persistent singleton. Each timer is stepped by its own routine on the RoutineController
// (identifier "[TimersController]: Timer {tag}"), so restarting a tag keeps only the newest
// routine; the end callbacks of a tag accumulate until the countdown ends. Values are seconds
// for the time schedulers and counts for the frame schedulers. A countdown of length <= 0 ends,
// and calls back, inside its start call. Callbacks are skipped when their owners are gone; one
// that throws at a countdown's end is logged as a warning and the rest of its list is skipped.
// Awaitable forms are tasks owned by this controller.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/singletons/singleton.h"
#include "core/timers/timer_object.h"
#include "engine/base/task.h"

namespace core {

struct TimerInfo;

class TimersController final : public Singleton<TimersController> {
 public:
  /// How a timer is stepped. There are no members 5 and 6.
  enum class Scheduler {
    IgnoreTimeScale = 0,  // unscaled frame time, each frame
    TimeScale = 1,        // scaled frame time, each frame
    FixedTimeScale = 2,   // the physics step length, each physics step
    Frame = 3,            // 1 each frame
    FixedFrame = 4,       // 1 each physics step
    LateFrame = 7,        // 1 at each end of frame
  };

  static void Describe(engine::TypeBuilder<TimersController>& type);

  /// Reads the length (a random or ramping value is drawn or read now) and starts.
  TimerObject StartTimer(TimerInfo& timerInfo, int timerTag, engine::Delegate<> onTimerEnd = {},
                         bool inverse = false);
  /// `timerTag` 0 draws a free random tag; `inverse` makes a stopwatch. Throws
  /// engine::ArgumentError for a scheduler that is not a member.
  TimerObject StartTimer(double timeLeft, int timerTag, Scheduler scheduler,
                         engine::Delegate<> onTimerEnd = {}, bool inverse = false);
  engine::Task<> StartTimerAsync(TimerInfo& timerInfo, int timerTag, engine::Delegate<> onTimerEnd = {},
                                 bool inverse = false);
  engine::Task<> StartTimerAsync(double timeLeft, int timerTag, Scheduler scheduler,
                                 engine::Delegate<> onTimerEnd = {}, bool inverse = false);
  /// Removes the timer; with `invokeCallback` its callbacks run here, uncaught.
  void RemoveTimer(int timerTag, bool invokeCallback);
  double GetTimeLeftByTag(int timerTag) const;
  bool HasTimer(int timerTag) const { return _timers.contains(timerTag); }
  /// Timers running now, for leak checks.
  size_t TimerCount() const { return _timers.size(); }
  void AddOnTimerEndAction(int timerTag, engine::Delegate<> onTimerEnd);
  /// Shows the timer in `textField` until the timer or the widget is gone; binding the same
  /// widget again replaces the earlier binding.
  void BindTextFieldToFormattedTimer(int timerTag, engine::Ref<ITextField> textField, bool onlySeconds);
  /// Completes at the first frame update at which no timer has the tag (at once when none has).
  engine::Task<> WaitForTimerEndAsync(int timerTag);

  void WaitForOneFrame(engine::Delegate<> callback);
  /// Two physics steps (the awaitable form counts one).
  void WaitForFixedUpdate(engine::Delegate<> callback);
  void WaitForEndOfFrame(engine::Delegate<> callback);
  engine::Task<> WaitForOneFrameAsync(engine::Delegate<> callback);
  engine::Task<> WaitForFixedUpdateAsync();
  engine::Task<> WaitForEndOfFrameAsync();

  /// A span of `value` seconds, rounded to whole milliseconds, in the first format that fits:
  /// "dd\:hh\:mm\:ss" (a day or more), "hh\:mm\:ss" (an hour or more), "mm\:ss"; with
  /// `onlySeconds` the whole seconds, halves to even ("5").
  static std::string GetTextTimeFormat(double value, bool onlySeconds);

 protected:
  void OnAwake() override;

 private:
  /// "[TimersController]: First create a timer with the same tag"
  static const char* const kNoTimerMessage;

  engine::Routine TimerRoutine(int tag, Scheduler scheduler, bool inverse);
  engine::Routine TextRoutine(int tag, engine::Ref<ITextField> textField, bool onlySeconds);
  engine::Task<> WaitWhileTimer(int tag);
  int DrawFreeTag();
  double StepOf(Scheduler scheduler) const;
  engine::Wait WaitOf(Scheduler scheduler) const;
  void EndCountdown(int tag);

  std::map<int, double> _timers;
  std::map<int, std::vector<engine::Delegate<>>> _callbacks;
  engine::Wait _waitForFixedUpdate;
  engine::Wait _waitForEndOfFrame;
};

}  // namespace core
