#include "services/ads/app_lovin_ads_provider.h"

#include "engine/scene/scene_object.h"
#include "services/ads/ads_service.h"
#include "services_fixture.h"

namespace services::test {
namespace {

class AppLovinAdsProviderTest : public ServicesTest {
 protected:
  AppLovinAdsProviderTest() {
    AdMediationStandInSettings& standIn = AdMediationStandIn();
    standIn._initializeDelaySeconds = 0.05;
    standIn._loadDelaySeconds = 0.05;
    standIn._adSeconds = 0.2;
    QuorvexSettings& settings = QuorvexSettings::Current();
    settings.applovinInterstitialAdUnitIdAndroid = "interstitial-unit";
    settings.applovinRewardedAdUnitIdAndroid = "rewarded-unit";
    settings.applovinBannerAdUnitIdAndroid = "banner-unit";
    settings.applovinAppOpenAdUnitIdAndroid = "app-open-unit";
    settings.isApplovinOpenAdsActive = true;
    settings.adTypeStartLoadOrder = {
        {true, AdType::AppOpen}, {false, AdType::Interstitial}, {false, AdType::Rewarded}};
    engine::SceneObject* object = world->CreateSceneObject("AdsService", nullptr, false);
    provider = object->AddComponent<AppLovinAdsProvider>();
    service = object->AddComponent<AdsService>();
    service->adsProviders = {engine::Ref<AdsProvider>(provider)};
    object->SetActive(true);
    EXPECT_TRUE(PumpUntil([&] {
      return provider->IsInitialized() && provider->IsAdsReady(AdType::Interstitial) &&
             provider->IsAdsReady(AdType::Rewarded) && provider->IsAdsReady(AdType::AppOpen);
    })) << "the ordered loads finish";
  }
  void WatchToTheEnd() {
    ASSERT_TRUE(PumpUntil([] { return PressLocalAdClose(); }));
    Frames(3);
  }

  AppLovinAdsProvider* provider = nullptr;
  AdsService* service = nullptr;
};

TEST_F(AppLovinAdsProviderTest, RewardedPaysOnlyWhenItDisplayed) {
  std::vector<bool> answers;
  provider->ShowRewarded([&](bool value) { answers.push_back(value); }, "Shop");
  Frames(2);
  EXPECT_TRUE(answers.empty());
  WatchToTheEnd();
  EXPECT_EQ(answers, std::vector<bool>{true});

  ASSERT_TRUE(PumpUntil([&] { return provider->IsAdsReady(AdType::Rewarded); })) << "reloaded after the show";
  std::vector<std::string> errors;
  service->onShowAdError.AddListener(engine::Unowned(
      [&](AdType, const std::string& placement, const std::string&) { errors.push_back(placement); }));
  AdMediationStandIn()._failToDisplay = true;
  provider->ShowRewarded([&](bool value) { answers.push_back(value); }, "Revive");
  Frames(4);
  EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "a failed display pays nothing";
  EXPECT_EQ(errors, std::vector<std::string>{"Revive"});
}

TEST_F(AppLovinAdsProviderTest, AppOpenKeepsThePendingInterstitialsCallback) {
  int interstitial = 0, appOpen = 0;
  provider->ShowInterstitial([&] { ++interstitial; }, "Interstitial_Scene_Load");
  Frames(2);
  ASSERT_TRUE(LocalAdMediationScreen()->cardShowing);
  provider->ShowAppOpen([&] { ++appOpen; }, "AppOpenInt");  // cannot show over the card
  Frames(3);
  EXPECT_EQ(appOpen, 1);
  EXPECT_EQ(interstitial, 0);
  WatchToTheEnd();
  EXPECT_EQ(interstitial, 1) << "the scene loader's interstitial still ends";
  EXPECT_EQ(appOpen, 1);
}

}  // namespace
}  // namespace services::test
