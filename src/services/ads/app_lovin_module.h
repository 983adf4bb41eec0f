// AppLovinModule: the ad-mediation network's module (services/sdk/ad_mediation.h).
//
// Keys and unit ids are scene settings. Each SDK event forgets only its own pending callbacks:
// a load event the load pair, a display event the display pair, hidden the close callback, so a
// load that finishes while an ad is on screen cannot strand that show's callbacks.
#pragma once

#include <optional>
#include <string>

#include "services/ads/advertisement_module_base.h"
#include "services/sdk/ad_mediation.h"

namespace services {

class AppLovinModule final : public AdvertisementModuleBase, private IAdMediationListener {
 public:
  static void Describe(engine::TypeBuilder<AppLovinModule>& type);

  bool IsRewardedLoaded() const override;
  bool IsInterstitialLoaded() const override;
  void Initialize(bool testMode, Action callback) override;
  void LoadRewarded(Action successCallback, FailAction failCallback) override;
  void ShowRewarded(std::string placement, Action successCallback, FailAction failCallback,
                    Action closeCallback) override;
  void LoadInterstitial(Action successCallback, FailAction failCallback) override;
  void ShowInterstitial(std::string placement, Action successCallback, FailAction failCallback,
                        Action closeCallback) override;
  void LoadBanner(Action successCallback, FailAction failCallback) override;
  void ShowBanner(std::string placement) override;
  void HideBanner(std::string placement) override;

  bool _stopBannerAutoRefresh = false;
  std::string _sdkKey_Android, _rewardedUnitId_Android, _interstitialUnitId_Android, _bannerUnitId_Android;

 protected:
  void OnOnDestroy() override;

 private:
  // The pending callbacks of one full-screen format, as a view of its five fields.
  struct Pending {
    Action& successLoad;
    FailAction& failLoad;
    Action& successDisplay;
    FailAction& failDisplay;
    Action& close;
  };
  void OnSdkInitialized() override;
  void OnAdLoaded(AdFormat format, const std::string& unit) override;
  void OnAdLoadFailed(AdFormat format, const std::string& unit, const std::string& message) override;
  void OnAdDisplayed(AdFormat format, const std::string& unit) override;
  void OnAdDisplayFailed(AdFormat format, const std::string& unit, const AdDisplayError& error) override;
  void OnAdHidden(AdFormat format, const std::string& unit) override;
  std::optional<Pending> PendingOf(AdFormat format, const std::string& unit);
  void SetLoading(AdFormat format, bool value);

  std::string _sdkKey, _rewardedUnitId, _interstitialUnitId, _bannerUnitId;
  bool _isBannerShowing = false;
  bool _testMode = false;
  bool _listening = false;
  Action _initializeCallback;
  Action _rewardedSuccessLoadCallback;
  FailAction _rewardedFailLoadCallback;
  Action _rewardedSuccessDisplayCallback;
  FailAction _rewardedFailDisplayCallback;
  Action _rewardedCloseCallback;
  Action _interSuccessLoadCallback;
  FailAction _interFailLoadCallback;
  Action _interSuccessDisplayCallback;
  FailAction _interFailDisplayCallback;
  Action _interCloseCallback;
  Action _bannerSuccessLoadCallback;
  FailAction _bannerFailLoadCallback;
};

}  // namespace services
