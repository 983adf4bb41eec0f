/*
 * Drives a wrapped routine from inside another one. Start gives the scheduler an outer routine,
 * which steps the inner one, passes its waits on and checks the state after each wait. Stop
 * unregisters and marks the task, and the outer routine sees the mark when it resumes.
 */
#include "core/routines/routine_task.h"

#include "engine/base/log.h"

namespace core {

const char* RoutineStateName(RoutineState state) {
  switch (state) {
    case RoutineState::Ready:
      return "Ready";
    case RoutineState::Running:
      return "Running";
    case RoutineState::Paused:
      return "Paused";
    case RoutineState::Finished:
      return "Finished";
  }
  return "Unknown";
}

RoutineTask::RoutineTask(engine::Routine routine, std::string id, RemoveCallback onRemove)
    : _routine(std::move(routine)), _id(std::move(id)), _callback(std::move(onRemove)) {}

engine::Routine RoutineTask::Start(engine::Delegate<> onComplete) {
  return Run(shared_from_this(), std::move(onComplete));
}

void RoutineTask::Stop() {
  Remove();
  State = RoutineState::Finished;
}

void RoutineTask::Remove() {
  if (!_id.empty()) _callback.Invoke(_id, this);
}

// `self` lives in the coroutine frame, so the task survives even when the table and its starter
// have let go of it.
engine::Routine RoutineTask::Run(std::shared_ptr<RoutineTask> self, engine::Delegate<> onComplete) {
  if (self->State != RoutineState::Ready) {
    engine::Log::Error("Unable to start coroutine in state: {0}", RoutineStateName(self->State));
    co_return;
  }
  self->State = RoutineState::Running;
  while (true) {
    // A member routine must never step once its object is gone.
    if (!self->_routine.Owner().IsAlive()) {
      self->State = RoutineState::Finished;
      self->Remove();
      co_return;
    }
    if (!self->_routine.Step()) {
      self->State = RoutineState::Finished;
      // Unregistered before the completion callback, so a callback that starts a routine under the
      // same identifier does not find this task there.
      self->Remove();
      onComplete.Invoke();
      co_return;
    }
    co_yield engine::Wait(self->_routine.Current());
    while (self->State == RoutineState::Paused) co_yield nullptr;
    if (self->State == RoutineState::Finished) co_return;
  }
}

}  // namespace core
