// RoutineController: runs the framework's long-running per-frame work.
//
// A persistent singleton. Each routine runs as a RoutineTask on this component (they go on across
// scene loads and never rest); a task given an identifier is registered under it, and starting
// another routine under a registered identifier stops the old one first. A task that ends by
// itself unregisters its identifier only while the entry is still its own, so a routine restarted
// under its own identifier from inside its last step stays registered. The queue facility starts
// queued routines one per frame, in order, without waiting for each to end.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "core/routines/routine_task.h"
#include "core/singletons/singleton.h"

namespace core {

class RoutineController final : public Singleton<RoutineController> {
 public:
  static void Describe(engine::TypeBuilder<RoutineController>& type);

  /// Runs `routine` as a task; its first step runs inside this call. Null (and the error
  /// "Coroutine is null") for an empty routine. `id` may be empty: the task is then not registered.
  std::shared_ptr<RoutineTask> RoutineStart(engine::Routine routine, std::string id = {},
                                            engine::Delegate<> onComplete = {});
  /// Unregisters and finishes the task under `id`; it ends at its next resumption, without its
  /// completion callback. Nothing happens for an identifier that is not registered.
  void RoutineStopByID(std::string id);
  /// Unregisters the identifier; the task keeps running.
  void RoutineRemoveByID(std::string id);
  /// Clears the queues and the identifier table and stops every routine run here.
  void AllRoutinesStop();

  /// Appends to the group's queue (an empty group is "engine::Routine") and starts the queue's
  /// processor for this group when none runs.
  void AddRoutineToQueue(engine::Routine routine, std::string group);
  /// Empties the group's queue; routines already started go on.
  void StopQueuedRoutines(std::string group);
  void StopAllQueuedRoutines();

  bool IsRegistered(const std::string& id) const { return _routines.contains(id); }
  size_t RegisteredCount() const { return _routines.size(); }

 private:
  void RemoveIfOwn(std::string id, const RoutineTask* task);
  engine::Routine ProcessQueue(std::string group);
  static std::string GroupName(std::string group);

  std::map<std::string, std::shared_ptr<RoutineTask>> _routines;
  std::map<std::string, std::deque<engine::Routine>> _queuedRoutines;
  std::shared_ptr<RoutineTask> _processQueuedRoutine;
};

}  // namespace core
