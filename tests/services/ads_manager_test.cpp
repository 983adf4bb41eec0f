/*
 * Runs the ads manager with a real AppLovin module on top of the local mediation screen, and
 * checks what show callbacks receive. The fixture fakes reachability, points the internet checker
 * at a loopback server and shortens the ad delays to fractions of a second. Tests then call
 * Initialize(), pump frames until the loads arrive, start a show and press the close button of the
 * ad card. Failures are produced by switching the shared mediation settings in the middle of a
 * test, so the order of those switches and the frames between them matters.
 */
#include "services/ads/ads_manager.h"

#include "engine/device/network.h"
#include "engine/scene/scene_object.h"
#include "services/ads/app_lovin_module.h"
#include "services/device/internet_checker.h"
#include "services/sdk/ad_mediation.h"
#include "services_fixture.h"
#include "support/loopback_server.h"

namespace services::test {
namespace {

using ::test::LoopbackServer;

// Every answer a show gave.
struct Answers {
  std::vector<bool> values;
  AdsManagerBase::ShowCallback Callback() {
    // The callback keeps a pointer to this object, so an Answers must outlive the show it was
    // passed to.
    return [this](bool value) { values.push_back(value); };
  }
};

class AdsManagerTest : public ServicesTest {
 protected:
  AdsManagerTest() {
    engine::Network::OverrideReachability(engine::Reachability::ReachableViaLocalArea);
    AdMediationStandInSettings& settings = AdMediationStandIn();
    settings._initializeDelaySeconds = 0.05;
    settings._loadDelaySeconds = 0.05;
    settings._adSeconds = 0.2;
    // Created inactive so that the checker has its addresses before it starts working.
    engine::SceneObject* checkerObject = world->CreateSceneObject("InternetChecker", nullptr, false);
    auto* checker = checkerObject->AddComponent<InternetChecker>();
    std::string url = "http://127.0.0.1:" + std::to_string(site.Port()) + "/";
    checker->_websitesToPing = {url, url};
    // Both objects are kept across scene changes because one test replaces the active scene while
    // an ad is on screen.
    world->DontDestroyOnLoad(*checkerObject);
    checkerObject->SetActive(true);

    engine::SceneObject* object = world->CreateSceneObject("Ads");
    world->DontDestroyOnLoad(*object);
    module = object->AddComponent<AppLovinModule>();
    module->_sdkKey_Android = "local-key";
    module->_rewardedUnitId_Android = "rewarded-unit";
    module->_interstitialUnitId_Android = "interstitial-unit";
    module->_bannerUnitId_Android = "banner-unit";
    ads = object->AddComponent<AdsManager>();
    ads->_advertisementModules = {engine::Ref<AdvertisementModuleBase>(module)};
    // With the load-everything option off, just the two formats switched on below are loaded after
    // Initialize(). The banner test adds its own.
    ads->_loadAllAdsOnInitialized = false;
    ads->_loadInterstitialOnInitialized = true;
    ads->_loadRewardedOnInitialized = true;
  }
  // Waits for the loads as well as for the task, since the ads may arrive after Initialize() has
  // finished.
  void InitializeAndLoad() {
    engine::Task<> init = ads->Initialize();
    ASSERT_TRUE(
        PumpUntil([&] { return init.IsDone() && ads->IsRewardedLoaded() && ads->IsInterstitialLoaded(); }));
  }
  // Lets the card count down, presses its close button and lets the events arrive.
  void WatchToTheEnd() {
    // The press is refused until the card has run its 0.2 s, so it is repeated on every poll until
    // it is accepted.
    ASSERT_TRUE(PumpUntil([] { return PressLocalAdClose(); }));
    Frames(3);
  }

