/*
 * Exercises the base ads manager in two ways: as the plain manager that Instance() supplies, and
 * through a subclass that records what reaches its overrides. The plain manager stands for a game
 * without ads, so its loaded checks and shows succeed at once. The recording subclass shows that
 * event bus messages end up in the virtual methods, either directly or through a timed queue.
 * Frames() drives time by hand, and timeScale is lowered to tell game time from real time.
 */
#include "services/ads/ads_manager_base.h"

#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "engine/storage/storage.h"
#include "services_fixture.h"

namespace services::test {
namespace {

// Records the loads and banner calls made through the facade.
class RecordingAds final : public AdsManagerBase {
 public:
  engine::Task<> LoadBannerAsync() override {
    Record("banner");
    co_return;
  }
  engine::Task<> LoadInterstitialAsync() override {
    Record("interstitial");
    co_return;
  }
  engine::Task<> LoadRewardedAsync() override {
    Record("rewarded");
    co_return;
  }
  void ShowBanner() override { ++bannerShows; }
  void HideBanner() override { ++bannerHides; }
  // Stamps the load with scaled game time, the clock on which the queue test measures its gaps.
  void Record(const char* what) { loads.emplace_back(what, GetWorld().Time().time); }
  std::vector<std::pair<std::string, double>> loads;
  int bannerShows = 0, bannerHides = 0;
};

using AdsManagerBaseTest = ServicesTest;

TEST_F(AdsManagerBaseTest, PlainManagerMeansNoAds) {
  AdsManagerBase* ads = AdsManagerBase::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->GetSceneObject().GetName(), "AdsManagerBase");
  EXPECT_TRUE(ads->IsBannerLoaded() && ads->IsInterstitialLoaded() && ads->IsRewardedLoaded());
  EXPECT_TRUE(ads->IsRewardedLoaded(AdsManagerBase::ModuleName::AppLovin));
  std::vector<bool> answers;
  EXPECT_TRUE(ads->ShowRewarded("Shop", true, [&](bool shown) { answers.push_back(shown); }));
  EXPECT_TRUE(ads->ShowInterstitial(AdsManagerBase::ModuleName::AppLovin, "Level", false,
                                    [&](bool shown) { answers.push_back(shown); }));
  // Both callbacks have run although no frame has passed, so the plain manager answers inside the
  // call.
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  engine::Task<> shown = ads->ShowInterstitialAsync("Interstitial_Scene_Load", false);
  Frames(1);
  EXPECT_TRUE(shown.IsDone());
  EXPECT_FALSE(ads->IsAnyModuleInitialized());
  ads->_testMode = true;
  EXPECT_TRUE(ads->IsAnyModuleInitialized());
  core::EventController::Invoke(core::DefaultEventMessage::ShowAdBanner);
  core::EventController::Invoke(core::DefaultEventMessage::HideAdBanner);
}

TEST_F(AdsManagerBaseTest, SwitchIsStoredAndReadAtCreation) {
  AdsManagerBase::Instance()->SwitchAds(true);
  EXPECT_TRUE(AdsManagerBase::Instance()->IsAdsDisabled());
  EXPECT_TRUE(engine::Storage::Saves().Get("IsAdsDisabled", false));
  // This manager is added after the flag was saved and nobody calls SwitchAds on it, so its answer
  // has to come from storage.
  auto* second = world->CreateSceneObject("Again")->AddComponent<RecordingAds>();
  EXPECT_TRUE(second->IsAdsDisabled());
}

TEST_F(AdsManagerBaseTest, LoadQueueWaitsOnTheFixedStepClockAndBusMessagesReachOverrides) {
  auto* ads = world->CreateSceneObject("Ads")->AddComponent<RecordingAds>();
  world->Time().timeScale = 0.5f;
  core::EventController::Invoke(core::DefaultEventMessage::LoadAllAds);
  Frames(60 * 25);  // 25 s of real time, 12.5 s of game time
  ASSERT_EQ(ads->loads.size(), 3u);
  EXPECT_EQ(ads->loads[0].first, "banner");
  EXPECT_EQ(ads->loads[1].first, "interstitial");
  EXPECT_EQ(ads->loads[2].first, "rewarded");
  // Two waits of 5 s fit into the 12.5 s of game time. A queue waiting on real time would show
  // gaps of 2.5 s here.
  EXPECT_NEAR(ads->loads[1].second - ads->loads[0].second, 5.0, 0.1);
  EXPECT_NEAR(ads->loads[2].second - ads->loads[1].second, 5.0, 0.1);
  core::EventController::Invoke(core::DefaultEventMessage::ShowAdBanner);
  core::EventController::Invoke(core::DefaultEventMessage::HideAdBanner);
  // A message for one ad type skips the queue: the count goes from 3 to 4 with no frame run.
  core::EventController::Invoke(core::DefaultEventMessage::LoadRewardedAd);
  EXPECT_EQ(ads->bannerShows, 1);
  EXPECT_EQ(ads->bannerHides, 1);
  EXPECT_EQ(ads->loads.size(), 4u);
  ads->SetEnabled(false);
  core::EventController::Invoke(core::DefaultEventMessage::ShowAdBanner);
  EXPECT_EQ(ads->bannerShows, 1);
}

TEST_F(AdsManagerBaseTest, InterstitialCooldownRunsOnUnscaledTime) {
  AdsManagerBase* ads = AdsManagerBase::Instance();
  world->Time().timeScale = 0.1f;
  ads->StartInterstitialTimer();
  EXPECT_FALSE(ads->IsInterstitialTimerOver());
  // At this time scale 79 s of real time are only 7.9 s of game time, so a scaled cooldown would
  // still be running after the next two seconds as well.
  Frames(60 * 79);
  EXPECT_FALSE(ads->IsInterstitialTimerOver());
  Frames(60 * 2);
  EXPECT_TRUE(ads->IsInterstitialTimerOver());
  EXPECT_TRUE(log.Contains("[AdsManager]: Interstitial timer is over"));
}

}  // namespace
}  // namespace services::test
