/*
 * Drives a won level from the opening of its finish popup to the scene reload. A derived
 * InitializePopup runs the shared one, then starts a coroutine that waits out the rate-app step
 * and ends by arming the leave timer, showing the next-level button or, for few stars, offering
 * retry and next. Timer and button both arrive at NextLevel, where `_leaving` lets the first one
 * through to the derived NextLevelAsync. That saves the completion before it asks whether all
 * levels are done, waits for the popup this may open, and reloads last, because the reload
 * destroys the popup and the coroutine's work with it.
 */
#include "ui/popups/level_finish_popups.h"

#include <algorithm>
#include <string>

#include "core/events/event_controller.h"
#include "core/popups/popup_ui_manager.h"
#include "core/timers/timers_controller.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "ui/popups/level_flow.h"
#include "ui/popups/popup_arguments.h"

namespace ui {

using core::TimersController;

void LevelFinishBasePopup::Describe(engine::TypeBuilder<LevelFinishBasePopup>& type) {
  using T = LevelFinishBasePopup;
  type.Base<core::PopupUI>()
      .Field("_levelFinishedLocalizeEvent", &T::_levelFinishedLocalizeEvent)
      .Note(
          "The title that takes the level number (counted from 1) as its one argument when the popup opens.")
      .Field("_autoStartNextLevel", &T::_autoStartNextLevel)
      .Note(
          "Whether the popup leaves to the next level by itself after `_timeToNextLevel`; off shows the "
          "next-level button instead.")
      .Field("_timeToNextLevel", &T::_timeToNextLevel)
      .Note("How long the popup waits before leaving by itself (3 unscaled seconds by default).")
      .Field("_showNextLevelButtonOnStart", &T::_showNextLevelButtonOnStart)
      .Note(
          "Whether the next-level button shows as soon as the popup opens; off hides it until it is offered.")
      .Field("_nextLevelButton", &T::_nextLevelButton)
      .Note("The button that leaves to the next level; only the first leave counts.")
      .Field("_showRateAppPopup", &T::_showRateAppPopup)
      .Note("Whether the rate-app popup may open before the leave.")
      .Field("_rateAppPopup", &T::_rateAppPopup)
      .Note("The rate-app popup, awaited until it closes.")
      .Field("_showRateAppLevelThreshold", &T::_showRateAppLevelThreshold)
      .Note(
          "The rate-app popup opens on levels whose number (counted from 1) is a multiple of it; -1 opens it "
          "on every level, 0 never.")
      .Field("_showPopupOnAllLevelsCompleted", &T::_showPopupOnAllLevelsCompleted)
      .Note("Whether a popup opens when the last level is completed.")
      .Field("_showOnlyOnce", &T::_showOnlyOnce)
      .Note("Whether the all-levels-completed popup opens once per save (saved under its popup name).")
      .Field("_onAllLevelsCompletedPopupInfo", &T::_onAllLevelsCompletedPopupInfo)
      .Note("The popup opened when every level is completed, awaited until it closes.")
      .Operation("NextLevel", &T::NextLevel)
      .Note(
          "Leaves to the next level: saves the completion, opens the follow-up popups, then reloads the "
          "scene after an interstitial ad. Only the first call counts.")
      .Operation("SaveLevelCompleted", &T::SaveLevelCompleted)
      .Note("Saves the current level as completed and opens the next one.");
}

LevelFinishBasePopup::LevelFinishBasePopup() {
  _timeToNextLevel.Time.SetValue(3);
}

// Pairs with OnOnDisable: the listener is added on enable and removed with an identical binding on
// disable, so switching the popup off and on doesn't leave two clicks registered. A popup without
// a button skips both.
void LevelFinishBasePopup::OnOnEnable() {
  if (auto* button = _nextLevelButton.Get())
    button->OnClick.AddListener(engine::Bind(this, &LevelFinishBasePopup::NextLevel));
}

void LevelFinishBasePopup::OnOnDisable() {
  if (auto* button = _nextLevelButton.Get())
    button->OnClick.RemoveListener(engine::Bind(this, &LevelFinishBasePopup::NextLevel));
}

void LevelFinishBasePopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  TranslateLevelFinishText();
  // Sets the button's state on each opening, whatever the scene object was saved with;
  // ShowNextLevelButton can still reveal it later.
  if (auto* button = _nextLevelButton.Get()) button->GetSceneObject().SetActive(_showNextLevelButtonOnStart);
  PopupUI::InitializePopup(std::move(popupInfo), std::move(args));
}

