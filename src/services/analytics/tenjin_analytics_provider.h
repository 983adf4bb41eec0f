// TenjinAnalyticsProvider: the install-attribution SDK's provider (services/sdk/attribution_sdk.h).
//
// Connects when the service starts and each time the app regains focus; each connect clears the
// ready flag first and sets it at its end. Sends by name or by name and value; the map and pair
// forms are not supported (error, false). `ANDROID_KEY` is the key used when the settings hold
// none; it is data, set on the component, and is never logged. Main thread.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "services/ads/quorvex_settings.h"
#include "services/analytics/analytics_provider.h"
#include "services/sdk/attribution_sdk.h"

namespace services {

/// The attribution conversion value kept in the preferences; valid for a day after it was saved.
namespace conversion_value {
constexpr std::string_view CONVERSATION_VALUE_SAVE_KEY = "Postback_Conversion_Value";
constexpr std::string_view CONVERSATION_VALUE_TIME_SAVE_KEY = "Postback_Conversion_Time_Value";
/// The stored value while it is less than a day old; otherwise stores and returns -1.
int Load();
/// Stores the value and the local time now, as text.
void Save(int value);
}  // namespace conversion_value

/// The attribution SDK's opt-in parameters, in the order they are handed over.
const std::vector<std::string>& AttributionOptInParameters();

class TenjinAnalyticsProvider final : public AnalyticsProvider {
 public:
  enum class ConversationType { Low = 0, Medium = 1, High = 2 };
  struct Settings {
    static void Describe(engine::TypeBuilder<Settings>& type);
    StoreType StoreType = StoreType::googleplay;
    std::string ApiKeyAndroid, ApiKeyIos;
    bool RequestATT = false;
    bool IsOptInParams = true;
    bool IsSubscribeAppLovinImpressions = true;
  };
  static void Describe(engine::TypeBuilder<TenjinAnalyticsProvider>& type);

  void InitializeOnAwake() override;
  void InitializeOnStart() override;
  bool TrySendEvent(const std::string& eventName) override;
  bool TrySendEvent(const std::string& eventName, const std::string& value) override;
  bool TrySendEvent(const std::string& eventName, const AnalyticsFields& values) override;
  bool TrySendEvent(const std::string& eventName, const AnalyticsPairs& data) override;
  bool TrySendAdRevenue(const std::string& eventName, const AdRevenueData& adRevenue) override;
  void TenjinConnect();
  int LoadConversationValue() { return conversion_value::Load(); }
  void SaveConversationValue(int value) { conversion_value::Save(value); }
  void SendConversationValue() {}
  bool HasInstance() const { return tenjinInstance != nullptr; }

  std::string ANDROID_KEY;  // 32 upper-case letters and digits, from the data
  std::string IOS_KEY;
  Settings settings;
  std::map<ConversationType, std::string> conversationCoarseVariants{
      {ConversationType::Low, "low"}, {ConversationType::Medium, "medium"}, {ConversationType::High, "high"}};

 private:
  void CreateInstance();
  /// Whether an event can go out now; without an instance yet it warns that `eventName` waits.
  bool CanSend(const std::string& eventName) const;
  /// Logs that the fields forms are not supported; false.
  static bool NotSupported();
  void SubscribeImpressions();
  void OnMediationInitialized();
  void OnApplicationFocus(bool focused);

  std::string apiKey;
  std::shared_ptr<IAttributionSdk> tenjinInstance;
  bool _listensToFocus = false;
};

}  // namespace services
