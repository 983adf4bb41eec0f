/*
 * Drives the mobile analytics SDK from two components: a provider used by the analytics service,
 * and a standalone scene component. Both activate the SDK from their options, resume its session
 * on start, pass on the app's pauses and hand queued exception texts over on update. The provider
 * refuses sends until InitializeOnAwake has activated the SDK, and follows each accepted send with
 * a request to send the buffer. Exceptions travel from a log listener through a locked queue to
 * the update.
 */
#include "services/analytics/appmetrica_analytics_provider.h"

#include <mutex>

#include "engine/base/serde.h"
#include "engine/scene/application.h"
#include "engine/scene/world.h"
#include "services/ads/quorvex_settings.h"

namespace services {

namespace {
// Shared by the AppMetricaQuorvex components of one world; the provider relies on its own
// _isInitialized instead.
struct AppMetricaState {
  bool componentActivated = false;  // AppMetricaQuorvex::s_isInitialized
};
// The SDK handle is made once; the lock keeps a second maker out while the first runs.
std::mutex handleLock;
// The lock covers only fetching the handle; calls made on the returned reference run outside it.
IMobileAnalytics& Handle() {
  std::lock_guard guard(handleLock);
  return MobileAnalytics();
}

// Tells the SDK's session of a change of the app's pause; `actual` is the last one it was told.
void FollowPause(bool& actual, bool paused) {
  // Repeated notices are dropped: after a pause, a second true does nothing, and the next false
  // resumes the session once.
  if (paused == actual) return;
  actual = paused;
  if (paused)
    Handle().PauseSession();
  else
    Handle().ResumeSession();
}

}  // namespace

void AppMetricaOptions::Describe(engine::TypeBuilder<AppMetricaOptions>& type) {
  type.Field("ApiKey", &AppMetricaOptions::ApiKey)
      .Note("The mobile analytics key, handed to it and never logged.")
      .Field("SessionTimeoutSec", &AppMetricaOptions::SessionTimeoutSec)
      .Note("The session timeout in seconds handed to the mobile analytics.")
      .Field("ExceptionsReporting", &AppMetricaOptions::ExceptionsReporting)
      .Note("Reports the engine's exception reports as errors once started.")
      .Field("LocationTracking", &AppMetricaOptions::LocationTracking)
      .Note("The location-tracking switch handed to the mobile analytics.")
      .Field("Logs", &AppMetricaOptions::Logs)
      .Note("The logging switch handed to the mobile analytics.")
      .Field("HandleFirstActivationAsUpdate", &AppMetricaOptions::HandleFirstActivationAsUpdate)
      .Note("Handed to the mobile analytics: the first start counts as an update rather than an install.")
      .Field("StatisticsSending", &AppMetricaOptions::StatisticsSending)
      .Note("The statistics-sending switch handed to the mobile analytics.");
}

void ExceptionReporter::Start() {
  // Starting again keeps the present listener, so one exception is not queued twice. The provider
  // counts on this, since its enable hook can run more than once.
  if (_listener) return;
  // The callback captures the queue, not the reporter, and only stores text; the SDK is not called
  // from inside logging.
  _listener = std::make_unique<engine::LogListener>([queue = _queue](const engine::LogLine& line) {
    if (!line.exception) return;
    std::lock_guard guard(queue->lock);
    queue->messages.push_back(line.text);
  });
}

void ExceptionReporter::Drain(IMobileAnalytics& sdk) {
  std::vector<std::string> messages;
  {
    std::lock_guard guard(_queue->lock);
    // Swapping empties the queue in one short step. The reports run after the lock is released, so
    // an exception logged meanwhile can be queued and goes out with the next drain.
    messages.swap(_queue->messages);
  }
  for (const std::string& message : messages) sdk.ReportError(message, "");
}

// Overwrites every option, so values set by hand before this call are lost.
void AppMetricaOptions::CopyFromSettings() {
  const QuorvexSettings& settings = QuorvexSettings::Current();
  ApiKey = settings.appMetricaApiKey;
  ExceptionsReporting = settings.exceptionReporting;
  SessionTimeoutSec = settings.sessionTimeoutSec;
  LocationTracking = settings.locationTracking;
  Logs = settings.logs;
  HandleFirstActivationAsUpdate = settings.handleFirstActivationAsUpdate;
  StatisticsSending = settings.statisticSending;
}

MobileAnalyticsConfig AppMetricaOptions::Config() const {
  // Filled by position, so the order must follow the config's members; swapping two of the
  // switches would still compile. ExceptionsReporting is left out because the ExceptionReporter
  // acts on it here.
  return {ApiKey,          SessionTimeoutSec, Logs, HandleFirstActivationAsUpdate, StatisticsSending,
          LocationTracking};
}

int MobileAdFormat(AdRevenueData::AdTypeEnum type) {
  // Rewarded, for example, passes as 2. A member added or renumbered in one enumeration has to
  // change in the other too.
  return static_cast<int>(type);  // the two enumerations share members and values
}

void AppmetricaAnalyticsProvider::InitializeOnAwake() {
  // With the setting off, _isInitialized stays false, which makes each send return false and keeps
  // pause changes from reaching the SDK.
  _isEnabled = QuorvexSettings::Current().isAppMetricaActive;
  if (!_isEnabled) {
    _isInitialized = false;
    return;
  }
  // Must come before Activate, because Config reads the copied options.
  options.CopyFromSettings();
  Handle().Activate(options.Config());
  _isInitialized = true;
  // If the component was enabled before this point, its enable hook found _isInitialized false and
  // did not start the reporter, so it is run again here.
  if (IsActiveAndEnabled()) OnOnEnable();
}

void AppmetricaAnalyticsProvider::OnStart() {
  if (_isInitialized) Handle().ResumeSession();
  // Added whether or not the SDK is active; the handler itself checks _isInitialized.
  GetWorld().Get<engine::Application>().OnPause.AddListener(
      engine::Bind(this, &AppmetricaAnalyticsProvider::OnApplicationPause));
}

void AppmetricaAnalyticsProvider::OnApplicationPause(bool paused) {
  if (_isInitialized) FollowPause(_actualPauseStatus, paused);
}

void AppmetricaAnalyticsProvider::OnOnEnable() {
  if (_isInitialized && options.ExceptionsReporting) _exceptions.Start();
}

void AppmetricaAnalyticsProvider::OnOnDisable() {
  _exceptions.Stop();
}

void AppmetricaAnalyticsProvider::OnUpdate() {
  _exceptions.Drain(Handle());
}

// Shared ending of the provider's sends. True means the SDK was given the event, not that it was
// delivered.
bool AppmetricaAnalyticsProvider::Sent() {
  Handle().SendEventsBuffer();
  return true;
}

bool AppmetricaAnalyticsProvider::TrySendEvent(const std::string& eventName) {
  if (!_isInitialized) return false;
  Handle().ReportEventJson(eventName, "");
  return Sent();
}

bool AppmetricaAnalyticsProvider::TrySendEvent(const std::string& eventName, const std::string& value) {
  if (!_isInitialized) return false;
  // The value becomes the key of a single field: event "shop" with value "open" reports a field
  // named "open" holding an empty text.
  Handle().ReportEvent(eventName, AnalyticsFields{{value, std::string()}});
  return Sent();
}

bool AppmetricaAnalyticsProvider::TrySendEvent(const std::string& eventName, const AnalyticsFields& values) {
  if (!_isInitialized) return false;
  Handle().ReportEvent(eventName, values);
  return Sent();
}

bool AppmetricaAnalyticsProvider::TrySendEvent(const std::string& eventName, const AnalyticsPairs& data) {
  if (!_isInitialized) return false;
  // FieldsOf merges repeated keys, the last value winning.
  Handle().ReportEvent(eventName, FieldsOf(data));
  return Sent();
}

// The event name is unused: the SDK takes revenue as a record of its own kind. That record is
// filled by position, so its order matters here as well.
bool AppmetricaAnalyticsProvider::TrySendAdRevenue(const std::string&, const AdRevenueData& adRevenue) {
  if (!_isInitialized) return false;
  Handle().ReportAdRevenue({adRevenue.AdRevenue, adRevenue.Currency, MobileAdFormat(adRevenue.AdType),
                            adRevenue.AdNetwork, adRevenue.AdUnitId, adRevenue.AdUnitName,
                            adRevenue.AdPlacementId, adRevenue.AdPlacementName, adRevenue.Precision,
                            adRevenue.Payload});
  return Sent();
}

bool AppMetricaQuorvex::s_isInitialized() {
  return engine::World::Current().Get<AppMetricaState>().componentActivated;
}

void AppMetricaQuorvex::OnAwake() {
  AppMetricaState& state = GetWorld().Get<AppMetricaState>();
  // A later component in the same world stops here: its settings are not copied and the SDK is not
  // activated again.
  if (state.componentActivated) return;
  // When the switch is off, the options held by the component itself are used.
  if (_loadSettingsFromQuorvexSettings) options.CopyFromSettings();
  state.componentActivated = true;
  Handle().Activate(options.Config());
}

void AppMetricaQuorvex::OnStart() {
  Handle().ResumeSession();
  GetWorld().Get<engine::Application>().OnPause.AddListener(
      engine::Bind(this, &AppMetricaQuorvex::OnApplicationPause));
}

void AppMetricaQuorvex::OnApplicationPause(bool paused) {
  FollowPause(_actualPauseStatus, paused);
}

void AppMetricaQuorvex::OnOnEnable() {
  // Relies on OnAwake having copied the settings when that is asked for; otherwise the component's
  // own value decides.
  if (options.ExceptionsReporting) _exceptions.Start();
}

void AppMetricaQuorvex::OnOnDisable() {
  _exceptions.Stop();
}

void AppMetricaQuorvex::OnUpdate() {
  // Texts gathered by the listener since the last update are reported here, in the order they were
  // logged.
  _exceptions.Drain(Handle());
}

void AppmetricaAnalyticsProvider::Describe(engine::TypeBuilder<AppmetricaAnalyticsProvider>& type) {
  type.Base<AnalyticsProvider>()
      .Field("options", &AppmetricaAnalyticsProvider::options)
      .Note("The settings the analytics is activated with, copied from the publisher's settings.")
      .Field("_actualPauseStatus", &AppmetricaAnalyticsProvider::_actualPauseStatus)
      .Note("Whether the analytics session was last told the app is paused.");
}

void AppMetricaQuorvex::Describe(engine::TypeBuilder<AppMetricaQuorvex>& type) {
  type.Base<engine::Component>()
      .Field("options", &AppMetricaQuorvex::options)
      .Note("The settings the analytics is activated with.")
      .Field("_loadSettingsFromQuorvexSettings", &AppMetricaQuorvex::_loadSettingsFromQuorvexSettings)
      .Note("Copies the settings from the publisher's settings before activating.")
      .Field("_actualPauseStatus", &AppMetricaQuorvex::_actualPauseStatus)
      .Note("Whether the analytics session was last told the app is paused.");
}

}  // namespace services
