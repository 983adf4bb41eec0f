// FacebookAnalyticsProvider: the social SDK's provider (services/sdk/social_sdk.h). It activates
// the SDK and sends nothing: every send logs a warning and answers false. Main thread.
#pragma once

#include "services/analytics/analytics_provider.h"

namespace services {

class FacebookAnalyticsProvider final : public AnalyticsProvider {
 public:
  static void Describe(engine::TypeBuilder<FacebookAnalyticsProvider>& type);

  /// Reads isFacebookSdkActive; when on, initializes the SDK if needed and activates the app.
  void InitializeOnAwake() override;
  bool TrySendEvent(const std::string& eventName) override;
  bool TrySendEvent(const std::string& eventName, const std::string& value) override;
  bool TrySendEvent(const std::string& eventName, const AnalyticsFields& values) override;
  bool TrySendEvent(const std::string& eventName, const AnalyticsPairs& data) override;
  bool TrySendAdRevenue(const std::string& eventName, const AdRevenueData& adRevenue) override;

 private:
  void OnInitComplete();
  bool NotSent();
};

}  // namespace services
