/*
 * Passes events to the analytics SDK once its dependency check has succeeded and holds earlier
 * ones back until then. The event forms all go through SendOrQueue, which sends at once, or starts
 * a check through CheckReadiness and queues. The check's completion turns on crash reporting and
 * collection, raises the ready flag and flushes the queue. Calls that send or start the check are
 * made with the lock released.
 */
#include "services/analytics/firebase_analytics_provider.h"

#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "services/ads/quorvex_settings.h"

namespace services {

namespace {
// Strings pass through as they are; every other kind of value is written by JsonValue.
std::string TextOf(const AnalyticsValue& value) {
  if (auto* text = std::get_if<std::string>(&value)) return *text;
  return JsonValue(value);
}
}  // namespace

void FirebaseAnalyticsProvider::InitializeOnAwake() {
  // Must be set before the check, which does nothing for a disabled provider.
  _isEnabled = QuorvexSettings::Current().isFirebaseActive;
  CheckReadiness();
}

bool FirebaseAnalyticsProvider::IsInitialized() const {
  std::lock_guard guard(_shared->lock);
  return _shared->ready;
}

bool FirebaseAnalyticsProvider::IsCheckRunning() const {
  std::lock_guard guard(_shared->lock);
  return _shared->isInitProcess;
}

size_t FirebaseAnalyticsProvider::WaitingCount() const {
  std::lock_guard guard(_shared->lock);
  return _shared->_waitingMessages.size();
}

void FirebaseAnalyticsProvider::CheckReadiness() {
  // At most one check runs at a time, and none once ready. The SDK pointer is copied out so that
  // the call below runs unlocked: the completion takes the same non-recursive mutex and would
  // deadlock if it ran inside the call.
  std::shared_ptr<ICrashAnalyticsSdk> sdk;
  {
    std::lock_guard guard(_shared->lock);
    if (_shared->isInitProcess || _shared->ready) return;
    if (!_isEnabled) {
      _shared->ready = false;
      return;
    }
    _shared->isInitProcess = true;
    if (!_shared->sdk) _shared->sdk = CrashAnalytics();
    sdk = _shared->sdk;
  }
  // The completion holds the shared block, never this component, which may be gone by then.
  sdk->CheckAndFixDependencies([shared = _shared](int status) {
    std::vector<WaitingMessages> taken;
    {
      std::lock_guard guard(shared->lock);
      if (status == 0) {
        shared->sdk->ReportUncaughtExceptionsAsFatal();
        shared->sdk->SetAnalyticsCollectionEnabled(true);
        shared->ready = true;
        // Taken in the same locked step that sets ready, so an event is either in this batch or
        // its sender sees ready and sends it itself. After a failed check the queue stays, and the
        // next send starts a new check.
        taken.swap(shared->_waitingMessages);
      } else {
        engine::Log::Error("Could not resolve all Firebase dependencies: {}", status);
      }
      shared->isInitProcess = false;
    }
    for (const WaitingMessages& message : taken) Send(*shared->sdk, message.eventMessage, message.data);
  });
}

void FirebaseAnalyticsProvider::Send(ICrashAnalyticsSdk& sdk, const std::string& eventName,
                                     const AnalyticsFields& data) {
  // An event without fields is logged by name alone; otherwise each value is turned into text
  // first.
  if (data.Empty()) return sdk.LogEvent(eventName);
  AnalyticsFields texts;
  for (const auto& [key, value] : data.Entries()) texts.Set(key, TextOf(value));
  sdk.LogEvent(eventName, texts);
}

// False means not sent yet, or disabled. A queued event also answers false and goes out later, so
// a caller that repeats it on false would send it twice.
bool FirebaseAnalyticsProvider::SendOrQueue(const std::string& eventName, AnalyticsFields data,
                                            bool hasFields) {
  std::shared_ptr<ICrashAnalyticsSdk> sdk;
  {
    std::lock_guard guard(_shared->lock);
    if (_shared->ready) sdk = _shared->sdk;
  }
  if (sdk) {
    Send(*sdk, eventName, data);
    return true;
  }
  if (!_isEnabled) return false;
  CheckReadiness();
  {
    // Ready is read again under the lock that guards the queue, because the check may have
    // completed since the first look. The data is moved only when queued, so it is still whole for
    // the direct send below.
    std::lock_guard guard(_shared->lock);
    if (_shared->ready) {
      sdk = _shared->sdk;
    } else {
      _shared->_waitingMessages.push_back({eventName, hasFields ? std::move(data) : AnalyticsFields{}});
    }
  }
  if (sdk) {  // the check finished in between: send it now rather than strand it
    Send(*sdk, eventName, data);
    return true;
  }
  engine::Log::Warning(
      "Firebase is not init yet. Event was {} postponed pending completion of initialization", eventName);
  return false;
}

bool FirebaseAnalyticsProvider::TrySendEvent(const std::string& eventName) {
  return SendOrQueue(eventName, {}, false);
}

bool FirebaseAnalyticsProvider::TrySendEvent(const std::string& eventName, const std::string& value) {
  // The value becomes the field's key, with an empty text beside it.
  return SendOrQueue(eventName, AnalyticsFields{{value, std::string()}}, true);
}

bool FirebaseAnalyticsProvider::TrySendEvent(const std::string& eventName, const AnalyticsFields& values) {
  return SendOrQueue(eventName, values, true);
}

bool FirebaseAnalyticsProvider::TrySendEvent(const std::string& eventName, const AnalyticsPairs& data) {
  return SendOrQueue(eventName, FieldsOf(data), true);
}

bool FirebaseAnalyticsProvider::TrySendAdRevenue(const std::string& eventName,
                                                 const AdRevenueData& adRevenue) {
  std::shared_ptr<ICrashAnalyticsSdk> sdk;
  {
    std::lock_guard guard(_shared->lock);
    if (_shared->ready) sdk = _shared->sdk;
  }
  if (!sdk) {
    CheckReadiness();
    return false;
  }
  // These fields skip TextOf, so the amount stays a number. It is rounded to float first: 0.1 goes
  // out as about 0.1000000015.
  AnalyticsFields fields{{"ad_platform", adRevenue.AdNetwork},
                         {"ad_source", adRevenue.AdPlacementName},
                         {"ad_unit_name", adRevenue.AdUnitId},
                         {"ad_format", engine::EnumToString(adRevenue.AdType)},
                         {"value", static_cast<double>(static_cast<float>(adRevenue.AdRevenue))},
                         {"currency", adRevenue.Currency}};
  sdk->LogEvent(eventName, fields);
  return true;
}

void FirebaseAnalyticsProvider::Describe(engine::TypeBuilder<FirebaseAnalyticsProvider>& type) {
  type.Base<AnalyticsProvider>();
}

}  // namespace services
