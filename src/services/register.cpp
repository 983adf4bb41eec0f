#include "services/register.h"

#include "engine/base/type_registry.h"
#include "services/ads/ads_manager.h"
#include "services/ads/ads_manager_base.h"
#include "services/ads/ads_service.h"
#include "services/ads/app_lovin_ads_provider.h"
#include "services/ads/app_lovin_module.h"
#include "services/ads/quorvex_ads_manager.h"
#include "services/ads/quorvex_ads_provider.h"
#include "services/ads/quorvex_master_example.h"
#include "services/ads/quorvex_settings.h"
#include "services/analytics/analytics_controllers.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/analytics_service.h"
#include "services/analytics/appmetrica_analytics_provider.h"
#include "services/analytics/facebook_analytics_provider.h"
#include "services/analytics/firebase_analytics_provider.h"
#include "services/analytics/tenjin_analytics_controller.h"
#include "services/analytics/tenjin_analytics_provider.h"
#include "services/device/internet_checker.h"
#include "services/device/network_settings.h"
#include "services/sdk/ad_mediation.h"
#include "services/sdk/crash_analytics.h"
#include "services/sdk/store_services.h"

namespace services {

void RegisterServicesTypes() {
  engine::RegisterEnum<AdsManagerBase::AdType>({{"Interstitial", 0}, {"Rewarded", 1}, {"Banner", 2}});
  engine::RegisterEnum<AdModuleName>({{"AppLovin", 2304}});
  engine::RegisterEnum<AdFormat>({{"Interstitial", 0}, {"Rewarded", 1}, {"Banner", 2}});
  engine::RegisterEnum<InternetChecker::ConnectionResult>(
      {{"Working", 0}, {"NetworkCardDisabled", 1}, {"CannotReachWebsite", 2}});
  engine::RegisterEnum<ReviewErrorCode>(
      {{"NoError", 0}, {"ErrorRequestingFlow", 1}, {"ErrorLaunchingFlow", 2}, {"PlayStoreNotFound", 3}});
  engine::RegisterEnum<AppUpdateErrorCode>({{"NoError", 0},
                                            {"NoErrorPartiallyAllowed", 1},
                                            {"ErrorUnknown", 2},
                                            {"ErrorApiNotAvailable", 3},
                                            {"ErrorInvalidRequest", 4},
                                            {"ErrorUpdateUnavailable", 5},
                                            {"ErrorUpdateNotAllowed", 6},
                                            {"ErrorDownloadNotPresent", 7},
                                            {"ErrorUpdateInProgress", 8},
                                            {"ErrorInternalError", 9},
                                            {"ErrorUserCanceled", 10},
                                            {"ErrorUpdateFailed", 11},
                                            {"ErrorPlayStoreNotFound", 12},
                                            {"ErrorAppNotOwned", 13}});
  engine::Register<core::Singleton<AdsManagerBase>>();
  engine::Register<AdvertisementModuleBase>();
  engine::Register<AdsManagerBase>();
  engine::Register<AdsManager>();
  engine::Register<AppLovinModule>();
  engine::RegisterEnum<AdType>({{"None", 0},
                                {"Interstitial", 1},
                                {"Rewarded", 2},
                                {"InterstitialBanner", 3},
                                {"AppOpen", 4},
                                {"RewardedBanner", 5}});
  engine::RegisterEnum<AdsProviderType>({{"None", 0}, {"AppLovin", 1}, {"Quorvex", 2}});
  engine::Register<AdsProvider>();
  engine::Register<AdsService>();
  engine::Register<QuorvexAdsManager>();
  engine::Register<SelfAdImageSettings>();
  engine::Register<FakeAdWindow>();
  engine::Register<QuorvexAdsProvider>();
  engine::Register<AppLovinAdsProvider>();
  engine::Register<QuorvexMasterExample>();
  engine::Register<AdMediationStandInSettings>();
  engine::Register<core::Singleton<AnalyticsManager>>();
  engine::Register<AnalyticsManager>();
  engine::Register<core::Singleton<InternetChecker>>();
  engine::Register<InternetChecker>();
  engine::Register<NetworkServiceSettings>();
  engine::Register<StoreStandInSettings>();
  engine::RegisterEnum<AnalyticsProviderType>(
      {{"None", 0}, {"AppMetrica", 1}, {"Facebook", 2}, {"Firebase", 4}, {"Tenjin", 8}});
  engine::RegisterEnum<AdRevenueData::AdTypeEnum>(
      {{"Native", 0}, {"Banner", 1}, {"Rewarded", 2}, {"Interstitial", 3}, {"Mrec", 4}, {"Other", 5}});
  engine::Register<AdTypeOrder>();
  engine::RegisterEnum<BannerPosition>({{"TopLeft", 0},
                                        {"TopCenter", 1},
                                        {"TopRight", 2},
                                        {"Centered", 3},
                                        {"CenterLeft", 4},
                                        {"CenterRight", 5},
                                        {"BottomLeft", 6},
                                        {"BottomCenter", 7},
                                        {"BottomRight", 8}});
  engine::RegisterEnum<StoreType>({{"unspecified", 0}, {"googleplay", 1}, {"amazon", 2}, {"other", 3}});
  engine::Register<QuorvexSettings>();
  engine::Register<CrashAnalyticsStandInSettings>();
  engine::Register<AnalyticsProvider>();
  engine::Register<FirebaseAnalyticsProvider>();
  engine::Register<AppMetricaOptions>();
  engine::Register<AppmetricaAnalyticsProvider>();
  engine::Register<AppMetricaQuorvex>();
  engine::Register<FacebookAnalyticsProvider>();
  engine::Register<TenjinAnalyticsProvider::Settings>();
  engine::Register<TenjinAnalyticsProvider>();
  engine::Register<AnalyticsController>();
  engine::Register<RevenueAnalyticsController>();
  engine::Register<AppMetricaRevenueAnalyticsController>();
  engine::Register<FirebaseRevenueAnalyticsController>();
  engine::Register<TenjinRevenueAnalyticsController>();
  engine::Register<FirebaseShowAdCounterAnalyticsController>();
  engine::Register<AppMetricaAdErrorsAnalyticsController>();
  engine::Register<AnalyticsService>();
  engine::Register<core::AbstractSingleton<TenjinAnalyticsController>>();
  engine::Register<TenjinAnalyticsController>();
}

}  // namespace services
