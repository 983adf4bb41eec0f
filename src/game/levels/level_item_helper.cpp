/*
 * Keeps level progress in the save store and works out from it which level comes next. The current
 * identifier and the per-level states are stored separately, so the getters check one against the
 * other and write a corrected identifier back. Completing a level writes its state first, then
 * moves the identifier, then opens the level it lands on. The level list gives only the count and
 * the repeat rule.
 */
#include "game/levels/level_item_helper.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/base/log.h"
#include "engine/storage/storage.h"
#include "game/levels/level_item_info.h"

namespace game {

namespace {

constexpr const char* kCurrentLevelKey = "CurrentLevelID";  // DefaultSaveNames::CurrentLevelID
// Levels are shown and reported as identifier + 1, which must fit as well; only edited saves of a
// repeating list come near it.
constexpr int32_t kLastLevelID = std::numeric_limits<int32_t>::max() - 1;

LevelItemInfoList* List() {
  return LevelItemInfoList::Get();
}
int32_t Count() {
  LevelItemInfoList* list = List();
  return list ? list->LevelsCount() : 0;
}
bool Repeats() {
  LevelItemInfoList* list = List();
  return list && list->GetRepeatLevelsOnEnd();
}

}  // namespace

std::string LevelItemHelper::GetLevelItemSaveName(int32_t levelID, std::string_view additionalName) {
  // This is the save key, so a changed format would lose the progress already stored. Level 3 with
  // the additional name "a" gives "Level_a_3".
  return fmt::format("Level_{}_{}", additionalName, levelID);
}

core::LevelItemStates LevelItemHelper::GetLevelItemState(const LevelItemInfo& level) {
  return GetLevelItemState(level.GetID());
}

core::LevelItemStates LevelItemHelper::GetLevelItemState(int32_t levelID) {
  return static_cast<core::LevelItemStates>(engine::Storage::Saves().Get<int32_t>(
      GetLevelItemSaveName(levelID), static_cast<int32_t>(core::LevelItemStates::Closed)));
}

void LevelItemHelper::SaveLevelItemState(const LevelItemInfo& level, core::LevelItemStates state) {
  SaveLevelItemState(level.GetID(), state);
}

void LevelItemHelper::SaveLevelItemState(int32_t levelID, core::LevelItemStates state) {
  engine::Storage::Saves().Set<int32_t>(GetLevelItemSaveName(levelID), static_cast<int32_t>(state));
}

// Tells a level with no saved state from one saved as Closed, which GetLevelItemState cannot do,
// since it returns Closed for both.
bool LevelItemHelper::IsLevelItemStateExist(const LevelItemInfo& level) {
  return engine::Storage::Saves().HasKey(GetLevelItemSaveName(level.GetID()));
}

void LevelItemHelper::SaveCurrentLevelID(int32_t levelID) {
  engine::Storage::Saves().Set<int32_t>(kCurrentLevelKey, levelID);
}

int32_t LevelItemHelper::LoadCurrentLevelID() {
  // 0 is a real level, so -1 marks an identifier that was never saved.
  return engine::Storage::Saves().Get<int32_t>(kCurrentLevelKey, -1);
}

bool LevelItemHelper::IsAllLevelsCompleted(bool checkRepeatLevels) {
  if (checkRepeatLevels && Repeats()) return false;
  for (int32_t id = 0; id < Count(); ++id)
    if (GetLevelItemState(id) != core::LevelItemStates::Completed) return false;
  return true;
}

LevelItemInfo* LevelItemHelper::GetLastOpenedLevel() {
  LevelItemInfoList* list = List();
  if (!list || list->LevelsCount() == 0) return nullptr;
  // Tested before the search because a finished list may hold no Opened level, and the search
  // would then end at the first level.
  if (IsAllLevelsCompleted(false)) return list->GetLevel(list->LevelsCount() - 1);
  for (int32_t id = list->LevelsCount() - 1; id >= 0; --id)
    if (GetLevelItemState(id) == core::LevelItemStates::Opened) return list->GetLevel(id);
  return list->GetLevel(0);
}

int32_t LevelItemHelper::LastOpenedLevelID() {
  LevelItemInfo* level = GetLastOpenedLevel();
  return level ? level->GetID() : -1;
}

int32_t LevelItemHelper::GetCurrentLevelID() {
  int32_t id = std::min(LoadCurrentLevelID(), kLastLevelID);
  // With no levels there is nothing to check against. Returning here keeps the stored identifier,
  // which the fallback below would overwrite with -1.
  if (Count() == 0) return id;
  // Below -1, or past the end of a list that is neither repeating nor finished, only edited saves
  // get; both would index outside the list.
  bool pastEndUnfinished = id >= Count() && !IsAllLevelsCompleted(false);
  if (id <= -1 || pastEndUnfinished) {
    id = LastOpenedLevelID();
    SaveCurrentLevelID(id);
    return id;
  }
  // With five finished levels and a stored 5, a list without repeats restarts at 0, while a
  // repeating list keeps 5 and goes on counting.
  if (id >= Count() && IsAllLevelsCompleted(true)) {
    SaveCurrentLevelID(0);
    return 0;
  }
  return id;
}

LevelItemInfo* LevelItemHelper::GetCurrentLevelInfo() {
  LevelItemInfoList* list = List();
  if (!list || list->LevelsCount() == 0) {
    engine::Log::Error("[LevelItemHelper]: GetCurrentLevelInfo | The levels list is empty");
    return nullptr;
  }
  int32_t count = list->LevelsCount();
  int32_t id = LoadCurrentLevelID();
  if (id < -1 || (id >= count && !IsAllLevelsCompleted(false)))
    engine::Log::Error("[LevelItemHelper]: GetCurrentLevelInfo | Saved level is outside the list | {} = {}",
                       kCurrentLevelKey, id);
  if (id <= -1 || (id >= count && (IsAllLevelsCompleted(true) || !IsAllLevelsCompleted(false)))) {
    id = LastOpenedLevelID();
    SaveCurrentLevelID(id);
  }
  // Until the list is finished, and whenever it does not repeat, the identifier is used directly
  // as the index.
  if (!IsAllLevelsCompleted(false) || !list->GetRepeatLevelsOnEnd()) return list->GetLevel(id);
  if (list->GetRepeatOnlyLastLevel()) return list->GetLevel(count - 1);
  // Must come before the modulo below: a valid range has at least one level, so the divisor cannot
  // be 0 and the result stays inside the list.
  if (!list->IsRepeatRangeValid()) {
    engine::Log::Error(
        "[LevelItemHelper]: GetCurrentLevelInfo | Repeat range is outside the list | from = {} | to = {}",
        list->GetRepeatFromLevel(), list->GetRepeatToLevel());
    return GetLastOpenedLevel();
  }
  int32_t from = list->GetRepeatFromLevel();
  int32_t to = list->GetRepeatToLevel() == -1 ? count - 1 : list->GetRepeatToLevel();
  // With ten levels, from = 2 and to = -1, the range is 2 to 9, eight levels long: identifier 10
  // gives 2 + 10 % 8 = 4, and 16 gives 2 again.
  return list->GetLevel(from + id % (to - from + 1));
}

void LevelItemHelper::LevelComplete() {
  SaveLevelItemState(GetCurrentLevelID(), core::LevelItemStates::Completed);
  // The limit in GetCurrentLevelID leaves room for this + 1 without overflow.
  SaveCurrentLevelID(GetCurrentLevelID() + 1);
  // Read again instead of reusing the sum, as the identifier may have been corrected. Finishing
  // level 4 of a five-level list without repeats saves 5, which becomes 0 once all are completed.
  int32_t next = GetCurrentLevelID();
  // A level completed earlier keeps its state; marking it Opened would make the finished list
  // unfinished.
  if (GetLevelItemState(next) != core::LevelItemStates::Completed)
    SaveLevelItemState(next, core::LevelItemStates::Opened);
}

void LevelItemHelper::LevelComplete(int32_t completedLevelID) {
  SaveLevelItemState(completedLevelID, core::LevelItemStates::Completed);
  // Stored even when it lies past the list's end; the next GetCurrentLevelID does any correcting.
  SaveCurrentLevelID(completedLevelID + 1);
  if (GetLevelItemState(completedLevelID + 1) != core::LevelItemStates::Completed)
    SaveLevelItemState(completedLevelID + 1, core::LevelItemStates::Opened);
}

}  // namespace game
