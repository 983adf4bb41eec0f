// AnalyticsService: the publisher's analytics layer, a table of providers (one per outside SDK).
//
// A persistent scene component; the first one found is the instance and later ones destroy
// themselves. A send names the wanted providers as flags and goes to the first provider of the
// table whose every key flag is among them (a None key matches every request). Initialize (once)
// readies the providers, then hands itself to each controller and files it under its type.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/type_info.h"
#include "general/serializable_dictionary.h"
#include "services/analytics/analytics_provider.h"

namespace services {

class AnalyticsService final : public engine::Component, public IAnalyticsService {
 public:
  static constexpr std::string_view SEPARATOR = "_";
  static void Describe(engine::TypeBuilder<AnalyticsService>& type);

  /// The stored instance, else the first one in the loaded scenes (the others are destroyed).
  static AnalyticsService* Instance();
  bool TryGetProvider(AnalyticsProviderType type, AnalyticsProvider*& provider) const;
  /// The table's pairs in table order.
  std::vector<std::pair<AnalyticsProviderType, AnalyticsProvider*>> Providers() const;
  void Initialize();
  /// The controller of that exact type (initializing first); null and an error when there is none.
  template <class T>
  T* GetAnalyticsController() {
    Initialize();
    auto it = controllersDictionary.find(std::type_index(typeid(T)));
    if (it == controllersDictionary.end()) {
      const engine::TypeInfo* info = engine::FindTypeOf<T>();
      engine::Log::Error("Unknown controller type {}", info ? info->name : std::string(typeid(T).name()));
      return nullptr;
    }
    return dynamic_cast<T*>(it->second.Get());
  }

  bool SendEvent(AnalyticsProviderType providerType, const std::string& eventName) override;
  bool SendEvent(AnalyticsProviderType providerType, const std::string& eventName, const std::string& value);
  bool SendEventConcat(AnalyticsProviderType providerType, const std::string& eventName,
                       const std::string& value);
  bool SendEvent(AnalyticsProviderType providerType, const std::string& eventName,
                 const AnalyticsFields& values) override;
  bool SendEvent(AnalyticsProviderType providerType, const std::string& eventName,
                 const AnalyticsPairs& data);
  bool SendAdRevenue(AnalyticsProviderType providerType, const std::string& eventName,
                     const AdRevenueData& adRevenue) override;
  static std::string ConcatEventName(const std::string& eventName, const std::string& value);

  general::SerializableDictionary<AnalyticsProviderType, engine::Ref<AnalyticsProvider>> analyticsProviders;
  std::vector<engine::Ref<AnalyticsController>> controllers;
  bool isLogging = false;  // set from the settings when the service starts

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnOnDestroy() override;

 private:
  AnalyticsProvider* FirstMatch(AnalyticsProviderType providerType) const;
  std::map<std::type_index, engine::Ref<AnalyticsController>> controllersDictionary;
  bool isInitialized = false;
};

}  // namespace services
