/*
 * Checks the ads service against a scripted provider, and then a manager built on top of that
 * service. The provider keeps the callback of an interstitial or rewarded show until the test ends
 * it, so the state between show and close can be inspected. The service decides whether a request
 * reaches the provider at all, depending on cooldowns, readiness, test mode and no-ads mode. The
 * fixture wires everything on an inactive object, and Start() brings the service to life once a
 * test has made its settings. Long stretches of time are simulated with Frames().
 */
#include "services/ads/ads_service.h"

#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "general/application_info.h"
#include "services/ads/quorvex_ads_manager.h"
#include "services/ads/quorvex_settings.h"
#include "services_fixture.h"

namespace services::test {
namespace {

// A provider whose readiness the test sets and whose shows end when the test says so.
class ScriptedProvider final : public AdsProvider {
 public:
  AdsProviderType ProviderType() const override { return AdsProviderType::AppLovin; }
  // Reports itself ready for use immediately, so tests have no SDK start-up to wait for.
  void Initialize(IAdsService& service) override {
    AdsProvider::Initialize(service);
    _isEnabled = _isInitialized = true;
  }
  bool IsAdsReady(AdType type) override { return ready.contains(type); }
  void ShowInterstitial(Done callback, const std::string& placement) override {
    placements.push_back(placement);
    // Kept instead of called, which leaves the show open until EndInterstitial(). A second show
    // before that would replace the stored callback.
    pendingInterstitial = std::move(callback);
  }
  void ShowRewarded(Result callback, const std::string& placement) override {
    placements.push_back(placement);
    pendingRewarded = std::move(callback);
  }
  bool TryShowBanner(const std::string&) override {
    bannerUp = true;
    // Tells the service that the banner is up, which ends its pending banner request.
    adsService->StopShowBannerProcess(true);
    return true;
  }
  bool TryHideAd(AdType type, Result) override {
    // Full-screen formats cannot be hidden here, so a true answer for them has to come from the
    // service itself.
    if (!IsBannerType(type)) return false;
    bannerUp = false;
    return true;
  }
  void LoadAd(AdType type) override { loads.push_back(type); }
  void ShowAppOpen(Done callback, const std::string& placement) override {
    placements.push_back(placement);
    if (callback) callback();
  }
  // The member is emptied before the callback runs, so a show started from inside the callback can
  // store its own. A show must be pending when this is called.
  void EndInterstitial() { std::exchange(pendingInterstitial, {})(); }
  void EndRewarded(bool success) { std::exchange(pendingRewarded, {})(success); }

  std::set<AdType> ready;
  std::vector<std::string> placements;
  std::vector<AdType> loads;
  Done pendingInterstitial;
  Result pendingRewarded;
  bool bannerUp = false;
};

class AdsServiceTest : public ServicesTest {
 protected:
  AdsServiceTest() {
    // Inactive until Start(), so the provider list and the listener are in place before the
    // service initializes.
    engine::SceneObject* object = world->CreateSceneObject("AdsService", nullptr, false);
    provider = object->AddComponent<ScriptedProvider>();
    service = object->AddComponent<AdsService>();
    service->adsProviders = {engine::Ref<AdsProvider>(provider)};
    service->onAdShowComplete.AddListener(
        engine::Unowned([this](AdType type, bool) { completed.push_back(type); }));
  }
  // Kept out of the constructor because some tests must change the settings before the service
  // starts.
  void Start() { service->GetSceneObject().SetActive(true); }

