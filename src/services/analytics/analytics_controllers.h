// The analytics controllers: scene components, listed in AnalyticsService::controllers, that turn
// the publisher ads service's events into analytics through the service.
//
// Revenue controllers forward each paid impression to their provider kind as ad revenue, under
// the event name set for its format (a revenue controller made before the ads service waits for
// AdsService::OnInitialized, once). The ad-count controller counts paid interstitial, rewarded and
// banner impressions over all runs in the preference "FirebaseShowAdCounter" and reports the
// milestones of `_adCounts` to Firebase. The ad-error controller reports failed shows to
// AppMetrica when `_isActive`. Each controller leaves the ads service's events when destroyed.
// Main thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/ads/ads_service.h"
#include "services/analytics/analytics_provider.h"

namespace services {

class RevenueAnalyticsController : public AnalyticsController {
 public:
  static void Describe(engine::TypeBuilder<RevenueAnalyticsController>& type);

  void Initialize(IAnalyticsService& analyticsService) override;
  void DeInitialize() override;
  void SendAdRevenue(const std::string& eventName, const AdRevenueData& adRevenue);
  void Subscribe();
  void OnAdsServiceInitialized();
  bool IsSubscribed() const { return _isSubscribed; }

  std::string revenuePaidInterstitialKey, revenuePaidRewardedKey, revenuePaidBannerKey, revenuePaidMrecKey;

 private:
  void OnRevenueReceivedRewarded(const AdRevenueData& data) { SendAdRevenue(revenuePaidRewardedKey, data); }
  void OnRevenuePaidInterstitial(const AdRevenueData& data) {
    SendAdRevenue(revenuePaidInterstitialKey, data);
  }
  void OnRevenuePaidBanner(const AdRevenueData& data) { SendAdRevenue(revenuePaidBannerKey, data); }
  void OnRevenuePaidMrec(const AdRevenueData& data) { SendAdRevenue(revenuePaidMrecKey, data); }

  engine::Ref<AdsService> _adsService;
  bool _isSubscribed = false;
  bool _waitsForAdsService = false;
};

class AppMetricaRevenueAnalyticsController final : public RevenueAnalyticsController {
 public:
  static void Describe(engine::TypeBuilder<AppMetricaRevenueAnalyticsController>& type);
  AnalyticsProviderType ProviderType() const override { return AnalyticsProviderType::AppMetrica; }
};

class FirebaseRevenueAnalyticsController final : public RevenueAnalyticsController {
 public:
  static void Describe(engine::TypeBuilder<FirebaseRevenueAnalyticsController>& type);
  AnalyticsProviderType ProviderType() const override { return AnalyticsProviderType::Firebase; }
};

class TenjinRevenueAnalyticsController final : public RevenueAnalyticsController {
 public:
  static void Describe(engine::TypeBuilder<TenjinRevenueAnalyticsController>& type);
  AnalyticsProviderType ProviderType() const override { return AnalyticsProviderType::Tenjin; }
};

class FirebaseShowAdCounterAnalyticsController final : public AnalyticsController {
 public:
  static constexpr std::string_view PLAYER_PREFS_KEY = "FirebaseShowAdCounter";
  static void Describe(engine::TypeBuilder<FirebaseShowAdCounterAnalyticsController>& type);

  AnalyticsProviderType ProviderType() const override { return AnalyticsProviderType::Firebase; }
  void Initialize(IAnalyticsService& analyticsService) override;
  void DeInitialize() override;
  void OnAdShowComplete(AdType type);
  /// Logged as an error with `_debug`, else dropped.
  void SendDebugMessage(const std::string& message);

  std::string _showAdCountEvent = "show_ad_count_";
  std::vector<int> _adCounts{100, 120, 150, 200, 300};
  bool _debug = false;

 private:
  void OnInterstitial(const AdRevenueData&) { OnAdShowComplete(AdType::Interstitial); }
  void OnRewarded(const AdRevenueData&) { OnAdShowComplete(AdType::Rewarded); }
  void OnBanner(const AdRevenueData&) { OnAdShowComplete(AdType::InterstitialBanner); }

  engine::Ref<AdsService> _adsService;
};

class AppMetricaAdErrorsAnalyticsController final : public AnalyticsController {
 public:
  static void Describe(engine::TypeBuilder<AppMetricaAdErrorsAnalyticsController>& type);

  AnalyticsProviderType ProviderType() const override { return AnalyticsProviderType::AppMetrica; }
  void Initialize(IAnalyticsService& analyticsService) override;
  void DeInitialize() override;
  void SendMessageAdError(AdType adType, const std::string& placement, const std::string& errorText);

  bool _isActive = false;
  std::string _errorMessageKey = "ad_error_messages";
};

}  // namespace services
