/*
 * Follows ad events from the ads service through the analytics controllers to the analytics
 * providers. MakeAds() builds the source of the events and MakeAnalytics() the receiving side,
 * with a recorder under each of three provider keys. The order of the two calls matters: a
 * controller subscribes on start if the ads service exists, and otherwise when that service
 * announces itself. Tests raise revenue or error events and compare the recorded strings, which
 * also shows when an event went to the wrong provider or arrived twice.
 */
#include "services/analytics/analytics_controllers.h"

#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "services/analytics/analytics_service.h"
#include "services_fixture.h"

namespace services::test {
namespace {

// Takes every send and records it as "Kind name".
class RecordingProvider final : public AnalyticsProvider {
 public:
  // Returning true tells the service that the event was accepted. The variants taking a string or
  // pairs record the name alone, while the AnalyticsFields variant also keeps the values as JSON.
  bool TrySendEvent(const std::string& name) override { return Take("event " + name); }
  bool TrySendEvent(const std::string& name, const std::string&) override { return Take("event " + name); }
  bool TrySendEvent(const std::string& name, const AnalyticsFields& values) override {
    return Take("event " + name + " " + values.ToJson());
  }
  bool TrySendEvent(const std::string& name, const AnalyticsPairs&) override { return Take("event " + name); }
  bool TrySendAdRevenue(const std::string& name, const AdRevenueData& data) override {
    // Adding the ad type proves that the data of the event travelled with the key, not just that
    // something was sent.
    return Take("revenue " + name + " " + engine::EnumToString(data.AdType));
  }
  bool Take(std::string what) {
    received.push_back(std::move(what));
    return true;
  }
  std::vector<std::string> received;
};

// The amount is fixed because the recorder does not store it; the tests tell events apart by type.
AdRevenueData Revenue(AdRevenueData::AdTypeEnum type) {
  AdRevenueData data(0.01, "USD");
  data.AdType = type;
  return data;
}

class AnalyticsControllersTest : public ServicesTest {
 protected:
  // An ads service with one provider that only raises revenue events.
  void MakeAds() {
    // Activation comes last, since it initializes the service and announces it to controllers
    // already waiting.
    engine::SceneObject* object = world->CreateSceneObject("AdsService", nullptr, false);
    adsProvider = object->AddComponent<AdsProvider>();
    ads = object->AddComponent<AdsService>();
    ads->adsProviders = {engine::Ref<AdsProvider>(adsProvider)};
    object->SetActive(true);
  }
  // The analytics service with a recording provider under each key and the given controllers.
  template <class... C>
  AnalyticsService* MakeAnalytics(C*... controllers) {
    // Inactive while the providers and controllers are filled in, because the controllers are
    // started on activation.
    engine::SceneObject* object = world->CreateSceneObject("AnalyticsService", nullptr, false);
    auto* service = object->AddComponent<AnalyticsService>();
    for (AnalyticsProviderType type : {AnalyticsProviderType::AppMetrica, AnalyticsProviderType::Firebase,
                                       AnalyticsProviderType::Tenjin}) {
      // Every key gets its own recorder, even though a given controller reports to one, so that a
      // misdirected event becomes visible.
      auto* provider = world->CreateSceneObject("Provider")->AddComponent<RecordingProvider>();
      service->analyticsProviders.Set(type, engine::Ref<AnalyticsProvider>(provider));
      recorders[type] = provider;
    }
    (service->controllers.push_back(engine::Ref<AnalyticsController>(controllers)), ...);
    object->SetActive(true);
    return service;
  }
  template <class T>
  T* Controller() {
    // Each controller has an object of its own, which lets a test destroy it and leave the
    // services running.
    return world->CreateSceneObject("Controller")->AddComponent<T>();
  }
  std::vector<std::string>& Received(AnalyticsProviderType type) { return recorders[type]->received; }

