#include "services/analytics/tenjin_analytics_controller.h"

#include "engine/base/serde.h"
#include "engine/scene/application.h"
#include "services/analytics/tenjin_analytics_provider.h"

namespace services {

void TenjinAnalyticsController::Describe(engine::TypeBuilder<TenjinAnalyticsController>& type) {
  type.Base<core::AbstractSingleton<TenjinAnalyticsController>>()
      .Field("sdkKeyAndroid", &TenjinAnalyticsController::sdkKeyAndroid)
      .Field("sdkKeyIos", &TenjinAnalyticsController::sdkKeyIos)
      .Field("conversationCoarseVariants", &TenjinAnalyticsController::conversationCoarseVariants)
      .Operation("TenjinConnect", &TenjinAnalyticsController::TenjinConnect);
}

void TenjinAnalyticsController::Initialize() {
  if (!_listensToPause) {
    _listensToPause = true;
    GetWorld().Get<engine::Application>().OnPause.AddListener(
        engine::Bind(this, &TenjinAnalyticsController::OnApplicationPause));
  }
  TenjinConnect();
}

void TenjinAnalyticsController::OnApplicationPause(bool paused) {
  if (!paused) TenjinConnect();
}

void TenjinAnalyticsController::CreateInstance() {
  tenjinInstance = AttributionInstance(sdkKeyAndroid);
  tenjinInstance->OptIn(AttributionOptInParameters());
}

void TenjinAnalyticsController::TenjinConnect() {
  if (!tenjinInstance) CreateInstance();
  tenjinInstance->Connect();
  tenjinInstance->SubscribeMediationImpressions();
  _initialized = true;
}

void TenjinAnalyticsController::SendEvent(const std::string& evnt, const std::string& value) {
  if (!tenjinInstance) CreateInstance();
  if (value.empty())
    tenjinInstance->SendEvent(evnt);
  else
    tenjinInstance->SendEvent(evnt, value);
}

int TenjinAnalyticsController::LoadConversationValue() {
  return conversion_value::Load();
}

void TenjinAnalyticsController::SaveConversationValue(int value) {
  conversion_value::Save(value);
}

}  // namespace services
