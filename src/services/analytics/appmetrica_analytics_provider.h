// The mobile analytics SDK's pieces of the publisher layer: its provider, and AppMetricaQuorvex,
// a scene component that activates the same SDK without the analytics service.
//
// Both copy their settings from QuorvexSettings (the component only when asked to) and keep the
// SDK's session in step with the app's pause (engine::Application). The SDK handle is made once
// per world under a lock (services/sdk/mobile_analytics.h); the API key is handed to it and
// never logged. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "services/analytics/analytics_provider.h"
#include "services/sdk/mobile_analytics.h"

namespace services {

/// The SDK settings both components carry; see QuorvexSettings for their meaning.
struct AppMetricaOptions {
  static void Describe(engine::TypeBuilder<AppMetricaOptions>& type);
  std::string ApiKey;
  uint32_t SessionTimeoutSec = 10;
  bool ExceptionsReporting = true;
  bool LocationTracking = false;
  bool Logs = false;
  bool HandleFirstActivationAsUpdate = false;
  bool StatisticsSending = true;

  void CopyFromSettings();
  MobileAnalyticsConfig Config() const;
};

/// While started, collects the engine's exception reports from any thread; Drain hands them to the
/// SDK as errors on the main thread (the engine's lines carry no stack trace).
class ExceptionReporter {
 public:
  void Start();
  void Stop() { _listener.reset(); }
  void Drain(IMobileAnalytics& sdk);

 private:
  struct Queue {
    std::mutex lock;
    std::vector<std::string> messages;
  };
  std::shared_ptr<Queue> _queue = std::make_shared<Queue>();
  std::unique_ptr<engine::LogListener> _listener;
};

class AppmetricaAnalyticsProvider final : public AnalyticsProvider {
 public:
  static void Describe(engine::TypeBuilder<AppmetricaAnalyticsProvider>& type);

  /// Reads isAppMetricaActive; when on, copies the settings and activates the SDK.
  void InitializeOnAwake() override;
  bool TrySendEvent(const std::string& eventName) override;
  bool TrySendEvent(const std::string& eventName, const std::string& value) override;
  bool TrySendEvent(const std::string& eventName, const AnalyticsFields& values) override;
  bool TrySendEvent(const std::string& eventName, const AnalyticsPairs& data) override;
  bool TrySendAdRevenue(const std::string& eventName, const AdRevenueData& adRevenue) override;
  void OnApplicationPause(bool paused);

  AppMetricaOptions options;
  bool _actualPauseStatus = false;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnOnEnable() override;
  void OnOnDisable() override;

 private:
  bool Sent();
  ExceptionReporter _exceptions;
};

class AppMetricaQuorvex final : public engine::Component {
 public:
  static constexpr std::string_view VERSION = "1.0.0";
  static void Describe(engine::TypeBuilder<AppMetricaQuorvex>& type);
  /// Whether an instance has activated the SDK in this world.
  static bool s_isInitialized();
  void OnApplicationPause(bool paused);

  AppMetricaOptions options;
  bool _loadSettingsFromQuorvexSettings = true;
  bool _actualPauseStatus = false;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnOnEnable() override;
  void OnOnDisable() override;

 private:
  ExceptionReporter _exceptions;
};

/// The mobile analytics SDK's numbering of an ad format.
int MobileAdFormat(AdRevenueData::AdTypeEnum type);

}  // namespace services
