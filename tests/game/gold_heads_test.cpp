/*
 * Checks which characters get a gold head, what the head pays and how a saved counter raises the
 * chance after levels without heads. The fixture builds tagged characters, each with an activator
 * and a currency adder, and a selector that runs only when a test calls it. The level number and
 * the saved counter decide the outcome, so tests write both to the save before selecting. Level
 * events then move the counter, which the last test follows through finishing, losing and
 * skipping.
 */
#include "game/behaviours/gold_heads.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "core/tags/tags_component.h"
#include "engine/assets/assets.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "game/game_fixture.h"
#include "game/levels/level_item_helper.h"
#include "game/levels/level_list_fixture.h"

namespace game::test {
namespace {

const std::string kFailedCount = "GoldHeadFailedTriggersCount";

// A list of 40 levels, so that every identifier the tests save is the current level as saved.
struct GoldHeadsTest : LevelListTest {
  // Starts from empty saves, because the counter and the coins are stored there and would carry
  // over from an earlier test.
  GoldHeadsTest() {
    engine::Storage::Saves().DeleteAll();
    MakeList(40);
  }
  struct Character {
    GoldHeadActivator* activator;
    items::CurrencyAdder* adder;
    int shown = 0, hidden = 0;
  };
  void MakeCharacters(int count, bool tagged = true) {
    // The listeners below capture a reference to an element of this vector. Without the reserved
    // room, a later emplace_back could move the elements and leave those references dangling.
    characters.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      engine::SceneObject* object = world.CreateSceneObject("Character " + std::to_string(i));
      // The object is set up while inactive, so the activator already has its adder and listeners
      // when it wakes. The hidden event raised on waking is counted only because of this order.
      object->SetActive(false);
      if (tagged) {
        auto* tags = object->AddComponent<core::TagsComponent>();
        tags->Initialize();
        tags->SetTags({tag});
      }
      Character& character = characters.emplace_back();
      character.adder = object->AddComponent<items::CurrencyAdder>();
      character.activator = object->AddComponent<GoldHeadActivator>();
      character.activator->_goldHeadCurrencyAdder = character.adder;
      character.activator->_onGoldHeadActive.AddListener(
          engine::Unowned([&character] { ++character.shown; }));
      character.activator->_onGoldHeadNotActive.AddListener(
          engine::Unowned([&character] { ++character.hidden; }));
      object->SetActive(true);
    }
  }
  GoldHeadSelector* MakeSelector() {
    auto* selector = world.CreateSceneObject("Selector")->AddComponent<GoldHeadSelector>();
    // Manual keeps the selector from choosing by itself, so each test sets the saved values first
    // and then calls SelectGoldHeads.
    selector->_initializeType = GoldHeadSelector::InitializeTypes::Manual;
    selector->_goldHeadCharactersTags = {tag};
    selector->_reward.CurrencyValueToAdd.SetRange(10, 50);
    selector->_reward.CurrencyTypeToAdd = core::CurrencyTypes::Soft;
    selector->_reward.ValueTypeToAdd = items::CurrencyAdderInfo::ValueTypesToAdd::SetValue;
    return selector;
  }
  /// Who wears a head and what it pays, for one level at one saved counter.
  std::vector<int> Outcome(int level, int failed, int* reward = nullptr) {
    LevelItemHelper::SaveCurrentLevelID(level);
    engine::Storage::Saves().Set<int32_t>(kFailedCount, failed);
    // Clears the rewards from an earlier call, since a character with any entry is counted as
    // wearing a head below.
    for (Character& c : characters) c.adder->SetCurrencyAdderInfos({});
    GoldHeadSelector* selector = MakeSelector();
    selector->SelectGoldHeads();
    if (reward) *reward = selector->_reward.CurrencyValueToAdd.GetValue();
    std::vector<int> worn;
    for (size_t i = 0; i < characters.size(); ++i)
      if (!characters[i].adder->GetCurrencyAdderInfos().empty()) worn.push_back(static_cast<int>(i));
    // Removes the selector before returning, so repeated calls do not leave a row of selectors
    // listening for level events.
    world.Destroy(&selector->GetSceneObject(), true);
    return worn;
  }

