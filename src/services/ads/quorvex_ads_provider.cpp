/*
 * Shows the publisher's own ads in a full-screen window when the device is offline, freezing the
 * game behind them. IsAdsReady decides whether an ad may be offered, TryShowAd picks one, saves
 * the sound, time scale and banner state and opens the window, and EndAd puts all of that back and
 * answers the caller. The _showing flag spans the time between the two: while it is set no second
 * ad starts, and without it there is nothing to hide. Initialize must run before any ad can be
 * shown.
 */
#include "services/ads/quorvex_ads_provider.h"

#include "engine/assets/data_folder.h"
#include "engine/audio/audio_listener.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas_system.h"
#include "engine/device/network.h"
#include "engine/feedback/time_scale.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "services/ads/ads_service.h"

namespace services {

void SelfAdImageSettings::Describe(engine::TypeBuilder<SelfAdImageSettings>& type) {
  type.Field("_gameFolderName", &SelfAdImageSettings::_gameFolderName)
      .Note("The resource folder of the house ad's pictures.")
      .Field("_applicationIdentifier", &SelfAdImageSettings::_applicationIdentifier)
      .Note("The promoted game's store identifier; an ad without one is skipped.");
}

void QuorvexAdsProvider::Describe(engine::TypeBuilder<QuorvexAdsProvider>& type) {
  type.Base<AdsProvider>()
      .Field("_fakeAdWindow", &QuorvexAdsProvider::_fakeAdWindow)
      .Note("The full-screen window house ads are shown in.")
      .Field("ads", &QuorvexAdsProvider::ads)
      .Note("The house ads, shown in turn; an ad whose picture is missing is skipped.")
      .Field("_storeHost", &QuorvexAdsProvider::_storeHost)
      .Note("The store's web host that store pages are opened on.");
}

void QuorvexAdsProvider::Initialize(IAdsService& service) {
  _isEnabled = true;
  _isInitialized = false;
  adsService = &service;
  if (FakeAdWindow* window = _fakeAdWindow.Get()) window->GetSceneObject().SetActive(false);
  engine::Vector2 screen = GetWorld().Get<engine::CanvasSystem>().GetPixelSize();
  // 1920 x 1080 gives 1.78 and so horizontal; a square screen gives exactly 1 and counts as
  // vertical. The height test keeps a zero height from being divided by. The choice is made once
  // here and does not follow a later rotation.
  orientation = screen.y > 0 && screen.x / screen.y > 1 ? Orientation::horizontal : Orientation::vertical;
  imageReady = true;
  _isInitialized = true;
}

bool QuorvexAdsProvider::IsAdsReady(AdType type) {
  // One house ad at a time: a second request while one is up would save the frozen time scale.
  if (!_isInitialized || _showing) return false;
  // House ads are only for a device without a network; with any connection the provider reports
  // itself not ready.
  if (engine::Network::GetReachability() != engine::Reachability::NotReachable) return false;
  return type == AdType::Interstitial || type == AdType::AppOpen;
}

// Done has no result, so the bool is dropped: the caller is told in the same way that the ad was
// closed or that no ad could be chosen.
void QuorvexAdsProvider::ShowInterstitial(Done callback, const std::string& placement) {
  TryShowAd(
      AdType::Interstitial,
      [callback = std::move(callback)](bool) {
        if (callback) callback();
      },
      placement);
}

void QuorvexAdsProvider::ShowAppOpen(Done callback, const std::string& placement) {
  TryShowAd(
      AdType::Interstitial,
      [callback = std::move(callback)](bool) {
        if (callback) callback();
      },
      placement);
}

// House ads give no reward, so the request is answered with false at once.
void QuorvexAdsProvider::ShowRewarded(Result callback, const std::string&) {
  if (callback) callback(false);
}

std::string QuorvexAdsProvider::StoreLink(const std::string& identifier) const {
  if (identifier.empty()) return {};
  return _storeHost + "/store/apps/details?id=" + identifier;
}

// The path has no extension. ChooseAd adds ".png" only to look for the file, and the window is
// given the path as it is here.
std::string QuorvexAdsProvider::PicturePath(const SelfAdImageSettings& ad) const {
  return "resources/Quorvex/FakeAd/" + ad._gameFolderName + "/" +
         (orientation == Orientation::horizontal ? "horizontal" : "vertical");
}

// Walks the list once from showCounter and stops at the first usable ad, left in currentAd. With 3
// ads and a counter of 2, a missing picture at 2 leads on to (2 + 1) % 3 = 0, and the counter
// becomes 1. If none is usable the counter ends where it began, and currentAd holds the last one
// tried, so it counts only when the result is true.
bool QuorvexAdsProvider::ChooseAd() {
  if (ads.empty()) return false;
  const engine::DataFolder& folder = GetWorld().Get<engine::DataFolder>();
  int count = static_cast<int>(ads.size());
  // The second modulo keeps a negative counter in range: -1 with 3 ads gives (-1 + 3) % 3 = 2.
  int first = ((showCounter % count) + count) % count;
  for (int i = 0; i < count; ++i) {
    const SelfAdImageSettings& entry = ads[static_cast<size_t>((first + i) % count)];
    currentAd = entry;
    showCounter = (first + i + 1) % count;
    std::string picture = PicturePath(entry);
    if (StoreLink(entry._applicationIdentifier).empty() || !engine::DataFolder::IsSafePath(picture)) continue;
    if (std::filesystem::exists(folder.FilePath(picture).replace_extension(".png"))) return true;
  }
  return false;
}

bool QuorvexAdsProvider::TryShowAd(AdType type, Result callback, const std::string&) {
  if (!_isInitialized) return false;
  if (!imageReady) {
    if (callback) callback(false);
    return false;
  }
  if (type != AdType::Interstitial && type != AdType::AppOpen) return false;
  FakeAdWindow* window = _fakeAdWindow.Get();
  // ChooseAd stands last because it moves showCounter; a request refused for the other reasons
  // does not use up an ad's turn.
  if (_showing || !window || !ChooseAd()) {
    // Nothing shown: the request ends at once, so waiting callers go on.
    if (callback) callback(false);
    return false;
  }
  // Everything is saved before anything is changed, since EndAd restores exactly these values.
  volume = engine::AudioListener::GetVolume();
  audoListenerPause = engine::AudioListener::GetPause();
  timeScale = GetWorld().Time().timeScale;
  isBannerShownEarly = adsService && adsService->IsBannerShown();
  engine::AudioListener::SetVolume(0);
  engine::AudioListener::SetPause(true);
  // Through the requests: a scale written directly would be eased back to their target at the
  // end of the frame, and the game would run on behind the ad.
  GetWorld().Get<engine::TimeScaleRequests>().Set(0);
  if (isBannerShownEarly) adsService->HideBanner();
  onInterstitialAdsShownCallback = std::move(callback);
  _showing = true;
  window->ShowFakeAd(PicturePath(currentAd), StoreLink(currentAd._applicationIdentifier));
  return true;
}

// Both arguments are ignored. Whoever asked for the ad is answered through the callback stored by
// TryShowAd.
bool QuorvexAdsProvider::TryHideAd(AdType, Result) {
  if (!_showing) return false;
  EndAd();
  return true;
}

// Sound and time scale are restored before the callback, so the caller goes on in a running game.
// With _showing cleared first, a TryHideAd made from that callback returns false instead of ending
// the ad twice.
void QuorvexAdsProvider::EndAd() {
  _showing = false;
  engine::AudioListener::SetVolume(volume);
  engine::AudioListener::SetPause(audoListenerPause);
  GetWorld().Get<engine::TimeScaleRequests>().Set(timeScale);
  // Ending always takes the window down, whoever asked for it.
  if (FakeAdWindow* window = _fakeAdWindow.Get()) window->GetSceneObject().SetActive(false);
  if (Result callback = std::exchange(onInterstitialAdsShownCallback, {})) callback(true);
  if (isBannerShownEarly && adsService) adsService->ShowBanner("");
}

}  // namespace services
