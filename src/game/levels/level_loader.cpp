#include "game/levels/level_loader.h"

#include "core/debug/debug_manager.h"
#include "core/events/event_controller.h"
#include "core/timers/timers_controller.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/levels/level_item_helper.h"
#include "game/levels/level_item_info.h"
#include "services/analytics/analytics_manager.h"

namespace game {

void LevelLoader::Describe(engine::TypeBuilder<LevelLoader>& type) {
  type.Base<engine::Component>()
      .Field("_loadOnStart", &LevelLoader::_loadOnStart)
      .Field("_testLevelID", &LevelLoader::_testLevelID)
      .Field("_saveCurrentLevelID", &LevelLoader::_saveCurrentLevelID)
      .Field("OnLevelWasLoaded", &LevelLoader::OnLevelWasLoaded)
      .Property("CurrentLevelID", &LevelLoader::GetCurrentLevelID)
      .Property("IsLevelLoaded", &LevelLoader::GetIsLevelLoaded)
      .Operation("LoadLevel", static_cast<void (LevelLoader::*)()>(&LevelLoader::LoadLevel));
}

void LevelLoader::OnStart() {
  if (_loadOnStart) LoadLevel();
}

void LevelLoader::LoadLevel() {
  _currentLevelID = LevelItemHelper::GetCurrentLevelID();
  engine::Log::Info("[LevelLoader]: LoadLevel | CurrentLevelID = {}", _currentLevelID);
  core::DebugManager* debug = core::DebugManager::Instance();
  if (debug && debug->GetDebugMode() && _testLevelID >= 0) {
    _currentLevelID = _testLevelID;
    if (!_saveCurrentLevelID) {
      LevelItemInfoList* list = LevelItemInfoList::Get();
      LevelItemInfo* level = list ? list->GetLevel(_testLevelID) : nullptr;
      if (!level)
        engine::Log::Error("[LevelLoader]: LoadLevel | No such test level | _testLevelID = {}", _testLevelID);
      LoadLevel(level);
      return;
    }
    LevelItemHelper::SaveCurrentLevelID(_testLevelID);
  }
  LoadLevel(LevelItemHelper::GetCurrentLevelInfo());
}

void LevelLoader::LoadLevel(LevelItemInfo* levelItemInfo) {
  if (!levelItemInfo) return;
  engine::Log::Info("[LevelLoader]: LoadLevel | levelItemInfo ID = {}", levelItemInfo->GetID());
  levelItemInfo->GetLevelTemplate().InstantiateAsync(engine::Bind(this, &LevelLoader::OnLevelLoaded));
}

void LevelLoader::OnLevelLoaded(engine::SceneObject* level) {
  engine::Log::Info("[LevelLoader]: OnLevelLoaded | levelGameObject name = {}",
                    level ? level->GetName() : "");
  _isLevelLoaded = true;
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->WaitForEndOfFrame(engine::Bind(this, &LevelLoader::AnnounceLevel));
  if (services::AnalyticsManager* analytics = services::AnalyticsManager::Instance())
    analytics->SendEvent(core::DefaultAnalyticsEventName::Level_Loaded,
                         services::AnalyticsFields{{"level_id", LevelItemHelper::GetCurrentLevelID() + 1}});
}

void LevelLoader::AnnounceLevel() {
  core::EventController::Invoke(core::DefaultEventMessage::OnLevelLoaded);
  OnLevelWasLoaded.Invoke();
}

void LevelsSavesRestorer::Describe(engine::TypeBuilder<LevelsSavesRestorer>& type) {
  type.Base<engine::Component>().Operation("RestoreSaves", &LevelsSavesRestorer::RestoreSaves);
}

void LevelsSavesRestorer::OnStart() {
  RestoreSaves();
}

void LevelsSavesRestorer::RestoreSaves() {
  LevelItemInfoList* list = LevelItemInfoList::Get();
  if (!list) return;
  for (int32_t index = list->LevelsCount() - 1; index >= 0; --index) {
    LevelItemInfo* level = list->GetLevel(index);
    if (!level || LevelItemHelper::GetLevelItemState(*level) != core::LevelItemStates::Completed) continue;
    for (int32_t id = 0; id < level->GetID(); ++id)
      LevelItemHelper::SaveLevelItemState(id, core::LevelItemStates::Completed);
    return;
  }
}

void LevelSaver::Describe(engine::TypeBuilder<LevelSaver>& type) {
  type.Base<engine::Component>()
      .Field("_levelID", &LevelSaver::_levelID)
      .Field("_destroyAfterSave", &LevelSaver::_destroyAfterSave)
      .Field("_templatePath", &LevelSaver::_templatePath)
      .Field("_levelsInfosPath", &LevelSaver::_levelsInfosPath)
      .Operation("SaveLevel", &LevelSaver::SaveLevel);
}

}  // namespace game