  engine::Ref<core::Tag> tag = world.Get<engine::Assets>().Load<core::Tag>("tags/target");
  std::vector<Character> characters;
};

TEST_F(GoldHeadsTest, TheChoiceRepeatsForALevelAndTheCounterGuaranteesHeadsAfterThreeMisses) {
  MakeCharacters(4);
  for (Character& c : characters) EXPECT_EQ(c.hidden, 1) << "every head starts hidden";
  int withHeads = 0, twoCharacters = 0;
  for (int level = 0; level < 40; ++level) {
    int reward = 0, again = 0;
    const std::vector<int> first = Outcome(level, 0, &reward);
    // Selecting again with the same level and counter must give the same characters and the same
    // reward.
    EXPECT_EQ(Outcome(level, 0, &again), first) << "level " << level;
    EXPECT_EQ(again, reward);
    EXPECT_GE(reward, 10);
    EXPECT_LT(reward, 50) << "the maximum is never drawn";
    EXPECT_LE(first.size(), 2u);
    withHeads += first.empty() ? 0 : 1;
    twoCharacters += first.size() == 2 ? 1 : 0;
    // The chance is 40 plus 20 for each miss. Three misses give 40 + 60 = 100, so no roll can
    // fail.
    EXPECT_FALSE(Outcome(level, 3).empty()) << "40 + 3 x 20 covers every roll, level " << level;
  }
  // At a chance of 40 in 100, about 16 of the 40 levels should have heads. The bounds are wide, so
  // they catch a broken chance and not ordinary spread.
  EXPECT_GT(withHeads, 6);
  EXPECT_LT(withHeads, 30);
  EXPECT_LT(twoCharacters, withHeads);
}

TEST_F(GoldHeadsTest, APaidHeadHoldsOnlyTheRewardAndPaysItWhenGranted) {
  MakeCharacters(1);
  // Moves on to the next level until one gives a head. The assertion bounds the search, so the
  // loop cannot run forever.
  for (int level = 0; Outcome(level, 3).empty(); ++level) ASSERT_LT(level, 5);
  Character& c = characters[0];
  ASSERT_EQ(c.adder->GetCurrencyAdderInfos().size(), 1u) << "two picks of one character give one entry";
  EXPECT_GE(c.shown, 1);
  const std::string coins = "Currency_Soft";
  const int before = engine::Storage::Saves().Get<int32_t>(coins, 0);
  // Read before paying and compared afterwards, so the amount must stay fixed between the two
  // reads and not be drawn anew.
  const int pays = c.adder->GetCurrencyAdderInfos()[0].CurrencyValueToAdd.GetValue();
  c.adder->AddCurrency();
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>(coins, 0), before + pays);
}

TEST_F(GoldHeadsTest, FinishingOrSkippingCountsLevelsWithoutHeadsAndLosingCountsNothing) {
  MakeCharacters(0);  // no object carries the tag: never any heads, however the roll goes
  LevelItemHelper::SaveCurrentLevelID(0);
  // At 3 the roll itself succeeds, so the lack of heads comes from the lack of tagged characters
  // alone.
  engine::Storage::Saves().Set<int32_t>(kFailedCount, 3);
  GoldHeadSelector* selector = MakeSelector();
  selector->SelectGoldHeads();
  EXPECT_FALSE(selector->GetResetFailedTriggersCount());
  core::EventController::Invoke(core::DefaultEventMessage::OnLevelFinish);
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>(kFailedCount, 0), 4);
  core::EventController::Invoke(core::DefaultEventMessage::OnPlayerLose);
  core::EventController::Invoke(core::DefaultEventMessage::OnLevelSkip);
  // The finished level took the counter from 3 to 4. Losing adds nothing and the skip adds one,
  // which gives 5.
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>(kFailedCount, 0), 5);

  MakeCharacters(2);
  GoldHeadSelector* lucky = MakeSelector();
  lucky->SelectGoldHeads();  // the counter at 5 guarantees heads
  ASSERT_TRUE(lucky->GetResetFailedTriggersCount());
  // The first selector must go before the next event. It would count the skip as a level without
  // heads, while the lucky one resets the counter to 0.
  world.Destroy(&selector->GetSceneObject(), true);
  core::EventController::Invoke(core::DefaultEventMessage::OnLevelSkip);
  EXPECT_EQ(engine::Storage::Saves().Get<int32_t>(kFailedCount, 0), 0);
}

}  // namespace
}  // namespace game::test
