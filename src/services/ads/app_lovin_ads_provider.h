// AppLovinAdsProvider: the ads service's provider that serves real ads through the ad-mediation
// SDK (services/sdk/ad_mediation.h), configured by QuorvexSettings.
//
// Loads in the configured start-up order (immediate entries first, the rest one after another,
// each waiting until the previous one is ready), retries failed loads after a growing delay of
// game time and shows interstitial, rewarded, app-open and banner ads. Show callbacks are
// delivered on the provider's next frame, exactly once: an interstitial or app-open show when
// the ad ends or fails; a rewarded show with true when the ad paid, earned its reward or was
// closed, with false when it failed to display. The rewarded revenue record goes out when the
// reward is received, so an ad closed before its reward records nothing; the others' on revenue
// paid. App-open shows keep a callback of their own, so one never replaces a pending
// interstitial's. Once the SDK has started, the provider tells it the user is not age-restricted,
// has not opted out of sale and has given consent.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/routine.h"
#include "engine/base/scheduler.h"
#include "services/ads/ads_provider.h"
#include "services/ads/quorvex_settings.h"
#include "services/sdk/ad_mediation.h"

namespace services {

class AppLovinAdsProvider final : public AdsProvider, private IAdMediationListener {
 public:
  static void Describe(engine::TypeBuilder<AppLovinAdsProvider>& type);

  AdsProviderType ProviderType() const override { return AdsProviderType::AppLovin; }
  void Initialize(IAdsService& service) override;
  bool IsAdsReady(AdType type) override;
  void ShowInterstitial(Done callback, const std::string& placement) override;
  void ShowRewarded(Result callback, const std::string& placement) override;
  void ShowAppOpen(Done callback, const std::string& placement) override;
  bool TryShowBanner(const std::string& placement) override;
  bool TryShowAd(AdType type, Result callback, const std::string& placement) override;
  bool TryHideAd(AdType type, Result callback) override;
  void LoadAd(AdType type) override;
  void LoadAd(AdType type, Done onComplete) override;

  engine::Event<> OnInitializeComplete;

 protected:
  void OnUpdate() override;
  void OnOnDestroy() override;

 private:
  void OnSdkInitialized() override;
  void OnAdLoaded(AdFormat format, const std::string& unit) override;
  void OnAdLoadFailed(AdFormat format, const std::string& unit, const std::string& message) override;
  void OnAdDisplayFailed(AdFormat format, const std::string& unit, const AdDisplayError& error) override;
  void OnAdRevenuePaid(AdFormat format, const std::string& unit, double revenue) override;
  void OnAdRewardReceived(const std::string& unit, double revenue) override;
  void OnAdHidden(AdFormat format, const std::string& unit) override;

  void DeliverInterstitial(bool appOpen);
  void DeliverRewarded(bool success);
  void NextOrderedLoad();
  engine::Routine WaitLoaded(AdType type, Done onComplete);
  engine::Routine RetryLater(AdFormat format, double seconds);
  void SendRevenue(AdRevenueData::AdTypeEnum type, const std::string& unit, double revenue);
  void SetPrivacyFlags();

  Done onInterstitialAdsShownCallback;
  Done onAppOpenAdsShownCallback;
  Result onRewardedAdsShownCallback;
  std::vector<std::function<void()>> onAdsShownCallback;  // deliveries for the next frame
  std::string interstitialAdUnitIdAndroid, interstitialAdUnitIdIOS, rewardedAdUnitIdAndroid,
      rewardedAdUnitIdIOS;
  std::string bannerAdUnitIdAndroid, bannerAdUnitIdIOS, appOpenAdUnitIdAndroid, appOpenAdUnitIdIOS;
  std::string sdkKey, bannerAdUnitId, interstitialAdUnitId, rewardedAdUnitId, appOpenAdUnitId;
  std::string interstitialPlacement, rewardedPlacement, bannerPlacement;
  std::vector<AdTypeOrder> loadOrder, lostLoadOrder;
  engine::Color bannerBackgroundColor{0, 0, 1, 1};
  bool isDisableBannerAutoRefresh = false;
  bool isBannerAdaptive = false;
  int bannerWidth = 320;
  BannerPosition bannerPosition = BannerPosition::BottomCenter;
  bool isOpenAdsActive = false;
  bool wasBannerLoaded = false;
  bool sdkReady = false;
  bool listening = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  engine::RoutineHandle waitingCompleteLoadRoutine;
  std::map<AdType, bool> startLoadAdCheck;
};

}  // namespace services
