/*
 * Sets up the mediation SDK, loads ads through it and hands out the answers of finished shows.
 * Initialize copies the settings, registers as listener and starts the SDK; OnSdkInitialized then
 * creates the banner, starts the immediate loads and leaves the remaining order to
 * NextOrderedLoad. That queue advances through WaitLoaded, which polls IsAdsReady and calls back
 * once the ad is there. Both kinds of load mark startLoadAdCheck, so the queue skips types already
 * requested. Show answers collected during SDK events go out in OnUpdate.
 */
#include "services/ads/app_lovin_ads_provider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/world.h"
#include "services/ads/ads_service.h"

namespace services {

void AppLovinAdsProvider::Describe(engine::TypeBuilder<AppLovinAdsProvider>& type) {
  type.Base<AdsProvider>();
}

// Without found settings, or with this provider switched off, it returns before registering.
// _isInitialized then stays false and shows are answered without an ad.
void AppLovinAdsProvider::Initialize(IAdsService& service) {
  adsService = &service;
  _isInitialized = false;
  const QuorvexSettings& settings = QuorvexSettings::Current();
  if (!QuorvexSettings::WasFound()) return;  // the settings' loader has logged it
  _isEnabled = settings.isAppLovinActive;
  if (!_isEnabled) return;
  interstitialAdUnitIdAndroid = settings.applovinInterstitialAdUnitIdAndroid;
  interstitialAdUnitIdIOS = settings.applovinInterstitialAdUnitIdIOS;
  rewardedAdUnitIdAndroid = settings.applovinRewardedAdUnitIdAndroid;
  rewardedAdUnitIdIOS = settings.applovinRewardedAdUnitIdIOS;
  bannerAdUnitIdAndroid = settings.applovinBannerAdUnitIdAndroid;
  bannerAdUnitIdIOS = settings.applovinBannerAdUnitIdIOS;
  appOpenAdUnitIdAndroid = settings.applovinAppOpenAdUnitIdAndroid;
  appOpenAdUnitIdIOS = settings.applovinAppOpenAdUnitIdIOS;
  sdkKey = settings.applovinSdkKey;
  isDisableBannerAutoRefresh = settings.isDisableBannerAutoRefresh;
  bannerWidth = settings.bannerWidth;
  bannerBackgroundColor = settings.bannerBackgroundColor;
  isBannerAdaptive = settings.isBannerAdaptive;
  bannerPosition = settings.applovinBannerPosition;
  isOpenAdsActive = settings.isApplovinOpenAdsActive;
  loadOrder = settings.adTypeStartLoadOrder;
  // The working units are the Android ones on every platform this build runs on.
  interstitialAdUnitId = interstitialAdUnitIdAndroid;
  rewardedAdUnitId = rewardedAdUnitIdAndroid;
  bannerAdUnitId = bannerAdUnitIdAndroid;
  appOpenAdUnitId = appOpenAdUnitIdAndroid;
  startLoadAdCheck = {{AdType::Interstitial, false},
                      {AdType::Rewarded, false},
                      {AdType::AppOpen, false},
                      {AdType::InterstitialBanner, false}};
  // Registered before InitializeSdk so that the initialized event cannot be missed. The flag tells
  // OnOnDestroy whether there is a listener to remove.
  AdMediation().AddListener(this);
  listening = true;
  AdMediation().SetSdkKey(sdkKey);
  AdMediation().InitializeSdk();
}

void AppLovinAdsProvider::OnOnDestroy() {
  if (listening) AdMediation().RemoveListener(this);
  listening = false;
  GetWorld().GetScheduler().Stop(waitingCompleteLoadRoutine);
}

void AppLovinAdsProvider::OnSdkInitialized() {
  // A repeated event would otherwise create the banner again and restart the load order.
  if (sdkReady) return;
  sdkReady = true;
  SetPrivacyFlags();
  IAdMediationSdk& sdk = AdMediation();
  if (!bannerAdUnitId.empty()) {
    sdk.CreateBanner(bannerAdUnitId, bannerPosition);
    // The fixed width is applied just when adaptive sizing is off.
    if (!isBannerAdaptive) {
      sdk.SetBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "false");
      sdk.SetBannerWidth(bannerAdUnitId, bannerWidth);
    }
    sdk.SetBannerBackgroundColor(bannerAdUnitId, bannerBackgroundColor);
    if (isDisableBannerAutoRefresh) sdk.StopBannerAutoRefresh(bannerAdUnitId);
  }
  lostLoadOrder = loadOrder;
  // Starts and removes the immediate entries, keeping the others in order. For interstitial
  // (immediate), rewarded, banner (immediate), two loads start here and rewarded is left for
  // NextOrderedLoad.
  for (auto it = lostLoadOrder.begin(); it != lostLoadOrder.end();) {
    if (!it->isStartLoadImmediately) {
      ++it;
      continue;
    }
    if (it->adType != AdType::None) LoadAd(it->adType);
    it = lostLoadOrder.erase(it);
  }
  NextOrderedLoad();
  OnInitializeComplete.Invoke();
  _isInitialized = true;
}

