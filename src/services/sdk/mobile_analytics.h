// The mobile analytics SDK, as the analytics facade and its provider use it, and its local stand-in.
//
// Calls return at once; the SDK queues and sends by itself. The stand-in sends nothing: it
// appends each call as a JSON line to "mobile_analytics.jsonl" beside the saves (at most 1 MiB,
// see JsonLinesFile); the API key of an activation is never written. One SDK per world; tests
// may put their own in its place. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "services/sdk/analytics_fields.h"
#include "services/sdk/json_lines_file.h"

namespace services {

/// What an activation hands the SDK.
struct MobileAnalyticsConfig {
  std::string apiKey;
  uint32_t sessionTimeoutSec = 10;
  bool logs = false;
  bool handleFirstActivationAsUpdate = false;
  bool statisticsSending = true;
  bool locationTracking = false;
};

/// One paid impression as the SDK takes it; `format` uses the SDK's own numbering (Native 0,
/// Banner 1, Rewarded 2, Interstitial 3, Mrec 4, Other 5).
struct MobileAdRevenue {
  double amount = 0;
  std::string currency;
  int format = 5;
  std::string network, unitId, unitName, placementId, placementName, precision;
  std::map<std::string, std::string> payload;
};

class IMobileAnalytics {
 public:
  virtual ~IMobileAnalytics() = default;
  virtual void Activate(const MobileAnalyticsConfig& config) = 0;
  virtual void ResumeSession() = 0;
  virtual void PauseSession() = 0;
  virtual void ReportEvent(std::string_view eventName) = 0;
  virtual void ReportEvent(std::string_view eventName, const AnalyticsFields& parameters) = 0;
  /// `json` is a JSON object text ("" reads as none).
  virtual void ReportEventJson(std::string_view eventName, std::string_view json) = 0;
  virtual void ReportAdRevenue(const MobileAdRevenue& revenue) = 0;
  virtual void SendEventsBuffer() = 0;
  virtual void ReportError(std::string_view message, std::string_view stackTrace) = 0;
  virtual void SetUserProfileID(std::string_view profileId) = 0;
};

class LocalMobileAnalytics final : public IMobileAnalytics {
 public:
  LocalMobileAnalytics();
  void Activate(const MobileAnalyticsConfig& config) override;
  void ResumeSession() override;
  void PauseSession() override;
  void ReportEvent(std::string_view eventName) override;
  void ReportEvent(std::string_view eventName, const AnalyticsFields& parameters) override;
  void ReportEventJson(std::string_view eventName, std::string_view json) override;
  void ReportAdRevenue(const MobileAdRevenue& revenue) override;
  void SendEventsBuffer() override;
  void ReportError(std::string_view message, std::string_view stackTrace) override;
  void SetUserProfileID(std::string_view profileId) override;

 private:
  JsonLinesFile _file;
};

/// The world's SDK (the stand-in unless replaced).
IMobileAnalytics& MobileAnalytics();
void SetMobileAnalytics(std::shared_ptr<IMobileAnalytics> sdk);

}  // namespace services
