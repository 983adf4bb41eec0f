/*
 * Plays the popups that start, lose and finish a level and checks what they leave behind: level
 * progress, coin balance, advertisements shown and analytics events. Leaving a level reloads the
 * popup scene, so a test calls Mark() before whatever may trigger that and then waits in
 * Reloaded() for a different manager. Popup pointers from before a reload must not be used after
 * it; the tests open new popups in the new scene. Level ids count from 0 while titles and events
 * count from 1, so id 2 appears as "Level 3". Many tests press twice, because each popup may leave
 * or pay only once.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/saves/currency_helper.h"
#include "engine/canvas/text.h"
#include "game/levels/level_item_helper.h"
#include "ui/popups/level_finish_currency_popup.h"
#include "ui/popups/level_finish_popups.h"
#include "ui/popups/level_start_popup.h"
#include "ui/popups/player_lose_popup.h"
#include "ui/ui_fixture.h"

namespace ui::test {
namespace {

using core::LevelItemStates;
using game::LevelItemHelper;

struct LevelPopups : UiTest {
  LevelPopups() {
    LoadScene();
    // The fixture keeps a pointer to the recorded list, so events that come later are seen through
    // it as well.
    analytics = &RecordAnalytics();
  }
  /// Remembers the scene's manager, so that Reloaded() can tell a new scene.
  void Mark() { marked = &Manager(); }
  /// Runs frames until the popup scene was loaded again (its manager is a new one).
  bool Reloaded() {
    // Gives up after 600 frames and returns false. It compares with the manager stored by Mark();
    // without a fresh mark, a reload that happened earlier would count as the new one.
    return FramesUntil([&] { return core::PopupUIManager::Instance() != marked; }, 600);
  }
  /// The analytics events but the scene loader's.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    // Every reload adds a scene event of its own; leaving those out lets tests compare the whole
    // list exactly.
    for (const std::string& line : *analytics)
      if (!line.starts_with("Scene_Loaded")) events.push_back(line);
    return events;
  }
  core::PopupUIManager* marked = nullptr;
  std::string Text(engine::Component& popup, const std::string& path) {
    engine::SceneObject* object = Child(popup, path);
    // A missing child gives "?", so a wrong path fails a comparison and does not crash the test.
    return object ? object->GetComponent<engine::Text>()->GetText() : "?";
  }
  std::vector<std::string>* analytics;
};

TEST_F(LevelPopups, LevelStartShowsTheNumberAndSkippingForAnAdCompletesTheLevelOnce) {
  LevelItemHelper::SaveCurrentLevelID(2);
  auto started = Count("OnLevelStart");
  auto* popup = Open<LevelStartPopup>("LevelStartPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Text(*popup, "Panel/Title"), "Level 3");

  // Marked before the press, because the skip itself starts the reload.
  Mark();
  Press(Child(*popup, "Panel/Skip"));
  popup->SkipLevel();  // a second tap in the same frame skips nothing more
  // One event and a step from id 2 to 3 show that the second call did nothing; a repeated skip
  // would have logged again.
  EXPECT_EQ(Events(), std::vector<std::string>{"Level_Skip level_id=3"});
  EXPECT_EQ(LevelItemHelper::GetLevelItemState(2), LevelItemStates::Completed);
  EXPECT_EQ(LevelItemHelper::GetCurrentLevelID(), 3);
  ASSERT_TRUE(Reloaded());
  // The player has already watched a rewarded advertisement for the skip, so leaving shows no
  // interstitial on top.
  EXPECT_EQ(ads->interstitialsShown, 0);
  EXPECT_EQ(*started, 0);
}

TEST_F(LevelPopups, LevelStartStartsTheLevelOnceAndCloses) {
  auto started = Count("OnLevelStart");
  auto* popup = Open<LevelStartPopup>("LevelStartPopup");
  ASSERT_NE(popup, nullptr);
  Press(Child(*popup, "Panel/Play"));
  Press(Child(*popup, "Panel/Play"));
  // The second press arrives while the popup is still closing and must not start the level again.
  EXPECT_EQ(*started, 1);
  EXPECT_TRUE(FramesUntil([&] { return !Manager().IsPopupOpened("LevelStartPopup"); }));
}

TEST_F(LevelPopups, LoseScreensReviveSkipOrRetry) {
  LevelItemHelper::SaveCurrentLevelID(4);
  auto revived = Count("OnPlayerRevive");
  auto* revive = Open<PlayerLosePopup>("PlayerLoseRevivePopup");
  ASSERT_NE(revive, nullptr);
  EXPECT_TRUE(Child(*revive, "Panel/Offer")->IsActiveInHierarchy());
  // Only a rewarded advertisement seen to its end revives. After a failed one the offer stays
  // usable, so the same button works on the next press.
  ads->rewardedAnswer = false;  // a failed ad changes nothing
  Press(Child(*revive, "Panel/Offer/Buy"));
  EXPECT_EQ(*revived, 0);
  ads->rewardedAnswer = true;
  Press(Child(*revive, "Panel/Offer/Buy"));
  EXPECT_EQ(*revived, 1);
  EXPECT_TRUE(FramesUntil([&] { return !Manager().IsPopupOpened("PlayerLoseRevivePopup"); }));
  // Reviving continues the same level, so the progress is untouched; skipping below moves it from
  // 4 to 5.
  EXPECT_EQ(LevelItemHelper::GetCurrentLevelID(), 4);

  auto* skip = Open<PlayerLosePopup>("PlayerLoseLevelSkipPopup");
  ASSERT_NE(skip, nullptr);
  Mark();
  Press(Child(*skip, "Panel/Offer/Buy"));
  skip->ReloadScene();  // a retry after the skip in the same frame reloads nothing more
  // The list covers the whole test so far: the revive that succeeded and one skip, and nothing for
  // the failed advertisement.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Revive level_id=5", "Level_Skip level_id=5"}));
  EXPECT_EQ(LevelItemHelper::GetLevelItemState(4), LevelItemStates::Completed);
  EXPECT_EQ(LevelItemHelper::GetCurrentLevelID(), 5);
  ASSERT_TRUE(Reloaded());
  EXPECT_EQ(ads->interstitialsShown, 0);

  auto* plain = Open<PlayerLosePopup>("PlayerLosePopup");
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(Child(*plain, "Panel/Retry")->IsActiveInHierarchy());
  Mark();
  Press(Child(*plain, "Panel/Retry"));
  ASSERT_TRUE(Reloaded());
  // A plain retry, with no advertisement watched for it, is the case that shows an interstitial.
  // The level stays the same.
  EXPECT_EQ(ads->interstitialsShown, 1);
  EXPECT_EQ(LevelItemHelper::GetCurrentLevelID(), 5);
}

TEST_F(LevelPopups, TheMultiplierOfferPaysWhatItShowsOnceAndLeavesWithoutAnInterstitial) {
  // The 10 earned coins are already part of the balance, so the x2 offer may add only 10 more: 110
  // becomes 120, not 130.
  core::CurrencyHelper::SaveCurrency(core::CurrencyTypes::Soft, 110);  // 10 of them earned in the level
  auto* popup = Open<LevelFinishCurrencyPopup>("LevelFinishCurrencyPopup", Ints({10, 0}));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->GetOfferShown());
  EXPECT_EQ(Text(*popup, "Panel/Title"), "Level 1 cleared!");
  engine::SceneObject* buy = Child(*popup, "Panel/Offer/Buy");
  ASSERT_TRUE(FramesUntil([&] { return buy->GetComponent<engine::Button>()->GetInteractable(); }));
  // With the answer held back, the second press falls while the first advertisement is still
  // running.
  ads->hold = true;
  Press(buy);
  Press(buy);  // refused while the first advertisement runs
  EXPECT_EQ(ads->rewardedShown, 1);
  ads->Answer(true);
  EXPECT_TRUE(popup->GetRewarded());
  EXPECT_EQ(core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft), 120);
  EXPECT_EQ(Events(), std::vector<std::string>{
                          "Level_Finish_BasicMultiplier_Success multiplier=2 soft_currency_earned=20"});
  // The offer ends and switches its button off.
  EXPECT_TRUE(FramesUntil([&] { return !buy->GetComponent<engine::Button>()->GetInteractable(); }));
  // The label counts up to the multiplied earnings of 20, so it is polled until it gets there.
  EXPECT_TRUE(FramesUntil([&] { return Text(*popup, "Panel/Coins/Amount") == "20"; }));

  Mark();
  // Nothing is pressed here: once the reward is paid, the popup leaves by itself.
  ASSERT_TRUE(Reloaded());
  EXPECT_EQ(ads->interstitialsShown, 0);
  EXPECT_EQ(core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft), 120);
  EXPECT_EQ(LevelItemHelper::GetLevelItemState(0), LevelItemStates::Completed);
  EXPECT_EQ(LevelItemHelper::GetCurrentLevelID(), 1);
}

TEST_F(LevelPopups, DecliningTheOfferOrEarningNothingPaysOnlyTheEarningsAndShowsAnInterstitial) {
  // Both passes run in one test, so the second starts one level further on; `before` is read anew
  // each time for that reason.
  for (int earned : {10, 0}) {
    SCOPED_TRACE(earned);
    int before = LevelItemHelper::GetCurrentLevelID();
    auto* popup = Open<LevelFinishCurrencyPopup>("LevelFinishCurrencyPopup", Ints({earned, 0}));
    ASSERT_NE(popup, nullptr);
    // With nothing earned there is nothing to multiply, so the offer and the coins panel stay
    // hidden and the popup leaves without a press.
    EXPECT_EQ(popup->GetOfferShown(), earned > 0);
    EXPECT_EQ(Child(*popup, "Panel/Coins")->IsActiveInHierarchy(), earned > 0);
    if (earned > 0) {
      ASSERT_NE(Child(*popup, "Panel/Offer/No Thanks"), nullptr);
      EXPECT_TRUE(Child(*popup, "Panel/Offer/No Thanks")->IsActiveInHierarchy());
      Press(Child(*popup, "Panel/Offer/No Thanks"));
    }
    // Read after declining and before the wait, so the one further interstitial belongs to this
    // leave.
    int shown = ads->interstitialsShown;
    Mark();
    ASSERT_TRUE(Reloaded());
    EXPECT_EQ(ads->interstitialsShown, shown + 1);
    EXPECT_EQ(LevelItemHelper::GetCurrentLevelID(), before + 1);
  }
  // The popup does not save the earnings itself; it only adds a multiplier's bonus, and none was
  // taken in either pass.
  EXPECT_EQ(core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft), 0);
  EXPECT_TRUE(Events().empty());
}

TEST_F(LevelPopups, AFinishPopupLeavesOnceWhenItsButtonAndTimerBothFire) {
  auto* popup = Open<LevelFinishCurrencyPopup>("LevelFinishCurrencyPopup", Ints({0, 0}));
  ASSERT_NE(popup, nullptr);
  // The next-level button shows from the start and the leave timer runs too.
  Seconds(2.9);
  Mark();
  Press(Child(*popup, "Panel/Next"));
  Press(Child(*popup, "Panel/Next"));
  ASSERT_TRUE(Reloaded());
  // One leave takes the level from 0 to 1; if the second press or the timer counted as well, it
  // would go further.
  EXPECT_EQ(LevelItemHelper::GetCurrentLevelID(), 1);
  // The next level is opened but not completed, which a second leave would have changed.
  EXPECT_EQ(LevelItemHelper::GetLevelItemState(1), LevelItemStates::Opened);
}

TEST_F(LevelPopups, TheStarsPopupShowsTheStarsAndOffersRetryForALowCount) {
  auto* low = Open<LevelFinishStarsPopup>("LevelFinishStarsPopup", Ints({1}));
  ASSERT_NE(low, nullptr);
  // The stars fill one after another, so the check waits until the first has had its turn.
  Seconds(2);
  EXPECT_TRUE(Child(*low, "Panel/Stars/Star 1/Fill")->IsActiveInHierarchy());
  EXPECT_FALSE(Child(*low, "Panel/Stars/Star 2/Fill")->IsActiveInHierarchy());
  EXPECT_TRUE(Child(*low, "Panel/Retry")->IsActiveInHierarchy());
  Seconds(4);  // no leave by itself
  // A low count waits for the player's choice, so after six seconds the progress has not moved.
  EXPECT_EQ(LevelItemHelper::GetCurrentLevelID(), 0);
  Mark();
  Press(Child(*low, "Panel/Retry"));
  ASSERT_TRUE(Reloaded());
  EXPECT_EQ(LevelItemHelper::GetCurrentLevelID(), 0);

  auto* high = Open<LevelFinishStarsPopup>("LevelFinishStarsPopup", Ints({5}));  // more than there are
  ASSERT_NE(high, nullptr);
  Seconds(1.5);
  // Five stars are cut down to the three the popup has, and that count brings no retry button.
  for (const char* star : {"Panel/Stars/Star 1/Fill", "Panel/Stars/Star 2/Fill", "Panel/Stars/Star 3/Fill"})
    EXPECT_TRUE(Child(*high, star)->IsActiveInHierarchy()) << star;
  EXPECT_FALSE(Child(*high, "Panel/Retry")->IsActiveInHierarchy());
  Mark();
  ASSERT_TRUE(Reloaded());  // by its timer
  EXPECT_EQ(LevelItemHelper::GetCurrentLevelID(), 1);
}

TEST_F(LevelPopups, AMissingOrWrongArgumentIsLoggedAndReadAsNothing) {
  engine::LogCapture log;
  // A string where the soft coins belong, and no second argument. The popup still opens, logs one
  // error for each and takes both as 0, which hides the coins panel.
  auto* popup = Open<LevelFinishCurrencyPopup>("LevelFinishCurrencyPopup", {Box<std::string>("ten")});
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(log.Contains("[LevelFinishCurrencyPopup]: Argument 0 is not an int (soft earned)",
                           engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("[LevelFinishCurrencyPopup]: Argument 1 is missing, expected an int (hard earned)",
                           engine::LogLevel::Error));
  EXPECT_FALSE(Child(*popup, "Panel/Coins")->IsActiveInHierarchy());
}

}  // namespace
}  // namespace ui::test
