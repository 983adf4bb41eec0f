/*
 * Tests the house ad provider together with the ads service, a fake ad window and a banner
 * provider that keeps one flag. The fixture wires them by hand on an inactive object, activates it
 * and runs the clock on, so that a test starts with a service ready to show an interstitial.
 * Requests go through the service or straight to the provider, and the window, time scale, volume,
 * banner flag and callback count show the effect.
 */
#include "engine/audio/audio_listener.h"
#include "engine/device/network.h"
#include "engine/feedback/time_scale.h"
#include "engine/scene/scene_object.h"
#include "services/ads/ads_service.h"
#include "services/ads/quorvex_ads_provider.h"
#include "services_fixture.h"

namespace services::test {
namespace {

// A banner provider that only records the banner.
class BannerProvider final : public AdsProvider {
 public:
  AdsProviderType ProviderType() const override { return AdsProviderType::AppLovin; }
  bool IsAdsReady(AdType type) override { return IsBannerType(type); }
  bool TryShowBanner(const std::string&) override {
    up = true;
    // Reports to the service within the call, so a test can check `up` right after ShowBanner
    // without running a frame.
    adsService->StopShowBannerProcess(true);
    return true;
  }
  bool TryHideAd(AdType type, Result) override {
    // False means that the request was not taken, which leaves an interstitial hide to the house
    // provider.
    if (!IsBannerType(type)) return false;
    up = false;
    return true;
  }
  bool up = false;
};

class HouseAdsTest : public ServicesTest {
 protected:
  HouseAdsTest() {
    // The override outlasts the world, so the destructor has to clear it or later tests would
    // inherit it.
    engine::Network::OverrideReachability(engine::Reachability::NotReachable);
    // The game's time-scale requests are in play, as they are in every level.
    world->Get<engine::TimeScaleRequests>();
    // The object starts inactive so that the references between service, providers and window are
    // set before the components awake.
    engine::SceneObject* object = world->CreateSceneObject("AdsService", nullptr, false);
    house = object->AddComponent<QuorvexAdsProvider>();
    banner = object->AddComponent<BannerProvider>();
    engine::SceneObject* windowObject = world->CreateSceneObject("FakeAdWindow", &object->GetTransform());
    window = windowObject->AddComponent<FakeAdWindow>();
    window->_houseAdProvider = house;
    house->_fakeAdWindow = window;
    // The order carries the test: the first show uses entry 0, and the next has to pass entries 1
    // and 2 to reach entry 3. The two OrbitHop entries differ just in the identifier, so the empty
    // identifier alone rules out the first of them.
    house->ads = {{"StackTower", "com.example.stacktower"},
                  {"Missing", "com.example.missing"},
                  {"OrbitHop", ""},
                  {"OrbitHop", "com.example.orbithop"}};
    service = object->AddComponent<AdsService>();
    service->adsProviders = {engine::Ref<AdsProvider>(house), engine::Ref<AdsProvider>(banner)};
    object->SetActive(true);
    service->SetTestModeActive(false);
    Frames(60 * 121);  // past the first-run interstitial cooldown
  }
  ~HouseAdsTest() override { engine::Network::ClearReachabilityOverride(); }

  QuorvexAdsProvider* house = nullptr;
  BannerProvider* banner = nullptr;
  FakeAdWindow* window = nullptr;
  AdsService* service = nullptr;
};

TEST_F(HouseAdsTest, RotatesValidAdsFreezesAndEndsOnClose) {
  ASSERT_TRUE(house->IsAdsReady(AdType::Interstitial));
  EXPECT_FALSE(house->IsAdsReady(AdType::Rewarded));
  service->ShowBanner("");
  ASSERT_TRUE(banner->up);
  // Both shows in this test raise the same counter, so 1 and then 2 prove that each callback ran
  // exactly once.
  int calls = 0;
  service->ShowInterstitial([&] { ++calls; }, "Level");
  EXPECT_EQ(window->ImageUrl(), "https://play.google.com/store/apps/details?id=com.example.stacktower");
  EXPECT_TRUE(window->GetSceneObject().IsActiveInHierarchy());
  EXPECT_EQ(world->Time().timeScale, 0);
  EXPECT_EQ(engine::AudioListener::GetVolume(), 0);
  EXPECT_FALSE(banner->up) << "the banner steps aside";
  EXPECT_FALSE(house->IsAdsReady(AdType::Interstitial)) << "one house ad at a time";
  // 300 frames are 5 s, short of the 6 s wait. The 70 further frames below bring it to about 6.2
  // s. The time scale is 0 throughout, so a wait in scaled time would not end.
  Frames(60 * 5);
  EXPECT_EQ(world->Time().timeScale, 0) << "the game stays frozen while the house ad is up";
  EXPECT_FALSE(window->IsCloseShown()) << "the close button waits 6 s of real time";
  EXPECT_EQ(calls, 0);
  Frames(70);
  ASSERT_TRUE(window->IsCloseShown());
  // Closing must undo everything within this call: the checks below run no frame in between.
  window->HideFakeAd();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(window->GetSceneObject().IsActiveInHierarchy());
  EXPECT_EQ(world->Time().timeScale, 1);
  EXPECT_EQ(engine::AudioListener::GetVolume(), 1);
  EXPECT_TRUE(banner->up) << "the banner comes back";

  // The next request skips the missing picture and the empty identifier.
  house->TryShowAd(AdType::AppOpen, [&](bool) { ++calls; }, "");
  EXPECT_EQ(window->ImageUrl(), "https://play.google.com/store/apps/details?id=com.example.orbithop");
  // The ad was started as AppOpen, yet a hide for Interstitial ends it and still runs its
  // callback.
  EXPECT_TRUE(service->TryHideAd(AdType::Interstitial, {}));
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(window->GetSceneObject().IsActiveInHierarchy()) << "a hide request takes the window down";
  EXPECT_FALSE(house->TryHideAd(AdType::InterstitialBanner, {})) << "no house ad up: not taken";
}

TEST_F(HouseAdsTest, NoUsableAdOrOnlineEndsAtOnce) {
  // The entries fail for different reasons: the first has no picture, the second has a picture but
  // no identifier.
  house->ads = {{"Missing", "com.example.missing"}, {"StackTower", ""}};
  int calls = 0;
  service->ShowInterstitial([&] { ++calls; }, "Level");
  // The callback has to run even when nothing is shown, because a game waiting for it would
  // otherwise not go on.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(world->Time().timeScale, 1);
  EXPECT_FALSE(window->GetSceneObject().IsActiveInHierarchy());
  // A vector records both the value and the number of answers, so a second callback would fail the
  // comparison too.
  std::vector<bool> rewarded;
  house->ShowRewarded([&](bool value) { rewarded.push_back(value); }, "");
  EXPECT_EQ(rewarded, std::vector<bool>{false});
  engine::Network::OverrideReachability(engine::Reachability::ReachableViaCarrier);
  EXPECT_FALSE(house->IsAdsReady(AdType::Interstitial));
}

}  // namespace
}  // namespace services::test