void AppLovinAdsProvider::SetPrivacyFlags() {
  IAdMediationSdk& sdk = AdMediation();
  sdk.SetIsAgeRestrictedUser(false);
  sdk.SetDoNotSell(false);
  sdk.SetHasUserConsent(true);
}

// Drops entries that are empty or already requested, then loads the first one left. Its completion
// removes it and calls this again, so an ad that is slow to become ready holds back those behind
// it.
void AppLovinAdsProvider::NextOrderedLoad() {
  while (!lostLoadOrder.empty()) {
    AdType type = lostLoadOrder.front().adType;
    // LoadAd marks both banner types under InterstitialBanner, so the check has to look there.
    if (type == AdType::RewardedBanner) type = AdType::InterstitialBanner;
    if (type == AdType::None || startLoadAdCheck[type]) {
      lostLoadOrder.erase(lostLoadOrder.begin());
      continue;
    }
    LoadAd(type, [this] {
      if (!lostLoadOrder.empty()) lostLoadOrder.erase(lostLoadOrder.begin());
      NextOrderedLoad();
    });
    return;
  }
}

// App-open ads use the interstitial format with their own unit, which is why the event handlers
// compare units. Both banner types share one unit.
void AppLovinAdsProvider::LoadAd(AdType type) {
  IAdMediationSdk& sdk = AdMediation();
  switch (type) {
    case AdType::Interstitial:
      startLoadAdCheck[type] = true;
      sdk.LoadAd(AdFormat::Interstitial, interstitialAdUnitId);
      break;
    case AdType::Rewarded:
      startLoadAdCheck[type] = true;
      sdk.LoadAd(AdFormat::Rewarded, rewardedAdUnitId);
      break;
    case AdType::AppOpen:
      startLoadAdCheck[type] = true;
      sdk.LoadAd(AdFormat::Interstitial, appOpenAdUnitId);
      break;
    case AdType::InterstitialBanner:
    case AdType::RewardedBanner:
      startLoadAdCheck[AdType::InterstitialBanner] = true;
      sdk.LoadBanner(bannerAdUnitId);
      break;
    default:
      engine::Log::Error("Ad Type <b>{}</b> is not supported!", engine::EnumToString(type));
  }
}

void AppLovinAdsProvider::LoadAd(AdType type, Done onComplete) {
  LoadAd(type);
  engine::Scheduler& scheduler = GetWorld().GetScheduler();
  // One wait is kept at a time: a new call stops the earlier one, along with its callback.
  scheduler.Stop(waitingCompleteLoadRoutine);
  waitingCompleteLoadRoutine = StartRoutine(WaitLoaded(type, std::move(onComplete)));
}

// Checks readiness each time the summed frame time reaches a second. With frames of 0.4 the sum
// goes 0.4, 0.8, 1.2, so the third frame checks; if the ad is not ready, counting restarts from
// zero.
engine::Routine AppLovinAdsProvider::WaitLoaded(AdType type, Done onComplete) {
  double counter = 0;
  for (;;) {
    co_yield nullptr;
    counter += GetWorld().Time().deltaTime;
    if (counter < 1) continue;
    if (!IsAdsReady(type)) {
      counter = 0;
      continue;
    }
    co_yield nullptr;
    if (onComplete) onComplete();
    co_return;
  }
}

bool AppLovinAdsProvider::IsAdsReady(AdType type) {
  IAdMediationSdk& sdk = AdMediation();
  switch (type) {
    case AdType::Interstitial:
      return sdk.IsAdReady(AdFormat::Interstitial, interstitialAdUnitId);
    case AdType::Rewarded:
      return sdk.IsAdReady(AdFormat::Rewarded, rewardedAdUnitId);
    case AdType::AppOpen:
      return sdk.IsAdReady(AdFormat::Interstitial, appOpenAdUnitId);
    case AdType::InterstitialBanner:
    case AdType::RewardedBanner:
      // Set by the first banner load and not cleared afterwards, so a later failed load leaves the
      // banner ready.
      return wasBannerLoaded;
    default:
      engine::Log::Error("Ad Type <b>{}</b> is not supported!", engine::EnumToString(type));
      return false;
  }
}

void AppLovinAdsProvider::OnUpdate() {
  if (onAdsShownCallback.empty()) return;
  // The queue is emptied before the callbacks run, because one of them may start a show that
  // queues another answer. That answer waits for a later frame instead of changing the list being
  // walked.
  auto deliveries = std::exchange(onAdsShownCallback, {});
  for (auto& delivery : deliveries) delivery();
}

}  // namespace services
