// The mobile analytics SDK, as the analytics facade uses it, and its local stand-in.
//
// Calls return at once; the SDK queues and sends by itself. The stand-in sends nothing: it
// appends each call as a JSON line to "mobile_analytics.jsonl" beside the saves (at most 1 MiB,
// see JsonLinesFile). One SDK per world; tests may put their own in its place.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/sdk/analytics_fields.h"
#include "services/sdk/json_lines_file.h"

namespace services {

class IMobileAnalytics {
 public:
  virtual ~IMobileAnalytics() = default;
  virtual void ReportEvent(std::string_view eventName) = 0;
  virtual void ReportEvent(std::string_view eventName, const AnalyticsFields& parameters) = 0;
  virtual void SetUserProfileID(std::string_view profileId) = 0;
};

class LocalMobileAnalytics final : public IMobileAnalytics {
 public:
  LocalMobileAnalytics();
  void ReportEvent(std::string_view eventName) override;
  void ReportEvent(std::string_view eventName, const AnalyticsFields& parameters) override;
  void SetUserProfileID(std::string_view profileId) override;

 private:
  JsonLinesFile _file;
};

/// The world's SDK (the stand-in unless replaced).
IMobileAnalytics& MobileAnalytics();
void SetMobileAnalytics(std::shared_ptr<IMobileAnalytics> sdk);

}  // namespace services
