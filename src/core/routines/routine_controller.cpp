/*
 * Starts routines, keeps the named ones in a table and feeds queued ones in one at a time.
 * RoutineStart is the common way in: the queue's processor and the routines it takes out pass
 * through it too. Each task reports back through RemoveIfOwn when it ends or is stopped, so the
 * table needs no polling. The scheduler runs them with this component as owner, which is how
 * AllRoutinesStop reaches them.
 */
#include "core/routines/routine_controller.h"

#include "engine/base/log.h"
#include "engine/base/serde.h"

namespace core {

void RoutineController::Describe(engine::TypeBuilder<RoutineController>& type) {
  type.Base<Singleton<RoutineController>>()
      .Operation("RoutineStopByID", &RoutineController::RoutineStopByID)
      .Note("Stops the routine started under this id; nothing when none runs under it.")
      .Operation("RoutineRemoveByID", &RoutineController::RoutineRemoveByID)
      .Note("Forgets the routine started under this id without stopping it.")
      .Operation("AllRoutinesStop", &RoutineController::AllRoutinesStop)
      .Note("Stops every routine this controller runs and drops every queue, and logs it as an error.")
      .Operation("StopAllQueuedRoutines", &RoutineController::StopAllQueuedRoutines)
      .Note("Drops every queued routine that has not started yet; running ones go on.");
}

std::shared_ptr<RoutineTask> RoutineController::RoutineStart(engine::Routine routine, std::string id,
                                                             engine::Delegate<> onComplete) {
  if (!routine) {
    engine::Log::Error("Coroutine is null");
    return nullptr;
  }
  auto task = std::make_shared<RoutineTask>(std::move(routine), id,
                                            engine::Bind(this, &RoutineController::RemoveIfOwn));
  if (!id.empty()) {
    if (auto running = _routines.find(id); running != _routines.end()) {
      // This copy keeps the old task alive: Stop() calls back into RemoveIfOwn, which erases the
      // table's reference while the task's own method is still running.
      std::shared_ptr<RoutineTask> old = running->second;
      old->Stop();
    }
    // Registered before the start, because the first step runs inside it: a routine that ends at
    // once must find its entry to remove, or a finished task would stay in the table.
    _routines[id] = task;
  }
  GetWorld().GetScheduler().Start(task->Start(std::move(onComplete)), engine::WeakOwner::Of(this), false);
  return task;
}

void RoutineController::RoutineStopByID(std::string id) {
  auto found = _routines.find(id);
  if (found == _routines.end()) return;
  std::shared_ptr<RoutineTask> task = found->second;
  task->Stop();
}

void RoutineController::RoutineRemoveByID(std::string id) {
  _routines.erase(id);
}

void RoutineController::RemoveIfOwn(std::string id, const RoutineTask* task) {
  auto found = _routines.find(id);
  if (found != _routines.end() && found->second.get() == task) _routines.erase(found);
}

void RoutineController::AllRoutinesStop() {
  StopAllQueuedRoutines();
  // The tasks are dropped without Stop(), so their State stays as it was. A processor handle still
  // marked Running would keep AddRoutineToQueue from starting a new one, hence the reset below.
  _routines.clear();
  GetWorld().GetScheduler().StopAllOwnedBy(this);
  // The processor was stopped with the rest; the next queued routine starts a fresh one.
  _processQueuedRoutine = nullptr;
  engine::Log::Error("All coroutines are stopped");
}

std::string RoutineController::GroupName(std::string group) {
  return group.empty() ? std::string(engine::CppTypeName<engine::Routine>()) : group;
}

void RoutineController::AddRoutineToQueue(engine::Routine routine, std::string group) {
  group = GroupName(std::move(group));
  _queuedRoutines[group].push_back(std::move(routine));
  if (!_processQueuedRoutine || _processQueuedRoutine->State == RoutineState::Finished)
    _processQueuedRoutine = RoutineStart(ProcessQueue(group));
}

engine::Routine RoutineController::ProcessQueue(std::string group) {
  while (true) {
    // Looked up anew at each step: StopAllQueuedRoutines may clear the map between frames, which
    // would leave a kept iterator dangling.
    auto queue = _queuedRoutines.find(group);
    if (queue == _queuedRoutines.end() || queue->second.empty()) {
      co_yield nullptr;
      co_return;
    }
    // Taken out before it starts, since its first step runs inside RoutineStart and may itself add
    // to this queue or clear it.
    engine::Routine next = std::move(queue->second.front());
    queue->second.pop_front();
    RoutineStart(std::move(next));
    co_yield nullptr;
  }
}

void RoutineController::StopQueuedRoutines(std::string group) {
  auto queue = _queuedRoutines.find(GroupName(std::move(group)));
  if (queue == _queuedRoutines.end()) return;
  engine::Log::Info("Queued coroutines are stopped");
  queue->second.clear();
}

void RoutineController::StopAllQueuedRoutines() {
  _queuedRoutines.clear();
}

}  // namespace core
