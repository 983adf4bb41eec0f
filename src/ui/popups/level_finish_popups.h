// The finish popups of a won level. LevelFinishBasePopup holds what they share: the title with
// the level number, the rate-app step, the all-levels-completed step (shown once per save under
// its descriptor's popup name), saving the completion and the leave timer.
// LevelFinishSimplePopup leaves by timer or button; LevelFinishStarsPopup first shows a star
// count (argument 0, an int) and may offer retry and next for a low count.
//
// A finish popup never closes itself: leaving reloads the game scene, which destroys it. It leaves
// once, whichever of the button and the timer comes first. All waits run on unscaled time.
#pragma once

#include <vector>

#include "core/popups/popup_ui.h"
#include "core/timers/timer_info.h"
#include "engine/base/task.h"
#include "engine/canvas/localized_text.h"
#include "engine/canvas/selectable.h"

namespace ui {

class LevelFinishBasePopup : public core::PopupUI {
 public:
  static void Describe(engine::TypeBuilder<LevelFinishBasePopup>& type);
  LevelFinishBasePopup();

  void InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) override;
  void TranslateLevelFinishText();
  void SaveLevelCompleted();
  engine::Task<> ShowRateAppPopup();
  engine::Task<> ShowAllLevelsCompletedPopup();
  /// Leaves to the next level (the next-level button's click); only the first call counts.
  void NextLevel();

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;
  /// The leave itself, run once.
  virtual engine::Task<> NextLevelAsync() = 0;
  void StartNextLevelTimer();
  void ShowNextLevelButton();
  static engine::Task<> ShowAndWait(engine::Ref<core::PopupInfo> popupInfo);

  engine::Ref<engine::LocalizedText> _levelFinishedLocalizeEvent;
  bool _autoStartNextLevel = true;
  core::TimerInfo _timeToNextLevel;
  bool _showNextLevelButtonOnStart = false;
  engine::Ref<engine::Button> _nextLevelButton;
  bool _showRateAppPopup = false;
  engine::Ref<core::PopupInfo> _rateAppPopup;
  int32_t _showRateAppLevelThreshold = 10;
  bool _showPopupOnAllLevelsCompleted = false;
  bool _showOnlyOnce = true;
  engine::Ref<core::PopupInfo> _onAllLevelsCompletedPopupInfo;
  bool _leaving = false;
};

class LevelFinishSimplePopup final : public LevelFinishBasePopup {
 public:
  static void Describe(engine::TypeBuilder<LevelFinishSimplePopup>& type);
  void InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) override;

 private:
  engine::Task<> InitializeAsync();
  engine::Task<> NextLevelAsync() override;
};

class LevelFinishStarsPopup final : public LevelFinishBasePopup {
 public:
  static void Describe(engine::TypeBuilder<LevelFinishStarsPopup>& type);
  LevelFinishStarsPopup();

  void InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) override;
  engine::Task<> ShowStars(int32_t starsCount);
  /// Reloads with an interstitial, saving nothing.
  void RestartLevel();

 private:
  engine::Task<> InitializeAsync(int32_t starsCount);
  engine::Task<> NextLevelAsync() override;

  std::vector<engine::Ref<engine::SceneObject>> _starsFill;
  core::TimerInfo _timeBeforeStarsAppearing;
  core::TimerInfo _timeBetweenStarsAppearing;
  bool _showRetryNextButtons = false;
  int32_t _minStarsCountToShow = 2;
  engine::Ref<engine::SceneObject> _retryButton;
  engine::Ref<engine::SceneObject> _nextButton;
};

}  // namespace ui
