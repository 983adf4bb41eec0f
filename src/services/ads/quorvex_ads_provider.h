// QuorvexAdsProvider: fills interstitial and app-open requests with the publisher's own house ads
// while the device has no network at all; FakeAdWindow is their full-screen window.
//
// A house ad shows a picture of another game ("resources/Quorvex/FakeAd/<folder>/vertical" or
// "horizontal", by the screen's orientation at initialization); tapping it opens the game's store
// page; the close button appears after `_blockAdTimeMax` seconds of real time. While one is up
// the game is frozen (time scale 0) and muted, a banner on screen is hidden and comes back after.
// One house ad at a time: the provider is not ready while one is on screen. Ending it (close
// button or any hide request) restores time scale and audio, hides the window and runs the
// request's callback once. Loads nothing; serves no rewarded ads and no banners.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "services/ads/ads_provider.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace services {

class QuorvexAdsProvider;

/// One house ad (scene data).
struct SelfAdImageSettings {
  static void Describe(engine::TypeBuilder<SelfAdImageSettings>& type);
  std::string _gameFolderName;         // the resource folder of its pictures
  std::string _applicationIdentifier;  // the promoted game's store identifier
};

class FakeAdWindow final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<FakeAdWindow>& type);
  /// Resets the countdown, shows the picture (a data path) and the window; keeps the link.
  void ShowFakeAd(const std::string& sprite, const std::string& url);
  /// The close button: asks the provider to end the house ad.
  void HideFakeAd();
  /// The picture: opens the kept link.
  void GoToUrl();
  bool IsCloseShown() const;
  const std::string& ImageUrl() const { return _imageURL; }

  engine::Ref<QuorvexAdsProvider> _houseAdProvider;
  engine::Ref<engine::Button> _closeAdButton;
  engine::Ref<engine::Image> _adImage;
  engine::Ref<engine::Text> _timerText;
  float _blockAdTimeMax = 6;  // seconds before the close button shows
  float _blockCloseWindowTimer = 0;
  std::string _imageURL;

 protected:
  void OnAwake() override;
  void OnUpdate() override;

 private:
  void BuildLayout();
};

class QuorvexAdsProvider final : public AdsProvider {
 public:
  enum class Orientation { vertical = 0, horizontal = 1 };
  static void Describe(engine::TypeBuilder<QuorvexAdsProvider>& type);

  AdsProviderType ProviderType() const override { return AdsProviderType::Quorvex; }
  void Initialize(IAdsService& service) override;
  bool IsAdsReady(AdType type) override;
  void ShowInterstitial(Done callback, const std::string& placement) override;
  void ShowAppOpen(Done callback, const std::string& placement) override;
  void ShowRewarded(Result callback, const std::string& placement) override;
  bool TryShowBanner(const std::string&) override { return false; }
  bool TryShowAd(AdType type, Result callback, const std::string& placement) override;
  bool TryHideAd(AdType type, Result callback) override;

  /// The store page of an identifier; empty for an empty identifier.
  std::string StoreLink(const std::string& identifier) const;

  engine::Ref<FakeAdWindow> _fakeAdWindow;
  std::vector<SelfAdImageSettings> ads;
  std::string _storeHost = "https://play.google.com";  // the store's web host

 private:
  std::string PicturePath(const SelfAdImageSettings& ad) const;
  bool ChooseAd();
  void EndAd();

  SelfAdImageSettings currentAd;
  Result onInterstitialAdsShownCallback;
  Orientation orientation = Orientation::vertical;
  bool imageReady = false;
  bool audoListenerPause = false;
  float timeScale = 1;
  float volume = 1;
  int showCounter = 0;
  bool isBannerShownEarly = false;
  bool _showing = false;
};

}  // namespace services
