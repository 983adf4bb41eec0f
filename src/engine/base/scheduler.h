// Scheduler: runs routines and resumes awaiting tasks at the frame's points.
//
// The frame loop calls the Run* points in frame order: RunFixedStep after each physics step,
// RunTasks and RunRoutines after the update hooks, RunEndOfFrame after drawing. A wait asked for
// at one point never resumes at that same point: "next frame" never resumes in the frame that
// asked, "end of frame" does. Entries resume in the order they began waiting. A routine whose
// owner is destroyed is dropped at its next resumption; a routine that rests while its owner is
// inactive keeps waiting without stepping.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/routine.h"

namespace engine {

struct TaskPromiseBase;

/// Names a running routine; stays valid (and reports not running) after it ends.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

/// The clock values that waits are measured against; the frame loop keeps them.
struct SchedulerClock {
  int64_t frame = 0;
  int64_t fixedStep = 0;
  double time = 0;          // scaled
  double unscaledTime = 0;  // unscaled
  bool inEndOfFrame = false;
};

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Runs the first step at once. The owner is the routine's own (its object), or `owner` when
  /// given. Returns an empty handle when the routine ended in its first step.
  RoutineHandle Start(Routine routine, WeakOwner owner = {}, bool restsWhileInactive = false);
  /// Stops a routine; safe from inside it (it is dropped once it yields).
  void Stop(RoutineHandle handle);
  bool IsRunning(RoutineHandle handle) const;
  /// Stops every routine owned by `owner`.
  void StopAllOwnedBy(const Object* owner);

  /// Parks a task until its wait is over (used by the awaitables in task.h).
  void Suspend(std::coroutine_handle<> handle, TaskPromiseBase* promise, Wait wait);
  /// Forgets a parked task whose frame is being destroyed.
  void Forget(TaskPromiseBase* promise);

  void RunFixedStep();
  void RunTasks();
  void RunRoutines();
  void RunEndOfFrame();
  /// Destroys every routine and every task frame still parked (at the world's end).
  void Clear();

  SchedulerClock& Clock() { return _clock; }
  const SchedulerClock& Clock() const { return _clock; }
  /// Routines running and tasks waiting now, for leak checks.
  size_t RoutineCount() const;
  size_t ParkedTaskCount() const;

  /// Whether an owner counts as active, for routines that rest while it is not.
  std::function<bool(const Object*)> isOwnerActive;
  /// How an owner is named in the log when its routine or task throws.
  std::function<std::string(const Object*)> describeOwner;

  static Scheduler* Current() { return s_current; }
  static void SetCurrent(Scheduler* scheduler) { s_current = scheduler; }

 private:
  struct Run;
  struct Parked;
  enum class Point : uint8_t { Fixed, Tasks, Routines, End };

  void Advance(Run& run);
  bool IsDue(const Wait& wait, int64_t stamp, double since, Point point) const;
  int64_t StampFor(const Wait& wait) const;
  double SinceFor(const Wait& wait) const;
  void RunRoutinesAt(Point point);
  void RunTasksAt(Point point);
  void DropFinishedRuns();
  void LogError(const WeakOwner& owner, const char* what, const std::exception& error) const;
  void LogUnknownError(const WeakOwner& owner, const char* what) const;

  std::vector<std::unique_ptr<Run>> _runs;
  std::vector<Parked> _parked;
  SchedulerClock _clock;
  uint64_t _nextRunId = 1;
  bool _runsDirty = false;
  static constinit thread_local Scheduler* s_current;
};

}  // namespace engine
