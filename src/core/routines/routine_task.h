// RoutineTask: one routine run by the RoutineController, with a small state machine, a removal
// callback and a completion callback.
//
// Shared by the controller's table and by whoever started it (std::shared_ptr). States go Ready
// -> Running (first step) -> Finished (ended, stopped or replaced); Paused is entered and left
// only by writing State, and a paused task waits frame by frame without stepping. A task runs
// once: starting it again logs "Unable to start coroutine in state: {0}". When the wrapped
// routine's own owner is gone, the task ends silently at its next step.
#pragma once

#include <memory>
#include <string>

#include "engine/base/delegate.h"
#include "engine/base/routine.h"

namespace core {

enum class RoutineState { Ready = 0, Running = 1, Paused = 2, Finished = 3 };

const char* RoutineStateName(RoutineState state);

class RoutineTask : public std::enable_shared_from_this<RoutineTask> {
 public:
  /// Called with the task's identifier and the task itself when it is stopped or ends.
  using RemoveCallback = engine::Delegate<std::string, const RoutineTask*>;

  RoutineTask(engine::Routine routine, std::string id, RemoveCallback onRemove);

  /// The task's own routine, to hand to the scheduler; it steps the wrapped one.
  engine::Routine Start(engine::Delegate<> onComplete);
  /// Runs the removal callback when there is an identifier, then becomes Finished.
  void Stop();
  const std::string& GetId() const { return _id; }

  RoutineState State = RoutineState::Ready;

 private:
  static engine::Routine Run(std::shared_ptr<RoutineTask> self, engine::Delegate<> onComplete);
  void Remove();

  engine::Routine _routine;
  std::string _id;
  RemoveCallback _callback;
};

}  // namespace core