  AdsProvider* adsProvider = nullptr;
  AdsService* ads = nullptr;
  std::map<AnalyticsProviderType, RecordingProvider*> recorders;
};

TEST_F(AnalyticsControllersTest, RevenueGoesToTheControllersProviderUnderItsFormatsName) {
  MakeAds();
  auto* firebase = Controller<FirebaseRevenueAnalyticsController>();
  // Four different keys make a mix-up between the formats show in the recorded names.
  firebase->revenuePaidInterstitialKey = "int_paid";
  firebase->revenuePaidRewardedKey = "rew_paid";
  firebase->revenuePaidBannerKey = "ban_paid";
  firebase->revenuePaidMrecKey = "mrec_paid";
  MakeAnalytics(firebase);
  EXPECT_TRUE(firebase->IsSubscribed());
  adsProvider->SendRevenuePaidInterstitial(Revenue(AdRevenueData::AdTypeEnum::Interstitial));
  adsProvider->SendRevenueReceivedRewarded(Revenue(AdRevenueData::AdTypeEnum::Rewarded));
  adsProvider->SendRevenuePaidBanner(Revenue(AdRevenueData::AdTypeEnum::Banner));
  adsProvider->SendRevenuePaidMrec(Revenue(AdRevenueData::AdTypeEnum::Mrec));
  EXPECT_EQ(Received(AnalyticsProviderType::Firebase),
            (std::vector<std::string>{"revenue int_paid Interstitial", "revenue rew_paid Rewarded",
                                      "revenue ban_paid Banner", "revenue mrec_paid Mrec"}));
  EXPECT_TRUE(Received(AnalyticsProviderType::AppMetrica).empty());

  // A destroyed controller must have left the ads events. No frame runs before the next one is
  // raised, and the count has to stay at 4.
  world->Destroy(&firebase->GetSceneObject(), true);
  adsProvider->SendRevenuePaidInterstitial(Revenue(AdRevenueData::AdTypeEnum::Interstitial));
  EXPECT_EQ(Received(AnalyticsProviderType::Firebase).size(), 4u);
}

TEST_F(AnalyticsControllersTest, RevenueControllerMadeBeforeTheAdsServiceSubscribesOnceItInitializes) {
  auto* tenjin = Controller<TenjinRevenueAnalyticsController>();
  tenjin->revenuePaidInterstitialKey = "int_paid";
  MakeAnalytics(tenjin);
  // The controller has started but finds no ads service yet, so it waits for the announcement that
  // MakeAds() triggers.
  EXPECT_FALSE(tenjin->IsSubscribed());
  MakeAds();
  EXPECT_TRUE(tenjin->IsSubscribed());
  AdsService::OnInitialized().Invoke();  // a second announcement must not subscribe twice
  // One event must give one record. A double subscription would list it twice.
  adsProvider->SendRevenuePaidInterstitial(Revenue(AdRevenueData::AdTypeEnum::Interstitial));
  EXPECT_EQ(Received(AnalyticsProviderType::Tenjin),
            (std::vector<std::string>{"revenue int_paid Interstitial"}));
}

TEST_F(AnalyticsControllersTest, AdCountReportsMilestonesAndKeepsCounting) {
  MakeAds();
  // Starts one short of the milestone: the next counted ad makes 100 and sends the event.
  engine::Storage::Prefs().Set<int32_t>("FirebaseShowAdCounter", 99);
  auto* counter = Controller<FirebaseShowAdCounterAnalyticsController>();
  MakeAnalytics(counter);
  adsProvider->SendRevenuePaidInterstitial(Revenue(AdRevenueData::AdTypeEnum::Interstitial));
  EXPECT_EQ(Received(AnalyticsProviderType::Firebase), (std::vector<std::string>{"event show_ad_count_100"}));
  adsProvider->SendRevenueReceivedRewarded(Revenue(AdRevenueData::AdTypeEnum::Rewarded));
  adsProvider->SendRevenuePaidMrec(Revenue(AdRevenueData::AdTypeEnum::Mrec));  // not counted
  // The rewarded ad took the count from 100 to 101, the mrec added nothing, and 101 is no
  // milestone.
  EXPECT_EQ(engine::Storage::Prefs().Get<int32_t>("FirebaseShowAdCounter", 0), 101);
  EXPECT_EQ(Received(AnalyticsProviderType::Firebase).size(), 1u);

  // The stored number is changed while the controller is running. Ending at 301 shows that it
  // reads the stored value for each ad instead of keeping its own copy, which would have given
  // 102.
  engine::Storage::Prefs().Set<int32_t>("FirebaseShowAdCounter", 300);
  adsProvider->SendRevenuePaidBanner(Revenue(AdRevenueData::AdTypeEnum::Banner));
  EXPECT_EQ(engine::Storage::Prefs().Get<int32_t>("FirebaseShowAdCounter", 0), 301);
  EXPECT_EQ(Received(AnalyticsProviderType::Firebase).size(), 1u);
}

TEST_F(AnalyticsControllersTest, AdCountWithoutAnAdsServiceTellsOnlyWithDebug) {
  auto* counter = Controller<FirebaseShowAdCounterAnalyticsController>();
  // Set before MakeAnalytics(), because the controller looks for the ads service when it is
  // started there.
  counter->_debug = true;
  MakeAnalytics(counter);
  EXPECT_TRUE(log.Contains("Not found AdsService on scene.", engine::LogLevel::Error));
}

TEST_F(AnalyticsControllersTest, AdErrorsReachAppMetricaOnlyWhenActive) {
  MakeAds();
  auto* errors = Controller<AppMetricaAdErrorsAnalyticsController>();
  MakeAnalytics(errors);
  ads->SendAboutAdError(AdType::Rewarded, "Revive", "no fill");
  EXPECT_TRUE(Received(AnalyticsProviderType::AppMetrica).empty());
  // The flag is checked when an error arrives, so switching it on takes effect without starting
  // the controller again.
  errors->_isActive = true;
  ads->SendAboutAdError(AdType::Rewarded, "Revive", "no fill");
  // The field is named after the ad type, and its value joins placement and message with a colon.
  EXPECT_EQ(Received(AnalyticsProviderType::AppMetrica),
            (std::vector<std::string>{R"(event ad_error_messages {"Rewarded":"Revive: no fill"})"}));
  world->Destroy(&errors->GetSceneObject(), true);
  ads->SendAboutAdError(AdType::Rewarded, "Revive", "no fill");
  EXPECT_EQ(Received(AnalyticsProviderType::AppMetrica).size(), 1u);
}

TEST_F(AnalyticsControllersTest, ControllersAreFoundByTheirType) {
  MakeAds();
  auto* errors = Controller<AppMetricaAdErrorsAnalyticsController>();
  AnalyticsService* service = MakeAnalytics(errors);
  EXPECT_EQ(service->GetAnalyticsController<AppMetricaAdErrorsAnalyticsController>(), errors);
  // A type that was not registered gives a null pointer and an error in the log, not an exception.
  EXPECT_EQ(service->GetAnalyticsController<FirebaseRevenueAnalyticsController>(), nullptr);
  EXPECT_TRUE(
      log.Contains("Unknown controller type FirebaseRevenueAnalyticsController", engine::LogLevel::Error));
}

}  // namespace
}  // namespace services::test
