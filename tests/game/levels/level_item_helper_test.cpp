/*
 * Follows the player's progress through a level list: which level is current, which one opens next
 * and what happens past the end. Most tests write states and a current identifier into the save,
 * call the helper and then read both its answer and the save. Looking up the current level can
 * itself correct the saved identifier, so the order of saving and reading matters. Two more tests
 * run the components that repair saved states and compare the current level with given values.
 */
#include "game/levels/level_item_helper.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/log.h"
#include "game/levels/level_id_checker.h"
#include "game/levels/level_list_fixture.h"
#include "game/levels/level_loader.h"

namespace game::test {
namespace {

using core::LevelItemStates;
using Progress = LevelListTest;

TEST_F(Progress, AFreshSavePlaysTheFirstLevelAndSavesItAsCurrent) {
  MakeList(5);
  // The saved state of each level is stored under this name, so a change to its form would lose
  // existing progress.
  EXPECT_EQ(LevelItemHelper::GetLevelItemSaveName(3), "Level__3");
  EXPECT_EQ(LevelItemHelper::GetCurrentLevelID(), 0);
  // SavedCurrent gives -100 when nothing is stored, so 0 proves that asking for the current level
  // also wrote it.
  EXPECT_EQ(SavedCurrent(), 0);
  EXPECT_EQ(LevelItemHelper::GetCurrentLevelInfo(), list->GetLevel(0));
  EXPECT_EQ(LevelItemHelper::GetLastOpenedLevel(), list->GetLevel(0));
}

TEST_F(Progress, CompletingALevelOpensTheNextAndTheLastOfAFinishedListStartsAgain) {
  MakeList(5);
  LevelItemHelper::SaveCurrentLevelID(2);
  LevelItemHelper::LevelComplete();
  EXPECT_EQ(LevelItemHelper::GetLevelItemState(2), LevelItemStates::Completed);
  EXPECT_EQ(LevelItemHelper::GetLevelItemState(3), LevelItemStates::Opened);
  EXPECT_EQ(SavedCurrent(), 3);

  // Marks levels 0 to 3. Completing level 4 then finishes the whole list of five.
  CompleteAll(4);
  LevelItemHelper::SaveCurrentLevelID(4);
  LevelItemHelper::LevelComplete();
  // The correction of the third step sends play back to level 0, which stays completed.
  EXPECT_EQ(SavedCurrent(), 0);
  EXPECT_EQ(LevelItemHelper::GetLevelItemState(0), LevelItemStates::Completed);
  // Past the end of a finished list the level to load is the last one.
  LevelItemHelper::SaveCurrentLevelID(5);
  EXPECT_EQ(LevelItemHelper::GetCurrentLevelInfo(), list->GetLevel(4));
  // Looking up the level also rewrites the save, from 5 to the last index, 4.
  EXPECT_EQ(SavedCurrent(), 4);
}

TEST_F(Progress, CompletingAGivenLevelSkipsTheCorrection) {
  MakeList(2);
  // With an identifier passed in, the current level simply becomes 1 + 1 = 2, although the list
  // ends at index 1. State 2 is still saved as opened.
  LevelItemHelper::LevelComplete(1);
  EXPECT_EQ(SavedCurrent(), 2);
  EXPECT_EQ(LevelItemHelper::GetLevelItemState(2), LevelItemStates::Opened);
}

TEST_F(Progress, ARepeatingListCyclesThroughItsRangeOnceEveryLevelIsCompleted) {
  LevelItemInfoList& levels = MakeList(5);
  levels._repeatLevelsOnEnd = true;
  // Level 0 is played once and left out of the cycle. The repeated range is levels 1 to 4, four
  // levels long.
  levels._repeatFromLevel = 1;
  CompleteAll(5);
  // The argument decides whether repeating counts: with true, a repeating list is never finished,
  // and with false only the saved states matter.
  EXPECT_FALSE(LevelItemHelper::IsAllLevelsCompleted(true));
  EXPECT_TRUE(LevelItemHelper::IsAllLevelsCompleted(false));
  // The expected level is 1 + id % 4. Identifier 7 gives 1 + 3 = 4, the end of the range, and 8
  // gives 1 + 0 = 1, its start.
  for (auto [id, expected] : {std::pair{5, 2}, {6, 3}, {7, 4}, {8, 1}, {9, 2}}) {
    LevelItemHelper::SaveCurrentLevelID(id);
    EXPECT_EQ(LevelItemHelper::GetCurrentLevelInfo(), levels.GetLevel(expected)) << id;
    EXPECT_EQ(LevelItemHelper::GetCurrentLevelID(), id) << "identifiers count on while repeating";
  }
  // An edited save at the largest identifier still loads a level and numbers it without overflow.
  LevelItemHelper::SaveCurrentLevelID(std::numeric_limits<int32_t>::max());
  EXPECT_NE(LevelItemHelper::GetCurrentLevelInfo(), nullptr);
  EXPECT_LT(LevelItemHelper::GetCurrentLevelID(), std::numeric_limits<int32_t>::max());
  // Completing moves on to the next identifier, which must not step past the largest value an
  // int32_t can hold.
  LevelItemHelper::LevelComplete();
  EXPECT_LT(LevelItemHelper::GetCurrentLevelID(), std::numeric_limits<int32_t>::max());

  levels._repeatOnlyLastLevel = true;
  LevelItemHelper::SaveCurrentLevelID(7);
  EXPECT_EQ(LevelItemHelper::GetCurrentLevelInfo(), levels.GetLevel(4));
}

TEST_F(Progress, TheLastOpenedLevelIsTheHighestOpenedOne) {
  MakeList(4);
  // Levels 1 and 3 are both open, with a closed one between them. The search must not stop at the
  // first open level or at the gap.
  SetStates({LevelItemStates::Completed, LevelItemStates::Opened, LevelItemStates::Closed,
             LevelItemStates::Opened});
  EXPECT_EQ(LevelItemHelper::GetLastOpenedLevel(), list->GetLevel(3));
  CompleteAll(4);
  // With every level completed none is in the opened state, and the last level of the list is the
  // answer.
  EXPECT_EQ(LevelItemHelper::GetLastOpenedLevel(), list->GetLevel(3));
}

// Edited saves and broken lists would index outside the list; they fall back to the last
// opened level with a logged error.
TEST_F(Progress, IdentifiersOutsideTheListAndBadRangesFallBackToTheLastOpenedLevel) {
  LevelItemInfoList& levels = MakeList(3);
  // Level 2 has no saved state, so level 1 is the last opened one and the expected fallback.
  SetStates({LevelItemStates::Completed, LevelItemStates::Opened});
  // One identifier below zero, one just past the last index and one far beyond it.
  for (int32_t saved : {-7, 3, 40}) {
    engine::LogCapture log;
    LevelItemHelper::SaveCurrentLevelID(saved);
    EXPECT_EQ(LevelItemHelper::GetCurrentLevelInfo(), levels.GetLevel(1)) << saved;
    EXPECT_EQ(SavedCurrent(), 1) << saved;
    EXPECT_TRUE(log.Contains("outside the list", engine::LogLevel::Error)) << saved;
    // The lookup above has already corrected the save, so the bad value is written again to check
    // that GetCurrentLevelID corrects it on its own.
    LevelItemHelper::SaveCurrentLevelID(saved);
    EXPECT_EQ(LevelItemHelper::GetCurrentLevelID(), 1) << saved;
  }

  levels._repeatLevelsOnEnd = true;
  levels._repeatFromLevel = 2;
  // The range ends before it starts, so it has no length to cycle through.
  levels._repeatToLevel = 1;
  CompleteAll(3);
  engine::LogCapture log;
  // Identifier 4 is past the end of a finished list, which is what brings the repeat range into
  // use.
  LevelItemHelper::SaveCurrentLevelID(4);
  EXPECT_EQ(LevelItemHelper::GetCurrentLevelInfo(), levels.GetLevel(2));
  EXPECT_TRUE(log.Contains("Repeat range", engine::LogLevel::Error));
}

TEST_F(Progress, AnEmptyListHasNoLevelToLoad) {
  MakeList(0);
  engine::LogCapture log;
  EXPECT_EQ(LevelItemHelper::GetCurrentLevelInfo(), nullptr);
  EXPECT_EQ(LevelItemHelper::GetLastOpenedLevel(), nullptr);
  // No level is left uncompleted in an empty list, so the answer is true; callers must still
  // expect a null level.
  EXPECT_TRUE(LevelItemHelper::IsAllLevelsCompleted(false));
  EXPECT_TRUE(log.Contains("empty", engine::LogLevel::Error));
}

TEST_F(Progress, TheRestorerCompletesEveryLevelBelowTheLastCompletedOne) {
  MakeList(4);
  // The last completed level is 2, so the closed level 1 below it is filled in, while level 3
  // above it stays opened.
  SetStates({LevelItemStates::Completed, LevelItemStates::Closed, LevelItemStates::Completed,
             LevelItemStates::Opened});
  world.CreateSceneObject("Restorer")->AddComponent<LevelsSavesRestorer>();
  Frames(1);
  EXPECT_EQ(LevelItemHelper::GetLevelItemState(1), LevelItemStates::Completed);
  EXPECT_EQ(LevelItemHelper::GetLevelItemState(3), LevelItemStates::Opened);
}

TEST_F(Progress, TheLevelCheckerComparesTheCurrentLevelWithEachRow) {
  MakeList(3);
  LevelItemHelper::SaveCurrentLevelID(1);
  auto* checker = world.CreateSceneObject("Checker", nullptr, false)->AddComponent<LevelIDChecker>();
  checker->_checkOnStart = true;
  std::vector<std::string> raised;
  for (float value : {0.0f, 1.0f, 2.0f}) {
    core::FloatCompareEvents row;
    row._valueA = value;
    // Each text is captured by value because the listeners outlive the loop pass that made them.
    // raised is captured by reference and stays alive until the test ends.
    auto note = [&raised, checker](std::string what) {
      return engine::Bind(checker, [&raised, what] { raised.push_back(what); });
    };
    row._onValuesEqual.AddListener(note("equal"));
    row._onValueABigger.AddListener(note("bigger"));
    row._onValueASmaller.AddListener(note("smaller"));
    checker->_floatCompareEvents.push_back(std::move(row));
  }
  // The rows are added while the object is inactive, so the check on start sees all three.
  checker->GetSceneObject().SetActive(true);
  Frames(1);
  // Value A is the row's value and the current level is 1: 0 is smaller, 1 is equal and 2 is
  // bigger. The events come in row order.
  EXPECT_EQ(raised, (std::vector<std::string>{"smaller", "equal", "bigger"}));
}

}  // namespace
}  // namespace game::test
