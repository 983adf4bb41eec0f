// QuorvexSettings: the publisher's settings asset, read by its ads service, its mediation provider
// and its analytics service and providers. Loaded once per world from "Quorvex/QXSettings"; when
// the data lacks it, an error is logged and these defaults stand in. Ids and keys live in the
// asset's data, never in code: the unit ids below are placeholders.
#pragma once

#include <string>
#include <vector>

#include "engine/base/data_asset.h"
#include "engine/base/math.h"
#include "engine/base/type_slot.h"
#include "services/sdk/ad_mediation.h"
#include "services/sdk/attribution_sdk.h"

namespace services {

enum class AdType : uint8_t;

/// One entry of the mediation provider's start-up load order.
struct AdTypeOrder {
  static void Describe(engine::TypeBuilder<AdTypeOrder>& type);
  bool isStartLoadImmediately = false;
  AdType adType{};
};

class QuorvexSettings : public engine::DataAsset {
 public:
  static void Describe(engine::TypeBuilder<QuorvexSettings>& type);
  /// The world's settings (loaded once per world).
  static QuorvexSettings& Current();
  /// Whether the world's data has the asset (else Current() is the defaults, and an error was logged).
  static bool WasFound();

  std::string privacyPolicy = "https://quorvex.example/privacy-policy";
  bool isAdsServiceLogging = false;
  float firstSessionInterstitialPlayCooldown = 120;  // seconds
  float interstitialPlayCooldown = 60;
  bool isDropIntTimerAfterRewarded = false;
  bool isAppOpenAdsActive = false;
  float appOpenAdsCooldown = 60;
  bool isAddVersionToPlacement = false;
  bool isShowBannerOnStartAutomatically = false;
  bool isAppLovinActive = true;
  std::string applovinInterstitialAdUnitIdAndroid = "YOUR_INTERSTITIAL_AD_UNIT_ID";
  std::string applovinInterstitialAdUnitIdIOS = "YOUR_INTERSTITIAL_AD_UNIT_ID";
  std::string applovinRewardedAdUnitIdAndroid = "YOUR_REWARDED_AD_UNIT_ID";
  std::string applovinRewardedAdUnitIdIOS = "YOUR_REWARDED_AD_UNIT_ID";
  std::string applovinBannerAdUnitIdAndroid = "YOUR_BANNER_AD_UNIT_ID";
  std::string applovinBannerAdUnitIdIOS = "YOUR_BANNER_AD_UNIT_ID";
  std::string applovinAppOpenAdUnitIdAndroid = "YOUR_BANNER_AD_UNIT_ID";
  std::string applovinAppOpenAdUnitIdIOS = "YOUR_BANNER_AD_UNIT_ID";
  std::string applovinSdkKey = "YOUR_SDK_KEY";
  bool isApplovinOpenAdsActive = false;
  std::vector<AdTypeOrder> adTypeStartLoadOrder;
  engine::Color bannerBackgroundColor{0, 0, 1, 1};
  bool isDisableBannerAutoRefresh = false;
  bool isBannerAdaptive = false;
  BannerPosition applovinBannerPosition = BannerPosition::BottomCenter;
  int bannerWidth = 320;
  bool isAnalyticsServiceLogging = false;
  bool isAppMetricaActive = true;
  std::string appMetricaApiKey;
  bool exceptionReporting = true;
  uint32_t sessionTimeoutSec = 60;
  bool locationTracking = false;
  bool logs = false;
  bool handleFirstActivationAsUpdate = false;
  bool statisticSending = false;
  bool isTenjinActive = true;
  StoreType storeType = StoreType::googleplay;
  std::string tenjinApiKeyAndroid;
  std::string tenjinApiKeyIos;
  bool requestATT = false;
  bool isSubscribeAppLovinImpressions = false;
  bool isOptInParams = true;
  bool isFacebookSdkActive = true;
  int fbAppIdCounter = 0;
  std::vector<std::string> facebookAppIds;
  std::vector<std::string> facebookAppLabels;
  std::vector<std::string> clientTokens;
  bool isFirebaseActive = true;
};

}  // namespace services
