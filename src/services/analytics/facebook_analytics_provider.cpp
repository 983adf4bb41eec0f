/*
 * Brings up the social SDK when the settings switch it on, and refuses every send.
 * InitializeOnAwake activates at once an SDK that is already up; otherwise it starts the
 * initialization and OnInitComplete finishes the work, so _isInitialized can turn true some time
 * after awake.
 */
#include "services/analytics/facebook_analytics_provider.h"

#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/world.h"
#include "services/ads/quorvex_settings.h"
#include "services/sdk/social_sdk.h"

namespace services {

void FacebookAnalyticsProvider::InitializeOnAwake() {
  // Cleared first, so a disabled provider, or one still waiting for Init, reads as not
  // initialized.
  _isInitialized = false;
  _isEnabled = QuorvexSettings::Current().isFacebookSdkActive;
  if (!_isEnabled) return;
  ISocialSdk& sdk = SocialSdk();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
    _isInitialized = true;
    return;
  }
  // The completion may come after this provider is gone; it then does nothing.
  sdk.Init(
      [self = engine::Ref<FacebookAnalyticsProvider>(this)] {
        if (self) self->OnInitComplete();
      },
      [](bool) {});
}

void FacebookAnalyticsProvider::OnInitComplete() {
  // The completion carries no result, so the SDK itself is asked whether it came up. On failure
  // the flag stays false and nothing here tries again.
  ISocialSdk& sdk = SocialSdk();
  if (!sdk.IsInitialized()) {
    engine::Log::Error("Failed to Initialize the Facebook SDK");
    return;
  }
  sdk.ActivateApp();
  _isInitialized = true;
}

bool FacebookAnalyticsProvider::NotSent() {
  engine::Log::Warning("Not realize for facebook analytics");
  return false;
}

bool FacebookAnalyticsProvider::TrySendEvent(const std::string&) {
  return NotSent();
}
bool FacebookAnalyticsProvider::TrySendEvent(const std::string&, const std::string&) {
  return NotSent();
}
bool FacebookAnalyticsProvider::TrySendEvent(const std::string&, const AnalyticsFields&) {
  return NotSent();
}
bool FacebookAnalyticsProvider::TrySendEvent(const std::string&, const AnalyticsPairs&) {
  return NotSent();
}
bool FacebookAnalyticsProvider::TrySendAdRevenue(const std::string&, const AdRevenueData&) {
  return NotSent();
}

void FacebookAnalyticsProvider::Describe(engine::TypeBuilder<FacebookAnalyticsProvider>& type) {
  type.Base<AnalyticsProvider>();
}

}  // namespace services
