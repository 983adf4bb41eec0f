// AdsManagerBase: the only advertisement interface game code uses.
//
// A persistent singleton. Every operation is virtual; the bodies here mean "no ads": everything
// reports loaded, every show succeeds at once and calls back true. Implementations replace them
// and must call every show callback exactly once, on the main thread, on every path. A bool
// result says whether a request was taken; the callback says whether the ad counts as shown (for
// a rewarded ad, whether the reward is granted). Failures are bools and false callbacks, never
// exceptions. The stored switch "IsAdsDisabled" is read at creation and saved at once.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singletons/singleton.h"
#include "core/timers/timer_info.h"
#include "engine/base/task.h"
#include "services/ads/advertisement_module_base.h"

namespace services {

class AdsManagerBase : public core::Singleton<AdsManagerBase> {
 public:
  enum class AdType { Interstitial = 0, Rewarded = 1, Banner = 2 };
  using ModuleName = AdModuleName;
  using ShowCallback = std::function<void(bool)>;

  static void Describe(engine::TypeBuilder<AdsManagerBase>& type);
  AdsManagerBase();

  virtual bool IsInitialized() const { return _isInitialized; }
  virtual void SetInitialized(bool value) { _isInitialized = value; }
  virtual bool IsAnyModuleInitialized() const;
  bool IsAdsDisabled() const { return _isAdsDisabled; }
  void SetAdsDisabled(bool value) { _isAdsDisabled = value; }

  virtual engine::Task<> Initialize(std::function<void()> callback = {});
  virtual void SwitchAds(bool isAdsDisabled);
  virtual engine::Task<> LoadBannerAsync();
  virtual engine::Task<> LoadInterstitialAsync();
  virtual engine::Task<> LoadRewardedAsync();
  virtual bool IsBannerLoaded() { return true; }
  virtual bool IsBannerLoaded(ModuleName) { return true; }
  virtual bool IsInterstitialLoaded() { return true; }
  virtual bool IsInterstitialLoaded(ModuleName) { return true; }
  virtual bool IsRewardedLoaded() { return true; }
  virtual bool IsRewardedLoaded(ModuleName) { return true; }
  virtual void ShowBanner() { ShowBanner(std::string("Banner")); }
  virtual bool ShowBanner(std::string placement) { return true; }
  virtual bool ShowBanner(ModuleName, std::string placement) { return true; }
  virtual bool ShowBanner(AdvertisementModuleBase* module, std::string placement) { return true; }
  virtual bool ShowInterstitial(std::string placement, bool forced, ShowCallback callback);
  virtual bool ShowInterstitial(ModuleName, std::string placement, bool forced, ShowCallback callback);
  virtual bool ShowInterstitial(AdvertisementModuleBase* module, std::string placement, bool forced,
                                ShowCallback callback);
  virtual bool ShowRewarded(std::string placement, bool forced, ShowCallback callback);
  virtual bool ShowRewarded(ModuleName, std::string placement, bool forced, ShowCallback callback);
  virtual bool ShowRewarded(AdvertisementModuleBase* module, std::string placement, bool forced,
                            ShowCallback callback);
  virtual void HideBanner() {}
  virtual bool HideBanner(ModuleName, std::string placement) { return true; }
  virtual bool HideBanner(AdvertisementModuleBase* module, std::string placement) { return true; }

  /// Shows and waits, a frame at a time, until the callback has been called.
  engine::Task<> ShowInterstitialAsync(std::string placement, bool forced);
  engine::Task<> ShowRewardedAsync(std::string placement, bool forced);
  void LoadBanner();
  void LoadInterstitial();
  void LoadRewarded();
  /// Loads in `_adsQueue` order, waiting `_timeGapBetweenLoadings` after each entry.
  void LoadAllAds();
  /// Restarts the interstitial cooldown (unscaled time by default).
  void StartInterstitialTimer();
  bool IsInterstitialTimerOver() const { return _interstitialTimerOver; }

  void SendRequestEvent(AdType adType, std::string_view moduleName, std::string_view placement);
  void SendFailToLoadEvent(AdType adType, std::string_view moduleName, std::string_view placement);
  void SendShowSuccessEvent(AdType adType, std::string_view moduleName, std::string_view placement);
  void SendFailToShowEvent(AdType adType, std::string_view moduleName, std::string_view placement,
                           std::string_view failReason);
  void SendCloseEvent(AdType adType, std::string_view moduleName, std::string_view placement);

  std::vector<engine::Ref<AdvertisementModuleBase>> _advertisementModules;
  bool _testMode = false;
  bool _loadAllAdsOnInitialized = true;
  core::TimerInfo _timeGapBetweenLoadings;
  std::vector<AdType> _adsQueue = {AdType::Banner, AdType::Interstitial, AdType::Rewarded};
  bool _canLoadBanner = true;
  bool _loadBannerOnInitialized = false;
  bool _showBannerAfterLoadingCompleted = true;
  bool _canLoadInterstitial = true;
  core::TimerInfo _interstitialTimer;
  bool _loadInterstitialOnInitialized = false;
  bool _canLoadRewarded = true;
  bool _loadRewardedOnInitialized = false;

 protected:
  /// Drops empty module entries and starts each module's initialization, logging
  /// "[<managerName>]: Module = <name> is initialized!" as each one ends.
  void InitializeModules(std::string_view managerName);
  bool AreAllModulesInitialized() const;
  /// Loads every format, or the ones set to load on initialization.
  void LoadOnInitialized();

  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;

  bool _isInitialized = false;
  bool _isAdsDisabled = false;
  int _interstitialTimerID = 0;
  bool _interstitialTimerOver = false;

 private:
  engine::Task<> LoadAllAdsSequence();
  void SendAdEvent(std::string_view prefix, AdType adType, std::string_view moduleName,
                   std::string_view placement, std::string_view failReason, bool withReason);
};

}  // namespace services
