// AdsService: the publisher's ads service. A persistent singleton component owning an ordered
// list of providers (array order is priority order).
//
// Answers readiness per ad type and hands every show to the first ready provider. Keeps its own
// interstitial cooldown on real time (longer in the app's first run, stored as the preference
// "AdsService_IsFirstApplicationSession"), shows an app-open ad when the app comes back after
// `appOpenAdsCooldown` seconds away, and has a test mode (everything answers at once, nothing
// shows) and a no-ads mode (no interstitial, banner or app-open ads). Every show runs its callback
// exactly once, on the main thread. Configured by QuorvexSettings.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "services/ads/ads_provider.h"

namespace services {

/// The service's copy of its settings, made from QuorvexSettings when it initializes.
class AdsSettings {
 public:
  AdsSettings() = default;
  AdsSettings(float firstSessionInterstitialPlayCooldown, float interstitialPlayCooldown,
              bool isDropIntTimerAfterRewarded, bool isAppOpenAdsActive, float appOpenAdsCooldown,
              bool isAddVersionToPlacement, bool isShowBannerOnStartAutomatically)
      : isShowBannerOnStartAutomatically(isShowBannerOnStartAutomatically),
        _firstSessionInterstitialPlayCooldown(firstSessionInterstitialPlayCooldown),
        _interstitialPlayCooldown(interstitialPlayCooldown),
        _isDropIntTimerAfterRewarded(isDropIntTimerAfterRewarded),
        _isAppOpenAdsActive(isAppOpenAdsActive),
        _appOpenAdsCooldown(appOpenAdsCooldown),
        _isAddVersionToPlacement(isAddVersionToPlacement) {}
  float FirstInterstitialPlayCooldown() const { return _firstSessionInterstitialPlayCooldown; }
  float InterstitialPlayCooldown() const { return _interstitialPlayCooldown; }
  bool IsDropIntTimerAfterRewarded() const { return _isDropIntTimerAfterRewarded; }
  bool IsAppOpenAdsActive() const { return _isAppOpenAdsActive; }
  float AppOpenAdsCooldown() const { return _appOpenAdsCooldown; }
  bool IsAddVersionToPlacement() const { return _isAddVersionToPlacement; }

  bool isShowBannerOnStartAutomatically = false;

 private:
  float _firstSessionInterstitialPlayCooldown = 120;  // seconds
  float _interstitialPlayCooldown = 60;
  bool _isDropIntTimerAfterRewarded = false;
  bool _isAppOpenAdsActive = false;
  float _appOpenAdsCooldown = 60;
  bool _isAddVersionToPlacement = false;
};

class AdsService : public engine::Component, public IAdsService {
 public:
  static void Describe(engine::TypeBuilder<AdsService>& type);
  /// The instance, found in the loaded scenes when none is kept; null when there is none.
  static AdsService* Instance();
  /// Raised once the instance has initialized.
  static engine::Event<>& OnInitialized();

  bool IsAdReady(AdType type);
  bool IsInterstitialCooldownOver() const;
  void ShowInterstitial(std::function<void()> callback, std::string placement);
  void ShowRewarded(std::function<void(bool)> callback, std::string placement);
  void ShowBanner(const std::string& placement) override;
  void HideBanner() override { TryHideAd(AdType::InterstitialBanner, {}); }
  bool TryHideAd(AdType type, std::function<void(bool)> callback);
  void LoadAd(AdType type);
  void LoadAd(AdType type, std::function<void()> onComplete);

  bool IsBannerShown() const override { return _isBannerShown; }
  void SetBannerShown(bool value);
  bool IsNoAdsActive() const { return _isNoAdsActive; }
  void SetNoAdsActive(bool value);
  bool IsTestModeActive() const { return _isTestModeActive; }
  void SetTestModeActive(bool value) { _isTestModeActive = value; }
  const std::vector<engine::Ref<AdsProvider>>& AdsProviders() const { return adsProviders; }
  AdsProvider* TryGetProvider(AdsProviderType type) const;
  void SendAboutAdError(AdType type, const std::string& placement, const std::string& errorText) override;
  void StopShowBannerProcess(bool bannerIsShown) override;
  void SubscribeRevenuePaidInterstitial(const engine::Delegate<const AdRevenueData&>& action);
  void SubscribeRevenueReceivedRewarded(const engine::Delegate<const AdRevenueData&>& action);
  void SubscribeRevenuePaidBanner(const engine::Delegate<const AdRevenueData&>& action);
  void SubscribeRevenuePaidMrec(const engine::Delegate<const AdRevenueData&>& action);
  void UnsubscribeRevenuePaidInterstitial(const engine::Delegate<const AdRevenueData&>& action);
  void UnsubscribeRevenueReceivedRewarded(const engine::Delegate<const AdRevenueData&>& action);
  void UnsubscribeRevenuePaidBanner(const engine::Delegate<const AdRevenueData&>& action);
  void UnsubscribeRevenuePaidMrec(const engine::Delegate<const AdRevenueData&>& action);

  /// The app went to the background (true) or came back (false); wired to the window by the game.
  void OnApplicationPause(bool paused);
  void OnApplicationFocus(bool focused);
  /// Initializes once (a no-op afterwards).
  void Initialize();

  engine::Event<bool> onBannerState;
  engine::Event<AdType, bool> onAdShowComplete;
  engine::Event<AdType, const std::string&, const std::string&> onShowAdError;
  std::vector<engine::Ref<AdsProvider>> adsProviders;

 protected:
  void OnAwake() override;
  void OnStart() override { Initialize(); }

 private:
  double Now() const;
  std::string WithSuffix(const std::string& placement) const;
  void DropCooldown();
  void ShowAppOpen();

  std::map<AdsProviderType, engine::Ref<AdsProvider>> providersByType;
  AdsSettings adsSettings;
  std::chrono::system_clock::time_point _lastPausedTime;
  double _lastInterstitialTime = 0;
  bool _isNoAdsActive = false;
  bool _isBannerShown = false;
  AdType _isAdShowApplicationFocus = AdType::None;
  double _interstitialCooldown = 0;
  double _nextInterstitialCooldown = 0;
  bool _isLogging = false;
  bool _isInitialized = false;
  bool _isTestModeActive = false;
};

}  // namespace services
