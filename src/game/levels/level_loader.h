// LevelLoader: places the current level's template when the game scene starts, then announces
// it: the analytics event "Level_Loaded" (level_id = current identifier + 1) at once, and at the
// end of that frame the bus message "OnLevelLoaded" and OnLevelWasLoaded.
//
// In debug mode a `_testLevelID` of 0 or more is played instead (and saved as current with
// `_saveCurrentLevelID`). The level object belongs to the template reference of its definition
// and goes with the scene. An empty level list or a test level outside it logs an error and
// loads nothing, so the level flow does not start.
//
// LevelsSavesRestorer: at start, saves every level below the last completed one as completed.
// LevelSaver: the level-making tool's settings, kept so that scenes made with it load; it does
// nothing in the game.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/event.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace game {

class LevelItemInfo;

class LevelLoader final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<LevelLoader>& type);

  void LoadLevel();
  void LoadLevel(LevelItemInfo* levelItemInfo);
  int32_t GetCurrentLevelID() const { return _currentLevelID; }
  bool GetIsLevelLoaded() const { return _isLevelLoaded; }

  bool _loadOnStart = true;
  int32_t _testLevelID = -1;
  bool _saveCurrentLevelID = false;
  engine::Event<> OnLevelWasLoaded;

 private:
  void OnStart() override;
  void OnLevelLoaded(engine::SceneObject* level);
  void AnnounceLevel();

  int32_t _currentLevelID = 0;
  bool _isLevelLoaded = false;
};

class LevelsSavesRestorer : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<LevelsSavesRestorer>& type);
  virtual void RestoreSaves();

 private:
  void OnStart() override;
};

class LevelSaver final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<LevelSaver>& type);
  /// Turning a level into a template is the tool's work, not the game's.
  void SaveLevel() {}

  int32_t _levelID = 0;
  bool _destroyAfterSave = true;
  std::string _templatePath;
  std::string _levelsInfosPath;
};

}  // namespace game