  LoopbackServer site{LoopbackServer::Http(200)};
  AppLovinModule* module = nullptr;
  AdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, RewardedAnswersOnceOnEveryPath) {
  InitializeAndLoad();
  Answers watched;
  EXPECT_TRUE(ads->ShowRewarded("Shop", false, watched.Callback()));
  Frames(2);
  ASSERT_TRUE(LocalAdMediationScreen()->cardShowing);
  EXPECT_EQ(LocalAdMediationScreen()->cardPlacement, "Shop");
  EXPECT_TRUE(watched.values.empty()) << "the reward waits for the close";
  Answers overlapping;
  // A second show during the first is refused with false even when forced, and the first callback
  // stays unanswered.
  ads->ShowRewarded("Shop", true, overlapping.Callback());
  EXPECT_EQ(overlapping.values, std::vector<bool>{false});
  AdMediationStandIn()._failToLoad = true;  // the reload after the close comes back empty
  ads->LoadRewarded();                      // a load event while the ad is on screen
  // Six frames are 0.1 s: longer than the 0.05 s load delay, so the failure arrives, yet the ad is
  // still on screen. The failed load must not cost the player the reward.
  Frames(6);
  ASSERT_TRUE(log.Contains("[AdsManager]: Rewarded loading failed"));
  WatchToTheEnd();
  EXPECT_EQ(watched.values, std::vector<bool>{true});
  EXPECT_TRUE(log.Contains("[AdsManager]: Rewarded closed | module name = AppLovin"));

  Answers notLoaded;
  ASSERT_FALSE(ads->IsRewardedLoaded());
  EXPECT_FALSE(ads->ShowRewarded("Shop", false, notLoaded.Callback()));
  EXPECT_EQ(notLoaded.values, std::vector<bool>{false});
  // Loading has to work again before the forced show, because the reload that follows its failure
  // is awaited below.
  AdMediationStandIn()._failToLoad = false;
  Answers forced;
  // Forcing skips the loaded check, so the call returns true for an attempt. The callback then
  // reports the failed display, unlike the unforced call above, which returns false and answers at
  // once.
  EXPECT_TRUE(ads->ShowRewarded("Shop", true, forced.Callback()));
  Frames(3);
  EXPECT_EQ(forced.values, std::vector<bool>{false}) << "a failed display pays nothing";

  ASSERT_TRUE(PumpUntil([&] { return ads->IsRewardedLoaded(); })) << "the failure started a new load";
  AdMediationStandIn()._failToDisplay = true;
  Answers failed;
  ads->ShowRewarded("Shop", false, failed.Callback());
  Frames(3);
  EXPECT_EQ(failed.values, std::vector<bool>{false});
  EXPECT_FALSE(LocalAdMediationScreen()->cardShowing);

  // With ads switched off the reward is granted inside the call, without waiting for a card.
  ads->SwitchAds(true);
  Answers off;
  EXPECT_TRUE(ads->ShowRewarded("Shop", false, off.Callback()));
  EXPECT_EQ(off.values, std::vector<bool>{true});
}

TEST_F(AdsManagerTest, InterstitialCooldownForcedShowAndSceneReloadUnderIt) {
  InitializeAndLoad();
  Answers early;
  // The ad is loaded at this point, so the refusal comes from the cooldown. Forcing, as below,
  // gets past it.
  EXPECT_FALSE(ads->ShowInterstitial("Level", false, early.Callback()));
  EXPECT_EQ(early.values, std::vector<bool>{false}) << "the cooldown runs for 80 s after start";
  Answers forced;
  EXPECT_TRUE(ads->ShowInterstitial("Level", true, forced.Callback()));
  Frames(2);
  EXPECT_EQ(forced.values, std::vector<bool>{true}) << "an interstitial answers when it is displayed";
  world->ReplaceActiveScene("Next");
  WatchToTheEnd();
  EXPECT_EQ(forced.values, std::vector<bool>{true}) << "the close calls nothing back";
  ASSERT_TRUE(PumpUntil([&] { return ads->IsInterstitialLoaded(); }));

  // Unlike the interstitial, a rewarded show still owes its answer when the scene is replaced. The
  // callback must survive the change and fire at the close.
  Answers reloaded;
  ads->ShowRewarded("Revive", false, reloaded.Callback());
  Frames(2);
  world->ReplaceActiveScene("Again");
  WatchToTheEnd();
  EXPECT_EQ(reloaded.values, std::vector<bool>{true});
}

TEST_F(AdsManagerTest, AwaitedSceneLoadInterstitialEndsOnFailedLoads) {
  AdMediationStandIn()._failToLoad = true;
  engine::Task<> init = ads->Initialize();
  ASSERT_TRUE(PumpUntil([&] { return init.IsDone(); }));
  ASSERT_TRUE(PumpUntil(
      [&] { return log.Contains("[AdsManager]: Interstitial loading failed | Module = AppLovin"); }));
  // With nothing loaded, the unforced wait must end within a frame, or a scene load awaiting it
  // would hang. The forced one may take longer but has to end too.
  engine::Task<> shown = ads->ShowInterstitialAsync("Interstitial_Scene_Load", false);
  Frames(1);
  EXPECT_TRUE(shown.IsDone());
  engine::Task<> forced = ads->ShowInterstitialAsync("Interstitial_Scene_Load", true);
  EXPECT_TRUE(PumpUntil([&] { return forced.IsDone(); }));
}

TEST_F(AdsManagerTest, BannerShowsAfterLoadingAndHideDestroysIt) {
  ads->_loadBannerOnInitialized = true;
  engine::Task<> init = ads->Initialize();
  // ShowBanner() is not called before this: the finished load alone brings the banner up.
  ASSERT_TRUE(PumpUntil([&] { return LocalAdMediationScreen()->bannerShowing; }));
  EXPECT_TRUE(ads->IsBannerLoaded());
  ads->HideBanner();
  EXPECT_FALSE(LocalAdMediationScreen()->bannerShowing);
  EXPECT_FALSE(ads->ShowBanner(std::string("Banner")));
  EXPECT_FALSE(LocalAdMediationScreen()->bannerShowing);
}

TEST_F(AdsManagerTest, EmptyModuleListAnswersFalse) {
  ads->_advertisementModules.clear();
  EXPECT_FALSE(ads->IsBannerLoaded());
  Answers answers;
  EXPECT_FALSE(ads->ShowRewarded("Shop", false, answers.Callback()));
  // Even a forced show has no module to turn to, and its callback is still answered once.
  EXPECT_FALSE(ads->ShowInterstitial("Level", true, answers.Callback()));
  EXPECT_EQ(answers.values, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace services::test
