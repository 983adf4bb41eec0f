#include "ui/popups/rate_app_popup.h"

#include <memory>

#include "engine/base/serde.h"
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
      .Field("_minStarsToShowInAppReview", &T::_minStarsToShowInAppReview)
      .Field("_starsButtons", &T::_starsButtons)
      .Field("_starsSceneObjects", &T::_starsSceneObjects)
      .Field("_laterButton", &T::_laterButton)
      .Field("_rateButton", &T::_rateButton)
      .Field("OnRateSatisfactory", &T::OnRateSatisfactory)
      .Field("OnRateUnsatisfactorily", &T::OnRateUnsatisfactorily)
      .Field("OnWasRated", &T::OnWasRated)
      .Property("CurrentStarsCount", &T::GetCurrentStarsCount)
      .Operation("OnRateButton", &T::OnRateButton)
      .Operation("OnLaterButton", &T::OnLaterButton);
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
  int32_t count = saves.Get<int32_t>(kShowCount, 0) + 1;
  saves.Set<int32_t>(kShowCount, count);
  if (!saves.Get<bool>(kWasRated, false) && count <= _maxRateAppShowsCount) {
    ShowPopupAnimation({});
    return;
  }
  ClosePopup();
}

void RateAppPopup::OnStarButton(engine::Ref<engine::Button> starButton) {
  for (const auto& star : _starsSceneObjects)
    if (star) star->SetActive(false);
  for (size_t i = 0; i < _starsButtons.size(); ++i) {
    if (i < _starsSceneObjects.size() && _starsSceneObjects[i]) _starsSceneObjects[i]->SetActive(true);
    if (_starsButtons[i] == starButton) {
      _currentStarsCount = static_cast<int32_t>(i + 1);
      break;
    }
  }
  if (auto* rate = _rateButton.Get()) rate->GetSceneObject().SetActive(_currentStarsCount > 0);
  if (_currentStarsCount < _minStarsToShowInAppReview)
    OnRateUnsatisfactorily.Invoke();
  else
    OnRateSatisfactory.Invoke();
}

void RateAppPopup::OnRateButton() {
  if (_rating) return;
  _rating = true;
  Rate().Forget();
}

engine::Task<> RateAppPopup::Rate() {
  engine::Storage::Saves().Set<bool>(kWasRated, true);
  if (_currentStarsCount >= _minStarsToShowInAppReview) {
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
  _rating = false;
  OnWasRated.Invoke();
}

void ThanksForPlayingPopup::Describe(engine::TypeBuilder<ThanksForPlayingPopup>& type) {
  type.Base<core::PopupUI>();
}

}  // namespace ui
