/*
 * Resumes suspended routines and tasks when the waits they asked for come due. Start() runs a
 * routine's first step and keeps the rest in _runs; Suspend() puts a task in _parked. Each wait is
 * stamped from _clock when it is asked for, and the passes compare it with the clock at their
 * point of the frame, tasks before routines where one call runs both. Stopping or forgetting only
 * marks an entry, since the caller may itself be running inside a pass over the lists; marked
 * entries are swept out when a pass ends.
 */
#include "engine/base/scheduler.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/task.h"

namespace engine {

constinit thread_local Scheduler* Scheduler::s_current = nullptr;

/// One routine and the routines it waits for, innermost last.
struct Scheduler::Run {
  uint64_t id = 0;
  WeakOwner owner;
  bool restsWhileInactive = false;
  std::vector<std::shared_ptr<Routine>> stack;
  int64_t stamp = 0;
  double since = 0;
  // True while Advance() is stepping this run; a pass must neither step it again nor free it.
  bool running = false;
  bool finished = false;

  Wait& CurrentWait() { return stack.back()->Current(); }
};

// A suspended task; promise becomes null once the entry is spent or forgotten, and the sweep at
// the end of RunTasksAt() erases it.
struct Scheduler::Parked {
  std::coroutine_handle<> handle;
  TaskPromiseBase* promise;
  Wait wait;
  int64_t stamp;
  double since;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() {
  Clear();
}

void TaskPromiseBase::ReportDetachedError() {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Object* object = owner.GetObject();
    Scheduler* current = Scheduler::Current();
    std::string where = object && current && current->describeOwner ? current->describeOwner(object) : "";
    Log::Error("Task of {} failed: {}", where.empty() ? "nobody" : where, e.what());
  } catch (...) {
    Log::Error("Task failed with an unknown exception");
  }
}

// The frame or physics step that a wait counts from. An end-of-frame wait asked in frame 10 gets
// 10 and is due at that frame's end; asked while the end is being run, it gets 11, so it cannot
// run twice in one frame.
int64_t Scheduler::StampFor(const Wait& wait) const {
  switch (wait.kind) {
    case Wait::Kind::FixedStep:
      return _clock.fixedStep;
    case Wait::Kind::EndOfFrame:
      return _clock.inEndOfFrame ? _clock.frame + 1 : _clock.frame;
    default:
      return _clock.frame;
  }
}

double Scheduler::SinceFor(const Wait& wait) const {
  return wait.kind == Wait::Kind::RealSeconds ? _clock.unscaledTime : _clock.time;
}

// Seconds(0.5) asked at time 10.0 is due in the first pass at 10.5 or later. The time and
// condition waits have no frame test, so Seconds(0) can come due in the frame that asked for it.
bool Scheduler::IsDue(const Wait& wait, int64_t stamp, double since, Point point) const {
  switch (wait.kind) {
    case Wait::Kind::FixedStep:
      return point == Point::Fixed && _clock.fixedStep > stamp;
    case Wait::Kind::EndOfFrame:
      return point == Point::End && _clock.frame >= stamp;
    case Wait::Kind::NextFrame:
      return (point == Point::Tasks || point == Point::Routines) && _clock.frame > stamp;
    case Wait::Kind::Seconds:
      return (point == Point::Tasks || point == Point::Routines) && _clock.time - since >= wait.seconds;
    case Wait::Kind::RealSeconds:
      return (point == Point::Tasks || point == Point::Routines) &&
             _clock.unscaledTime - since >= wait.seconds;
    case Wait::Kind::Until:
      return (point == Point::Tasks || point == Point::Routines) && (!wait.condition || wait.condition());
    case Wait::Kind::Nested:
      // Advance() enters nested routines itself, so a waiting run never shows this kind here.
      return false;
  }
  return false;
}

RoutineHandle Scheduler::Start(Routine routine, WeakOwner owner, bool restsWhileInactive) {
  if (!routine) return {};
  auto run = std::make_unique<Run>();
  run->id = _nextRunId++;
  run->owner = owner.IsNobody() ? routine.Owner() : owner;
  run->restsWhileInactive = restsWhileInactive;
  run->stack.push_back(std::make_shared<Routine>(std::move(routine)));
  Run& ref = *run;
  _runs.push_back(std::move(run));
  Advance(ref);
  if (ref.finished) return {};
  return {ref.id};
}

void Scheduler::Stop(RoutineHandle handle) {
  for (auto& run : _runs) {
    if (run->id == handle.id && !run->finished) {
      // Only marked: the routine may be stopping itself, and its frame must outlive the current
      // step.
      run->finished = true;
      _runsDirty = true;
    }
  }
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  return handle && std::any_of(_runs.begin(), _runs.end(),
                               [&](const auto& run) { return run->id == handle.id && !run->finished; });
}

void Scheduler::StopAllOwnedBy(const Object* owner) {
  WeakOwner key = WeakOwner::Of(owner);
  for (auto& run : _runs) {
    if (run->owner == key && !run->finished) {
      run->finished = true;
      _runsDirty = true;
    }
  }
}

// Steps the innermost routine until it asks for a wait that is not a nested routine.
void Scheduler::Advance(Run& run) {
  run.running = true;
  while (!run.finished && !run.stack.empty()) {
    std::shared_ptr<Routine> top = run.stack.back();
    bool more;
    try {
      more = top->Step();
    } catch (const std::exception& e) {
      // An error ends the whole run; the outer routines waiting for the one that threw are not
      // resumed and never see it.
      LogError(run.owner, "Routine", e);
      more = false;
      run.stack.clear();
      break;
    } catch (...) {
      LogUnknownError(run.owner, "Routine");
      run.stack.clear();
      break;
    }
    if (run.finished) break;  // stopped from inside its own step
    if (!more) {
      run.stack.pop_back();
      continue;  // the routine that waited for it goes on at once
    }
    Wait& wait = top->Current();
    if (wait.kind == Wait::Kind::Nested) {
      if (wait.nested) run.stack.push_back(std::move(wait.nested));
      continue;
    }
    run.stamp = StampFor(wait);
    run.since = SinceFor(wait);
    break;
  }
  run.running = false;
  if (run.stack.empty() && !run.finished) run.finished = true;
  if (run.finished) _runsDirty = true;
}

void Scheduler::RunRoutinesAt(Point point) {
  // Routines started during this pass did their first step already and wait from now on.
  size_t count = _runs.size();
  for (size_t i = 0; i < count; ++i) {
    Run* run = _runs[i].get();
    if (run->finished || run->running) continue;
    if (!run->owner.IsAlive()) {
      run->finished = true;
      _runsDirty = true;
      continue;
    }
    if (!IsDue(run->CurrentWait(), run->stamp, run->since, point)) continue;
    // Tested after IsDue(), so the wait runs on while the owner is inactive: 2 seconds asked at
    // time 5, with the owner inactive until 10, end in the first pass after that.
    if (run->restsWhileInactive && isOwnerActive && !isOwnerActive(run->owner.GetObject())) continue;
    Advance(*run);
  }
  DropFinishedRuns();
}

void Scheduler::DropFinishedRuns() {
  if (!_runsDirty) return;
  // Cleared before the frames are destroyed, so that a Stop() from one of their destructors sets
  // it again.
  _runsDirty = false;
  // Moved out first: destroying a routine frame may run destructors that start or stop others.
  std::vector<std::unique_ptr<Run>> finished;
  std::vector<std::unique_ptr<Run>> kept;
  kept.reserve(_runs.size());
  // A finished run still inside its step is kept; Advance() sets _runsDirty again on leaving it,
  // and a later pass drops it.
  for (auto& run : _runs) (!run->finished || run->running ? kept : finished).push_back(std::move(run));
  _runs.swap(kept);
  finished.clear();
}

void Scheduler::Suspend(std::coroutine_handle<> handle, TaskPromiseBase* promise, Wait wait) {
  promise->parked = true;
  promise->scheduler = this;
  int64_t stamp = StampFor(wait);
  double since = SinceFor(wait);
  _parked.push_back({handle, promise, std::move(wait), stamp, since});
}

void Scheduler::Forget(TaskPromiseBase* promise) {
  for (Parked& parked : _parked)
    if (parked.promise == promise) parked.promise = nullptr;
}

namespace {
// A task resumes only while it and every task awaiting it still have their owners.
bool ChainAlive(TaskPromiseBase* promise) {
  for (TaskPromiseBase* p = promise; p; p = p->parent)
    if (!p->owner.IsAlive()) return false;
  return true;
}

TaskPromiseBase* Root(TaskPromiseBase* promise) {
  while (promise->parent) promise = promise->parent;
  return promise;
}
}  // namespace

void Scheduler::RunTasksAt(Point point) {
  size_t count = _parked.size();
  // Tasks parked during this pass wait for a later one; the second test covers a list that shrank
  // while a task ran.
  for (size_t i = 0; i < count && i < _parked.size(); ++i) {
    Parked& parked = _parked[i];
    if (!parked.promise) continue;
    if (!ChainAlive(parked.promise)) {
      TaskPromiseBase* root = Root(parked.promise);
      if (root->detached) {
        // The root's frame owns the awaited tasks below it; destroying it ends them all.
        std::coroutine_handle<> rootHandle = parked.handle;
        // Each continuation is the handle of the awaiting task: if A awaits B and B awaits the
        // parked C, the walk goes from C through B to A.
        for (TaskPromiseBase* p = parked.promise; p->parent; p = p->parent) rootHandle = p->continuation;
        parked.promise->parked = false;
        parked.promise = nullptr;
        rootHandle.destroy();
      }
      continue;
    }
    if (!IsDue(parked.wait, parked.stamp, parked.since, point)) continue;
    // The handle is copied and the entry emptied first: the resumed task may park again, and
    // growth of _parked would leave this reference dangling.
    std::coroutine_handle<> handle = parked.handle;
    parked.promise->parked = false;
    parked.promise = nullptr;
    handle.resume();
  }
  std::erase_if(_parked, [](const Parked& parked) { return parked.promise == nullptr; });
}

void Scheduler::RunFixedStep() {
  // Counted up before the passes: a wait stamped 7 is due in step 8, while one asked during step 8
  // waits for 9.
  ++_clock.fixedStep;
  RunTasksAt(Point::Fixed);
  RunRoutinesAt(Point::Fixed);
}

void Scheduler::RunTasks() {
  RunTasksAt(Point::Tasks);
}

void Scheduler::RunRoutines() {
  RunRoutinesAt(Point::Routines);
}

void Scheduler::RunEndOfFrame() {
  // Set across both passes, so a routine started by a task here that asks for the end of the frame
  // gets the next frame's, not this one's.
  _clock.inEndOfFrame = true;
  RunTasksAt(Point::End);
  RunRoutinesAt(Point::End);
  _clock.inEndOfFrame = false;
}

void Scheduler::Clear() {
  for (auto& run : _runs) run->finished = true;
  _runsDirty = true;
  DropFinishedRuns();
  _runs.clear();
  // Destroy detached roots; their frames take the awaited tasks with them.
  while (!_parked.empty()) {
    Parked parked = _parked.back();
    _parked.pop_back();
    if (!parked.promise) continue;
    TaskPromiseBase* promise = parked.promise;
    promise->parked = false;
    TaskPromiseBase* root = Root(promise);
    // Only the entry goes; the frame of a root that is not detached is left to its holder.
    if (!root->detached) continue;
    std::coroutine_handle<> rootHandle = parked.handle;
    for (TaskPromiseBase* p = promise; p->parent; p = p->parent) rootHandle = p->continuation;
    rootHandle.destroy();
  }
}

size_t Scheduler::RoutineCount() const {
  return static_cast<size_t>(
      std::count_if(_runs.begin(), _runs.end(), [](const auto& run) { return !run->finished; }));
}

size_t Scheduler::ParkedTaskCount() const {
  return static_cast<size_t>(
      std::count_if(_parked.begin(), _parked.end(), [](const Parked& parked) { return parked.promise; }));
}

void Scheduler::LogError(const WeakOwner& owner, const char* what, const std::exception& error) const {
  Object* object = owner.GetObject();
  std::string where = object && describeOwner ? describeOwner(object) : std::string("nobody");
  Log::Exception("{} of {} failed: {}", what, where, error.what());
}

void Scheduler::LogUnknownError(const WeakOwner& owner, const char* what) const {
  Object* object = owner.GetObject();
  std::string where = object && describeOwner ? describeOwner(object) : std::string("nobody");
  Log::Error("{} of {} failed with an unknown exception", what, where);
}

}  // namespace engine
