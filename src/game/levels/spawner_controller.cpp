/*
 * Keeps a level stocked by checking a list of rules at a fixed period. StartChecking prepares the
 * spawners, schedules each rule's opening batch and launches the Checking routine, which waits one
 * period, has each rule judged in order, and begins again. A rule that passes goes through two
 * chained timers with its spawn between them, and its IsDelay flag keeps further checks off it
 * until the chain ends. Timer callbacks find their rule by index, because a reference held across
 * the wait would dangle if the list reallocated.
 */
#include "game/levels/spawner_controller.h"

#include "core/tags/tag_extensions.h"
#include "core/timers/timers_controller.h"
#include "engine/base/serde.h"

namespace game {

void SpawnerChecker::Describe(engine::TypeBuilder<SpawnerChecker>& type) {
  using T = SpawnerChecker;
  type.Field("_spawnerName", &T::_spawnerName)
      .Note("The rule's name, for designers; nothing reads it.")
      .Field("_spawner", &T::_spawner)
      .Note(
          "The spawner the rule spawns through, limited to one object per spawn once checking starts; none "
          "spawns nothing.")
      .Field("_spawnCountOnStart", &T::_spawnCountOnStart)
      .Note("How many objects the spawner places when checking starts, after `_spawnOnStartDelay`.")
      .Field("_spawnOnStartDelay", &T::_spawnOnStartDelay)
      .Note("How long after checking starts the first objects are placed (0 by default).")
      .Field("_checkObjectsWithTag", &T::_checkObjectsWithTag)
      .Note(
          "The tags whose registered objects are counted against `_maxObjectsCount`; empty counts nothing "
          "and never holds back.")
      .Field("_maxObjectsCount", &T::_maxObjectsCount)
      .Note("The number of tagged objects at which the rule stops spawning until some are gone.")
      .Field("_preSpawnDelay", &T::_preSpawnDelay)
      .Note("How long the rule waits before its spawn (0 by default).")
      .Field("_postSpawnDelay", &T::_postSpawnDelay)
      .Note("How long the rule waits after its spawn before it may spawn again (0 by default).")
      .Field("_limitSpawnsCount", &T::_limitSpawnsCount)
      .Note("Whether the rule stops after `_maxSpawnCount` spawns (the start's objects not counted).")
      .Field("_maxSpawnCount", &T::_maxSpawnCount)
      .Note("The most spawns the rule makes, with `_limitSpawnsCount`.")
      .Field("SpawnsCount", &T::SpawnsCount, engine::Runtime)
      .Note("How many spawns the rule has made; kept at run time.")
      .Field("IsDelay", &T::IsDelay, engine::Runtime)
      .Note("Whether the rule is waiting around a spawn; kept at run time.");
}

SpawnerChecker::SpawnerChecker() {
  _spawnOnStartDelay.Time = core::DoubleValue(0);
  _preSpawnDelay.Time = core::DoubleValue(0);
  _postSpawnDelay.Time = core::DoubleValue(0);
}

void SpawnerController::Describe(engine::TypeBuilder<SpawnerController>& type) {
  type.Base<engine::Component>()
      .Field("_checkingOnStart", &SpawnerController::_checkingOnStart)
      .Note("Whether checking starts when the component starts.")
      .Field("_spawnCheckTimer", &SpawnerController::_spawnCheckTimer)
      .Note("The check period: each rule may spawn once per period (1 second of physics time by default).")
      .Field("_spawnerCheckers", &SpawnerController::_spawnerCheckers)
      .Note("The spawning rules, checked in order each period.")
      .Operation("StartChecking", &SpawnerController::StartChecking)
      .Note(
          "Limits each rule's spawner to one object per spawn, places the start's objects after their "
          "delays, and starts the periodic checks.");
}

SpawnerController::SpawnerController() {
  _spawnCheckTimer.Time = core::DoubleValue(1);
  _spawnCheckTimer.Scheduler = core::TimersController::Scheduler::FixedTimeScale;
}

void SpawnerController::OnStart() {
  if (_checkingOnStart) StartChecking();
}

void SpawnerController::StartChecking() {
  core::TimersController* timers = core::TimersController::Instance();
  if (!timers) return;
  for (size_t i = 0; i < _spawnerCheckers.size(); ++i) {
    SpawnerChecker& checker = _spawnerCheckers[i];
    if (Spawner* spawner = checker.GetSpawner()) {
      // Both settings stay on the spawner afterwards, so they also apply when other code calls
      // Spawn on it.
      spawner->SetLimitSpawnCount(true);
      spawner->SetMaxSpawnCount(1);
    }
    // The opening batch neither sets IsDelay nor adds to SpawnsCount, and the periodic checks
    // don't wait for it. A count of 3 calls Spawn three times in a row; zero, a negative count or
    // no spawner means no call.
    timers->StartTimer(checker.SpawnOnStartDelay(), 0, engine::Bind(this, [this, i] {
                         SpawnerChecker& rule = _spawnerCheckers[i];
                         Spawner* spawner = rule.GetSpawner();
                         int32_t count = rule.SpawnCountOnStart().GetValue();
                         for (int32_t n = 0; spawner && n < count; ++n) spawner->Spawn();
                       }));
  }
  StartRoutine(Checking());
}

engine::Routine SpawnerController::Checking() {
  while (true) {
    core::TimersController* timers = core::TimersController::Instance();
    if (!timers) co_return;
    // Cleared before the timer starts, so the wait below can't be satisfied by the previous
    // round's result.
    _checked = false;
    timers->StartTimer(_spawnCheckTimer, 0, engine::Bind(this, [this] {
                         CheckAll();
                         _checked = true;
                       }));
    co_yield engine::Wait::Until([this] { return _checked; });
  }
}

void SpawnerController::CheckAll() {
  for (size_t i = 0; i < _spawnerCheckers.size(); ++i) Check(i);
}

// An object found under two of the tags counts twice: tags that find 3 and 2 objects give 5 even
// if they share one. Empty tag references and empty object references are skipped.
int32_t SpawnerController::CountTagged(const SpawnerChecker& checker) {
  int32_t count = 0;
  for (const engine::Ref<core::Tag>& tag : checker.CheckObjectsWithTag()) {
    core::TaggedObjects found;
    if (!tag || !core::TagExtensions::TryFindAllWithTag(tag, found)) continue;
    for (const auto& object : found)
      if (object) ++count;
  }
  return count;
}

void SpawnerController::Check(size_t rule) {
  SpawnerChecker& checker = _spawnerCheckers[rule];
  if (checker.IsDelay) return;
  if (checker.LimitSpawnsCount() && checker.SpawnsCount >= checker.MaxSpawnCount().GetValue()) return;
  // Reaching the maximum is enough to hold back: with 5, a count of 4 goes on and 5 returns. The
  // count is taken before the pre-spawn delay and not repeated when that delay ends.
  if (!checker.CheckObjectsWithTag().empty() && CountTagged(checker) >= checker.MaxObjectsCount().GetValue())
    return;
  core::TimersController* timers = core::TimersController::Instance();
  if (!timers) return;
  // Counted when the spawn is scheduled, not when it happens, so a rule without a spawner uses up
  // its limit too.
  if (checker.LimitSpawnsCount()) ++checker.SpawnsCount;
  // Raised before the timer starts, so this line can't overwrite a reset made by the callbacks.
  checker.IsDelay = true;
  timers->StartTimer(checker.PreSpawnDelay(), 0, engine::Bind(this, [this, rule] {
                       SpawnerChecker& ruleNow = _spawnerCheckers[rule];
                       if (Spawner* spawner = ruleNow.GetSpawner()) spawner->Spawn();
                       core::TimersController* later = core::TimersController::Instance();
                       if (!later) {
                         // With no timer to end the delay, the flag has to be cleared here;
                         // otherwise Check would turn this rule away from then on.
                         ruleNow.IsDelay = false;
                         return;
                       }
                       // The rule stays held through both delays. On one shared clock with a 1 s
                       // period, 0.5 s before and 2 s after, a check at 1 s spawns at 1.5 s and
                       // frees the rule at 3.5 s, so the check at about 4 s can spawn again.
                       later->StartTimer(ruleNow.PostSpawnDelay(), 0, engine::Bind(this, [this, rule] {
                                           _spawnerCheckers[rule].IsDelay = false;
                                         }));
                     }));
}

}  // namespace game
