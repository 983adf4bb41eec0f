/*
 * Picks the level to play, places its template asynchronously and announces it when it is there.
 * LoadLevel settles the identifier, the overload taking a definition starts the placing, and
 * OnLevelLoaded receives the object and schedules AnnounceLevel for the end of the frame.
 * LevelsSavesRestorer works apart from this, filling gaps in the saved level states, while
 * LevelSaver only registers its data.
 */
#include "game/levels/level_loader.h"

#include "core/debug/debug_manager.h"
#include "core/events/event_controller.h"
#include "core/timers/timers_controller.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "game/levels/level_item_helper.h"
#include "game/levels/level_item_info.h"
#include "services/analytics/analytics_manager.h"

namespace game {

// LoadLevel is overloaded, so the cast at its registration selects the version without arguments.
void LevelLoader::Describe(engine::TypeBuilder<LevelLoader>& type) {
  type.Base<engine::Component>()
      .Field("_loadOnStart", &LevelLoader::_loadOnStart)
      .Note("Whether the current level is placed when the component starts.")
      .Field("_testLevelID", &LevelLoader::_testLevelID)
      .Note(
          "In debug mode, the level index played instead of the current one (counting from 0); -1 or less "
          "plays the current level.")
      .Field("_saveCurrentLevelID", &LevelLoader::_saveCurrentLevelID)
      .Note("Whether the test level is also saved as the current level.")
      .Field("OnLevelWasLoaded", &LevelLoader::OnLevelWasLoaded)
      .Note("Raised at the end of the frame the level is placed in, after \"OnLevelLoaded\" is sent.")
      .Property("CurrentLevelID", &LevelLoader::GetCurrentLevelID)
      .Note("The identifier of the level loaded last (counting from 0), the test level's in debug mode.")
      .Property("IsLevelLoaded", &LevelLoader::GetIsLevelLoaded)
      .Note("Whether the level's template has been placed.")
      .Operation("LoadLevel", static_cast<void (LevelLoader::*)()>(&LevelLoader::LoadLevel))
      .Note(
          "Places the current level's template (or the test level's in debug mode); a missing level logs an "
          "error and places nothing.");
}

void LevelLoader::OnStart() {
  if (_loadOnStart) LoadLevel();
}

void LevelLoader::LoadLevel() {
  // Needed before GetCurrentLevelInfo, and not just for the log: it also saves corrections. On a
  // finished five-level list without repeats a stored 5 becomes 0 here, and GetCurrentLevelInfo
  // then finds the first level.
  _currentLevelID = LevelItemHelper::GetCurrentLevelID();
  engine::Log::Info("[LevelLoader]: LoadLevel | CurrentLevelID = {}", _currentLevelID);
  core::DebugManager* debug = core::DebugManager::Instance();
  // The test level needs all three conditions: a debug manager, its debug mode on, and an index of
  // 0 or more.
  if (debug && debug->GetDebugMode() && _testLevelID >= 0) {
    _currentLevelID = _testLevelID;
    // Takes the test level straight from the list, so the saved identifier stays as it is and the
    // repeat rule does not apply.
    if (!_saveCurrentLevelID) {
      LevelItemInfoList* list = LevelItemInfoList::Get();
      LevelItemInfo* level = list ? list->GetLevel(_testLevelID) : nullptr;
      if (!level)
        engine::Log::Error("[LevelLoader]: LoadLevel | No such test level | _testLevelID = {}", _testLevelID);
      // A null level is passed on as well; the overload returns at once for it.
      LoadLevel(level);
      return;
    }
    // Once saved, the test level goes through the same choice as any current level, with its
    // fallbacks and repeat rule.
    LevelItemHelper::SaveCurrentLevelID(_testLevelID);
  }
  LoadLevel(LevelItemHelper::GetCurrentLevelInfo());
}

void LevelLoader::LoadLevel(LevelItemInfo* levelItemInfo) {
  // Reached with null for an empty list or an unknown test level. Nothing is placed, so no
  // announcement follows.
  if (!levelItemInfo) return;
  engine::Log::Info("[LevelLoader]: LoadLevel | levelItemInfo ID = {}", levelItemInfo->GetID());
  // The level is not there yet when this returns; IsLevelLoaded turns true in the callback.
  levelItemInfo->GetLevelTemplate().InstantiateAsync(engine::Bind(this, &LevelLoader::OnLevelLoaded));
}

void LevelLoader::OnLevelLoaded(engine::SceneObject* level) {
  engine::Log::Info("[LevelLoader]: OnLevelLoaded | levelGameObject name = {}",
                    level ? level->GetName() : "");
  _isLevelLoaded = true;
  // The announcement depends on the timers controller: without one, neither the bus message nor
  // OnLevelWasLoaded is raised. Components that wait for the message, such as a LevelRulesManager
  // set to OnLevelLoaded, have to be subscribed by the end of this frame.
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->WaitForEndOfFrame(engine::Bind(this, &LevelLoader::AnnounceLevel));
  // Read from the save store and reported counting from 1, so identifier 4 is sent as 5.
  if (services::AnalyticsManager* analytics = services::AnalyticsManager::Instance())
    analytics->SendEvent(core::DefaultAnalyticsEventName::Level_Loaded,
                         services::AnalyticsFields{{"level_id", LevelItemHelper::GetCurrentLevelID() + 1}});
}

void LevelLoader::AnnounceLevel() {
  core::EventController::Invoke(core::DefaultEventMessage::OnLevelLoaded);
  OnLevelWasLoaded.Invoke();
}

void LevelsSavesRestorer::Describe(engine::TypeBuilder<LevelsSavesRestorer>& type) {
  type.Base<engine::Component>()
      .Operation("RestoreSaves", &LevelsSavesRestorer::RestoreSaves)
      .Note("Saves every level below the last completed one as completed.");
}

void LevelsSavesRestorer::OnStart() {
  RestoreSaves();
}

// Closes gaps below the highest completed level. With the states Completed, Closed, Completed,
// Opened, level 2 is the highest completed one, so levels 0 and 1 are saved as Completed and level
// 3 stays Opened. One gap would otherwise keep IsAllLevelsCompleted false.
void LevelsSavesRestorer::RestoreSaves() {
  LevelItemInfoList* list = LevelItemInfoList::Get();
  if (!list) return;
  // Runs from the end, so the first completed level met is the highest and the search can stop
  // there.
  for (int32_t index = list->LevelsCount() - 1; index >= 0; --index) {
    LevelItemInfo* level = list->GetLevel(index);
    // Entries that are not levels are passed over like uncompleted ones.
    if (!level || LevelItemHelper::GetLevelItemState(*level) != core::LevelItemStates::Completed) continue;
    for (int32_t id = 0; id < level->GetID(); ++id)
      LevelItemHelper::SaveLevelItemState(id, core::LevelItemStates::Completed);
    return;
  }
}

void LevelSaver::Describe(engine::TypeBuilder<LevelSaver>& type) {
  type.Base<engine::Component>()
      .Field("_levelID", &LevelSaver::_levelID)
      .Note("Read from data and unused in the game: the level-making tool's level number.")
      .Field("_destroyAfterSave", &LevelSaver::_destroyAfterSave)
      .Note("Read from data and unused in the game: a setting of the level-making tool.")
      .Field("_templatePath", &LevelSaver::_templatePath)
      .Note("Read from data and unused in the game: where the level-making tool writes the template.")
      .Field("_levelsInfosPath", &LevelSaver::_levelsInfosPath)
      .Note("Read from data and unused in the game: where the level-making tool finds the level list.")
      .Operation("SaveLevel", &LevelSaver::SaveLevel)
      .Note("Does nothing in the game; turning a level into a template is the level-making tool's work.");
}

}  // namespace game
