// AnalyticsService: the publisher's analytics layer, a table of providers (one per outside SDK).
//
// A persistent scene component; the first one found is the instance and later ones destroy
// themselves. A send names the wanted providers as flags and goes to the first provider of the
// table whose every key flag is among them (a None key matches every request).
#pragma once

#include <string>
#include <string_view>

#include "general/serializable_dictionary.h"
#include "services/analytics/analytics_provider.h"

namespace services {

class AnalyticsService final : public engine::Component {
 public:
  static constexpr std::string_view SEPARATOR = "_";
  static void Describe(engine::TypeBuilder<AnalyticsService>& type);

  /// The stored instance, else the first one in the loaded scenes (the others are destroyed).
  static AnalyticsService* Instance();
  bool TryGetProvider(AnalyticsProviderType type, AnalyticsProvider*& provider) const;
  void Initialize();

  bool SendEvent(AnalyticsProviderType providerType, const std::string& eventName);
  bool SendEvent(AnalyticsProviderType providerType, const std::string& eventName, const std::string& value);
  bool SendEventConcat(AnalyticsProviderType providerType, const std::string& eventName,
                       const std::string& value);
  bool SendEvent(AnalyticsProviderType providerType, const std::string& eventName,
                 const AnalyticsFields& values);
  bool SendEvent(AnalyticsProviderType providerType, const std::string& eventName,
                 const AnalyticsPairs& data);
  bool SendAdRevenue(AnalyticsProviderType providerType, const std::string& eventName,
                     const AdRevenueData& adRevenue);
  static std::string ConcatEventName(const std::string& eventName, const std::string& value);

  general::SerializableDictionary<AnalyticsProviderType, engine::Ref<AnalyticsProvider>> analyticsProviders;
  bool isLogging = false;  // set from the settings when the service starts

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnOnDestroy() override;

 private:
  template <class Send>
  bool Dispatch(AnalyticsProviderType providerType, Send send, const std::string& found,
                const std::string& missing);
  bool _isInitialized = false;
};

}  // namespace services
