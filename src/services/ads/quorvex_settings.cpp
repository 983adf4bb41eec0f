/*
 * Finds the settings for the current world and gives every reader the same shared object, either
 * the loaded asset or a set of defaults. The outcome is kept in a small per-world state, so later
 * reads need no new load and a missing asset is not logged on each read. WasFound runs the same
 * lookup and then tells which of the two objects came out. The Describe functions list the members
 * under the names the engine knows them by.
 */
#include "services/ads/quorvex_settings.h"

#include <memory>

#include "engine/assets/resources.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "services/ads/ads_provider.h"

namespace services {

namespace {
// The memory behind Current. Both members are empty before the first lookup; afterwards either
// `loaded` resolves to the asset or `fallback` holds the defaults. Because it is kept in the world
// and not in a static, another world begins with an empty state and does its own lookup.
struct QuorvexSettingsState {
  // Checked on every call to Current. If it no longer resolves and there is no fallback, the asset
  // is loaded again.
  engine::Ref<QuorvexSettings> loaded;
  // Owned here, so a reference to the defaults stays valid as long as this state does. Once made,
  // the object is not replaced.
  std::unique_ptr<QuorvexSettings> fallback;
};
}  // namespace

// This is the element type of `adTypeStartLoadOrder`, so it has a description of its own beside
// that of the settings.
void AdTypeOrder::Describe(engine::TypeBuilder<AdTypeOrder>& type) {
  type.Field("isStartLoadImmediately", &AdTypeOrder::isStartLoadImmediately)
      .Note(
          "Loads this kind as soon as the network has started; the others load one after another afterwards.")
      .Field("adType", &AdTypeOrder::adType)
      .Note("The ad kind this entry loads; None loads nothing.");
}

// Each Note belongs to the Field just before it, so the two have to be moved or removed together.
// The ids of both platforms are described with no platform condition, which lets one asset hold
// the values for Android and iOS side by side. The initial values are not set here but in the
// class: a default-made object starts with an interstitial cooldown of 60 seconds and a banner
// width of 320.
void QuorvexSettings::Describe(engine::TypeBuilder<QuorvexSettings>& type) {
  type.Base<engine::DataAsset>()
      .Field("privacyPolicy", &QuorvexSettings::privacyPolicy)
      .Note("The address of the publisher's privacy policy; nothing in the game reads it.")
      .Field("isAdsServiceLogging", &QuorvexSettings::isAdsServiceLogging)
      .Note("Logs what the ads service does.")
      .Field("firstSessionInterstitialPlayCooldown", &QuorvexSettings::firstSessionInterstitialPlayCooldown)
      .Note("The interstitial cooldown in seconds of real time in the app's first run.")
      .Field("interstitialPlayCooldown", &QuorvexSettings::interstitialPlayCooldown)
      .Note("The interstitial cooldown in seconds of real time after the first run.")
      .Field("isDropIntTimerAfterRewarded", &QuorvexSettings::isDropIntTimerAfterRewarded)
      .Note("Restarts the interstitial cooldown after a rewarded ad has been watched.")
      .Field("isAppOpenAdsActive", &QuorvexSettings::isAppOpenAdsActive)
      .Note("Shows an app-open ad when the app comes back after the app-open cooldown away.")
      .Field("appOpenAdsCooldown", &QuorvexSettings::appOpenAdsCooldown)
      .Note("How long the app must be away, in seconds, before an app-open ad shows on its return.")
      .Field("isAddVersionToPlacement", &QuorvexSettings::isAddVersionToPlacement)
      .Note("Appends an underscore and the app's version to every placement name sent.")
      .Field("isShowBannerOnStartAutomatically", &QuorvexSettings::isShowBannerOnStartAutomatically)
      .Note("Shows the banner as soon as the ads service has started.")
      .Field("isAppLovinActive", &QuorvexSettings::isAppLovinActive)
      .Note("Enables the mediation provider; off, it serves nothing.")
      .Field("applovinInterstitialAdUnitIdAndroid", &QuorvexSettings::applovinInterstitialAdUnitIdAndroid)
      .Note("The mediation interstitial unit for the Android build.")
      .Field("applovinInterstitialAdUnitIdIOS", &QuorvexSettings::applovinInterstitialAdUnitIdIOS)
      .Note("The mediation interstitial unit for the iOS build.")
      .Field("applovinRewardedAdUnitIdAndroid", &QuorvexSettings::applovinRewardedAdUnitIdAndroid)
      .Note("The mediation rewarded unit for the Android build.")
      .Field("applovinRewardedAdUnitIdIOS", &QuorvexSettings::applovinRewardedAdUnitIdIOS)
      .Note("The mediation rewarded unit for the iOS build.")
      .Field("applovinBannerAdUnitIdAndroid", &QuorvexSettings::applovinBannerAdUnitIdAndroid)
      .Note("The mediation banner unit for the Android build; empty: no banner.")
      .Field("applovinBannerAdUnitIdIOS", &QuorvexSettings::applovinBannerAdUnitIdIOS)
      .Note("The mediation banner unit for the iOS build; empty: no banner.")
      .Field("applovinAppOpenAdUnitIdAndroid", &QuorvexSettings::applovinAppOpenAdUnitIdAndroid)
      .Note("The mediation app-open unit for the Android build.")
      .Field("applovinAppOpenAdUnitIdIOS", &QuorvexSettings::applovinAppOpenAdUnitIdIOS)
      .Note("The mediation app-open unit for the iOS build.")
      .Field("applovinSdkKey", &QuorvexSettings::applovinSdkKey)
      .Note("The mediation network's key.")
      .Field("isApplovinOpenAdsActive", &QuorvexSettings::isApplovinOpenAdsActive)
      .Note("Lets the mediation provider serve app-open ads.")
      .Field("adTypeStartLoadOrder", &QuorvexSettings::adTypeStartLoadOrder)
      .Note("The order the mediation provider loads ad kinds in once it has started.")
      .Field("bannerBackgroundColor", &QuorvexSettings::bannerBackgroundColor)
      .Note("The colour behind the banner.")
      .Field("isDisableBannerAutoRefresh", &QuorvexSettings::isDisableBannerAutoRefresh)
      .Note("Stops the banner from refreshing itself.")
      .Field("isBannerAdaptive", &QuorvexSettings::isBannerAdaptive)
      .Note("Lets the banner take the screen's width; off, it is the banner width wide.")
      .Field("applovinBannerPosition", &QuorvexSettings::applovinBannerPosition)
      .Note("Where on the screen the banner sits.")
      .Field("bannerWidth", &QuorvexSettings::bannerWidth)
      .Note("The banner's width in points when it is not adaptive.")
      .Field("isAnalyticsServiceLogging", &QuorvexSettings::isAnalyticsServiceLogging)
      .Note("Logs what the analytics service does.")
      .Field("isAppMetricaActive", &QuorvexSettings::isAppMetricaActive)
      .Note("Enables the mobile analytics provider.")
      .Field("appMetricaApiKey", &QuorvexSettings::appMetricaApiKey)
      .Note("The mobile analytics key.")
      .Field("exceptionReporting", &QuorvexSettings::exceptionReporting)
      .Note("Lets the mobile analytics provider report exceptions once it has started.")
      .Field("sessionTimeoutSec", &QuorvexSettings::sessionTimeoutSec)
      .Note("The session timeout in seconds handed to the mobile analytics when it activates.")
      .Field("locationTracking", &QuorvexSettings::locationTracking)
      .Note("The location-tracking switch handed to the mobile analytics when it activates.")
      .Field("logs", &QuorvexSettings::logs)
      .Note("The logging switch handed to the mobile analytics when it activates.")
      .Field("handleFirstActivationAsUpdate", &QuorvexSettings::handleFirstActivationAsUpdate)
      .Note(
          "Handed to the mobile analytics when it activates: the first start counts as an update rather than "
          "an install.")
      .Field("statisticSending", &QuorvexSettings::statisticSending)
      .Note("The statistics-sending switch handed to the mobile analytics when it activates.")
      .Field("isTenjinActive", &QuorvexSettings::isTenjinActive)
      .Note("Enables the install-attribution provider.")
      .Field("storeType", &QuorvexSettings::storeType)
      .Note("The store the build is for, told to the install attribution.")
      .Field("tenjinApiKeyAndroid", &QuorvexSettings::tenjinApiKeyAndroid)
      .Note("The install-attribution key for the Android build; empty: the provider's own key.")
      .Field("tenjinApiKeyIos", &QuorvexSettings::tenjinApiKeyIos)
      .Note("The install-attribution key for the iOS build.")
      .Field("requestATT", &QuorvexSettings::requestATT)
      .Note("Kept for the iOS tracking prompt; this build never asks.")
      .Field("isSubscribeAppLovinImpressions", &QuorvexSettings::isSubscribeAppLovinImpressions)
      .Note("Forwards the mediation network's ad impressions to the install attribution.")
      .Field("isOptInParams", &QuorvexSettings::isOptInParams)
      .Note("Opts the install attribution in to its parameters.")
      .Field("isFacebookSdkActive", &QuorvexSettings::isFacebookSdkActive)
      .Note("Enables the social network's analytics provider.")
      .Field("fbAppIdCounter", &QuorvexSettings::fbAppIdCounter)
      .Note("Which of the social network's app identifiers is in use; nothing in the game reads it.")
      .Field("facebookAppIds", &QuorvexSettings::facebookAppIds)
      .Note("The social network's app identifiers; nothing in the game reads them.")
      .Field("facebookAppLabels", &QuorvexSettings::facebookAppLabels)
      .Note("The labels of the social network's app identifiers; nothing in the game reads them.")
      .Field("clientTokens", &QuorvexSettings::clientTokens)
      .Note("The social network's client tokens; nothing in the game reads them.")
      .Field("isFirebaseActive", &QuorvexSettings::isFirebaseActive)
      .Note("Enables the crash and event analytics provider.");
}

// Does not depend on an earlier call to Current, but may itself load the asset or log that it is
// missing.
bool QuorvexSettings::WasFound() {
  // Called for its effect on the state. Without it, the first question in a world would be
  // answered with false even when the asset exists.
  Current();
  // A null reference at this point means that Current has just returned the defaults.
  return engine::World::Current().Get<QuorvexSettingsState>().loaded.Get() != nullptr;
}

// Tries the live asset first, then defaults made earlier, then a load that ends in one or the
// other, so callers get an object in each case and need no null check. It needs a current world.
// The result is the shared object and not a copy: a change made through it is seen by later
// readers in the same world, and it should not be kept for use in another one.
QuorvexSettings& QuorvexSettings::Current() {
  engine::World& world = engine::World::Current();
  auto& state = world.Get<QuorvexSettingsState>();
  // The usual way out once the asset has been loaded.
  if (QuorvexSettings* live = state.loaded.Get()) return *live;
  // Existing defaults mean that a load has already failed. It is not tried again, so an asset that
  // turns up later in the same world is not picked up.
  if (!state.fallback) {
    // The path leaves out the Resources folder and the extension, both of which the error message
    // below spells out.
    if (auto* asset = engine::Resources::Load<QuorvexSettings>(world, "Quorvex/QXSettings")) {
      // Remembering the asset lets the next call return at the first check.
      state.loaded = asset;
      return *asset;
    }
    // Reached only while there are no defaults, and they are made right after it, so repeated
    // reads in one world do not repeat the error.
    engine::Log::Error("Not found options file. Check path: Resources/Quorvex/QXSettings.asset.");
    // Only the in-class values apply here. For example, the first-session cooldown is 120 seconds,
    // app-open ads are off and the analytics keys are empty.
    state.fallback = std::make_unique<QuorvexSettings>();
  }
  // Not null here: the defaults were made either just above or by an earlier call.
  return *state.fallback;
}

}  // namespace services
