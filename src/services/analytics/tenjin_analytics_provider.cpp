/*
 * Drives the attribution SDK for the analytics service and keeps the conversion value in the
 * preferences. Awake reads whether the provider is enabled; start hooks the focus event and
 * connects, and each regained focus connects again. The first connect copies the publisher's
 * settings and creates the instance, which later connects reuse. Sends need both that instance and
 * a completed connect. Impressions are subscribed directly if the mediation provider is ready, or
 * from its completion event if not.
 */
#include "services/analytics/tenjin_analytics_provider.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/application.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"
#include "services/ads/ads_service.h"
#include "services/ads/app_lovin_ads_provider.h"

namespace services {

namespace conversion_value {
namespace {
// Writes and reads the saved time, so both sides must keep the same format; text saved in another
// one would no longer parse and its value would count as expired.
constexpr const char* TimeFormat = "%Y-%m-%d %H:%M:%S";
std::string LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::ostringstream out;
  out << std::put_time(&local, TimeFormat);
  return out.str();
}
/// Seconds since that local time text, or nothing when it does not read as one.
std::optional<double> SecondsSince(const std::string& text) {
  std::tm when{};
  std::istringstream in(text);
  in >> std::get_time(&when, TimeFormat);
  // The "-" that Load passes when no time was saved ends here, so a value never saved is treated
  // like an expired one.
  if (in.fail()) return std::nullopt;
  // Lets mktime work out whether daylight saving applied at that time. The zero left by the
  // initializer would mean standard time and put summer times an hour off.
  when.tm_isdst = -1;
  std::time_t then = std::mktime(&when);
  if (then == -1) return std::nullopt;
  return std::difftime(std::time(nullptr), then);
}
}  // namespace

int Load() {
  engine::Preferences& prefs = engine::Storage::Prefs();
  std::optional<double> age = SecondsSince(prefs.Get(CONVERSATION_VALUE_TIME_SAVE_KEY, "-"));
  // The limit is 86400 seconds, exclusive: a value saved at 10:00:00 is still returned at 09:59:59
  // the next day (86399), and at 10:00:00 it gives -1, barring a clock change.
  if (age && *age < 24 * 60 * 60) return prefs.Get<int32_t>(CONVERSATION_VALUE_SAVE_KEY, -1);
  // Only the value is reset; the old time stays, so later loads keep giving -1 until Save writes a
  // new one.
  prefs.Set<int32_t>(CONVERSATION_VALUE_SAVE_KEY, -1);
  return -1;
}

void Save(int value) {
  engine::Preferences& prefs = engine::Storage::Prefs();
  prefs.Set<int32_t>(CONVERSATION_VALUE_SAVE_KEY, value);
  prefs.Set(CONVERSATION_VALUE_TIME_SAVE_KEY, LocalNow());
}
}  // namespace conversion_value

const std::vector<std::string>& AttributionOptInParameters() {
  static const std::vector<std::string> parameters{"platform",     "os_version", "app_version",   "locale",
                                                   "device_model", "build_id",   "advertising_id"};
  return parameters;
}

void TenjinAnalyticsProvider::Settings::Describe(engine::TypeBuilder<Settings>& type) {
  type.Field("StoreType", &Settings::StoreType)
      .Note("The store the build is for; taken from the publisher's settings when the provider connects.")
      .Field("ApiKeyAndroid", &Settings::ApiKeyAndroid)
      .Note(
          "The key for the Android build; taken from the publisher's settings when the provider connects, "
          "empty: the provider's own key.")
      .Field("ApiKeyIos", &Settings::ApiKeyIos)
      .Note("The key for the iOS build; taken from the publisher's settings.")
      .Field("RequestATT", &Settings::RequestATT)
      .Note("Kept for the iOS tracking prompt; taken from the publisher's settings, never acted on.")
      .Field("IsOptInParams", &Settings::IsOptInParams)
      .Note("Opts the attribution in to its parameters; taken from the publisher's settings.")
      .Field("IsSubscribeAppLovinImpressions", &Settings::IsSubscribeAppLovinImpressions)
      .Note(
          "Forwards the mediation network's impressions on every connect; taken from the publisher's "
          "settings.");
}

void TenjinAnalyticsProvider::Describe(engine::TypeBuilder<TenjinAnalyticsProvider>& type) {
  type.Base<AnalyticsProvider>()
      .Field("ANDROID_KEY", &TenjinAnalyticsProvider::ANDROID_KEY)
      .Note("The key used when the settings hold none: 32 upper-case letters and digits, never logged.")
      .Field("IOS_KEY", &TenjinAnalyticsProvider::IOS_KEY)
      .Note("The iOS key; nothing reads it in this build.")
      .Field("settings", &TenjinAnalyticsProvider::settings)
      .Note(
          "The provider's copy of its settings, refilled from the publisher's settings when it first "
          "connects.");
}

void TenjinAnalyticsProvider::InitializeOnAwake() {
  _isEnabled = QuorvexSettings::Current().isTenjinActive;
}

