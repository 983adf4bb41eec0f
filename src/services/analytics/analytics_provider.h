// The publisher analytics layer's shared types: provider flags, the ad-revenue record, the
// provider and controller bases and what controllers see of the service.
//
// A provider wraps one outside SDK; each send returns true when the SDK was given the event.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"
#include "services/sdk/analytics_fields.h"

namespace services {

enum class AnalyticsProviderType : int32_t {
  None = 0,
  AppMetrica = 1,
  Facebook = 2,
  Firebase = 4,
  Tenjin = 8
};
constexpr AnalyticsProviderType operator|(AnalyticsProviderType a, AnalyticsProviderType b) {
  return static_cast<AnalyticsProviderType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
/// "AppMetrica, Firebase"; "None" for no flag.
std::string ProviderTypeText(AnalyticsProviderType type);

/// One paid ad impression.
struct AdRevenueData {
  enum class AdTypeEnum { Native = 0, Banner = 1, Rewarded = 2, Interstitial = 3, Mrec = 4, Other = 5 };
  /// A revenue that is not finite is stored as 0.
  AdRevenueData(double revenue, std::string currency);

  double AdRevenue = 0;  // stored exactly as given; written with '.' in every locale
  std::string Currency;
  AdTypeEnum AdType = AdTypeEnum::Other;
  std::string AdNetwork, AdUnitId, AdUnitName, AdPlacementId, AdPlacementName, Precision;
  std::map<std::string, std::string> Payload;
};

using AnalyticsPairs = std::vector<std::pair<std::string, AnalyticsValue>>;

/// The pairs as fields, in their order; a later pair with a name already there replaces its value.
AnalyticsFields FieldsOf(const AnalyticsPairs& data);

class AnalyticsProvider : public engine::Component {
 public:
  struct WaitingMessages {
    std::string eventMessage;
    AnalyticsFields data;
  };
  static void Describe(engine::TypeBuilder<AnalyticsProvider>& type);

  virtual void InitializeOnAwake() {}
  virtual void InitializeOnStart() {}
  virtual void Deinitialize() {}
  virtual bool TrySendEvent(const std::string& eventName) = 0;
  virtual bool TrySendEvent(const std::string& eventName, const std::string& value) = 0;
  virtual bool TrySendEvent(const std::string& eventName, const AnalyticsFields& values) = 0;
  virtual bool TrySendEvent(const std::string& eventName, const AnalyticsPairs& data) = 0;
  virtual bool TrySendAdRevenue(const std::string& eventName, const AdRevenueData& adRevenue) = 0;

  virtual bool IsEnabled() const { return _isEnabled; }
  virtual bool IsInitialized() const { return _isInitialized; }

 protected:
  bool _isEnabled = false;
  bool _isInitialized = false;
};

/// What controllers see of the analytics service; each send answers whether a provider took it.
class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual bool SendEvent(AnalyticsProviderType providerType, const std::string& eventName) = 0;
  virtual bool SendEvent(AnalyticsProviderType providerType, const std::string& eventName,
                         const AnalyticsFields& values) = 0;
  virtual bool SendAdRevenue(AnalyticsProviderType providerType, const std::string& eventName,
                             const AdRevenueData& adRevenue) = 0;
};

/// A scene component that turns ads-service events into analytics for one provider kind. The
/// service initializes each controller once; a controller deinitializes itself when destroyed.
class AnalyticsController : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AnalyticsController>& type);

  virtual AnalyticsProviderType ProviderType() const = 0;
  /// Keeps the service; does not set IsInitialized.
  virtual void Initialize(IAnalyticsService& analyticsService) { _analyticsService = &analyticsService; }
  virtual void DeInitialize() {}

  /// The service given to Initialize; null before it or once the service is gone.
  IAnalyticsService* GetAnalyticsService() const { return _analyticsService.Get(); }
  bool IsInitialized() const { return _isInitialized; }

 protected:
  void OnOnDestroy() override { DeInitialize(); }

  engine::Ref<IAnalyticsService> _analyticsService;
  bool _isInitialized = false;
};

}  // namespace services
