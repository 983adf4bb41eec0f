// The countdown and mini-game offers of the coins finish popup, on the sample templates.
#include <gtest/gtest.h>

#include "core/saves/currency_helper.h"
#include "engine/canvas/rect_transform.h"
#include "ui/popups/level_finish_currency_popup.h"
#include "ui/ui_fixture.h"

namespace ui::test {
namespace {

// Builds the sample popups directly and records the analytics events, which show the multiplier a
// popup settled on.
struct FinishOffers : UiTest {
  FinishOffers() {
    LoadScene();
    events = &RecordAnalytics();
  }
  // Instantiates the template under the overlay canvas and initializes it by hand, without going
  // through the popup manager. The arguments are the soft and hard coins earned, the latter always
  // 0 here.
  LevelFinishCurrencyPopup& Make(const std::string& sample, int soft) {
    engine::SceneObject* made = engine::InstantiateTemplate(world, "samples/popups/" + sample,
                                                            &Manager().GetOverlayCanvas()->GetTransform());
    auto* popup = made->GetComponent<LevelFinishCurrencyPopup>();
    popup->InitializePopup(nullptr, Ints({soft, 0}));
    Frames(1);
    return *popup;
  }
  // The button becomes interactable only some time after the offer appears, so a press made
  // earlier would not count. The returned button belongs to the popup and goes with it.
  engine::Button& Buy(LevelFinishCurrencyPopup& popup) {
    engine::Button* button = Child(popup, "Panel/Offer/Buy")->GetComponent<engine::Button>();
    EXPECT_TRUE(FramesUntil([&] { return button->GetInteractable(); }));
    Frames(20);  // past the fade-in
    return *button;
  }
  std::vector<std::string>* events;
};

TEST_F(FinishOffers, ACountdownThatEndsDuringTheAdWaitsForItsAnswer) {
  auto& popup = Make("finish_countdown", 10);
  ASSERT_TRUE(popup.GetOfferShown());
  engine::Button& buy = Buy(popup);
  // Keeps the advertisement open until Answer() is called, which lets the countdown run out in
  // between.
  ads->hold = true;
  buy.Press();
  Seconds(4);  // the three-second countdown ends while the advertisement shows
  EXPECT_TRUE(buy.GetInteractable());
  ads->Answer(true);
  EXPECT_TRUE(popup.GetRewarded());
  // The popup adds only what the multiplier brings on top of the earnings, 10 * (2 - 1) = 10,
  // while the event reports the full 20.
  EXPECT_EQ(core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft), 10);
  EXPECT_EQ(events->back(), "Level_Finish_TimerMultiplier_Success multiplier=2 soft_currency_earned=20");
}

TEST_F(FinishOffers, ACountdownNotTakenEndsTheOfferWithoutAReward) {
  auto& popup = Make("finish_countdown", 10);
  engine::Button& buy = Buy(popup);
  ads->hold = true;
  buy.Press();
  Seconds(4);
  ads->Answer(false);  // the countdown ended meanwhile: the offer ends now
  Frames(2);
  EXPECT_FALSE(buy.GetInteractable());
  // With the time gone and the advertisement failed there is no second try: the button goes dead
  // and the balance stays at 0.
  EXPECT_FALSE(popup.GetRewarded());
  EXPECT_EQ(core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft), 0);
}

TEST_F(FinishOffers, TheMiniGamePaysTheMultiplierWhereTheSelectorStopped) {
  struct Case {
    float stop;  // the selector's place, as a fraction of its travel
    int multiplier;
  };
  for (Case c : {Case{0.3f, 5}, Case{-0.75f, 2}, Case{1.0f, 2}}) {
    SCOPED_TRACE(c.stop);
    // The balance is saved data and outlives the popup, so each pass starts again from 0.
    core::CurrencyHelper::SaveCurrency(core::CurrencyTypes::Soft, 0);
    auto& popup = Make("finish_minigame", 10);
    engine::Button& buy = Buy(popup);
    // The travel reaches 300 units to each side, so the cases land at 90, -225 and 300. No frame
    // runs between placing the selector and the press, or it would move on from there.
    Child(popup, "Panel/Offer/Bar/Selector")
        ->GetComponent<engine::RectTransform>()
        ->SetAnchoredPosition({300 * c.stop, 0});
    buy.Press();  // the advertisement answers at once: the pick comes first
    // At x5 the balance grows by 10 * 4 = 40 and the event reports 50; at x2 they are 10 and 20.
    EXPECT_EQ(core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft), 10 * (c.multiplier - 1));
    EXPECT_EQ(events->back(),
              "Level_Finish_MiniGameMultiplier_Success multiplier=" + std::to_string(c.multiplier) +
                  " soft_currency_earned=" + std::to_string(10 * c.multiplier));
    // Removes this popup before the next pass makes its own.
    world.Destroy(&popup.GetSceneObject());
  }
}

TEST_F(FinishOffers, AfterAFailedAdTheNextClickOnlyClearsTheFailureAndKeepsThePick) {
  auto& popup = Make("finish_minigame", 10);
  engine::Button& buy = Buy(popup);
  auto* selector = Child(popup, "Panel/Offer/Bar/Selector")->GetComponent<engine::RectTransform>();
  selector->SetAnchoredPosition({90, 0});  // 0.3: x5
  ads->rewardedAnswer = false;
  buy.Press();
  Frames(5);
  EXPECT_NE(selector->GetAnchoredPosition().x, 90);  // the selector plays on
  selector->SetAnchoredPosition({270, 0});           // 0.9 would be x2
  ads->rewardedAnswer = true;
  buy.Press();
  // The pick from the first press holds although the selector now stands at x2: 5 * 10 = 50, where
  // a new pick would have reported 20.
  EXPECT_EQ(events->back(), "Level_Finish_MiniGameMultiplier_Success multiplier=5 soft_currency_earned=50");
}

}  // namespace
}  // namespace ui::test
