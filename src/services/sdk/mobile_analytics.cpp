#include "services/sdk/mobile_analytics.h"

#include "engine/scene/world.h"

namespace services {

namespace {
struct MobileAnalyticsSlot {
  std::shared_ptr<IMobileAnalytics> sdk;
};
}  // namespace

LocalMobileAnalytics::LocalMobileAnalytics() : _file("mobile_analytics.jsonl", 1 << 20) {}

void LocalMobileAnalytics::ReportEvent(std::string_view eventName) {
  _file.Append("{\"event\":" + JsonQuote(eventName) + "}");
}

void LocalMobileAnalytics::ReportEvent(std::string_view eventName, const AnalyticsFields& parameters) {
  _file.Append("{\"event\":" + JsonQuote(eventName) + ",\"parameters\":" + parameters.ToJson() + "}");
}

void LocalMobileAnalytics::SetUserProfileID(std::string_view profileId) {
  _file.Append("{\"user_profile_id\":" + JsonQuote(profileId) + "}");
}

IMobileAnalytics& MobileAnalytics() {
  auto& slot = engine::World::Current().Get<MobileAnalyticsSlot>();
  if (!slot.sdk) slot.sdk = std::make_shared<LocalMobileAnalytics>();
  return *slot.sdk;
}

void SetMobileAnalytics(std::shared_ptr<IMobileAnalytics> sdk) {
  engine::World::Current().Get<MobileAnalyticsSlot>().sdk = std::move(sdk);
}

}  // namespace services
