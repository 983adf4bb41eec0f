// AdsManagerBase's non-virtual operations: awaited shows, the load queue, the interstitial
// cooldown and the ad analytics events.
#include <memory>

#include "core/timers/timers_controller.h"
#include "engine/base/log.h"
#include "services/ads/ads_manager_base.h"
#include "services/analytics/analytics_manager.h"

namespace services {

// Turns the callback form into a wait. The flag is shared because the callback may run during the
// call or many frames later, and both lambdas must keep it alive. The callback's bool is dropped,
// so a failed show ends the wait just like a successful one; an implementation that never called
// back would leave the caller waiting.
engine::Task<> AdsManagerBase::ShowInterstitialAsync(std::string placement, bool forced) {
  auto called = std::make_shared<bool>(false);
  ShowInterstitial(std::move(placement), forced, [called](bool) { *called = true; });
  co_await engine::WaitUntil([called] { return *called; });
}

// Same scheme as ShowInterstitialAsync; a caller that must know whether the reward is granted
// needs the callback form of ShowRewarded.
engine::Task<> AdsManagerBase::ShowRewardedAsync(std::string placement, bool forced) {
  auto called = std::make_shared<bool>(false);
  ShowRewarded(std::move(placement), forced, [called](bool) { *called = true; });
  co_await engine::WaitUntil([called] { return *called; });
}

// Starts the virtual loader without awaiting it, so the caller learns nothing about its end.
void AdsManagerBase::LoadBanner() {
  LoadBannerAsync().Forget();
}
void AdsManagerBase::LoadInterstitial() {
  LoadInterstitialAsync().Forget();
}
void AdsManagerBase::LoadRewarded() {
  LoadRewardedAsync().Forget();
}
void AdsManagerBase::LoadAllAds() {
  LoadAllAdsSequence().Forget();
}

// With the default queue this runs banner, gap, interstitial, gap, rewarded, gap: the wait follows
// the last entry too.
engine::Task<> AdsManagerBase::LoadAllAdsSequence() {
  try {
    // Walks a copy, since _adsQueue is public and a change to it during an await would invalidate
    // the loop's iterators.
    for (AdType type : std::vector<AdType>(_adsQueue)) {
      if (type == AdType::Interstitial)
        co_await LoadInterstitialAsync();
      else if (type == AdType::Rewarded)
        co_await LoadRewardedAsync();
      else if (type == AdType::Banner)
        co_await LoadBannerAsync();
      // Looked up again on each pass because the controller may have gone during the load; without
      // one the remaining entries are not loaded.
      core::TimersController* timers = core::TimersController::Instance();
      if (!timers) co_return;
      co_await timers->StartTimerAsync(_timeGapBetweenLoadings, 0);
    }
  } catch (const std::exception&) {
    // A failed entry ends the sequence quietly; later entries are not loaded.
  }
}

// Clears the flag before starting the timer, so unforced interstitials are refused until the
// timer's callback sets it again. With no timers controller the flag stays false.
void AdsManagerBase::StartInterstitialTimer() {
  engine::Log::Info("[AdsManager]: Set interstitial timer");
  _interstitialTimerOver = false;
  core::TimersController* timers = core::TimersController::Instance();
  if (!timers) return;
  timers->StartTimer(_interstitialTimer, _interstitialTimerID, engine::Bind(this, [this] {
                       engine::Log::Info("[AdsManager]: Interstitial timer is over");
                       _interstitialTimerOver = true;
                     }));
}

// Builds the event name from prefix and ad type: "Ad_Request" with Rewarded gives
// "Ad_Request_Rewarded".
void AdsManagerBase::SendAdEvent(std::string_view prefix, AdType adType, std::string_view moduleName,
                                 std::string_view placement, std::string_view failReason, bool withReason) {
  const char* suffix = adType == AdType::Interstitial ? "Interstitial"
                       : adType == AdType::Rewarded   ? "Rewarded"
                                                      : "Banner";
  // The views are copied into strings because the fields are moved into SendEvent and must not
  // depend on the caller's buffers.
  AnalyticsFields fields{{"ad_module_name", std::string(moduleName)},
                         {"placement_name", std::string(placement)}};
  // Decided by withReason and not by the text, so a failure with an empty reason still carries the
  // field.
  if (withReason) fields.Set("reason", std::string(failReason));
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->SendEvent(fmt::format("{}_{}", prefix, suffix), std::move(fields), false);
}

void AdsManagerBase::SendRequestEvent(AdType adType, std::string_view moduleName,
                                      std::string_view placement) {
  SendAdEvent("Ad_Request", adType, moduleName, placement, {}, false);
}
void AdsManagerBase::SendFailToLoadEvent(AdType adType, std::string_view moduleName,
                                         std::string_view placement) {
  SendAdEvent("Ad_FailToLoad", adType, moduleName, placement, {}, false);
}
void AdsManagerBase::SendShowSuccessEvent(AdType adType, std::string_view moduleName,
                                          std::string_view placement) {
  SendAdEvent("Ad_Show", adType, moduleName, placement, {}, false);
}
void AdsManagerBase::SendFailToShowEvent(AdType adType, std::string_view moduleName,
                                         std::string_view placement, std::string_view failReason) {
  SendAdEvent("Ad_FailToShow", adType, moduleName, placement, failReason, true);
}
void AdsManagerBase::SendCloseEvent(AdType adType, std::string_view moduleName, std::string_view placement) {
  SendAdEvent("Ad_Close", adType, moduleName, placement, {}, false);
}

}  // namespace services
