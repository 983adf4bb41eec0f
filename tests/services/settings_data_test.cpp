/*
 * Checks that the settings objects come from files in the data folder. A non-empty asset path
 * marks a loaded object, and two values are compared as well.
 */
#include "services/ads/quorvex_settings.h"
#include "services/device/network_settings.h"
#include "services/sdk/ad_mediation.h"
#include "services/sdk/crash_analytics.h"
#include "services/sdk/store_services.h"
#include "services_fixture.h"

namespace services::test {
namespace {

using SettingsDataTest = ServicesTest;

// The shipped settings load from the data folder, not from the built-in defaults.
TEST_F(SettingsDataTest, ShippedSettingsLoad) {
  EXPECT_FALSE(NetworkServiceSettings::Current().GetAssetPath().empty());
  EXPECT_EQ(NetworkServiceSettings::Current()._timeServerPort, 13);
  EXPECT_FALSE(AdMediationStandIn().GetAssetPath().empty());
  EXPECT_FALSE(StoreStandIn().GetAssetPath().empty());
  EXPECT_EQ(StoreStandIn()._updateStartResult, AppUpdateErrorCode::ErrorUserCanceled);
  EXPECT_FALSE(QuorvexSettings::Current().GetAssetPath().empty());
  EXPECT_FALSE(CrashAnalyticsStandIn().GetAssetPath().empty());
  // The capture is a fixture member, built before the types are registered, so it covers
  // registration and the loads above.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace services::test