void LevelFinishBasePopup::TranslateLevelFinishText() {
  if (auto* text = _levelFinishedLocalizeEvent.Get()) {
    // Level identifiers start at 0 while players count from 1, so identifier 4 gives the title
    // "5".
    text->SetArguments({std::to_string(level_flow::GetCurrentLevelID() + 1)});
    text->Refresh();
  }
}

void LevelFinishBasePopup::SaveLevelCompleted() {
  level_flow::LevelComplete();
}

// Entry point shared by the button's click and the timer. The flag is set before the coroutine
// starts, and nothing here clears it, so a timer that ends while the follow-up popups are still
// open can't save the level a second time.
void LevelFinishBasePopup::NextLevel() {
  if (_leaving) return;
  _leaving = true;
  NextLevelAsync().Forget();
}

// The timer isn't cancelled when the button is pressed first; its late call reaches NextLevel and
// stops at `_leaving`.
void LevelFinishBasePopup::StartNextLevelTimer() {
  TimersController::Instance()->StartTimer(_timeToNextLevel, 0,
                                           engine::Bind(this, &LevelFinishBasePopup::NextLevel));
}

void LevelFinishBasePopup::ShowNextLevelButton() {
  if (auto* button = _nextLevelButton.Get()) button->GetSceneObject().SetActive(true);
}

// Opens a popup through the event controller and resumes once the manager reports that name
// closed. A null descriptor, or no existing manager, ends the wait at once, so callers carry on
// with their next step.
engine::Task<> LevelFinishBasePopup::ShowAndWait(engine::Ref<core::PopupInfo> popupInfo) {
  if (!popupInfo) co_return;
  std::string name = popupInfo->GetPopupName();
  core::EventController::Invoke(core::DefaultEventMessage::ShowPopupByInfo, popupInfo);
  if (auto* manager = core::PopupUIManager::Existing()) co_await manager->WaitForPopupClose(name);
}

engine::Task<> LevelFinishBasePopup::ShowRateAppPopup() {
  if (!_showRateAppPopup) co_return;
  int32_t level = level_flow::GetCurrentLevelID() + 1;
  int32_t threshold = _showRateAppLevelThreshold;
  // The zero test must stand before the remainder, which would otherwise divide by zero. With the
  // default threshold of 10, identifier 9 is level 10 and fires, while identifier 10 is level 11
  // and doesn't.
  bool fire = threshold == -1 || (threshold != 0 && level % threshold == 0);
  if (!fire) co_return;
  co_await ShowAndWait(_rateAppPopup);
}

// Has to run after SaveLevelCompleted, since the level just won counts towards the test only once
// it is saved.
engine::Task<> LevelFinishBasePopup::ShowAllLevelsCompletedPopup() {
  if (!_showPopupOnAllLevelsCompleted || !_onAllLevelsCompletedPopupInfo) co_return;
  std::string key = _onAllLevelsCompletedPopupInfo->GetPopupName();
  // The saved flag is consulted only in show-once mode, although it is written after each showing.
  // Turning the mode on later therefore takes earlier showings into account.
  if (_showOnlyOnce && engine::Storage::Saves().Get<bool>(key, false)) co_return;
  if (!level_flow::IsAllLevelsCompleted()) co_return;
  co_await ShowAndWait(_onAllLevelsCompletedPopupInfo);
  // Written after the wait, so a session that ends while the popup is still open leaves the flag
  // unset and the popup can open again.
  engine::Storage::Saves().Set<bool>(key, true);
}

// ---- LevelFinishSimplePopup ------------------------------------------------------------------

void LevelFinishSimplePopup::Describe(engine::TypeBuilder<LevelFinishSimplePopup>& type) {
  type.Base<LevelFinishBasePopup>();
}

void LevelFinishSimplePopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo,
                                             core::BusArguments args) {
  LevelFinishBasePopup::InitializePopup(std::move(popupInfo), std::move(args));
  InitializeAsync().Forget();
}

// The leave timer starts after the rate-app popup has closed, so time spent in that popup isn't
// taken from the countdown.
engine::Task<> LevelFinishSimplePopup::InitializeAsync() {
  co_await ShowRateAppPopup();
  if (_autoStartNextLevel)
    StartNextLevelTimer();
  else
    ShowNextLevelButton();
}

engine::Task<> LevelFinishSimplePopup::NextLevelAsync() {
  SaveLevelCompleted();
  co_await ShowAllLevelsCompletedPopup();
  level_flow::ReloadScene(true);
}

