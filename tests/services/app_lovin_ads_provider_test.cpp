/*
 * Tests the AppLovin ads provider together with the ads service, using two kinds of mediation SDK.
 * The fixture uses a local one that loads after short delays and displays a card that can be
 * closed, and waits until three formats are ready. Its tests then show an ad, advance frames, and
 * check the caller's callback separately from the revenue records that reach the service's
 * subscribers. The last test installs a scripted SDK instead, because it has to choose which
 * events arrive and in what order.
 */
#include "services/ads/app_lovin_ads_provider.h"

#include "engine/scene/scene_object.h"
#include "services/ads/ads_service.h"
#include "services_fixture.h"

namespace services::test {
namespace {

class AppLovinAdsProviderTest : public ServicesTest {
 protected:
  // Delays, unit ids and load order are all set before the components exist, so activation already
  // sees them. The object stays inactive until the service has its provider list.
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
    // Fatal assertions cannot be used in a constructor, so a timeout here is recorded as a failure
    // and the test body still runs.
    EXPECT_TRUE(PumpUntil([&] {
      return provider->IsInitialized() && provider->IsAdsReady(AdType::Interstitial) &&
             provider->IsAdsReady(AdType::Rewarded) && provider->IsAdsReady(AdType::AppOpen);
    })) << "the ordered loads finish";
  }
  // Presses the close button again and again until a press is accepted, then runs a few frames so
  // the closing callbacks can arrive. A failed assertion leaves only this helper; the calling test
  // goes on.
  void WatchToTheEnd() {
    ASSERT_TRUE(PumpUntil([] { return PressLocalAdClose(); }));
    Frames(3);
  }

  AppLovinAdsProvider* provider = nullptr;
  AdsService* service = nullptr;
};

// Reads the flags back from the local mediation, so it checks what the provider passed on during
// the start. The null check must be fatal because the pointer is dereferenced right after it.
TEST_F(AppLovinAdsProviderTest, TheStartGivesThePrivacyFlags) {
  const LocalAdPrivacy* privacy = LocalAdMediationPrivacy();
  ASSERT_NE(privacy, nullptr);
  EXPECT_EQ(privacy->isAgeRestrictedUser, false);
  EXPECT_EQ(privacy->doNotSell, false);
  EXPECT_EQ(privacy->hasUserConsent, true);
}

// Shows one ad that plays to its end and one that fails to display. The vectors keep growing
// across both shows, so the last checks cover the whole history: answers true then false, and
// still a single revenue record.
TEST_F(AppLovinAdsProviderTest, RewardedPaysOnlyWhenItDisplayed) {
  std::vector<AdRevenueData> records;
  service->SubscribeRevenueReceivedRewarded(
      engine::Unowned([&](const AdRevenueData& data) { records.push_back(data); }));
  std::vector<bool> answers;
  provider->ShowRewarded([&](bool value) { answers.push_back(value); }, "Shop");
  Frames(2);
  // No answer may arrive while the ad is still on screen.
  EXPECT_TRUE(answers.empty());
  WatchToTheEnd();
  EXPECT_EQ(answers, std::vector<bool>{true});
  ASSERT_EQ(records.size(), 1u) << "one record, sent with the reward";
  EXPECT_EQ(records[0].AdType, AdRevenueData::AdTypeEnum::Rewarded);
  EXPECT_EQ(records[0].AdUnitId, "rewarded-unit");
  EXPECT_EQ(records[0].AdPlacementName, "Shop");

  // The first show used up the loaded ad. Without this wait, the second show could fail for lack
  // of an ad instead of reaching the display failure being tested.
  ASSERT_TRUE(PumpUntil([&] { return provider->IsAdsReady(AdType::Rewarded); })) << "reloaded after the show";
  std::vector<std::string> errors;
  // The listener puts the placement in front of the text, so the expected string also proves that
  // "Revive" was passed through.
  service->onShowAdError.AddListener(
      engine::Unowned([&](AdType, const std::string& placement, const std::string& text) {
        errors.push_back(placement + ": " + text);
      }));
  // Set only after the reload, so that the first show is unaffected and the next one fails.
  AdMediationStandIn()._failToDisplay = true;
  provider->ShowRewarded([&](bool value) { answers.push_back(value); }, "Revive");
  Frames(4);
  EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "a failed display pays nothing";
  EXPECT_EQ(errors, std::vector<std::string>{
                        "Revive: local test ad: display failed     the local test network refused    -4205"});
  EXPECT_EQ(records.size(), 1u);
}

// The two formats must keep separate callbacks. The app open request ends at once because the card
// is in the way, and it must neither run nor replace the interstitial's callback. Counters are
// used instead of flags so that a callback run twice would be caught.
TEST_F(AppLovinAdsProviderTest, AppOpenKeepsThePendingInterstitialsCallback) {
  int interstitial = 0, appOpen = 0;
  provider->ShowInterstitial([&] { ++interstitial; }, "Interstitial_Scene_Load");
  Frames(2);
  // Confirms that the card is up; otherwise the app open ad would have nothing blocking it and the
  // test would prove nothing.
  ASSERT_TRUE(LocalAdMediationScreen()->cardShowing);
  provider->ShowAppOpen([&] { ++appOpen; }, "AppOpenInt");  // cannot show over the card
  Frames(3);
  EXPECT_EQ(appOpen, 1);
  EXPECT_EQ(interstitial, 0);
  WatchToTheEnd();
  EXPECT_EQ(interstitial, 1) << "the scene loader's interstitial still ends";
  EXPECT_EQ(appOpen, 1);
}

// An SDK whose events the test raises itself: every unit is ready, every call is taken.
class ScriptedAdMediation final : public IAdMediationSdk {
 public:
  // Listeners are kept as plain pointers and are not owned; each must remove itself before it is
  // destroyed.
  void AddListener(IAdMediationListener* listener) override { listeners.push_back(listener); }
  void RemoveListener(IAdMediationListener* listener) override { std::erase(listeners, listener); }
  void SetSdkKey(const std::string&) override {}
  void InitializeSdk() override {}
  void SetIsAgeRestrictedUser(bool) override {}
  void SetDoNotSell(bool) override {}
  void SetHasUserConsent(bool) override {}
  // Always true, while InitializeSdk does nothing, so a provider waiting for the callback learns
  // of the start only when the test raises OnSdkInitialized.
  bool IsInitialized() const override { return true; }
  void LoadAd(AdFormat, const std::string&) override {}
  bool IsAdReady(AdFormat, const std::string&) const override { return true; }
  // Showing has no effect of its own: an ad is paid, rewarded or hidden only when the test raises
  // that event.
  void ShowAd(AdFormat, const std::string&, const std::string&) override {}
  void CreateBanner(const std::string&, BannerPosition) override {}
  void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
  void SetBannerWidth(const std::string&, int) override {}
  void SetBannerBackgroundColor(const std::string&, engine::Color) override {}
  void LoadBanner(const std::string&) override {}
  void SetBannerPlacement(const std::string&, const std::string&) override {}
  void ShowBanner(const std::string&) override {}
  void HideBanner(const std::string&) override {}
  void DestroyBanner(const std::string&) override {}
  void StopBannerAutoRefresh(const std::string&) override {}
  void ShowMediationDebugger() override {}

