// SpawnerController: keeps spawning over time. Each rule (SpawnerChecker) names a spawner; every
// check period (1 s of physics time by default) each rule spawns one more object through it,
// unless its delay runs, it has reached its own spawn limit, or the objects under its tags already
// number its maximum. A rule's spawn is framed by a delay before and after it.
//
// The rules are records owned by the controller; the spawners and tags belong to the scene and the
// asset store. Starting makes each rule's spawner spawn one object per pass. Timers that end after
// the controller is gone do nothing.
#pragma once

#include <string>
#include <vector>

#include "core/tags/tag.h"
#include "core/timers/timer_info.h"
#include "core/values/base_value.h"
#include "engine/base/routine.h"
#include "engine/scene/component.h"
#include "game/levels/spawner.h"

namespace game {

class SpawnerChecker {
 public:
  static void Describe(engine::TypeBuilder<SpawnerChecker>& type);
  SpawnerChecker();

  Spawner* GetSpawner() const { return _spawner.Get(); }
  core::IntValue& SpawnCountOnStart() { return _spawnCountOnStart; }
  core::TimerInfo& SpawnOnStartDelay() { return _spawnOnStartDelay; }
  const core::TagList& CheckObjectsWithTag() const { return _checkObjectsWithTag; }
  core::IntValue& MaxObjectsCount() { return _maxObjectsCount; }
  core::TimerInfo& PreSpawnDelay() { return _preSpawnDelay; }
  core::TimerInfo& PostSpawnDelay() { return _postSpawnDelay; }
  bool LimitSpawnsCount() const { return _limitSpawnsCount; }
  core::IntValue& MaxSpawnCount() { return _maxSpawnCount; }

  std::string _spawnerName;
  engine::Ref<Spawner> _spawner;
  core::IntValue _spawnCountOnStart;
  core::TimerInfo _spawnOnStartDelay;
  core::TagList _checkObjectsWithTag;
  core::IntValue _maxObjectsCount;
  core::TimerInfo _preSpawnDelay;
  core::TimerInfo _postSpawnDelay;
  bool _limitSpawnsCount = false;
  core::IntValue _maxSpawnCount;
  int32_t SpawnsCount = 0;
  bool IsDelay = false;
};

class SpawnerController final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SpawnerController>& type);
  SpawnerController();

  void StartChecking();
  std::vector<SpawnerChecker>& SpawnerCheckers() { return _spawnerCheckers; }

 private:
  void OnStart() override;
  engine::Routine Checking();
  void CheckAll();
  void Check(size_t rule);
  /// The objects registered under the rule's tags, summed.
  static int32_t CountTagged(const SpawnerChecker& checker);

  bool _checkingOnStart = true;
  core::TimerInfo _spawnCheckTimer;
  std::vector<SpawnerChecker> _spawnerCheckers;
  bool _checked = false;
};

}  // namespace game
