/*
 * Hands the types of the ads, analytics, device and SDK code to the engine's type registry in one
 * flat list. Classes and structs go through Register and enumerations through RegisterEnum. It
 * keeps no state of its own, and the includes above are there to give each named type its full
 * definition.
 */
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

// InAppReview, InAppUpdate and InternetTime have no entry: they cannot be constructed and offer
// only static members, so there is no object to describe.
void RegisterServicesTypes() {
  // This enumeration is nested in AdsManagerBase and is a different type from the namespace's own
  // AdType further down, so each needs its own call.
  engine::RegisterEnum<AdsManagerBase::AdType>();
  engine::RegisterEnum<AdModuleName>();
  engine::RegisterEnum<AdFormat>();
  engine::RegisterEnum<InternetChecker::ConnectionResult>();
  engine::RegisterEnum<ReviewErrorCode>();
  engine::RegisterEnum<AppUpdateErrorCode>();
  // Each instance of the singleton template is a separate type with its own entry. The list puts
  // it ahead of the class it is made for, here and for the three others like it.
  engine::Register<core::Singleton<AdsManagerBase>>();
  engine::Register<AdvertisementModuleBase>();
  engine::Register<AdsManagerBase>();
  engine::Register<AdsManager>();
  engine::Register<AppLovinModule>();
  engine::RegisterEnum<AdType>();
  engine::RegisterEnum<AdsProviderType>();
  engine::Register<AdsProvider>();
  engine::Register<AdsService>();
  engine::Register<QuorvexAdsManager>();
  engine::Register<SelfAdImageSettings>();
  engine::Register<FakeAdWindow>();
  engine::Register<QuorvexAdsProvider>();
  engine::Register<AppLovinAdsProvider>();
  engine::Register<QuorvexMasterExample>();
  // AdMediationStandIn loads this type as a data asset by its path, and falls back to default
  // values when there is none.
  engine::Register<AdMediationStandInSettings>();
  engine::Register<core::Singleton<AnalyticsManager>>();
  engine::Register<AnalyticsManager>();
  // InternetChecker::Describe names exactly this instance as its base, so the entry has to match
  // that template argument.
  engine::Register<core::Singleton<InternetChecker>>();
  engine::Register<InternetChecker>();
  // NetworkServiceSettings::Current loads this type as an asset in the same way.
  engine::Register<NetworkServiceSettings>();
  engine::Register<StoreStandInSettings>();
  engine::RegisterEnum<AnalyticsProviderType>();
  engine::RegisterEnum<AdRevenueData::AdTypeEnum>();
  engine::Register<AdTypeOrder>();
  engine::RegisterEnum<BannerPosition>();
  engine::RegisterEnum<StoreType>();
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
