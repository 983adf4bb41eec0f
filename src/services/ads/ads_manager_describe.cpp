#include "engine/base/serde.h"
#include "services/ads/ads_manager_base.h"

namespace services {

void AdsManagerBase::Describe(engine::TypeBuilder<AdsManagerBase>& type) {
  type.Base<core::Singleton<AdsManagerBase>>()
      .Field("_advertisementModules", &AdsManagerBase::_advertisementModules)
      .Field("_testMode", &AdsManagerBase::_testMode)
      .Field("_loadAllAdsOnInitialized", &AdsManagerBase::_loadAllAdsOnInitialized)
      .Field("_timeGapBetweenLoadings", &AdsManagerBase::_timeGapBetweenLoadings)
      .Field("_adsQueue", &AdsManagerBase::_adsQueue)
      .Field("_canLoadBanner", &AdsManagerBase::_canLoadBanner)
      .Field("_loadBannerOnInitialized", &AdsManagerBase::_loadBannerOnInitialized)
      .Field("_showBannerAfterLoadingCompleted", &AdsManagerBase::_showBannerAfterLoadingCompleted)
      .Field("_canLoadInterstitial", &AdsManagerBase::_canLoadInterstitial)
      .Field("_interstitialTimer", &AdsManagerBase::_interstitialTimer)
      .Field("_loadInterstitialOnInitialized", &AdsManagerBase::_loadInterstitialOnInitialized)
      .Field("_canLoadRewarded", &AdsManagerBase::_canLoadRewarded)
      .Field("_loadRewardedOnInitialized", &AdsManagerBase::_loadRewardedOnInitialized)
      .Property("IsAdsDisabled", &AdsManagerBase::IsAdsDisabled, &AdsManagerBase::SetAdsDisabled)
      .Operation("LoadAllAds", &AdsManagerBase::LoadAllAds)
      .Operation("SwitchAds", &AdsManagerBase::SwitchAds)
      .Operation("StartInterstitialTimer", &AdsManagerBase::StartInterstitialTimer);
}

}  // namespace services
