#include "services/analytics/analytics_service.h"

#include <cmath>
#include <fstream>

#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "services/ads/quorvex_settings.h"
#include "services/analytics/firebase_analytics_provider.h"
#include "services/sdk/crash_analytics.h"
#include "services_fixture.h"

namespace services::test {
namespace {

// Takes every send and records it under its own name.
class RecordingProvider final : public AnalyticsProvider {
 public:
  bool TrySendEvent(const std::string& name) override { return Take(name); }
  bool TrySendEvent(const std::string& name, const std::string&) override { return Take(name); }
  bool TrySendEvent(const std::string& name, const AnalyticsFields&) override { return Take(name); }
  bool TrySendEvent(const std::string& name, const AnalyticsPairs&) override { return Take(name); }
  bool TrySendAdRevenue(const std::string& name, const AdRevenueData&) override { return Take(name); }
  // Answers true every time, so an empty list means the service passed this provider over, not
  // that the provider refused. Values and fields are dropped; tests can tell sends apart by name
  // only.
  bool Take(const std::string& name) {
    received.push_back(name);
    return true;
  }
  std::vector<std::string> received;
};

class AnalyticsServiceTest : public ServicesTest {
 protected:
  // Builds a service around the given table. The object starts inactive so that the table is
  // complete before the service wakes; activating it first would wake the service with no
  // providers.
  AnalyticsService* MakeService(std::vector<std::pair<AnalyticsProviderType, AnalyticsProvider*>> table) {
    engine::SceneObject* object = world->CreateSceneObject("AnalyticsService", nullptr, false);
    auto* service = object->AddComponent<AnalyticsService>();
    for (auto& [type, provider] : table)
      service->analyticsProviders.Set(type, engine::Ref<AnalyticsProvider>(provider));
    object->SetActive(true);
    return service;
  }
  template <class T>
  T* Provider() {
    return world->CreateSceneObject("Provider")->AddComponent<T>();
  }
  // Returns the lines of a file next to the saves path. A file that does not exist gives an empty
  // vector, since the first read already fails.
  std::vector<std::string> Lines(const std::string& file) {
    std::ifstream in(engine::Storage::Saves().GetPath().parent_path() / file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

// A send goes to one provider even if its flags match several: "b" names both AppMetrica and
// Firebase, but only AppMetrica, first in the table, receives it. Tenjin has no entry, so that
// send returns false.
TEST_F(AnalyticsServiceTest, FirstMatchingProviderTakesTheSend) {
  auto* appMetrica = Provider<RecordingProvider>();
  auto* firebase = Provider<RecordingProvider>();
  AnalyticsService* service = MakeService(
      {{AnalyticsProviderType::AppMetrica, appMetrica}, {AnalyticsProviderType::Firebase, firebase}});
  EXPECT_EQ(AnalyticsService::Instance(), service);
  EXPECT_TRUE(service->SendEvent(AnalyticsProviderType::Firebase, "a"));
  EXPECT_TRUE(
      service->SendEvent(AnalyticsProviderType::AppMetrica | AnalyticsProviderType::Firebase, "b", "v"));
  EXPECT_TRUE(service->SendAdRevenue(AnalyticsProviderType::Firebase, "c", AdRevenueData(0.5, "USD")));
  EXPECT_FALSE(service->SendEvent(AnalyticsProviderType::Tenjin, "d"));
  EXPECT_EQ(firebase->received, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(appMetrica->received, std::vector<std::string>{"b"});
  EXPECT_FALSE(log.Contains("QuorvexMaster")) << "logging is off by default";

  // The same failing send is repeated with logging on; the earlier attempt left no trace in the
  // log.
  service->isLogging = true;
  service->SendEvent(AnalyticsProviderType::Tenjin, "d");
  EXPECT_TRUE(log.Contains(
      "[QuorvexMaster Analytics] Send event d in Tenjin - FAILED. Not found AnalyticsProviderType Tenjin."));
  // The parts are joined with an underscore, "level" and "3" giving "level_3". An empty second
  // part adds no underscore.
  service->SendEventConcat(AnalyticsProviderType::Firebase, "level", "3");
  EXPECT_EQ(firebase->received.back(), "level_3");
  EXPECT_EQ(AnalyticsService::ConcatEventName("level", ""), "level");
}

// An entry under None matches any requested type. As it comes first here, it takes "x" even though
// the table also holds an exact Firebase entry.
TEST_F(AnalyticsServiceTest, NoneKeyTakesEverythingAndNanRevenueIsZero) {
  auto* any = Provider<RecordingProvider>();
  auto* firebase = Provider<RecordingProvider>();
  AnalyticsService* service =
      MakeService({{AnalyticsProviderType::None, any}, {AnalyticsProviderType::Firebase, firebase}});
  service->SendEvent(AnalyticsProviderType::Firebase, "x");
  EXPECT_EQ(any->received, std::vector<std::string>{"x"});
  EXPECT_TRUE(firebase->received.empty());
  // The constructor turns a NaN amount into 0, so it cannot spread into later sums. The ad type is
  // Other until a caller sets it.
  AdRevenueData nan(std::nan(""), "USD");
  EXPECT_EQ(nan.AdRevenue, 0);
  EXPECT_EQ(nan.AdType, AdRevenueData::AdTypeEnum::Other);
}

// Walks through a failed check, a retry started by a send, and delivery of the queue. Sends made
// before initialization return false even if they are queued and delivered later, so false does
// not mean that an event is lost.
TEST_F(AnalyticsServiceTest, FirebaseQueuesUntilTheWorkerCheckSucceeds) {
  CrashAnalyticsStandIn()._dependencyStatus = 2;
  auto* firebase = Provider<FirebaseAnalyticsProvider>();
  MakeService({{AnalyticsProviderType::Firebase, firebase}});
  // The first check has to end before the status changes below. Otherwise it might read the new
  // value and succeed, and the failure path would go untested.
  ASSERT_TRUE(PumpUntil([&] { return !firebase->IsCheckRunning(); }));
  EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: 2"));
  EXPECT_FALSE(firebase->IsInitialized());
  CrashAnalyticsStandIn()._dependencyStatus = 0;  // the check this send starts succeeds
  EXPECT_FALSE(firebase->TrySendEvent("first"));
  EXPECT_TRUE(log.Contains("Firebase is not init yet. Event was first postponed"));
  EXPECT_FALSE(firebase->TrySendEvent("second", AnalyticsFields{{"level_id", 2}, {"name", "a"}}));
  EXPECT_FALSE(firebase->TrySendAdRevenue("revenue", AdRevenueData(0.1, "USD")));
  // Waits for both conditions, because being initialized does not by itself show that the queued
  // events have been handed over.
  ASSERT_TRUE(PumpUntil([&] { return firebase->IsInitialized() && firebase->WaitingCount() == 0; }));
  AdRevenueData paid(0.1, "USD");
  paid.AdNetwork = "net";
  EXPECT_TRUE(firebase->TrySendAdRevenue("revenue", paid));
  // The two queued events arrive in the order they were sent. The revenue refused earlier is
  // absent; the one listed is the later send with network "net". Field values become strings, so 2
  // is written as "2", while the amount passes through single precision, which turns 0.1 into
  // 0.10000000149011612.
  EXPECT_EQ(
      Lines("crash_analytics.jsonl"),
      (std::vector<std::string>{
          R"({"uncaught_exceptions":"fatal"})", R"({"analytics_collection":true})", R"({"event":"first"})",
          R"({"event":"second","parameters":{"level_id":"2","name":"a"}})",
          R"({"event":"revenue","parameters":{"ad_platform":"net","ad_source":"","ad_unit_name":"","ad_format":"Other","value":0.10000000149011612,"currency":"USD"}})"}));
}

// With Firebase off, nothing would ever empty a queue, so it must not fill: after a hundred sends
// the count is still 0. The frames then give an unwanted check the chance to show itself.
TEST_F(AnalyticsServiceTest, DisabledFirebaseQueuesNothing) {
  QuorvexSettings::Current().isFirebaseActive = false;
  auto* firebase = Provider<FirebaseAnalyticsProvider>();
  MakeService({{AnalyticsProviderType::Firebase, firebase}});
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(firebase->TrySendEvent("dropped"));
  EXPECT_EQ(firebase->WaitingCount(), 0u);
  Frames(10);
  EXPECT_FALSE(firebase->IsInitialized());
}

TEST_F(AnalyticsServiceTest, EndingTheWorldDuringTheCheckIsClean) {
  // The check is made long enough to still be running when the world is destroyed a few lines
  // below.
  CrashAnalyticsStandIn()._checkSeconds = 0.2;
  auto* firebase = Provider<FirebaseAnalyticsProvider>();
  MakeService({{AnalyticsProviderType::Firebase, firebase}});
  firebase->TrySendEvent("pending");
  world.reset();  // must neither hang nor touch the gone world
  SUCCEED();
}

}  // namespace
}  // namespace services::test
