// AdsManager: the ad manager that drives ad-network modules (`_advertisementModules`).
//
// Initializes every module and waits for all, waits for connectivity before each load pass,
// gates interstitials by the cooldown, answers true to everything while ads are switched off,
// sends the ad events and loads a format again after its ad closed or failed to show. Forms
// without a module use the first module. Every show callback is called exactly once.
#pragma once

#include "services/ads/ads_manager_base.h"

namespace services {

class AdsManager final : public AdsManagerBase {
 public:
  static void Describe(engine::TypeBuilder<AdsManager>& type);

  engine::Task<> Initialize(std::function<void()> callback = {}) override;
  engine::Task<> LoadBannerAsync() override;
  engine::Task<> LoadInterstitialAsync() override;
  engine::Task<> LoadRewardedAsync() override;
  bool IsBannerLoaded() override;
  bool IsBannerLoaded(ModuleName name) override;
  bool IsInterstitialLoaded() override;
  bool IsInterstitialLoaded(ModuleName name) override;
  bool IsRewardedLoaded() override;
  bool IsRewardedLoaded(ModuleName name) override;
  void ShowBanner() override;
  bool ShowBanner(std::string placement) override;
  bool ShowBanner(ModuleName name, std::string placement) override;
  bool ShowBanner(AdvertisementModuleBase* module, std::string placement) override;
  bool ShowInterstitial(std::string placement, bool forced, ShowCallback callback) override;
  bool ShowInterstitial(ModuleName name, std::string placement, bool forced, ShowCallback callback) override;
  bool ShowInterstitial(AdvertisementModuleBase* module, std::string placement, bool forced,
                        ShowCallback callback) override;
  bool ShowRewarded(std::string placement, bool forced, ShowCallback callback) override;
  bool ShowRewarded(ModuleName name, std::string placement, bool forced, ShowCallback callback) override;
  bool ShowRewarded(AdvertisementModuleBase* module, std::string placement, bool forced,
                    ShowCallback callback) override;
  void HideBanner() override;
  bool HideBanner(ModuleName name, std::string placement) override;
  bool HideBanner(AdvertisementModuleBase* module, std::string placement) override;

 private:
  enum class Format { Banner, Interstitial, Rewarded };
  using LoadedQuery = bool (AdvertisementModuleBase::*)() const;
  /// True while ads are off; else whether the first module (or the named one) has that format loaded.
  bool IsLoaded(LoadedQuery loaded);
  bool IsLoaded(ModuleName name, LoadedQuery loaded);
  AdvertisementModuleBase* First() const;
  AdvertisementModuleBase* Find(ModuleName name) const;
  /// The named module, logging when there is none.
  AdvertisementModuleBase* FindForBanner(ModuleName name) const;
  static std::string NameOf(const AdvertisementModuleBase* module);
  engine::Task<> LoadPass(Format format);
  bool Answer(const ShowCallback& callback, bool value) const;
};

}  // namespace services
