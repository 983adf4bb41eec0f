/*
 * Sends level messages to a LevelFinisher and a LevelEarningsListener on the same object and
 * checks popups, analytics, saved loss counts and currency. A recorder stands in for the popup
 * system and logs each show and close request in order. Tests set the components' fields first,
 * then call Start, then send messages, and let time run when a delayed popup is expected. A win or
 * loss holds until a revive, so the order of messages is what most checks depend on.
 */
#include "game/flow/level_finisher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/events/event_controller.h"
#include "core/saves/currency_helper.h"
#include "engine/feedback/time_scale.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "game/flow/flow_fixture.h"
#include "game/flow/level_earnings_listener.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using Message = core::DefaultEventMessage;
using Finish = LevelFinisher::LevelFinishActionTypes;
using Lose = LevelFinisher::PlayerLoseActionTypes;

// Records the popups the finisher opens and closes.
struct Popups : engine::Object {
  void ShowInfo(engine::Ref<core::PopupInfo> info) { log.push_back("show " + info->GetName()); }
  void ShowName(std::string name, core::BusArguments args) {
    log.push_back("show " + name);
    // Kept after the call so that a test can see whether the argument objects outlive the finisher
    // that made them.
    lastArguments = std::move(args);
  }
  void CloseName(std::string name) { log.push_back("close " + name); }
  std::vector<std::string> log;
  core::BusArguments lastArguments;
};

// Both components are added to an inactive object, which leaves time to fill in their settings
// before Start activates it. The popup recorder is bound to the message bus first, so no early
// request can be missed.
struct Finisher : FlowTest {
  Finisher() {
    popups = world.Adopt(std::make_unique<Popups>(), nullptr);
    core::EventController::AddListener(Message::ShowPopupByInfo, engine::Bind(popups, &Popups::ShowInfo));
    core::EventController::AddListener(Message::ShowPopupByName, engine::Bind(popups, &Popups::ShowName));
    core::EventController::AddListener(Message::ClosePopupByName, engine::Bind(popups, &Popups::CloseName));
    object = world.CreateSceneObject("Flow", nullptr, false);
    finisher = object->AddComponent<LevelFinisher>();
    earnings = object->AddComponent<LevelEarningsListener>();
  }
  // The world takes ownership of the info, so the returned reference stays valid after this
  // method. The name is what ShowInfo writes to the log.
  engine::Ref<core::PopupInfo> Popup(const char* name) {
    auto* info = world.Adopt(std::make_unique<core::PopupInfo>(), engine::FindTypeOf<core::PopupInfo>());
    info->SetName(name);
    return info;
  }
  // The frame after activation lets the components start before a test sends its first message.
  void Start() {
    object->SetActive(true);
    Frames(1);
  }
  // The default of -1 tells a missing key apart from a stored 0, so a test expecting 0 also proves
  // that the key exists.
  static int32_t LosesCount() { return engine::Storage::Saves().Get<int32_t>("LosesCount", -1); }

  Popups* popups;
  engine::SceneObject* object;
  LevelFinisher* finisher;
  LevelEarningsListener* earnings;
};

TEST_F(Finisher, AWinStopsPlayReportsAtOnceAndADefaultFinisherOpensNothing) {
  finisher->_levelFinishTimeScale = 0.25f;
  Start();
  core::EventController::Invoke(Message::OnLevelFinish);
  core::EventController::Invoke(Message::OnLevelFinish);
  EXPECT_EQ(Count("OnLevelEnd"), 1) << "a second win is dropped";
  EXPECT_EQ(Count("OnGameplayStop"), 1);
  EXPECT_THAT(EventNames(), ElementsAre("Level_Finish"));
  EXPECT_EQ(world.Get<engine::TimeScaleRequests>().GetTargetScale(), 0.25f);
  EXPECT_EQ(LosesCount(), 0);
  // Waits longer than the finish delay, so a popup that was merely postponed would be in the log
  // by now.
  RunSeconds(1.5);
  EXPECT_TRUE(popups->log.empty());
}

TEST_F(Finisher, TheFinishPopupsNumbersLiveAsLongAsTheFinisher) {
  finisher->_levelFinishActionType = Finish::ShowLevelFinishCurrencyPopup;
  Start();
  core::EventController::Invoke(Message::OnLevelFinish);
  RunSeconds(3);
  ASSERT_EQ(popups->lastArguments.size(), 2u) << "soft and hard currency";
  // The arguments are references that turn false when their object is gone. They must be true
  // here, or the check after the destruction would prove nothing.
  EXPECT_TRUE(popups->lastArguments[0] && popups->lastArguments[1]);
  world.Destroy(object);
  // Gives the destruction a frame to take effect before the references are read again.
  Frames(1);
  EXPECT_FALSE(popups->lastArguments[0] || popups->lastArguments[1]) << "the boxes go with the finisher";
}

