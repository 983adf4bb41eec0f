/*
 * Decides whether to ask for a rating, collects the stars and sends the result. InitializePopup
 * counts the opening in the saves and either shows the popup or closes it. OnStarButton keeps the
 * chosen count and tells listeners at once whether it is high enough, while OnRateButton starts
 * Rate, a task that may wait several frames for the in-app review. The `_rating` flag spans that
 * wait, and OnWasRated marks its end.
 */
#include "ui/popups/rate_app_popup.h"

#include <memory>

#include "engine/device/link.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "general/application_info.h"
#include "services/analytics/analytics_manager.h"
#include "services/device/in_app_review.h"

namespace ui {

namespace {
const std::string kShowCount = "RateAppShowCount";
const std::string kWasRated = "AppWasRated";
}  // namespace

std::string RateAppPopup::StorePage() {
  return "https://play.google.com/store/apps/details?id=" + general::ApplicationInfo::Get().identifier;
}

void RateAppPopup::Describe(engine::TypeBuilder<RateAppPopup>& type) {
  using T = RateAppPopup;
  type.Base<core::PopupUI>()
      .Field("_maxRateAppShowsCount", &T::_maxRateAppShowsCount)
      .Note(
          "On how many openings (counted in the saves) the popup shows; later ones close at once, as do all "
          "once rated. 0 never shows it.")
      .Field("_minStarsToShowInAppReview", &T::_minStarsToShowInAppReview)
      .Note("The star rating at or above which rating launches the store's in-app review.")
      .Field("_starsButtons", &T::_starsButtons)
      .Note("The star buttons, one per star from one up; clicking one rates that many stars.")
      .Field("_starsSceneObjects", &T::_starsSceneObjects)
      .Note("The lit star objects, one per button; those up to the rating show.")
      .Field("_laterButton", &T::_laterButton)
      .Note("The button that closes the popup without rating.")
      .Field("_rateButton", &T::_rateButton)
      .Note("The button that sends the rating, shown once a star is chosen.")
      .Field("OnRateSatisfactory", &T::OnRateSatisfactory)
      .Note("Raised when a star is chosen at or above `_minStarsToShowInAppReview`.")
      .Field("OnRateUnsatisfactorily", &T::OnRateUnsatisfactorily)
      .Note("Raised when a star is chosen below `_minStarsToShowInAppReview`.")
      .Field("OnWasRated", &T::OnWasRated)
      .Note(
          "Raised when the rating is sent (after the in-app review, when one runs); the template closes the "
          "popup with it.")
      .Property("CurrentStarsCount", &T::GetCurrentStarsCount)
      .Note("The chosen rating in stars; 0 before a star is chosen.")
      .Operation("OnRateButton", &T::OnRateButton)
      .Note(
          "Saves that the app was rated and, for a high enough rating, launches the in-app review (opening "
          "the store page if it fails); one at a time.")
      .Operation("OnLaterButton", &T::OnLaterButton)
      .Note("Closes the popup without rating.");
}

void RateAppPopup::OnOnEnable() {
  for (const auto& star : _starsButtons)
    if (auto* button = star.Get())
      button->OnClick.AddListener(engine::Bind(this, [this, star] { OnStarButton(star); }));
  if (auto* later = _laterButton.Get())
    later->OnClick.AddListener(engine::Bind(this, &RateAppPopup::OnLaterButton));
  if (auto* rate = _rateButton.Get())
    rate->OnClick.AddListener(engine::Bind(this, &RateAppPopup::OnRateButton));
}

// The star listeners are lambdas that cannot be named again for removal, so those buttons lose all
// their click listeners, including ones added elsewhere. The other two buttons lose only the
// listener added here.
void RateAppPopup::OnOnDisable() {
  for (const auto& star : _starsButtons)
    if (auto* button = star.Get()) button->OnClick.RemoveAllListeners();
  if (auto* later = _laterButton.Get())
    later->OnClick.RemoveListener(engine::Bind(this, &RateAppPopup::OnLaterButton));
  if (auto* rate = _rateButton.Get())
    rate->OnClick.RemoveListener(engine::Bind(this, &RateAppPopup::OnRateButton));
}

void RateAppPopup::InitializePopup(engine::Ref<core::PopupInfo> popupInfo, core::BusArguments args) {
  PopupUI::InitializePopup(std::move(popupInfo), std::move(args));
  engine::SaveStore& saves = engine::Storage::Saves();
  // The count includes this opening and is saved even when the popup then closes. With a maximum
  // of 3, openings 1 to 3 show and the fourth closes. With 0 none shows, as a first opening
  // already counts 1.
  int32_t count = saves.Get<int32_t>(kShowCount, 0) + 1;
  saves.Set<int32_t>(kShowCount, count);
  if (!saves.Get<bool>(kWasRated, false) && count <= _maxRateAppShowsCount) {
    ShowPopupAnimation({});
    return;
  }
  ClosePopup();
}

// Rebuilds the row on every click: all stars go dark, then they light up one by one until the
// clicked button is reached. A click on the third of five lights indexes 0 to 2 and gives a count
// of 3, so a lower choice after a higher one also shows correctly.
void RateAppPopup::OnStarButton(engine::Ref<engine::Button> starButton) {
  for (const auto& star : _starsSceneObjects)
    if (star) star->SetActive(false);
  for (size_t i = 0; i < _starsButtons.size(); ++i) {
    // There may be fewer star objects than buttons; the rating still counts the buttons.
    if (i < _starsSceneObjects.size() && _starsSceneObjects[i]) _starsSceneObjects[i]->SetActive(true);
    if (_starsButtons[i] == starButton) {
      _currentStarsCount = static_cast<int32_t>(i + 1);
      break;
    }
  }
  if (auto* rate = _rateButton.Get()) rate->GetSceneObject().SetActive(_currentStarsCount > 0);
  // Raised on each click, before anything is sent. With a minimum of 4, three stars are
  // unsatisfactory and four are satisfactory.
  if (_currentStarsCount < _minStarsToShowInAppReview)
    OnRateUnsatisfactorily.Invoke();
  else
    OnRateSatisfactory.Invoke();
}

void RateAppPopup::OnRateButton() {
  // Drops further presses while a review is pending; Rate clears the flag when it ends.
  if (_rating) return;
  _rating = true;
  Rate().Forget();
}

engine::Task<> RateAppPopup::Rate() {
  // Saved before the review starts, so the popup counts as rated whatever the review returns.
  engine::Storage::Saves().Set<bool>(kWasRated, true);
  if (_currentStarsCount >= _minStarsToShowInAppReview) {
    // Shared with the callback, which can then still write the flag safely if it outlives this
    // task's frame.
    auto done = std::make_shared<bool>(false);
    services::InAppReview::LaunchReview([done](services::ReviewErrorCode code) {
      if (auto* analytics = services::AnalyticsManager::Instance())
        analytics->SendEvent(
            core::DefaultAnalyticsEventName::In_App_Review,
            services::AnalyticsFields{{"store", "Google Play"}, {"result", engine::EnumToString(code)}});
      if (code != services::ReviewErrorCode::NoError) engine::OpenLink(StorePage());
      *done = true;
    });
    while (!*done) co_await engine::NextFrame();
  }
  // Cleared before the event, so a listener already finds the popup ready for another press.
  _rating = false;
  OnWasRated.Invoke();
}

}  // namespace ui
