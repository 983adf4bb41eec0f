/*
 * Requests full-screen ads from AdMediation() and starts its SDK, while the answers come back
 * later as listener events. Initialize copies the active key and unit ids and registers the
 * listener. The load and show methods then store the caller's callbacks and send the request, and
 * the event handlers take those callbacks out and call them. Each full-screen format has its own
 * loading flag and five callback fields, which PendingOf hands to the handlers as one view.
 * Initialize has to come first, since requests and event matching use the ids it copies.
 */
#include "services/ads/app_lovin_module.h"

namespace services {

namespace {
// Callbacks are optional, so an empty one is skipped. Taking it by value keeps it alive through
// the call, even if it changes the member it came from.
template <class F, class... A>
void Call(F callback, A&&... args) {
  if (callback) callback(std::forward<A>(args)...);
}
}  // namespace

void AppLovinModule::Describe(engine::TypeBuilder<AppLovinModule>& type) {
  type.Base<AdvertisementModuleBase>()
      .Field("_stopBannerAutoRefresh", &AppLovinModule::_stopBannerAutoRefresh)
      .Note("Stops the banner from refreshing itself once the network has started.")
      .Field("_sdkKey_Android", &AppLovinModule::_sdkKey_Android)
      .Note("The network's key for the Android build.")
      .Field("_rewardedUnitId_Android", &AppLovinModule::_rewardedUnitId_Android)
      .Note("The rewarded ad unit's identifier for the Android build.")
      .Field("_interstitialUnitId_Android", &AppLovinModule::_interstitialUnitId_Android)
      .Note("The interstitial ad unit's identifier for the Android build.")
      .Field("_bannerUnitId_Android", &AppLovinModule::_bannerUnitId_Android)
      .Note("The banner ad unit's identifier for the Android build.");
}

// Asks the mediation on each call instead of keeping a flag, unlike the banner, whose loaded state
// is set by the events.
bool AppLovinModule::IsRewardedLoaded() const {
  return AdMediation().IsAdReady(AdFormat::Rewarded, _rewardedUnitId);
}
bool AppLovinModule::IsInterstitialLoaded() const {
  return AdMediation().IsAdReady(AdFormat::Interstitial, _interstitialUnitId);
}

void AppLovinModule::Initialize(bool testMode, Action callback) {
  _sdkKey = _sdkKey_Android;
  _rewardedUnitId = _rewardedUnitId_Android;
  _interstitialUnitId = _interstitialUnitId_Android;
  _bannerUnitId = _bannerUnitId_Android;
  SetModuleName(AdModuleName::AppLovin);
  _testMode = testMode;
  _initializeCallback = std::move(callback);
  // Registered before InitializeSdk, so the initialized event cannot be missed. The flag keeps a
  // second Initialize from adding the listener twice, which could deliver events twice.
  if (!_listening) AdMediation().AddListener(this);
  _listening = true;
  AdMediation().SetSdkKey(_sdkKey);
  AdMediation().InitializeSdk();
}

// The mediation was given a pointer to this object and must not call it after it is destroyed.
void AppLovinModule::OnOnDestroy() {
  if (_listening) AdMediation().RemoveListener(this);
  _listening = false;
}

void AppLovinModule::OnSdkInitialized() {
  if (_stopBannerAutoRefresh) AdMediation().StopBannerAutoRefresh(_bannerUnitId);
  if (_testMode) AdMediation().ShowMediationDebugger();
  SetInitialized(true);
  // The member is emptied before the call, so a repeated SDK event finds no callback to run again.
  Call(std::exchange(_initializeCallback, {}));
}

void AppLovinModule::LoadRewarded(Action successCallback, FailAction failCallback) {
  // While a load is under way a new request is dropped and its callbacks are not called; the first
  // request keeps its own.
  if (IsRewardedLoading()) return;
  SetRewardedLoading(true);
  _rewardedSuccessLoadCallback = std::move(successCallback);
  _rewardedFailLoadCallback = std::move(failCallback);
  AdMediation().LoadAd(AdFormat::Rewarded, _rewardedUnitId);
}

void AppLovinModule::LoadInterstitial(Action successCallback, FailAction failCallback) {
  if (IsInterstitialLoading()) return;
  SetInterstitialLoading(true);
  _interSuccessLoadCallback = std::move(successCallback);
  _interFailLoadCallback = std::move(failCallback);
  AdMediation().LoadAd(AdFormat::Interstitial, _interstitialUnitId);
}

void AppLovinModule::ShowRewarded(std::string placement, Action successCallback, FailAction failCallback,
                                  Action closeCallback) {
  // Both fields are tested because OnAdDisplayed clears the success callback while the ad is still
  // up. The close callback then holds the place until OnAdHidden.
  if (_rewardedSuccessDisplayCallback || _rewardedCloseCallback) {
    // One show of a format at a time: a second must not take over the first one's callbacks.
    if (failCallback) failCallback("an ad of this format is already showing");
    return;
  }
  _rewardedSuccessDisplayCallback = std::move(successCallback);
  _rewardedFailDisplayCallback = std::move(failCallback);
  _rewardedCloseCallback = std::move(closeCallback);
  AdMediation().ShowAd(AdFormat::Rewarded, _rewardedUnitId, placement);
}

void AppLovinModule::ShowInterstitial(std::string placement, Action successCallback, FailAction failCallback,
                                      Action closeCallback) {
  if (_interSuccessDisplayCallback || _interCloseCallback) {
    // One show of a format at a time: a second must not take over the first one's callbacks.
    if (failCallback) failCallback("an ad of this format is already showing");
    return;
  }
  _interSuccessDisplayCallback = std::move(successCallback);
  _interFailDisplayCallback = std::move(failCallback);
  _interCloseCallback = std::move(closeCallback);
  AdMediation().ShowAd(AdFormat::Interstitial, _interstitialUnitId, placement);
}

// The result holds references, so clearing a callback through it clears the member itself. Format
// and unit must both match: a rewarded event with the interstitial's unit id gives nullopt, as
// does a banner event, and the handlers then ignore it.
std::optional<AppLovinModule::Pending> AppLovinModule::PendingOf(AdFormat format, const std::string& unit) {
  if (format == AdFormat::Rewarded && unit == _rewardedUnitId)
    return Pending{_rewardedSuccessLoadCallback, _rewardedFailLoadCallback, _rewardedSuccessDisplayCallback,
                   _rewardedFailDisplayCallback, _rewardedCloseCallback};
  if (format == AdFormat::Interstitial && unit == _interstitialUnitId)
    return Pending{_interSuccessLoadCallback, _interFailLoadCallback, _interSuccessDisplayCallback,
                   _interFailDisplayCallback, _interCloseCallback};
  return std::nullopt;
}

// Every format but Rewarded falls to the interstitial flag. Callers handle the banner first and go
// on only after PendingOf has matched.
void AppLovinModule::SetLoading(AdFormat format, bool value) {
  if (format == AdFormat::Rewarded)
    SetRewardedLoading(value);
  else
    SetInterstitialLoading(value);
}

}  // namespace services