TEST_F(Finisher, TheFirstLosePopupWhoseConditionsMatchIsShownAfterTheDelay) {
  finisher->_playerLoseActionType = Lose::ShowPlayerLosePopup;
  // Each entry holds a popup, a lose reason and a loss count; an empty reason matches any reason
  // and a count of 0 sets no condition. The list is searched from the top. Loss 1 has no reason
  // and gives Plain, loss 2 is a laser and gives Laser, loss 3 meets the count of 3 and gives
  // Revive. Loss 4, by spikes, falls through to Plain and loss 5 gives Laser. Loss 6 is also a
  // laser, but it is the third since loss 3 and Revive stands first, so Revive wins.
  finisher->_playerLosePopupConditions = {
      {Popup("Revive"), "", 3}, {Popup("Laser"), "laser", 0}, {Popup("Plain"), "", 0}};
  Start();
  const char* reasons[] = {"", "laser", "", "spikes", "laser", "laser"};
  for (const char* reason : reasons) {
    core::EventController::Invoke(Message::OnPlayerLoseReason, std::string(reason));
    core::EventController::Invoke(Message::OnPlayerLose);  // dropped: already lost
    // Longer than the lose popup's delay, so this popup is logged before the revive ends the loss.
    RunSeconds(1.1);
    // Without the revive the player would still count as lost and the next reason in the list
    // would be dropped.
    core::EventController::Invoke(Message::OnPlayerRevive);
  }
  EXPECT_THAT(popups->log, ElementsAre("show Plain", "show Laser", "show Revive", "show Plain", "show Laser",
                                       "show Revive"));
  // Twelve lose messages were sent, two per round, but only the first of each pair is counted.
  EXPECT_EQ(LosesCount(), 6);
  EXPECT_EQ(Count("OnGameplayStart"), 6) << "each revive restarts play";
}

TEST_F(Finisher, ALossWithinTheFinishDelayReplacesTheFinishPopupWhenAllowed) {
  finisher->_levelFinishActionType = Finish::ShowLevelFinishSimplePopup;
  finisher->_canPlayerLoseIfLevelFinished = true;
  std::vector<std::string> lost;
  finisher->OnPlayerLost.AddListener(
      engine::Bind(finisher, [&](std::string reason) { lost.push_back(reason); }));
  Start();
  core::EventController::Invoke(Message::OnLevelFinish);
  // Half a second is still inside the finish delay: the popup has been scheduled but not shown.
  RunSeconds(0.5);
  core::EventController::Invoke(Message::OnPlayerLoseReason, std::string("fell"));
  RunSeconds(1.5);
  // The log has a close and no show, so the loss cancelled the pending popup. The 1.5 s before
  // this check outlast the original delay.
  EXPECT_THAT(popups->log, ElementsAre("close LevelFinishSimplePopup"));
  EXPECT_THAT(lost, ElementsAre("fell"));
  // The win set the count to 0 and the loss then raised it to 1.
  EXPECT_EQ(LosesCount(), 1);
}

TEST_F(Finisher, ARevivedLevelCanStillBeWon) {
  finisher->_levelFinishActionType = Finish::ShowLevelFinishSimplePopup;
  Start();
  core::EventController::Invoke(Message::OnPlayerLose);
  core::EventController::Invoke(Message::OnLevelFinish);
  EXPECT_FALSE(finisher->GetIsLevelFinished()) << "no win after a loss without the flag";
  // The revive clears the loss, which is what lets the next finish message through.
  core::EventController::Invoke(Message::OnPlayerRevive);
  core::EventController::Invoke(Message::OnLevelFinish);
  RunSeconds(1.1);
  EXPECT_THAT(popups->log, ElementsAre("show LevelFinishSimplePopup"));
  // The loss had raised the count to 1; the accepted win puts it back to 0.
  EXPECT_EQ(LosesCount(), 0);
}

TEST_F(Finisher, EarningsAreTakenBackOnALossButKeptAfterAWin) {
  earnings->_removeSoftCurrencyEarningsOnLose = true;
  core::CurrencyHelper::SaveCurrency(core::CurrencyTypes::Soft, 10);
  Start();
  EXPECT_EQ(earnings->GetSoftCurrencyDelta(), 0) << "not started yet";
  // With the default initialize type the start amount is taken at this message, here 10. Coins
  // added later are the delta: 60 - 10 = 50, and the loss puts 10 back.
  core::EventController::Invoke(Message::OnLevelLoaded);
  core::CurrencyHelper::AddCurrency(core::CurrencyTypes::Soft, 50);
  EXPECT_EQ(earnings->GetSoftCurrencyDelta(), 50);
  core::EventController::Invoke(Message::OnPlayerLose);
  EXPECT_EQ(core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft), 10);

  core::EventController::Invoke(Message::OnPlayerRevive);
  core::CurrencyHelper::AddCurrency(core::CurrencyTypes::Soft, 50);
  core::EventController::Invoke(Message::OnLevelFinish);
  // The level is won with 60 coins, 50 of them earned since the revive. Destroying the listener
  // must not take those back either.
  world.Destroy(object);
  Frames(1);
  EXPECT_EQ(core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft), 60)
      << "a won level keeps its coins";
}

TEST_F(Finisher, FocusLossHoldsTheStartAmountsAndItsRegainRestoresOnlyWhatItCached) {
  earnings->_removeSoftCurrencyEarningsOnLose = true;
  // Takes the start amount when the component starts, so this test needs no OnLevelLoaded message.
  earnings->_initializeType = LevelEarningsListener::InitializeTypes::OnComponentStart;
  core::CurrencyHelper::SaveCurrency(core::CurrencyTypes::Soft, 10);
  Start();
  auto& focus = world.Get<engine::Application>().OnFocus;
  core::CurrencyHelper::AddCurrency(core::CurrencyTypes::Soft, 5);
  focus.Invoke(true);  // regained without a loss: nothing to restore
  EXPECT_EQ(core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft), 15);
  // The current 15 is cached and the start amount of 10 is put in its place while focus is away.
  focus.Invoke(false);
  EXPECT_EQ(core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft), 10);
  // The balance is already 10 here. Caching it again would overwrite the 15, and the regain below
  // would restore 10.
  focus.Invoke(false);  // a second loss must not cache the start amounts
  focus.Invoke(true);
  EXPECT_EQ(core::CurrencyHelper::GetCurrency(core::CurrencyTypes::Soft), 15);
}

}  // namespace
}  // namespace game::test
