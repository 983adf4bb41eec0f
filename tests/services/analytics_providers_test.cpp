#include <memory>

#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "recording_sdks.h"
#include "services/ads/quorvex_settings.h"
#include "services/analytics/appmetrica_analytics_provider.h"
#include "services/analytics/facebook_analytics_provider.h"
#include "services/analytics/tenjin_analytics_controller.h"
#include "services/analytics/tenjin_analytics_provider.h"
#include "services/sdk/social_sdk.h"
#include "services_fixture.h"

namespace services::test {
namespace {

class AnalyticsProvidersTest : public ServicesTest {
 protected:
  // Both recorders are installed before a test body can create a component, so even the first SDK
  // call lands in a list. The members declared below have default initializers, which run before
  // this body, so neither pointer is null here.
  AnalyticsProvidersTest() {
    SetMobileAnalytics(mobile);
    SetAttributionSdk(attribution);
  }
  // Each call makes a new scene object, so two components from one test never share an object. The
  // test does not own the returned pointer.
  template <class T>
  T* Provider() {
    return world->CreateSceneObject("Provider")->AddComponent<T>();
  }
  engine::Application& App() { return world->Get<engine::Application>(); }

  // Shared ownership lets the test read `calls` on the same object that the code under test writes
  // to.
  std::shared_ptr<RecordingMobileAnalytics> mobile = std::make_shared<RecordingMobileAnalytics>();
  std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
};

// Covers each payload shape once the provider is activated. Each accepted send is followed by its
// own flush, so four sends give four flushes. The name passed with the ad revenue does not show up
// in the recorded call.
TEST_F(AnalyticsProvidersTest, AppMetricaSendsEachFormAndFlushes) {
  QuorvexSettings::Current().sessionTimeoutSec = 25;
  auto* provider = Provider<AppmetricaAnalyticsProvider>();
  EXPECT_FALSE(provider->TrySendEvent("early"));  // not activated: nothing reported
  EXPECT_TRUE(mobile->calls.empty());

  provider->InitializeOnAwake();
  EXPECT_TRUE(provider->TrySendEvent("a"));
  // A plain string value becomes a key with an empty value: "x" is reported as {"x":""}.
  EXPECT_TRUE(provider->TrySendEvent("b", "x"));
  // Typed values keep their type in the JSON, so the integer 1 is written without quotes as
  // {"k":1}.
  EXPECT_TRUE(provider->TrySendEvent("c", AnalyticsPairs{{"k", int64_t{1}}}));
  AdRevenueData revenue(0.5, "USD");
  revenue.AdNetwork = "Applovin";
  revenue.AdType = AdRevenueData::AdTypeEnum::Interstitial;
  EXPECT_TRUE(provider->TrySendAdRevenue("ignored", revenue));
  EXPECT_EQ(mobile->calls, (std::vector<std::string>{"activate timeout=25", "event a json=''", "flush",
                                                     R"(event b {"x":""})", "flush", R"(event c {"k":1})",
                                                     "flush", "revenue Applovin USD 3", "flush"}));
}

// The switch must be off before InitializeOnAwake, which then leaves the provider uninitialized.
// Later sends return false and the SDK sees no call, not even the activation.
TEST_F(AnalyticsProvidersTest, AppMetricaSwitchedOffActivatesNothing) {
  QuorvexSettings::Current().isAppMetricaActive = false;
  auto* provider = Provider<AppmetricaAnalyticsProvider>();
  provider->InitializeOnAwake();
  EXPECT_FALSE(provider->IsInitialized());
  EXPECT_FALSE(provider->TrySendEvent("a"));
  EXPECT_TRUE(mobile->calls.empty());
}

// Expects two resumes for one pause: the first comes from the provider's start in frame one, the
// second from ending the pause. Only the exception is forwarded as an SDK error; the plain error
// stays in the log.
TEST_F(AnalyticsProvidersTest, AppMetricaFollowsThePauseAndReportsExceptions) {
  auto* provider = Provider<AppmetricaAnalyticsProvider>();
  provider->InitializeOnAwake();
  Frames(1);  // starts: resumes the session
  App().SetPaused(true);
  App().SetPaused(false);
  engine::Log::Exception("/Level Spinner.OnUpdate failed: boom");
  engine::Log::Error("a plain error is not an exception");
  // The list is read after one more frame, so the test does not demand that the exception is
  // forwarded inside the log call itself.
  Frames(1);
  EXPECT_EQ(mobile->calls, (std::vector<std::string>{"activate timeout=60", "resume", "pause", "resume",
                                                     "error /Level Spinner.OnUpdate failed: boom"}));
}

// Two components on separate objects stand for a scene that holds a duplicate. The activation is
// counted rather than merely found, because a second one would otherwise go unnoticed.
TEST_F(AnalyticsProvidersTest, AppMetricaComponentActivatesOncePerWorld) {
  auto* first = world->CreateSceneObject("A")->AddComponent<AppMetricaQuorvex>();
  world->CreateSceneObject("B")->AddComponent<AppMetricaQuorvex>();
  Frames(1);
  EXPECT_TRUE(AppMetricaQuorvex::s_isInitialized());
  EXPECT_EQ(std::count(mobile->calls.begin(), mobile->calls.end(), "activate timeout=60"), 1);
  EXPECT_EQ(first->options.SessionTimeoutSec, 60u);  // copied from the settings
}

// Readiness arrives with a later frame, not inside InitializeOnAwake, so the flag is checked on
// both sides of that frame. Being ready does not make the provider accept events: the send still
// returns false and logs a warning.
TEST_F(AnalyticsProvidersTest, FacebookBecomesReadyOnTheSdksCompletionAndSendsNothing) {
  auto* provider = Provider<FacebookAnalyticsProvider>();
  provider->InitializeOnAwake();
  EXPECT_FALSE(provider->IsInitialized());
  Frames(1);
  EXPECT_TRUE(provider->IsInitialized());
  EXPECT_FALSE(provider->TrySendEvent("a"));
  EXPECT_TRUE(log.Contains("Not realize for facebook analytics", engine::LogLevel::Warning));
}

// Initialization has two phases, and a send between them is refused with a warning. The early
// event is missing from the final list, so connecting does not replay it; a caller has to act on
// the false result.
TEST_F(AnalyticsProvidersTest, TenjinSendsOnlyOnceConnected) {
  auto* provider = Provider<TenjinAnalyticsProvider>();
  provider->InitializeOnAwake();
  EXPECT_FALSE(provider->TrySendEvent("early"));
  EXPECT_TRUE(log.Contains("Tenjin is not init yet. Event early was postponed", engine::LogLevel::Warning));

  provider->InitializeOnStart();
  EXPECT_TRUE(provider->TrySendEvent("a"));
  EXPECT_TRUE(provider->TrySendEvent("b", "7"));
  // A field map is refused even when connected. Only a bare name or a name with one string value
  // gets through as an event.
  EXPECT_FALSE(provider->TrySendEvent("c", AnalyticsFields{{"k", 1}}));
  EXPECT_TRUE(log.Contains("Tenjin now is not supported!", engine::LogLevel::Error));
  // Ad revenue is sent as an ordinary event whose value is the amount, so 0.1 arrives as "event
  // revenue=0.1" without the currency.
  EXPECT_TRUE(provider->TrySendAdRevenue("revenue", AdRevenueData(0.1, "USD")));
  EXPECT_EQ(attribution->calls, (std::vector<std::string>{"store 1", "opt-in 7", "connect", "event a",
                                                          "event b=7", "event revenue=0.1"}));
}

// One connect comes from InitializeOnStart and one from regaining focus; losing focus adds none.
// The single opt-in shows that the existing instance is reused instead of being set up again.
TEST_F(AnalyticsProvidersTest, TenjinReconnectsWhenFocusComesBack) {
  auto* provider = Provider<TenjinAnalyticsProvider>();
  provider->InitializeOnAwake();
  provider->InitializeOnStart();
  App().SetFocused(false);
  App().SetFocused(true);
  EXPECT_EQ(std::count(attribution->calls.begin(), attribution->calls.end(), "connect"), 2);
  EXPECT_EQ(std::count(attribution->calls.begin(), attribution->calls.end(), "opt-in 7"), 1);
}

// Both phases run here, so neither of them may create the instance while the switch is off.
TEST_F(AnalyticsProvidersTest, TenjinSwitchedOffNeverMakesAnInstance) {
  QuorvexSettings::Current().isTenjinActive = false;
  auto* provider = Provider<TenjinAnalyticsProvider>();
  provider->InitializeOnAwake();
  provider->InitializeOnStart();
  EXPECT_FALSE(provider->HasInstance());
  EXPECT_TRUE(attribution->calls.empty());
}

// Load answers -1 when there is no usable value. Moving the stored time back to the year 2000 ages
// the saved 12 past its day without waiting.
TEST_F(AnalyticsProvidersTest, ConversionValueLastsADay) {
  engine::Preferences& prefs = engine::Storage::Prefs();
  EXPECT_EQ(conversion_value::Load(), -1);  // no time stored: "-" does not read as one
  conversion_value::Save(12);
  EXPECT_EQ(conversion_value::Load(), 12);
  prefs.Set("Postback_Conversion_Time_Value", "2000-01-01 00:00:00");
  EXPECT_EQ(conversion_value::Load(), -1);
  // Loading an expired value also overwrites it, so 12 cannot come back. The fallback of 0 differs
  // from -1 on purpose: a missing key would read as 0 and fail the check.
  EXPECT_EQ(prefs.Get<int32_t>("Postback_Conversion_Value", 0), -1);
}

// Adding the component to an active object is enough to connect; no frame is run. Pausing adds no
// call, while resuming connects and subscribes again without repeating the opt-in. An empty value
// sends the bare event, so "a" is recorded without an equals sign.
TEST_F(AnalyticsProvidersTest, AttributionControllerConnectsAtStartAndAfterEachPause) {
  auto* controller = world->CreateSceneObject("Tenjin")->AddComponent<TenjinAnalyticsController>();
  EXPECT_TRUE(controller->GetInitialized());
  App().SetPaused(true);
  EXPECT_EQ(attribution->calls, (std::vector<std::string>{"opt-in 7", "connect", "subscribe"}));
  App().SetPaused(false);
  controller->SendEvent("a", "");
  controller->SendEvent("b", "v");
  EXPECT_EQ(attribution->calls, (std::vector<std::string>{"opt-in 7", "connect", "subscribe", "connect",
                                                          "subscribe", "event a", "event b=v"}));
}

TEST_F(AnalyticsProvidersTest, AttributionControllerSendBeforeAnyConnectMakesTheInstanceOnly) {
  // The object stays inactive, so the controller's own start does not connect. The send then has
  // to create the instance itself, which accounts for the opt-in with no connect or subscribe
  // after it.
  engine::SceneObject* object = world->CreateSceneObject("Tenjin", nullptr, false);
  auto* controller = object->AddComponent<TenjinAnalyticsController>();
  controller->SendEvent("a", "");
  EXPECT_EQ(attribution->calls, (std::vector<std::string>{"opt-in 7", "event a"}));
}

}  // namespace
}  // namespace services::test