  ScriptedProvider* provider = nullptr;
  AdsService* service = nullptr;
  std::vector<AdType> completed;
};

TEST_F(AdsServiceTest, FirstRunCooldownThenTheNormalOne) {
  Start();
  EXPECT_EQ(engine::Storage::Prefs().Get<int32_t>("AdsService_IsFirstApplicationSession", 0), 1);
  EXPECT_EQ(AdsService::Instance(), service);
  provider->ready = {AdType::Interstitial, AdType::Rewarded};
  // 61 s lies between the two cooldowns: past the normal 60 s but short of the 120 s of a first
  // run.
  Frames(60 * 61, 1.0 / 60);
  EXPECT_FALSE(service->IsAdReady(AdType::Interstitial)) << "the first run waits 120 s";
  int calls = 0;
  service->ShowInterstitial([&] { ++calls; }, "Level");
  EXPECT_EQ(calls, 1) << "a request during the cooldown ends at once";
  EXPECT_TRUE(provider->placements.empty());
  // No time has passed since the refused request. That request moved the service to the 60 s
  // cooldown, and 61 s have already gone by.
  EXPECT_TRUE(service->IsAdReady(AdType::Interstitial)) << "after the first request the cooldown is 60 s";
  service->ShowInterstitial([&] { ++calls; }, "Level");
  EXPECT_EQ(calls, 1) << "handed to the provider, which has not ended it";
  // Closing the ad does three things: it calls the caller back, raises onAdShowComplete and
  // restarts the cooldown.
  provider->EndInterstitial();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(completed, std::vector<AdType>{AdType::Interstitial});
  EXPECT_FALSE(service->IsAdReady(AdType::Interstitial)) << "the cooldown restarted at the close";
}

TEST_F(AdsServiceTest, RewardedEndsOnceWithTheProvidersResult) {
  Start();
  std::vector<bool> answers;
  service->ShowRewarded([&](bool value) { answers.push_back(value); }, "Shop");
  EXPECT_EQ(answers, std::vector<bool>{false}) << "no provider ready";
  // A request that found no ad is answered but does not count as a completed show. The provider's
  // own false result below does.
  EXPECT_TRUE(completed.empty());
  provider->ready = {AdType::Rewarded};
  service->ShowRewarded([&](bool value) { answers.push_back(value); }, "Shop");
  provider->EndRewarded(false);
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_EQ(completed, std::vector<AdType>{AdType::Rewarded});
}

TEST_F(AdsServiceTest, TestModeAndNoAdsMode) {
  Start();
  provider->ready = {AdType::Interstitial, AdType::Rewarded, AdType::InterstitialBanner};
  service->SetTestModeActive(true);
  // AppOpen is not in the provider's ready set, so this answer is given by test mode alone.
  EXPECT_TRUE(service->IsAdReady(AdType::AppOpen));
  int calls = 0;
  std::vector<bool> answers;
  service->ShowInterstitial([&] { ++calls; }, "Level");
  service->ShowRewarded([&](bool value) { answers.push_back(value); }, "Shop");
  service->ShowBanner("");
  // In test mode the service answers both requests itself: the provider sees no placement and no
  // completion is raised.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(provider->placements.empty());
  EXPECT_TRUE(completed.empty());
  EXPECT_FALSE(provider->bannerUp);
  // The provider returns false for this type, so the true comes from test mode.
  EXPECT_TRUE(service->TryHideAd(AdType::Interstitial, {}));

  service->SetTestModeActive(false);
  service->ShowBanner("");
  ASSERT_TRUE(provider->bannerUp);
  EXPECT_TRUE(service->IsBannerShown());
  service->SetNoAdsActive(true);
  EXPECT_FALSE(provider->bannerUp) << "no-ads mode hides the banner";
  EXPECT_FALSE(service->IsBannerShown());
  // 121 s outlasts even the first-run cooldown, which leaves no-ads mode as the reason for the
  // refusal that follows. The caller must still be called back, or a game waiting for the ad would
  // stop there.
  Frames(60 * 121, 1.0 / 60);
  service->ShowInterstitial([&] { ++calls; }, "Level");
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(provider->placements.empty()) << "no interstitial in no-ads mode";
  service->ShowRewarded([&](bool value) { answers.push_back(value); }, "Shop");
  EXPECT_EQ(provider->placements, std::vector<std::string>{"Shop"}) << "rewarded ads still show";
  provider->EndRewarded(true);
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

TEST_F(AdsServiceTest, BannerRequestStaysPendingUntilABannerLoads) {
  Start();
  // No banner is ready, so the request is remembered in isBannerCall instead of being dropped. The
  // later call to StopShowBannerProcess(true) plays the part of a banner that has loaded.
  service->ShowBanner("");
  EXPECT_TRUE(provider->isBannerCall);
  EXPECT_FALSE(provider->bannerUp);
  service->StopShowBannerProcess(true);
  EXPECT_FALSE(provider->isBannerCall);
  EXPECT_TRUE(service->IsBannerShown());
}

TEST_F(AdsServiceTest, TheAppsFocusAndPauseReachTheService) {
  QuorvexSettings::Current().isAppOpenAdsActive = true;
  // A cooldown of zero lets an app-open ad appear on the very next return to the app.
  QuorvexSettings::Current().appOpenAdsCooldown = 0;
  Start();
  engine::Application& app = world->Get<engine::Application>();
  provider->ready = {AdType::Interstitial, AdType::AppOpen};
  Frames(60 * 121);
  service->ShowInterstitial({}, "");
  provider->EndInterstitial();
  // The normal 60 s have passed, so without the focus change below the cooldown would be over.
  Frames(60 * 61);
  // Coming back from the interstitial's own loss of focus restarts the cooldown.
  app.SetFocused(false);
  app.SetFocused(true);
  EXPECT_FALSE(service->IsInterstitialCooldownOver());

  app.SetPaused(true);
  app.SetPaused(false);
  // The empty entry is the interstitial shown above. The return from pause adds one app-open show
  // under the service's own placement name.
  EXPECT_EQ(provider->placements, (std::vector<std::string>{"", "AppOpenInt"}));
}

TEST_F(AdsServiceTest, ReturningSoonShowsNoAppOpenAd) {
  QuorvexSettings::Current().isAppOpenAdsActive = true;
  Start();
  provider->ready = {AdType::Interstitial, AdType::AppOpen};
  // The app returns with no time in between, and appOpenAdsCooldown keeps its default here, so the
  // ready app-open ad is held back.
  world->Get<engine::Application>().SetPaused(true);
  world->Get<engine::Application>().SetPaused(false);
  EXPECT_TRUE(provider->placements.empty());
}

TEST_F(AdsServiceTest, PlacementGetsTheVersionWhenAsked) {
  QuorvexSettings::Current().isAddVersionToPlacement = true;
  general::ApplicationInfo::Get().version = "2.3.1";
  Start();
  provider->ready = {AdType::Rewarded};
  service->ShowRewarded({}, "Interstitial_Scene_Load");
  provider->EndRewarded(true);
  service->ShowRewarded({}, "");
  provider->EndRewarded(true);
  // The version is joined on with an underscore, but an empty placement stays empty rather than
  // becoming "_2.3.1".
  EXPECT_EQ(provider->placements, (std::vector<std::string>{"Interstitial_Scene_Load_2.3.1", ""}));
}

// The manager over the service: every show calls back exactly once on every path.
TEST_F(AdsServiceTest, ManagerCallsBackOnceOnEveryPath) {
  // The service must be running before the manager is initialized on top of it.
  Start();
  engine::SceneObject* object = world->CreateSceneObject("Ads");
  world->DontDestroyOnLoad(*object);
  auto* ads = object->AddComponent<QuorvexAdsManager>();
  ads->_adsService = service;
  ads->_loadAllAdsOnInitialized = false;
  engine::Task<> init = ads->Initialize();
  Frames(1);
  ASSERT_TRUE(init.IsDone());
  ASSERT_TRUE(ads->IsInitialized());
  EXPECT_FALSE(ads->IsAnyModuleInitialized());

  std::vector<bool> answers;
  auto record = [&](bool value) { answers.push_back(value); };
  EXPECT_FALSE(ads->ShowRewarded("Shop", false, record)) << "nothing ready";
  provider->ready = {AdType::Rewarded, AdType::Interstitial, AdType::InterstitialBanner};
  EXPECT_TRUE(ads->ShowRewarded("Shop", false, record));
  // Replacing the scene in the middle of a show must not lose the caller's callback, which is
  // still due when the provider ends the show.
  world->ReplaceActiveScene("Next");
  Frames(2);
  provider->EndRewarded(false);
  EXPECT_TRUE(log.Contains("[QuorvexAdsManager]: ShowRewarded | IsRewardedLoaded = true | placement = Shop"));
  EXPECT_EQ(answers, (std::vector<bool>{false, false})) << "a failed rewarded show pays nothing";

  // In this manager the switch affects banners and interstitials, while a rewarded request still
  // goes to the provider and pays by its result. The refused interstitial also answers, which adds
  // the third false.
  ads->SwitchAds(true);
  EXPECT_FALSE(ads->IsBannerLoaded());
  EXPECT_FALSE(ads->ShowInterstitial("Interstitial_Scene_Load", false, record));
  EXPECT_TRUE(ads->ShowRewarded("Shop", false, record)) << "the ads-off switch leaves rewarded ads";
  provider->EndRewarded(true);
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true}));

  ads->SwitchAds(false);
  service->SetTestModeActive(true);
  // Test mode makes the service finish the show by itself, so the fifth answer arrives without any
  // End call.
  EXPECT_TRUE(ads->ShowInterstitial("Level", false, record)) << "the service answers without an ad";
  EXPECT_EQ(answers.back(), true);
  EXPECT_EQ(answers.size(), 5u);
}

}  // namespace
}  // namespace services::test
