#include "services/ads/quorvex_settings.h"

#include <memory>

#include "engine/assets/resources.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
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
      .Field("applovinInterstitialAdUnitIdIOS", &QuorvexSettings::applovinInterstitialAdUnitIdIOS)
      .Field("applovinRewardedAdUnitIdAndroid", &QuorvexSettings::applovinRewardedAdUnitIdAndroid)
      .Field("applovinRewardedAdUnitIdIOS", &QuorvexSettings::applovinRewardedAdUnitIdIOS)
      .Field("applovinBannerAdUnitIdAndroid", &QuorvexSettings::applovinBannerAdUnitIdAndroid)
      .Field("applovinBannerAdUnitIdIOS", &QuorvexSettings::applovinBannerAdUnitIdIOS)
      .Field("applovinAppOpenAdUnitIdAndroid", &QuorvexSettings::applovinAppOpenAdUnitIdAndroid)
      .Field("applovinAppOpenAdUnitIdIOS", &QuorvexSettings::applovinAppOpenAdUnitIdIOS)
      .Field("applovinSdkKey", &QuorvexSettings::applovinSdkKey)
      .Field("isApplovinOpenAdsActive", &QuorvexSettings::isApplovinOpenAdsActive)
      .Field("adTypeStartLoadOrder", &QuorvexSettings::adTypeStartLoadOrder)
      .Field("bannerBackgroundColor", &QuorvexSettings::bannerBackgroundColor)
      .Field("isDisableBannerAutoRefresh", &QuorvexSettings::isDisableBannerAutoRefresh)
      .Field("isBannerAdaptive", &QuorvexSettings::isBannerAdaptive)
      .Field("applovinBannerPosition", &QuorvexSettings::applovinBannerPosition)
      .Field("bannerWidth", &QuorvexSettings::bannerWidth)
      .Field("isAnalyticsServiceLogging", &QuorvexSettings::isAnalyticsServiceLogging)
      .Field("isAppMetricaActive", &QuorvexSettings::isAppMetricaActive)
      .Field("appMetricaApiKey", &QuorvexSettings::appMetricaApiKey)
      .Field("exceptionReporting", &QuorvexSettings::exceptionReporting)
      .Field("sessionTimeoutSec", &QuorvexSettings::sessionTimeoutSec)
      .Field("locationTracking", &QuorvexSettings::locationTracking)
      .Field("logs", &QuorvexSettings::logs)
      .Field("handleFirstActivationAsUpdate", &QuorvexSettings::handleFirstActivationAsUpdate)
      .Field("statisticSending", &QuorvexSettings::statisticSending)
      .Field("isTenjinActive", &QuorvexSettings::isTenjinActive)
      .Field("storeType", &QuorvexSettings::storeType)
      .Field("tenjinApiKeyAndroid", &QuorvexSettings::tenjinApiKeyAndroid)
      .Field("tenjinApiKeyIos", &QuorvexSettings::tenjinApiKeyIos)
      .Field("requestATT", &QuorvexSettings::requestATT)
      .Field("isSubscribeAppLovinImpressions", &QuorvexSettings::isSubscribeAppLovinImpressions)
      .Field("isOptInParams", &QuorvexSettings::isOptInParams)
      .Field("isFacebookSdkActive", &QuorvexSettings::isFacebookSdkActive)
      .Field("fbAppIdCounter", &QuorvexSettings::fbAppIdCounter)
      .Field("facebookAppIds", &QuorvexSettings::facebookAppIds)
      .Field("facebookAppLabels", &QuorvexSettings::facebookAppLabels)
      .Field("clientTokens", &QuorvexSettings::clientTokens)
      .Field("isFirebaseActive", &QuorvexSettings::isFirebaseActive);
}

bool QuorvexSettings::WasFound() {
  Current();
  return engine::World::Current().Get<QuorvexSettingsState>().loaded.Get() != nullptr;
}

QuorvexSettings& QuorvexSettings::Current() {
  engine::World& world = engine::World::Current();
  auto& state = world.Get<QuorvexSettingsState>();
  if (QuorvexSettings* live = state.loaded.Get()) return *live;
  if (!state.fallback) {
    if (auto* asset = engine::Resources::Load<QuorvexSettings>(world, "Quorvex/QXSettings")) {
      state.loaded = asset;
      return *asset;
    }
    engine::Log::Error("Not found options file. Check path: Resources/Quorvex/QXSettings.asset.");
    state.fallback = std::make_unique<QuorvexSettings>();
  }
  return *state.fallback;
}

}  // namespace services
