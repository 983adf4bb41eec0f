/*
 * Connects a scene to the attribution SDK with the component's own key. Initialize hooks the app's
 * pause event and connects, and each return from a pause connects again on the same instance.
 * SendEvent can also create the instance, but only TenjinConnect sets the initialized flag.
 */
#include "services/analytics/tenjin_analytics_controller.h"

#include "engine/scene/application.h"
#include "services/analytics/tenjin_analytics_provider.h"

namespace services {

void TenjinAnalyticsController::Describe(engine::TypeBuilder<TenjinAnalyticsController>& type) {
  type.Base<core::AbstractSingleton<TenjinAnalyticsController>>()
      .Field("sdkKeyAndroid", &TenjinAnalyticsController::sdkKeyAndroid)
      .Note("The install-attribution key the instance is made with, never logged.")
      .Field("sdkKeyIos", &TenjinAnalyticsController::sdkKeyIos)
      .Note("The iOS key; nothing reads it in this build.")
      .Field("conversationCoarseVariants", &TenjinAnalyticsController::conversationCoarseVariants)
      .Note("The coarse conversion names, low to high; nothing reads them in this build.")
      .Operation("TenjinConnect", &TenjinAnalyticsController::TenjinConnect)
      .Note(
          "Makes the attribution instance when there is none, connects, and subscribes to the mediation "
          "network's impressions.");
}

void TenjinAnalyticsController::Initialize() {
  // Keeps the listener single if Initialize runs again; a second one would connect twice on each
  // resume.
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
  // The key is read only here, and the instance is then kept, so changing sdkKeyAndroid later has
  // no effect. The opt-in comes before the first connect.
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
  // Uses the same preference keys as TenjinAnalyticsProvider, so both see one stored value.
  return conversion_value::Load();
}

void TenjinAnalyticsController::SaveConversationValue(int value) {
  conversion_value::Save(value);
}

}  // namespace services
