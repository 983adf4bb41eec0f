// The analytics and crash-reporting SDK, as its provider uses it, and its local stand-in.
//
// CheckAndFixDependencies completes on a worker thread of the SDK. The logging calls may come
// from any thread. The stand-in sends nothing: it appends each call as a JSON line to
// "crash_analytics.jsonl" beside the saves (at most 1 MiB, see JsonLinesFile), and its check
// answers, after a short real delay, with the status its settings name.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/data_asset.h"
#include "engine/base/type_slot.h"
#include "services/sdk/analytics_fields.h"

namespace services {

class ICrashAnalyticsSdk {
 public:
  virtual ~ICrashAnalyticsSdk() = default;
  /// `done(status)` runs once on a worker thread; status 0 means every dependency is available.
  virtual void CheckAndFixDependencies(std::function<void(int status)> done) = 0;
  virtual void ReportUncaughtExceptionsAsFatal() = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(std::string_view name) = 0;
  /// Parameters are texts or numbers.
  virtual void LogEvent(std::string_view name, const AnalyticsFields& parameters) = 0;
};

class CrashAnalyticsStandInSettings : public engine::DataAsset {
 public:
  static void Describe(engine::TypeBuilder<CrashAnalyticsStandInSettings>& type);
  int _dependencyStatus = 0;
  double _checkSeconds = 0.05;
};

/// The world's SDK (the stand-in unless replaced) and the stand-in's settings, from
/// "Services/CrashAnalyticsStandInSettings" when present. Main thread.
std::shared_ptr<ICrashAnalyticsSdk> CrashAnalytics();
void SetCrashAnalytics(std::shared_ptr<ICrashAnalyticsSdk> sdk);
CrashAnalyticsStandInSettings& CrashAnalyticsStandIn();

}  // namespace services
