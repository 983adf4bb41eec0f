// TenjinAnalyticsController: a stand-alone connector to the install-attribution SDK for scenes
// without the publisher analytics service. It makes the SDK instance with its own key (data:
// `sdkKeyAndroid`, never logged), connects when it registers and each time the app comes back
// from a pause, subscribing to the mediation SDK's impressions at every connect, and sends events.
// A scene singleton (not kept across scene loads). Main thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singletons/abstract_singleton.h"
#include "services/sdk/attribution_sdk.h"

namespace services {

class TenjinAnalyticsController final : public core::AbstractSingleton<TenjinAnalyticsController> {
 public:
  static constexpr std::string_view CONVERSATION_VALUE_SAVE_KEY = "Postback_Conversion_Value";
  static constexpr std::string_view CONVERSATION_VALUE_TIME_SAVE_KEY = "Postback_Conversion_Time_Value";
  static void Describe(engine::TypeBuilder<TenjinAnalyticsController>& type);

  void Initialize() override;
  void InitRoutine() { TenjinConnect(); }
  void TenjinConnect();
  /// Sends by name alone when `value` is empty; makes the SDK instance first when there is none.
  void SendEvent(const std::string& evnt, const std::string& value);
  int LoadConversationValue();
  void SaveConversationValue(int value);
  bool GetInitialized() const { return _initialized; }

  std::string sdkKeyAndroid;
  std::string sdkKeyIos;
  std::vector<std::string> conversationCoarseVariants{"low", "medium", "high"};

 private:
  void CreateInstance();
  void OnApplicationPause(bool paused);

  std::shared_ptr<IAttributionSdk> tenjinInstance;
  bool _initialized = false;
  bool _listensToPause = false;
};

}  // namespace services