  // Calls every registered listener with an event chosen by the test. It walks over a copy of the
  // list, so a listener may add or remove itself during the call without breaking the loop.
  template <class Call>
  void Raise(Call call) {
    for (IAdMediationListener* listener : std::vector<IAdMediationListener*>(listeners)) call(*listener);
  }
  std::vector<IAdMediationListener*> listeners;
};

// Uses the base fixture, because the AppLovin one would already have built a provider on the local
// mediation. The scripted SDK is installed before the provider is created.
TEST_F(ServicesTest, ARewardedAdClosedBeforeItsRewardRecordsNothingAndRectanglesRecordTheirRevenue) {
  auto sdk = std::make_shared<ScriptedAdMediation>();
  SetAdMediation(sdk);
  QuorvexSettings& settings = QuorvexSettings::Current();
  settings.applovinRewardedAdUnitIdAndroid = "rewarded-unit";
  settings.applovinBannerAdUnitIdAndroid = "";
  settings.adTypeStartLoadOrder = {};
  engine::SceneObject* object = world->CreateSceneObject("AdsService", nullptr, false);
  auto* provider = object->AddComponent<AppLovinAdsProvider>();
  auto* service = object->AddComponent<AdsService>();
  service->adsProviders = {engine::Ref<AdsProvider>(provider)};
  object->SetActive(true);
  Frames(1);
  // One frame has passed by now, giving the provider time to register as a listener. Raised to an
  // empty list, the event would be lost.
  sdk->Raise([](IAdMediationListener& l) { l.OnSdkInitialized(); });
  ASSERT_TRUE(provider->IsInitialized());
  std::vector<AdRevenueData> rewarded, rectangles;
  service->SubscribeRevenueReceivedRewarded(
      engine::Unowned([&](const AdRevenueData& data) { rewarded.push_back(data); }));
  service->SubscribeRevenuePaidMrec(
      engine::Unowned([&](const AdRevenueData& data) { rectangles.push_back(data); }));

  std::vector<bool> answers;
  provider->ShowRewarded([&](bool value) { answers.push_back(value); }, "Revive");
  // The payment arrives and the ad closes with no reward event in between. The caller is still
  // answered with true, but the payment is not passed on as a record: the answer and the record
  // depend on different events.
  sdk->Raise([](IAdMediationListener& l) { l.OnAdRevenuePaid(AdFormat::Rewarded, "rewarded-unit", 0.02); });
  sdk->Raise([](IAdMediationListener& l) { l.OnAdHidden(AdFormat::Rewarded, "rewarded-unit"); });
  Frames(2);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(rewarded.empty()) << "no reward, no record";

  // Rectangles need no show call and no configured unit. The payment event alone produces a
  // record, with unit "rect-unit" and amount 0.03 taken from the event.
  sdk->Raise(
      [](IAdMediationListener& l) { l.OnAdRevenuePaid(AdFormat::MediumRectangle, "rect-unit", 0.03); });
  ASSERT_EQ(rectangles.size(), 1u);
  EXPECT_EQ(rectangles[0].AdType, AdRevenueData::AdTypeEnum::Mrec);
  EXPECT_EQ(rectangles[0].AdUnitId, "rect-unit");
  EXPECT_EQ(rectangles[0].AdRevenue, 0.03);
  EXPECT_EQ(rectangles[0].AdNetwork, "Applovin");
}

}  // namespace
}  // namespace services::test
