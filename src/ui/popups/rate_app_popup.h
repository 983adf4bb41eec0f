// RateAppPopup: asks for a rating of one to five stars (as many as the template has buttons).
// Every initialization counts under "RateAppShowCount"; it shows on the first
// `_maxRateAppShowsCount` of them and never after the rate button was pressed ("AppWasRated"),
// and otherwise closes at once. A rating of at least `_minStarsToShowInAppReview` launches the
// store's in-app review; a review that fails opens the app's store page instead. The popup does
// not close itself after rating: the template wires OnWasRated.
//
// ThanksForPlayingPopup is a plain popup.
#pragma once

#include <string>
#include <vector>

#include "core/popups/popup_ui.h"
#include "engine/base/task.h"
#include "engine/canvas/selectable.h"

namespace ui {

class RateAppPopup final : public core::PopupUI {
 public:
  /// The store's page of this application (by its identifier), opened when the review cannot run.
  static std::string StorePage();
  static void Describe(engine::TypeBuilder<RateAppPopup>& type);

  void InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) override;
  void OnStarButton(engine::Ref<engine::Button> starButton);
  void OnRateButton();
  void OnLaterButton() { ClosePopup(); }
  int32_t GetCurrentStarsCount() const { return _currentStarsCount; }

  engine::Event<> OnRateSatisfactory;
  engine::Event<> OnRateUnsatisfactorily;
  engine::Event<> OnWasRated;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  engine::Task<> Rate();

  int32_t _maxRateAppShowsCount = 3;
  int32_t _minStarsToShowInAppReview = 4;
  std::vector<engine::Ref<engine::Button>> _starsButtons;
  std::vector<engine::Ref<engine::SceneObject>> _starsSceneObjects;
  engine::Ref<engine::Button> _laterButton;
  engine::Ref<engine::Button> _rateButton;
  int32_t _currentStarsCount = 0;
  bool _rating = false;
};

class ThanksForPlayingPopup final : public core::PopupUI {
 public:
  static void Describe(engine::TypeBuilder<ThanksForPlayingPopup>& type);
};

}  // namespace ui
