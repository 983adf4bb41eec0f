// LevelItemHelper: the player's level progress in the save store, and the choice of the level
// to play.
//
// Saved: "CurrentLevelID" (int, -1 when absent; past the list's end while levels repeat) and,
// per level, "Level__<id>" holding its LevelItemStates (Closed when absent). Identifiers are
// indices into LevelItemInfoList::Get(). Every read goes to the store, nothing is cached.
//
// A saved identifier below -1, or past the end while some level is not completed, a repeat
// range out of order and an empty list are logged (as errors, from GetCurrentLevelInfo) and fall
// back to the last opened level, or to none for an empty list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/events/names.h"

namespace game {

class LevelItemInfo;

class LevelItemHelper {
 public:
  LevelItemHelper() = delete;

  /// "Level_<additionalName>_<levelID>"; the game always passes an empty `additionalName`.
  static std::string GetLevelItemSaveName(int32_t levelID, std::string_view additionalName = "");
  static core::LevelItemStates GetLevelItemState(const LevelItemInfo& level);
  static core::LevelItemStates GetLevelItemState(int32_t levelID);
  static void SaveLevelItemState(const LevelItemInfo& level, core::LevelItemStates state);
  static void SaveLevelItemState(int32_t levelID, core::LevelItemStates state);
  static bool IsLevelItemStateExist(const LevelItemInfo& level);

  static void SaveCurrentLevelID(int32_t levelID);
  /// The current identifier; derives and saves it from the level states when unset, and starts
  /// again at 0 after the last level of a finished list that does not repeat.
  static int32_t GetCurrentLevelID();
  /// The last level when all are completed, else the highest Opened one, else the first; null
  /// for an empty list.
  static LevelItemInfo* GetLastOpenedLevel();
  /// The level to load, with the repeat rule once every level is completed; null for an empty
  /// list.
  static LevelItemInfo* GetCurrentLevelInfo();
  /// With `checkRepeatLevels`, a repeating list is never finished. An empty list is finished.
  static bool IsAllLevelsCompleted(bool checkRepeatLevels);
  /// Completes the current level, moves the current identifier on and opens the next level.
  static void LevelComplete();
  /// The same for a given level, with no correction of the identifier.
  static void LevelComplete(int32_t completedLevelID);

 private:
  static int32_t LoadCurrentLevelID();
  static int32_t LastOpenedLevelID();
};

}  // namespace game