// ---- LevelFinishStarsPopup -------------------------------------------------------------------

void LevelFinishStarsPopup::Describe(engine::TypeBuilder<LevelFinishStarsPopup>& type) {
  using T = LevelFinishStarsPopup;
  type.Base<LevelFinishBasePopup>()
      .Field("_starsFill", &T::_starsFill)
      .Note("The star objects, shown one by one up to the star count.")
      .Field("_timeBeforeStarsAppearing", &T::_timeBeforeStarsAppearing)
      .Note("How long before the first star shows (1 unscaled second by default).")
      .Field("_timeBetweenStarsAppearing", &T::_timeBetweenStarsAppearing)
      .Note("How long between one star and the next (0.5 unscaled second by default).")
      .Field("_showRetryNextButtons", &T::_showRetryNextButtons)
      .Note("Whether a low star count offers retry and next instead of leaving.")
      .Field("_minStarsCountToShow", &T::_minStarsCountToShow)
      .Note("The star count at or below which retry and next are offered, with `_showRetryNextButtons`.")
      .Field("_retryButton", &T::_retryButton)
      .Note("The retry button's object, shown for a low star count.")
      .Field("_nextButton", &T::_nextButton)
      .Note("The next button's object, shown for a low star count.")
      .Operation("RestartLevel", &T::RestartLevel)
      .Note("Reloads the scene after an interstitial ad, saving nothing; only the first leave counts.");
}

LevelFinishStarsPopup::LevelFinishStarsPopup() {
  _timeBeforeStarsAppearing.Time.SetValue(1);
  _timeBetweenStarsAppearing.Time.SetValue(0.5);
}

void LevelFinishStarsPopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  // The star count is read before `args` is moved into the base call below; swapping the two would
  // read from a moved-from list. A missing or unusable argument counts as 0 stars.
  int32_t stars =
      PopupArgument<int32_t>(args, 0, "LevelFinishStarsPopup", "an int (the star count)").value_or(0);
  LevelFinishBasePopup::InitializePopup(std::move(popupInfo), std::move(args));
  InitializeAsync(stars).Forget();
}

engine::Task<> LevelFinishStarsPopup::InitializeAsync(int32_t starsCount) {
  co_await ShowRateAppPopup();
  ShowStars(starsCount).Forget();
}

// Hides the stars, reveals them one at a time, then chooses how the popup can be left. With the
// default timers and 3 stars, the choice comes after 1 + 3 × 0.5 = 2.5 seconds, because a pause
// also follows the last star.
engine::Task<> LevelFinishStarsPopup::ShowStars(int32_t starsCount) {
  for (const auto& star : _starsFill)
    if (star) star->SetActive(false);
  TimersController& timers = *TimersController::Instance();
  co_await timers.StartTimerAsync(_timeBeforeStarsAppearing, 0);
  // Clamps to the objects available: a count of 5 with 3 star objects shows 3. Negative counts
  // become 0 before the cast, as a negative value turned into size_t would be huge and light up
  // all the stars.
  size_t shown = std::min(static_cast<size_t>(std::max(starsCount, 0)), _starsFill.size());
  for (size_t i = 0; i < shown; ++i) {
    if (auto* star = _starsFill[i].Get()) star->SetActive(true);
    co_await TimersController::Instance()->StartTimerAsync(_timeBetweenStarsAppearing, 0);
  }
  // Compares the count as given, not the clamped one. With the default limit of 2, a count of 2
  // offers the two buttons and starts no timer, while 3 goes on to the usual leave.
  if (_showRetryNextButtons && starsCount <= _minStarsCountToShow) {
    if (auto* retry = _retryButton.Get()) retry->SetActive(true);
    if (auto* next = _nextButton.Get()) next->SetActive(true);
    co_return;
  }
  if (_autoStartNextLevel)
    StartNextLevelTimer();
  else
    ShowNextLevelButton();
}

// Shares `_leaving` with NextLevel, so a restart and a leave exclude each other, whichever comes
// first.
void LevelFinishStarsPopup::RestartLevel() {
  if (_leaving) return;
  _leaving = true;
  level_flow::ReloadScene(true);
}

engine::Task<> LevelFinishStarsPopup::NextLevelAsync() {
  SaveLevelCompleted();
  co_await ShowRateAppPopup();
  co_await ShowAllLevelsCompletedPopup();
  level_flow::ReloadScene(true);
}

}  // namespace ui
