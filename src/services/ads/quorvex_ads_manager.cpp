/*
 * Passes banner, interstitial and rewarded requests on to one AdsService and reports the outcome
 * as events and callbacks. Initialize waits for the modules, starts the first loads and then marks
 * the manager ready. The load tasks wait until the service says an ad is ready, and the show
 * methods make the same check before handing over a callback. Ready is the common gate: it is
 * false without a service, which is why the show methods may use _adsService directly once it has
 * passed.
 */
#include "services/ads/quorvex_ads_manager.h"

#include "engine/base/log.h"
#include "engine/base/serde.h"

namespace services {

void QuorvexAdsManager::Describe(engine::TypeBuilder<QuorvexAdsManager>& type) {
  type.Base<AdsManagerBase>()
      .Field("_adsService", &QuorvexAdsManager::_adsService)
      .Note("The publisher's ads service every request goes to.");
}

bool QuorvexAdsManager::Ready(services::AdType type) const {
  AdsService* service = _adsService.Get();
  return service && service->IsAdReady(type);
}

// Suspends until every module has reported in, so code that needs the manager should wait for the
// callback or the initialized flag.
engine::Task<> QuorvexAdsManager::Initialize(std::function<void()> callback) {
  InitializeModules("QuorvexAdsManager");
  if (!_advertisementModules.empty())
    co_await engine::WaitUntil([this] { return AreAllModulesInitialized(); });
  LoadOnInitialized();
  if (AdsService* service = _adsService.Get()) service->SetTestModeActive(_testMode);
  // Set before the callback, so the caller already finds the manager initialized.
  SetInitialized(true);
  if (callback) callback();
  engine::Log::Info("[QuorvexAdsManager]: Initialized");
}

// Sends no LoadAd to the service, unlike the two tasks below; it waits for the banner to become
// ready and then shows it if the setting asks for that.
engine::Task<> QuorvexAdsManager::LoadBannerAsync() {
  engine::Log::Info("[QuorvexAdsManager]: LoadBannerAsync | _canLoadBanner = {} | IsAdsDisabled = {}",
                    _canLoadBanner, IsAdsDisabled());
  if (!_canLoadBanner || IsAdsDisabled()) co_return;
  co_await engine::WaitUntil([this] { return Ready(services::AdType::InterstitialBanner); });
  if (_showBannerAfterLoadingCompleted) ShowBanner();
}

// A finished task is not proof of an ad: with loading switched off or ads disabled it ends at
// once, without a request.
engine::Task<> QuorvexAdsManager::LoadInterstitialAsync() {
  engine::Log::Info(
      "[QuorvexAdsManager]: LoadInterstitialAsync | _canLoadInterstitial = {} | IsAdsDisabled = {}",
      _canLoadInterstitial, IsAdsDisabled());
  if (!_canLoadInterstitial || IsAdsDisabled()) co_return;
  if (AdsService* service = _adsService.Get()) service->LoadAd(services::AdType::Interstitial);
  co_await engine::WaitUntil([this] { return Ready(services::AdType::Interstitial); });
}

engine::Task<> QuorvexAdsManager::LoadRewardedAsync() {
  engine::Log::Info("[QuorvexAdsManager]: LoadRewardedAsync | _canLoadRewarded = {}", _canLoadRewarded);
  if (!_canLoadRewarded) co_return;
  if (AdsService* service = _adsService.Get()) service->LoadAd(services::AdType::Rewarded);
  co_await engine::WaitUntil([this] { return Ready(services::AdType::Rewarded); });
}

bool QuorvexAdsManager::IsBannerLoaded() {
  return !IsAdsDisabled() && Ready(services::AdType::InterstitialBanner);
}
bool QuorvexAdsManager::IsInterstitialLoaded() {
  return !IsAdsDisabled() && Ready(services::AdType::Interstitial);
}
bool QuorvexAdsManager::IsRewardedLoaded() {
  return Ready(services::AdType::Rewarded);
}

bool QuorvexAdsManager::ShowBanner(std::string placement) {
  bool loaded = IsBannerLoaded();
  engine::Log::Info("[QuorvexAdsManager]: ShowBanner | IsBannerLoaded() = {} | placement = {}", loaded,
                    placement);
  if (!loaded) return false;
  _adsService->ShowBanner(placement);
  // The service reports no result for a banner, so the event goes out as soon as the show call
  // returns. Readiness is asked for as InterstitialBanner, but the event names the type Banner.
  SendShowSuccessEvent(AdType::Banner, "", placement);
  return true;
}

// True means that the request was handed to the service, not that the ad has been seen; the
// outcome comes through the callback. When nothing is loaded the callback gets false before the
// method returns, and no event is sent.
bool QuorvexAdsManager::ShowInterstitial(std::string placement, bool, ShowCallback callback) {
  bool loaded = IsInterstitialLoaded();
  engine::Log::Info("[QuorvexAdsManager]: ShowInterstitial | IsInterstitialLoaded = {} | placement = {}",
                    loaded, placement);
  if (!loaded) {
    if (callback) callback(false);
    return false;
  }
  // The manager may be gone when the ad ends. The reference is checked then: the event is skipped
  // without a manager, but the caller still gets its answer.
  engine::Ref<QuorvexAdsManager> self(this);
  // The lambda copies placement because the same string is also passed as the last argument.
  // Arguments have no fixed order of evaluation, so moving it into the lambda could leave that
  // argument empty.
  _adsService->ShowInterstitial(
      [self, placement, callback = std::move(callback)] {
        if (QuorvexAdsManager* live = self.Get())
          live->SendShowSuccessEvent(AdType::Interstitial, "", placement);
        if (callback) callback(true);
      },
      placement);
  return true;
}

bool QuorvexAdsManager::ShowRewarded(std::string placement, bool, ShowCallback callback) {
  bool loaded = IsRewardedLoaded();
  engine::Log::Info("[QuorvexAdsManager]: ShowRewarded | IsRewardedLoaded = {} | placement = {}", loaded,
                    placement);
  if (!loaded) {
    if (callback) callback(false);
    return false;
  }
  engine::Ref<QuorvexAdsManager> self(this);
  // Unlike the interstitial's, this callback carries a result, which picks the success or the fail
  // event and is passed on unchanged. The event goes out before the caller's callback.
  _adsService->ShowRewarded(
      [self, placement, callback = std::move(callback)](bool success) {
        if (QuorvexAdsManager* live = self.Get()) {
          if (success)
            live->SendShowSuccessEvent(AdType::Rewarded, "", placement);
          else
            live->SendFailToShowEvent(AdType::Rewarded, "", placement, "");
        }
        if (callback) callback(success);
      },
      placement);
  return true;
}

void QuorvexAdsManager::HideBanner() {
  // No readiness check is made, and the service's answer is ignored, so a call with no banner up
  // has no result to handle.
  if (AdsService* service = _adsService.Get()) service->TryHideAd(services::AdType::InterstitialBanner, {});
}

}  // namespace services
