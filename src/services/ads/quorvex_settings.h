// QuorvexSettings: the publisher's settings asset, read by its ads service and its analytics
// providers. Loaded from "Services/QuorvexSettings" when the data has it, else these defaults.
// Holds the switches read so far; keys live here, never in code.
#pragma once

#include <string>
#include <vector>

#include "engine/base/data_asset.h"
#include "engine/base/math.h"
#include "engine/base/type_registry.h"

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

  std::string privacyPolicy;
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
  std::string applovinRewardedAdUnitIdAndroid = "YOUR_REWARDED_AD_UNIT_ID";
  std::string applovinBannerAdUnitIdAndroid = "YOUR_BANNER_AD_UNIT_ID";
  std::string applovinAppOpenAdUnitIdAndroid = "YOUR_BANNER_AD_UNIT_ID";
  std::string applovinSdkKey = "YOUR_SDK_KEY";
  bool isApplovinOpenAdsActive = false;
  std::vector<AdTypeOrder> adTypeStartLoadOrder;
  engine::Color bannerBackgroundColor{0, 0, 1, 1};
  bool isDisableBannerAutoRefresh = false;
  bool isAnalyticsServiceLogging = false;
  bool isFirebaseActive = true;
};

}  // namespace services
