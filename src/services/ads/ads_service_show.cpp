// AdsService's shows, hides, loads, the app-open ad and the revenue subscriptions.
#include <memory>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "services/ads/ads_service.h"

namespace services {

// Offers the show to the first ready provider in list order. In test mode, in no-ads mode, during
// the cooldown or with no provider ready, the callback runs at once instead.
void AdsService::ShowInterstitial(std::function<void()> callback, std::string placement) {
  _isAdShowApplicationFocus = AdType::None;
  placement = WithSuffix(placement);
  // Shared because done is built before a provider is chosen: the later write in the loop has to
  // be visible inside the lambda, even once it has been moved away.
  auto handed = std::make_shared<bool>(false);
  auto done = [this, self = engine::Ref<AdsService>(this), handed, callback = std::move(callback)] {
    // The ad may end after the service is gone. self is then null, so the caller still gets its
    // answer but no member is touched.
    if (!self) {
      if (callback) callback();
      return;
    }
    // The next cooldown is in place before the callback runs, so a cooldown check made inside the
    // callback already uses it.
    _interstitialCooldown = _nextInterstitialCooldown;
    if (callback) callback();
    if (*handed) {
      // The cooldown counts from the provider's answer, not from the request.
      _lastInterstitialTime = Now();
      onAdShowComplete.Invoke(AdType::Interstitial, true);
    }
  };
  if (!_isTestModeActive && IsInterstitialCooldownOver() && !_isNoAdsActive) {
    for (const engine::Ref<AdsProvider>& provider : adsProviders) {
      if (!provider || !provider->IsAdsReady(AdType::Interstitial)) continue;
      *handed = true;
      // Remembered so that DropCooldown can restart the cooldown when the app comes back from the
      // ad.
      _isAdShowApplicationFocus = AdType::Interstitial;
      if (_isLogging)
        engine::Log::Info("[QuorvexMaster Ads] Try show Interstitial in {}.",
                          provider->GetSceneObject().GetName());
      provider->ShowInterstitial(std::move(done), placement);
      return;
    }
    if (_isLogging) engine::Log::Info("[QuorvexMaster Ads] Failed to show Interstitial.");
  }
  // handed is still false here, so the callback runs without restarting the timer or raising
  // onAdShowComplete.
  done();
}

// Follows the same path as ShowInterstitial, but checks neither the no-ads mode nor the cooldown.
// With no provider ready the callback gets false.
void AdsService::ShowRewarded(std::function<void(bool)> callback, std::string placement) {
  placement = WithSuffix(placement);
  auto handed = std::make_shared<bool>(false);
  auto done = [this, self = engine::Ref<AdsService>(this), handed,
               callback = std::move(callback)](bool success) {
    if (!self) {
      if (callback) callback(success);
      return;
    }
    // With this setting on, a successful rewarded show also restarts the interstitial cooldown; a
    // failed one leaves it running.
    if (success && adsSettings.IsDropIntTimerAfterRewarded()) _lastInterstitialTime = Now();
    if (callback) callback(success);
    if (*handed) onAdShowComplete.Invoke(AdType::Rewarded, true);
  };
  if (_isTestModeActive) {
    done(true);
    return;
  }
  for (const engine::Ref<AdsProvider>& provider : adsProviders) {
    if (!provider || !provider->IsAdsReady(AdType::Rewarded)) continue;
    *handed = true;
    _isAdShowApplicationFocus = AdType::Rewarded;
    if (_isLogging)
      engine::Log::Info("[QuorvexMaster Ads] Try show Rewarded in {}.", provider->GetSceneObject().GetName());
    provider->ShowRewarded(std::move(done), placement);
    return;
  }
  if (_isLogging) engine::Log::Info("[QuorvexMaster Ads] Failed to show Rewarded.");
  done(false);
}

// Tries the ready providers in order until one shows its banner. If none does, the banner process
// is switched on in each of them.
void AdsService::ShowBanner(const std::string& placement) {
  if (_isTestModeActive || _isNoAdsActive) return;
  for (const engine::Ref<AdsProvider>& provider : adsProviders)
    if (provider && provider->IsAdsReady(AdType::InterstitialBanner) && provider->TryShowBanner(placement))
      return;
  for (const engine::Ref<AdsProvider>& provider : adsProviders)
    if (provider) provider->SetShowBannerProcessStatus(true);
}

// Stops at the first provider that accepts the hide. The callback is passed as a copy, so after a
// refusal the next provider can still receive it.
bool AdsService::TryHideAd(AdType type, std::function<void(bool)> callback) {
  if (_isTestModeActive) {
    if (callback) callback(true);
    return true;
  }
  for (const engine::Ref<AdsProvider>& provider : adsProviders) {
    if (!provider || !provider->TryHideAd(type, callback)) continue;
    // Banner state changes after a provider has accepted; when all refuse, it stays as it was and
    // listeners hear nothing.
    if (IsBannerType(type)) {
      provider->SetShowBannerProcessStatus(false);
      _isBannerShown = false;
      onBannerState.Invoke(false);
    }
    return true;
  }
  return false;
}

void AdsService::LoadAd(AdType type) {
  for (const engine::Ref<AdsProvider>& provider : adsProviders)
    if (provider) provider->LoadAd(type);
}

// Asks the whole list, not just the first ready provider, and gives each a copy of onComplete:
// with two providers that both finish, it runs twice.
void AdsService::LoadAd(AdType type, std::function<void()> onComplete) {
  for (const engine::Ref<AdsProvider>& provider : adsProviders)
    if (provider) provider->LoadAd(type, onComplete);
}

void AdsService::OnApplicationPause(bool paused) {
  if (paused) {
    _lastPausedTime = std::chrono::system_clock::now();
    return;
  }
  // Comes before the early returns, because the interstitial cooldown must restart even when
  // app-open ads are off or the absence was short.
  DropCooldown();
  if (!adsSettings.IsAppOpenAdsActive()) return;
  std::chrono::duration<double> away = std::chrono::system_clock::now() - _lastPausedTime;
  // With a cooldown of 60, a return after 45 seconds stops here, while one after exactly 60 goes
  // on.
  if (away.count() < adsSettings.AppOpenAdsCooldown()) return;
  for (const engine::Ref<AdsProvider>& provider : adsProviders) {
    if (provider && provider->IsAdsReady(AdType::AppOpen)) {
      ShowAppOpen();
      return;
    }
  }
}

void AdsService::OnApplicationFocus(bool focused) {
  if (focused) DropCooldown();
}

// Resume and focus can both call this for one return to the app. Clearing the mark makes the
// second call do nothing.
void AdsService::DropCooldown() {
  if (_isAdShowApplicationFocus == AdType::Interstitial ||
      (_isAdShowApplicationFocus == AdType::Rewarded && adsSettings.IsDropIntTimerAfterRewarded())) {
    _lastInterstitialTime = Now();
    _isAdShowApplicationFocus = AdType::None;
  }
}

void AdsService::ShowAppOpen() {
  std::string placement = WithSuffix("AppOpenInt");
  if (_isTestModeActive || _isNoAdsActive) return;
  for (const engine::Ref<AdsProvider>& provider : adsProviders) {
    if (!provider || !provider->IsAdsReady(AdType::Interstitial)) continue;
    provider->ShowAppOpen({}, placement);
    // Marked as an interstitial, so coming back from this ad restarts the interstitial cooldown
    // too.
    _isAdShowApplicationFocus = AdType::Interstitial;
    return;
  }
}

// Generates a pair of methods that add or remove a listener on one event of the providers listed
// at the time of the call. A provider added to the list later is not covered by an earlier
// subscription.
#define SERVICES_REVENUE_SUBSCRIPTION(Name, event)                                           \
  void AdsService::Subscribe##Name(const engine::Delegate<const AdRevenueData&>& action) {   \
    for (const engine::Ref<AdsProvider>& provider : adsProviders)                            \
      if (provider) provider->event.AddListener(action);                                     \
  }                                                                                          \
  void AdsService::Unsubscribe##Name(const engine::Delegate<const AdRevenueData&>& action) { \
    for (const engine::Ref<AdsProvider>& provider : adsProviders)                            \
      if (provider) provider->event.RemoveListener(action);                                  \
  }
SERVICES_REVENUE_SUBSCRIPTION(RevenuePaidInterstitial, onAdRevenuePaidInterstitial)
SERVICES_REVENUE_SUBSCRIPTION(RevenueReceivedRewarded, onAdRevenueReceivedRewarded)
SERVICES_REVENUE_SUBSCRIPTION(RevenuePaidBanner, onAdRevenuePaidBanner)
SERVICES_REVENUE_SUBSCRIPTION(RevenuePaidMrec, onAdRevenuePaidMrec)
#undef SERVICES_REVENUE_SUBSCRIPTION

}  // namespace services
