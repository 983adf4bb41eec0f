/*
 * Registers the ad manager's settings, its IsAdsDisabled switch and three operations with the
 * engine's type builder. The fields are bound by member pointer, so a value set through the
 * description lands directly in the manager with no further step. Live state such as
 * _interstitialTimerID and _interstitialTimerOver is left out.
 */
#include "services/ads/ads_manager_base.h"

namespace services {

// One call chain on the builder: a Note belongs to the entry just before it, so an entry and its
// note must be moved together. The name strings are written by hand beside the member pointers and
// do not follow when a member is renamed.
void AdsManagerBase::Describe(engine::TypeBuilder<AdsManagerBase>& type) {
  // IsAdsDisabled is bound through its accessors because the field behind it is protected.
  // SwitchAds is virtual, so calling it through this pointer reaches a derived manager's version;
  // LoadAllAds and StartInterstitialTimer are not virtual, though LoadAllAds still awaits the
  // virtual loaders.
  type.Base<core::Singleton<AdsManagerBase>>()
      .Field("_advertisementModules", &AdsManagerBase::_advertisementModules)
      .Note("The ad networks' modules, asked in order.")
      .Field("_testMode", &AdsManagerBase::_testMode)
      .Note("Starts the modules in test mode; with no modules, every ad counts as loaded.")
      .Field("_loadAllAdsOnInitialized", &AdsManagerBase::_loadAllAdsOnInitialized)
      .Note(
          "Loads every ad kind in the queue's order once the modules are ready; off, only the kinds marked "
          "to load on start.")
      .Field("_timeGapBetweenLoadings", &AdsManagerBase::_timeGapBetweenLoadings)
      .Note("The wait after each kind of the queue is loaded, 5 seconds by default.")
      .Field("_adsQueue", &AdsManagerBase::_adsQueue)
      .Note("The order the ad kinds are loaded in.")
      .Field("_canLoadBanner", &AdsManagerBase::_canLoadBanner)
      .Note("Lets banners be loaded; off, banner loads do nothing.")
      .Field("_loadBannerOnInitialized", &AdsManagerBase::_loadBannerOnInitialized)
      .Note("Loads a banner once the modules are ready, when not loading the whole queue.")
      .Field("_showBannerAfterLoadingCompleted", &AdsManagerBase::_showBannerAfterLoadingCompleted)
      .Note("Shows the banner as soon as it has loaded.")
      .Field("_canLoadInterstitial", &AdsManagerBase::_canLoadInterstitial)
      .Note("Lets interstitials be loaded; off, interstitial loads do nothing.")
      .Field("_interstitialTimer", &AdsManagerBase::_interstitialTimer)
      .Note(
          "The cooldown after an interstitial before the next one that is not forced, 80 seconds of unscaled "
          "time by default.")
      .Field("_loadInterstitialOnInitialized", &AdsManagerBase::_loadInterstitialOnInitialized)
      .Note("Loads an interstitial once the modules are ready, when not loading the whole queue.")
      .Field("_canLoadRewarded", &AdsManagerBase::_canLoadRewarded)
      .Note("Lets rewarded ads be loaded; off, rewarded loads do nothing.")
      .Field("_loadRewardedOnInitialized", &AdsManagerBase::_loadRewardedOnInitialized)
      .Note("Loads a rewarded ad once the modules are ready, when not loading the whole queue.")
      .Property("IsAdsDisabled", &AdsManagerBase::IsAdsDisabled, &AdsManagerBase::SetAdsDisabled)
      .Note(
          "Whether ads are switched off: shows then succeed at once without an ad. Setting it here is not "
          "stored; SwitchAds stores it.")
      .Operation("LoadAllAds", &AdsManagerBase::LoadAllAds)
      .Note("Loads every ad kind in the queue's order, waiting the time gap after each.")
      .Operation("SwitchAds", &AdsManagerBase::SwitchAds)
      .Note("Switches ads off (true) or on and stores the choice at once.")
      .Operation("StartInterstitialTimer", &AdsManagerBase::StartInterstitialTimer)
      .Note("Restarts the interstitial cooldown.");
}

}  // namespace services
