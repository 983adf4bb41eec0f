#include "services/ads/quorvex_settings.h"

#include <memory>

#include "engine/assets/resources.h"
#include "engine/scene/world.h"
#include "services/ads/ads_provider.h"

namespace services {

namespace {
struct QuorvexSettingsState {
  engine::Ref<QuorvexSettings> loaded;
  std::unique_ptr<QuorvexSettings> fallback;
};
}  // namespace

void AdTypeOrder::Describe(engine::TypeBuilder<AdTypeOrder>& type) {
  type.Field("isStartLoadImmediately", &AdTypeOrder::isStartLoadImmediately)
      .Field("adType", &AdTypeOrder::adType);
}

void QuorvexSettings::Describe(engine::TypeBuilder<QuorvexSettings>& type) {
  type.Base<engine::DataAsset>()
      .Field("privacyPolicy", &QuorvexSettings::privacyPolicy)
      .Field("isAdsServiceLogging", &QuorvexSettings::isAdsServiceLogging)
      .Field("firstSessionInterstitialPlayCooldown", &QuorvexSettings::firstSessionInterstitialPlayCooldown)
      .Field("interstitialPlayCooldown", &QuorvexSettings::interstitialPlayCooldown)
      .Field("isDropIntTimerAfterRewarded", &QuorvexSettings::isDropIntTimerAfterRewarded)
      .Field("isAppOpenAdsActive", &QuorvexSettings::isAppOpenAdsActive)
      .Field("appOpenAdsCooldown", &QuorvexSettings::appOpenAdsCooldown)
      .Field("isAddVersionToPlacement", &QuorvexSettings::isAddVersionToPlacement)
      .Field("isShowBannerOnStartAutomatically", &QuorvexSettings::isShowBannerOnStartAutomatically)
      .Field("isAppLovinActive", &QuorvexSettings::isAppLovinActive)
      .Field("applovinInterstitialAdUnitIdAndroid", &QuorvexSettings::applovinInterstitialAdUnitIdAndroid)
      .Field("applovinRewardedAdUnitIdAndroid", &QuorvexSettings::applovinRewardedAdUnitIdAndroid)
      .Field("applovinBannerAdUnitIdAndroid", &QuorvexSettings::applovinBannerAdUnitIdAndroid)
      .Field("applovinAppOpenAdUnitIdAndroid", &QuorvexSettings::applovinAppOpenAdUnitIdAndroid)
      .Field("applovinSdkKey", &QuorvexSettings::applovinSdkKey)
      .Field("isApplovinOpenAdsActive", &QuorvexSettings::isApplovinOpenAdsActive)
      .Field("adTypeStartLoadOrder", &QuorvexSettings::adTypeStartLoadOrder)
      .Field("bannerBackgroundColor", &QuorvexSettings::bannerBackgroundColor)
      .Field("isDisableBannerAutoRefresh", &QuorvexSettings::isDisableBannerAutoRefresh)
      .Field("isAnalyticsServiceLogging", &QuorvexSettings::isAnalyticsServiceLogging)
      .Field("isFirebaseActive", &QuorvexSettings::isFirebaseActive);
}

QuorvexSettings& QuorvexSettings::Current() {
  engine::World& world = engine::World::Current();
  auto& state = world.Get<QuorvexSettingsState>();
  if (QuorvexSettings* live = state.loaded.Get()) return *live;
  if (!state.fallback) {
    if (auto* asset = engine::Resources::Load<QuorvexSettings>(world, "Services/QuorvexSettings")) {
      state.loaded = asset;
      return *asset;
    }
    state.fallback = std::make_unique<QuorvexSettings>();
  }
  return *state.fallback;
}

}  // namespace services
