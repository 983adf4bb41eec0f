// QuorvexAdsManager: the ad manager that hands every request to the publisher's ads service
// (`_adsService`, a scene reference that must exist before Initialize runs).
//
// Readiness is the service's; the ads-off switch stops banners and interstitials, never rewarded
// ads. `forced` is accepted and not used. The service's interstitial callback carries no result,
// so every call of it counts as a shown interstitial. Events go out with an empty module name.
// Every show callback is called exactly once; load waits have no time-out.
#pragma once

#include "engine/base/ref.h"
#include "services/ads/ads_manager_base.h"
#include "services/ads/ads_service.h"

namespace services {

class QuorvexAdsManager final : public AdsManagerBase {
 public:
  static void Describe(engine::TypeBuilder<QuorvexAdsManager>& type);

  engine::Task<> Initialize(std::function<void()> callback = {}) override;
  engine::Task<> LoadBannerAsync() override;
  engine::Task<> LoadInterstitialAsync() override;
  engine::Task<> LoadRewardedAsync() override;
  bool IsBannerLoaded() override;
  bool IsInterstitialLoaded() override;
  bool IsRewardedLoaded() override;
  using AdsManagerBase::HideBanner;
  using AdsManagerBase::IsBannerLoaded;
  using AdsManagerBase::IsInterstitialLoaded;
  using AdsManagerBase::IsRewardedLoaded;
  using AdsManagerBase::ShowBanner;
  using AdsManagerBase::ShowInterstitial;
  using AdsManagerBase::ShowRewarded;
  bool ShowBanner(std::string placement) override;
  bool ShowInterstitial(std::string placement, bool forced, ShowCallback callback) override;
  bool ShowRewarded(std::string placement, bool forced, ShowCallback callback) override;
  void HideBanner() override;

  engine::Ref<AdsService> _adsService;

 private:
  bool Ready(services::AdType type) const;
};

}  // namespace services
