/*
 * Checks the two counters of the HUD, completed targets and coins, by sending the bus messages the
 * game would send and reading the popups' labels. A popup subscribes when it is initialized and
 * has to stop listening when it closes, so several tests show it twice or send a message after the
 * close. Coin changes may be animated: the counter's value lags behind its target until enough
 * frames have run, and tests that look at the middle of a count run only a few.
 */
#include <gtest/gtest.h>

#include "core/saves/currency_helper.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "ui/popups/currency_popup.h"
#include "ui/popups/targets_counter_popup.h"
#include "ui/ui_fixture.h"

namespace ui::test {
namespace {

using core::CurrencyTypes;
using core::DefaultEventMessage;
using core::EventController;

struct Hud : UiTest {
  Hud() { LoadScene(); }
  static std::string Text(engine::Component& popup, const std::string& path) {
    return Child(popup, path)->GetComponent<engine::Text>()->GetText();
  }
};

TEST_F(Hud, TheTargetsCounterCountsCompletionsUpToTheTotalOncePerMessage) {
  auto* popup = Open<TargetsCounterPopup>("TargetsCounterPopup", Ints({3}));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Text(*popup, "Counter/Count"), "3");
  EXPECT_EQ(Text(*popup, "Counter/Completed"), "0");
  // Shown again while open: still one subscription.
  EventController::Invoke(DefaultEventMessage::ShowPopupByName, std::string("TargetsCounterPopup"),
                          Ints({3}));
  Frames(2);
  // The fourth message comes after the total of 3 is reached, so the label has to stay at 3. A
  // doubled subscription would show 2 after the first message.
  for (const char* shown : {"1", "2", "3", "3"}) {
    EventController::Invoke(DefaultEventMessage::OnTargetCompleted);
    EXPECT_EQ(Text(*popup, "Counter/Completed"), shown);
  }
  EXPECT_EQ(popup->GetTargetsLeft(), 0);

  // A new initialization starts the count over, and with a total of 0 even the first completion is
  // beyond the limit.
  popup->InitializePopup(nullptr, Ints({0}));
  EventController::Invoke(DefaultEventMessage::OnTargetCompleted);
  EXPECT_EQ(Text(*popup, "Counter/Completed"), "0");
  popup->ClosePopup();
  EventController::Invoke(DefaultEventMessage::OnTargetCompleted);
  EXPECT_EQ(popup->GetTargetsCompletedCount(), 0);
}

TEST_F(Hud, TheCoinCounterShowsTheSavedBalanceGroupedAndFinishesACountBeforeTheNext) {
  core::CurrencyHelper::SaveCurrency(CurrencyTypes::Soft, 1234567);
  auto* popup = Open<CurrencyPopup>("CurrencyPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Text(*popup, "Counter/Amount"), "1,234,567");

  // The last argument chooses between setting the number at once and counting up to it. The first
  // message clears the counter so that the second has a known start.
  EventController::Invoke(DefaultEventMessage::SetCurrencyUI, CurrencyTypes::Soft, 0, false);
  EventController::Invoke(DefaultEventMessage::SetCurrencyUI, CurrencyTypes::Soft, 100, true);
  Frames(3);
  EXPECT_LT(popup->FindCounter(CurrencyTypes::Soft)->CurrencyValue, 100);
  EventController::Invoke(DefaultEventMessage::AddCurrencyUI, CurrencyTypes::Soft, 5, true);
  // Adding during a count first completes it, so 5 is added to 100 and the result is 105. Added to
  // the half-counted number, it would end too low.
  EXPECT_EQ(popup->FindCounter(CurrencyTypes::Soft)->CurrencyValue, 100);
  Seconds(1);
  EXPECT_EQ(Text(*popup, "Counter/Amount"), "105");
  // A currency without a counter is ignored.
  EventController::Invoke(DefaultEventMessage::AddCurrencyUI, CurrencyTypes::Hard, 5, false);
  EXPECT_EQ(Text(*popup, "Counter/Amount"), "105");
}

TEST_F(Hud, FlyingCoinsAddTheirValueWhenTheFirstArrivesAndAreGoneAfterwards) {
  auto* popup = Open<CurrencyPopup>("CurrencyPopup");
  ASSERT_NE(popup, nullptr);
  // The popup has children of its own, so flying coins are counted as the difference from this
  // number.
  int children = popup->GetTransform().GetChildCount();
  // An empty source, three coins, and 50 as the value of the whole flight, not of each coin.
  EventController::Invoke(DefaultEventMessage::DoFlyingCurrencyUI, CurrencyTypes::Soft,
                          engine::Ref<engine::Transform>(), 3, 50);
  Frames(10);
  EXPECT_EQ(popup->GetTransform().GetChildCount(), children + 3);
  // The coins are still on their way, and the value is not added before one arrives.
  EXPECT_EQ(popup->FindCounter(CurrencyTypes::Soft)->CurrencyValue, 0);
  Seconds(3);
  EXPECT_EQ(Text(*popup, "Counter/Amount"), "50");
  EXPECT_EQ(popup->GetTransform().GetChildCount(), children);

  EventController::Invoke(DefaultEventMessage::DoFlyingCurrencyUI, CurrencyTypes::Soft,
                          engine::Ref<engine::Transform>(), 0, 10);
  // A flight of zero coins must create no objects.
  Frames(5);
  EXPECT_EQ(popup->GetTransform().GetChildCount(), children);
}

TEST_F(Hud, FlyingCoinsStartFromTheCentreOfTheInterfaceRectangleTheyComeFrom) {
  auto* popup = Open<CurrencyPopup>("CurrencyPopup");
  ASSERT_NE(popup, nullptr);
  engine::SceneObject* source = world.CreateSceneObject("Source", &popup->GetTransform());
  // Anchored at three quarters of the width and one quarter of the height, so its centre differs
  // from the popup's centre and corners.
  source->AddComponent<engine::RectTransform>()->Set({0.75f, 0.25f}, {0.75f, 0.25f}, {0.5f, 0.5f}, {0, 0},
                                                     {100, 100});
  Frames(1);
  // Subtracting the popup's corner turns the source's centre into a position within the popup, the
  // form in which the coin's anchored position is read below.
  const engine::Vector2 expected =
      source->GetComponent<engine::RectTransform>()->GetRect().Center() -
      popup->GetSceneObject().GetComponent<engine::RectTransform>()->GetRect().position;
  // Guards the test itself: if the expected place were near the corner, a coin that ignored its
  // source could pass too.
  ASSERT_GT(expected.x, 100);
  int children = popup->GetTransform().GetChildCount();
  EventController::Invoke(DefaultEventMessage::DoFlyingCurrencyUI, CurrencyTypes::Soft,
                          engine::Ref<engine::Transform>(&source->GetTransform()), 1, 5);
  // No frame runs after the message, so the coin is still at its starting point. It was added
  // last, which gives it the old child count as its index.
  ASSERT_EQ(popup->GetTransform().GetChildCount(), children + 1);
  engine::Transform* coin = popup->GetTransform().GetChild(children);
  engine::Vector2 start = coin->GetSceneObject().GetComponent<engine::RectTransform>()->GetAnchoredPosition();
  EXPECT_NEAR(start.x, expected.x, 1);
  EXPECT_NEAR(start.y, expected.y, 1);
}

}  // namespace
}  // namespace ui::test
