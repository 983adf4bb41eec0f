// FirebaseAnalyticsProvider: the analytics and crash-reporting SDK's provider
// (services/sdk/crash_analytics.h).
//
// Sends wait for the SDK's readiness check, which completes on a worker thread. The ready flag,
// the check-running flag and the waiting events are guarded by one lock; the completion takes
// the waiting events out under it and sends them, in order, after releasing it. A disabled
// provider queues nothing. Ad revenue sent before readiness is not queued.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "services/analytics/analytics_provider.h"
#include "services/sdk/crash_analytics.h"

namespace services {

class FirebaseAnalyticsProvider final : public AnalyticsProvider {
 public:
  static void Describe(engine::TypeBuilder<FirebaseAnalyticsProvider>& type);

  void InitializeOnAwake() override;
  bool TrySendEvent(const std::string& eventName) override;
  bool TrySendEvent(const std::string& eventName, const std::string& value) override;
  bool TrySendEvent(const std::string& eventName, const AnalyticsFields& values) override;
  bool TrySendEvent(const std::string& eventName, const AnalyticsPairs& data) override;
  bool TrySendAdRevenue(const std::string& eventName, const AdRevenueData& adRevenue) override;
  bool IsInitialized() const override;
  /// A readiness check has started and not yet completed.
  bool IsCheckRunning() const;
  /// Events waiting for readiness.
  size_t WaitingCount() const;

 private:
  struct Shared {
    mutable std::mutex lock;
    bool ready = false;
    bool isInitProcess = false;
    std::vector<WaitingMessages> _waitingMessages;
    std::shared_ptr<ICrashAnalyticsSdk> sdk;
  };
  void CheckReadiness();
  /// Sends now when ready; otherwise starts a check and queues the event. Returns whether sent.
  bool SendOrQueue(const std::string& eventName, AnalyticsFields data, bool hasFields);
  static void Send(ICrashAnalyticsSdk& sdk, const std::string& eventName, const AnalyticsFields& data);

  std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};

}  // namespace services