void TenjinAnalyticsProvider::InitializeOnStart() {
  // Guards against a second listener, which would connect twice on each focus.
  if (!_listensToFocus) {
    _listensToFocus = true;
    GetWorld().Get<engine::Application>().OnFocus.AddListener(
        engine::Bind(this, &TenjinAnalyticsProvider::OnApplicationFocus));
  }
  TenjinConnect();
}

void TenjinAnalyticsProvider::OnApplicationFocus(bool focused) {
  if (focused) TenjinConnect();
}

void TenjinAnalyticsProvider::TenjinConnect() {
  // Stays false for a disabled provider, which therefore never creates an instance and refuses its
  // sends.
  _isInitialized = false;
  if (!_isEnabled) return;
  if (!tenjinInstance) CreateInstance();
  tenjinInstance->Connect();
  // Tested after CreateInstance, which fills this setting from the publisher's settings on the
  // first connect.
  if (settings.IsSubscribeAppLovinImpressions) SubscribeImpressions();
  _isInitialized = true;
}

// Runs once, as the instance is never dropped. It overwrites whatever `settings` held on the
// component, and later changes to QuorvexSettings are not picked up.
void TenjinAnalyticsProvider::CreateInstance() {
  const QuorvexSettings& source = QuorvexSettings::Current();
  settings.StoreType = source.storeType;
  settings.ApiKeyAndroid = source.tenjinApiKeyAndroid;
  settings.ApiKeyIos = source.tenjinApiKeyIos;
  settings.RequestATT = source.requestATT;
  settings.IsOptInParams = source.isOptInParams;
  settings.IsSubscribeAppLovinImpressions = source.isSubscribeAppLovinImpressions;
  // The publisher's key wins; the component's own key is used only when that one is empty.
  apiKey = settings.ApiKeyAndroid.empty() ? ANDROID_KEY : settings.ApiKeyAndroid;
  tenjinInstance = AttributionInstance(apiKey);
  tenjinInstance->SetAppStoreType(settings.StoreType);
  // Store type and opt-in are set before TenjinConnect makes the first connect.
  if (settings.IsOptInParams) tenjinInstance->OptIn(AttributionOptInParameters());
}

void TenjinAnalyticsProvider::SubscribeImpressions() {
  AdsService* ads = AdsService::Instance();
  auto* mediation =
      ads ? dynamic_cast<AppLovinAdsProvider*>(ads->TryGetProvider(AdsProviderType::AppLovin)) : nullptr;
  // Without an ads service or an AppLovin provider nothing is subscribed; the connect still
  // completes, and the next focus looks again.
  if (!mediation) return;
  if (mediation->IsInitialized()) {
    tenjinInstance->SubscribeMediationImpressions();
    return;
  }
  mediation->OnInitializeComplete.AddListener(
      engine::Bind(this, &TenjinAnalyticsProvider::OnMediationInitialized));
}

// Finishes the subscription that had to wait for the mediation provider, then takes the listener
// off. The provider is looked up afresh because no pointer to it is kept, and either lookup may
// give null.
void TenjinAnalyticsProvider::OnMediationInitialized() {
  if (tenjinInstance) tenjinInstance->SubscribeMediationImpressions();
  AdsService* ads = AdsService::Instance();
  if (AdsProvider* mediation = ads ? ads->TryGetProvider(AdsProviderType::AppLovin) : nullptr)
    if (auto* appLovin = dynamic_cast<AppLovinAdsProvider*>(mediation))
      appLovin->OnInitializeComplete.RemoveListener(
          engine::Bind(this, &TenjinAnalyticsProvider::OnMediationInitialized));
}

bool TenjinAnalyticsProvider::NotSupported() {
  engine::Log::Error("Tenjin now is not supported!");
  return false;
}

// Needs an instance and a completed connect; only a missing instance is logged.
bool TenjinAnalyticsProvider::CanSend(const std::string& eventName) const {
  if (!tenjinInstance) {
    engine::Log::Warning(
        "Tenjin is not init yet. Event {} was postponed pending completion of initialization", eventName);
    return false;
  }
  return _isInitialized;
}

bool TenjinAnalyticsProvider::TrySendEvent(const std::string& eventName) {
  if (!CanSend(eventName)) return false;
  tenjinInstance->SendEvent(eventName);
  return true;
}

bool TenjinAnalyticsProvider::TrySendEvent(const std::string& eventName, const std::string& value) {
  if (!CanSend(eventName)) return false;
  tenjinInstance->SendEvent(eventName, value);
  return true;
}

bool TenjinAnalyticsProvider::TrySendEvent(const std::string&, const AnalyticsFields&) {
  return NotSupported();
}

bool TenjinAnalyticsProvider::TrySendEvent(const std::string&, const AnalyticsPairs&) {
  return NotSupported();
}

bool TenjinAnalyticsProvider::TrySendAdRevenue(const std::string& eventName, const AdRevenueData& adRevenue) {
  // Refuses without a log line, unlike the event forms.
  if (!_isInitialized || !tenjinInstance) return false;
  // The same text in every locale: fmt writes numbers without the locale.
  tenjinInstance->SendEvent(eventName, fmt::format("{}", adRevenue.AdRevenue));
  return true;
}

}  // namespace services
