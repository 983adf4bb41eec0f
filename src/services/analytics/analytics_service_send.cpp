// AnalyticsService's dispatch: the first matching provider of the table takes the send.
#include "engine/base/log.h"
#include "services/analytics/analytics_service.h"

namespace services {

template <class Send>
bool AnalyticsService::Dispatch(AnalyticsProviderType providerType, Send send, const std::string& found,
                                const std::string& missing) {
  std::string flags = ProviderTypeText(providerType);
  for (const auto& pair : analyticsProviders.list) {
    auto key = static_cast<int32_t>(pair.Key);
    AnalyticsProvider* provider = pair.Value.Get();
    if (!provider || (key & static_cast<int32_t>(providerType)) != key) continue;
    bool sent = send(*provider);
    if (isLogging)
      engine::Log::Info("[QuorvexMaster Analytics] Send {} in {} - {}.", found, flags,
                        sent ? "SUCCESS" : "FAILED");
    return sent;
  }
  if (isLogging)
    engine::Log::Info("[QuorvexMaster Analytics] Send {} in {} - FAILED. Not found AnalyticsProviderType {}.",
                      missing, flags, flags);
  return false;
}

bool AnalyticsService::SendEvent(AnalyticsProviderType providerType, const std::string& eventName) {
  std::string what = "event " + eventName;
  return Dispatch(providerType, [&](AnalyticsProvider& p) { return p.TrySendEvent(eventName); }, what, what);
}

bool AnalyticsService::SendEvent(AnalyticsProviderType providerType, const std::string& eventName,
                                 const std::string& value) {
  std::string what = "event " + eventName + " with value " + value;
  return Dispatch(
      providerType, [&](AnalyticsProvider& p) { return p.TrySendEvent(eventName, value); }, what, what);
}

bool AnalyticsService::SendEventConcat(AnalyticsProviderType providerType, const std::string& eventName,
                                       const std::string& value) {
  return SendEvent(providerType, ConcatEventName(eventName, value));
}

bool AnalyticsService::SendEvent(AnalyticsProviderType providerType, const std::string& eventName,
                                 const AnalyticsFields& values) {
  std::string what = "event " + eventName + " with values " + values.ToJson();
  return Dispatch(
      providerType, [&](AnalyticsProvider& p) { return p.TrySendEvent(eventName, values); }, what, what);
}

bool AnalyticsService::SendEvent(AnalyticsProviderType providerType, const std::string& eventName,
                                 const AnalyticsPairs& data) {
  std::string what = "event " + eventName + " with params";
  return Dispatch(
      providerType, [&](AnalyticsProvider& p) { return p.TrySendEvent(eventName, data); }, what, what);
}

bool AnalyticsService::SendAdRevenue(AnalyticsProviderType providerType, const std::string& eventName,
                                     const AdRevenueData& adRevenue) {
  std::string what = "AdRevenue event " + eventName + " " + engine::EnumToString(adRevenue.AdType);
  return Dispatch(
      providerType, [&](AnalyticsProvider& p) { return p.TrySendAdRevenue(eventName, adRevenue); }, what,
      what);
}

}  // namespace services
