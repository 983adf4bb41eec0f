/*
 * Stands in for the mobile analytics SDK by turning each call into one JSON line in a local file.
 * Texts from callers pass through JsonQuote or AnalyticsFields, so quotes and line breaks in them
 * cannot split a record. The world's slot holds the SDK in use, and the local one is made when the
 * slot is found empty.
 */
#include "services/sdk/mobile_analytics.h"

#include <fmt/format.h>

#include "engine/scene/world.h"

namespace services {

namespace {
struct MobileAnalyticsSlot {
  std::shared_ptr<IMobileAnalytics> sdk;
};
// Gives the JSON spelling for the flags that Activate() formats.
const char* Bool(bool value) {
  return value ? "true" : "false";
}
}  // namespace

LocalMobileAnalytics::LocalMobileAnalytics() : _file("mobile_analytics.jsonl", 1 << 20) {}

// Only whether the API key is empty gets written, never the key. In the format text {{ and }}
// stand for single braces, and the two raw strings join into one.
void LocalMobileAnalytics::Activate(const MobileAnalyticsConfig& config) {
  _file.Append(fmt::format(
      R"({{"activate":{{"has_api_key":{},"session_timeout":{},"logs":{},"first_activation_as_update":{},)"
      R"("statistics_sending":{},"location_tracking":{}}}}})",
      Bool(!config.apiKey.empty()), config.sessionTimeoutSec, Bool(config.logs),
      Bool(config.handleFirstActivationAsUpdate), Bool(config.statisticsSending),
      Bool(config.locationTracking)));
}

void LocalMobileAnalytics::ResumeSession() {
  _file.Append(R"({"session":"resume"})");
}

void LocalMobileAnalytics::PauseSession() {
  _file.Append(R"({"session":"pause"})");
}

void LocalMobileAnalytics::ReportEvent(std::string_view eventName) {
  _file.Append("{\"event\":" + JsonQuote(eventName) + "}");
}

void LocalMobileAnalytics::ReportEvent(std::string_view eventName, const AnalyticsFields& parameters) {
  _file.Append("{\"event\":" + JsonQuote(eventName) + ",\"parameters\":" + parameters.ToJson() + "}");
}

// The caller's JSON is stored as a quoted text, not as a nested object: {"a":1} becomes
// "{\"a\":1}". Malformed input therefore still leaves a valid line.
void LocalMobileAnalytics::ReportEventJson(std::string_view eventName, std::string_view json) {
  _file.Append("{\"event\":" + JsonQuote(eventName) + ",\"json\":" + JsonQuote(json) + "}");
}

// The payload is written as an object of its own beside the fixed fields, so a payload key such as
// "amount" cannot replace the real one.
void LocalMobileAnalytics::ReportAdRevenue(const MobileAdRevenue& revenue) {
  AnalyticsFields payload;
  for (const auto& [key, value] : revenue.payload) payload.Set(key, value);
  AnalyticsFields fields{{"amount", revenue.amount},
                         {"currency", revenue.currency},
                         {"format", int64_t{revenue.format}},
                         {"network", revenue.network},
                         {"unit_id", revenue.unitId},
                         {"unit_name", revenue.unitName},
                         {"placement_id", revenue.placementId},
                         {"placement_name", revenue.placementName},
                         {"precision", revenue.precision}};
  _file.Append("{\"ad_revenue\":" + fields.ToJson() + ",\"payload\":" + payload.ToJson() + "}");
}

// Only records the call: every Append has already written its line, so nothing is waiting here to
// be sent.
void LocalMobileAnalytics::SendEventsBuffer() {
  _file.Append(R"({"send_events_buffer":true})");
}

// Line breaks in the stack trace are escaped, which keeps the record on one line.
void LocalMobileAnalytics::ReportError(std::string_view message, std::string_view stackTrace) {
  _file.Append("{\"error\":" + JsonQuote(message) + ",\"stack_trace\":" + JsonQuote(stackTrace) + "}");
}

void LocalMobileAnalytics::SetUserProfileID(std::string_view profileId) {
  _file.Append("{\"user_profile_id\":" + JsonQuote(profileId) + "}");
}

// The reference is borrowed from the slot; fetch it again after SetMobileAnalytics(), which may
// destroy the old SDK.
IMobileAnalytics& MobileAnalytics() {
  auto& slot = engine::World::Current().Get<MobileAnalyticsSlot>();
  if (!slot.sdk) slot.sdk = std::make_shared<LocalMobileAnalytics>();
  return *slot.sdk;
}

// Null makes the next MobileAnalytics() call create a new local one.
void SetMobileAnalytics(std::shared_ptr<IMobileAnalytics> sdk) {
  engine::World::Current().Get<MobileAnalyticsSlot>().sdk = std::move(sdk);
}

}  // namespace services
