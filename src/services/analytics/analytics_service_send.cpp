// AnalyticsService's dispatch: the first matching provider of the table takes the send.
#include "engine/base/log.h"
#include "services/analytics/analytics_service.h"

namespace services {

namespace {
const char* Result(bool sent) {
  return sent ? "SUCCESS" : "FAILED";
}
}  // namespace

// Table order decides when several keys fit. With Facebook (2) filed before AppMetrica (1), a
// request for both (3) stops at Facebook, since 2 & 3 is 2, and AppMetrica gets nothing. An entry
// whose provider is gone is skipped, so a later match can still take the send.
AnalyticsProvider* AnalyticsService::FirstMatch(AnalyticsProviderType providerType) const {
  for (const auto& pair : analyticsProviders.list) {
    auto key = static_cast<int32_t>(pair.Key);
    AnalyticsProvider* provider = pair.Value.Get();
    if (provider && (key & static_cast<int32_t>(providerType)) == key) return provider;
  }
  return nullptr;
}

// The other sends follow this same pattern: pick a provider, try it once, then log if asked. A
// refusal is not passed on to the next matching provider.
bool AnalyticsService::SendEvent(AnalyticsProviderType providerType, const std::string& eventName) {
  AnalyticsProvider* provider = FirstMatch(providerType);
  // Without a match the call is skipped and the result is false, the same answer as a provider's
  // refusal; only the log tells the two apart.
  bool sent = provider && provider->TrySendEvent(eventName);
  if (!isLogging) return sent;
  // Built after the logging check, so a quiet send pays nothing for the text. It names the
  // requested flags, not the provider chosen: a request for 3 logs "AppMetrica, Facebook" though
  // one provider took it.
  std::string flags = ProviderTypeText(providerType);
  if (provider)
    engine::Log::Info("[QuorvexMaster Analytics] Send event {} in {} - {}.", eventName, flags, Result(sent));
  else
    engine::Log::Info(
        "[QuorvexMaster Analytics] Send event {} in {} - FAILED. Not found AnalyticsProviderType {}.",
        eventName, flags, flags);
  return sent;
}

bool AnalyticsService::SendEvent(AnalyticsProviderType providerType, const std::string& eventName,
                                 const std::string& value) {
  AnalyticsProvider* provider = FirstMatch(providerType);
  // How the value is represented is up to the provider; the AppMetrica one turns it into a field's
  // key.
  bool sent = provider && provider->TrySendEvent(eventName, value);
  if (!isLogging) return sent;
  std::string flags = ProviderTypeText(providerType);
  if (provider)
    engine::Log::Info("[QuorvexMaster Analytics] Send event {} with value {} in {} - {}.", eventName, value,
                      flags, Result(sent));
  else
    engine::Log::Info(
        "[QuorvexMaster Analytics] Send event {} with value {} in {} - FAILED. Not found "
        "AnalyticsProviderType {}.",
        eventName, value, flags, flags);
  return sent;
}

bool AnalyticsService::SendEventConcat(AnalyticsProviderType providerType, const std::string& eventName,
                                       const std::string& value) {
  // The provider sees a plain event without a value, such as "level_3", and the log shows it that
  // way too.
  return SendEvent(providerType, ConcatEventName(eventName, value));
}

bool AnalyticsService::SendEvent(AnalyticsProviderType providerType, const std::string& eventName,
                                 const AnalyticsFields& values) {
  AnalyticsProvider* provider = FirstMatch(providerType);
  // The fields go to the provider as they are; their JSON text is made only for the log.
  bool sent = provider && provider->TrySendEvent(eventName, values);
  if (!isLogging) return sent;
  std::string flags = ProviderTypeText(providerType);
  if (provider)
    engine::Log::Info("[QuorvexMaster Analytics] Send event {} with values {} in {} - {}.", eventName,
                      values.ToJson(), flags, Result(sent));
  else
    engine::Log::Info(
        "[QuorvexMaster Analytics] Send event {} with values {} in {} - FAILED. Not found "
        "AnalyticsProviderType {}.",
        eventName, values.ToJson(), flags, flags);
  return sent;
}

bool AnalyticsService::SendEvent(AnalyticsProviderType providerType, const std::string& eventName,
                                 const AnalyticsPairs& data) {
  AnalyticsProvider* provider = FirstMatch(providerType);
  // The pairs are handed over unconverted, so repeated keys reach the provider, which decides how
  // to merge them. The log line leaves their contents out.
  bool sent = provider && provider->TrySendEvent(eventName, data);
  if (!isLogging) return sent;
  std::string flags = ProviderTypeText(providerType);
  if (provider)
    engine::Log::Info("[QuorvexMaster Analytics] Send event {} with params in {} - {}.", eventName, flags,
                      Result(sent));
  else
    engine::Log::Info(
        "[QuorvexMaster Analytics] Send event {} with params in {} - FAILED. Not found AnalyticsProviderType "
        "{}.",
        eventName, flags, flags);
  return sent;
}

bool AnalyticsService::SendAdRevenue(AnalyticsProviderType providerType, const std::string& eventName,
                                     const AdRevenueData& adRevenue) {
  AnalyticsProvider* provider = FirstMatch(providerType);
  // The event name is passed along, but a provider may ignore it, as the AppMetrica one does.
  bool sent = provider && provider->TrySendAdRevenue(eventName, adRevenue);
  if (!isLogging) return sent;
  std::string flags = ProviderTypeText(providerType);
  // The log carries the kind of ad but neither the amount nor the currency.
  std::string adType = engine::EnumToString(adRevenue.AdType);
  if (provider)
    engine::Log::Info("[QuorvexMaster Analytics] Send AdRevenue event {} {} in {} - {}.", eventName, adType,
                      flags, Result(sent));
  else
    engine::Log::Info(
        "[QuorvexMaster Analytics] Send AdRevenue event {} {} in {} - FAILED. Not found "
        "AnalyticsProviderType {}.",
        eventName, adType, flags, flags);
  return sent;
}

}  // namespace services
