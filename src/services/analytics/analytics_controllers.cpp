/*
 * Carries the ads service's events over to analytics: controllers subscribe in Initialize and undo
 * it in DeInitialize. A paid impression passes through a handler to one provider kind, as revenue
 * data or as a step towards a milestone event; a failed show becomes an event with one field. The
 * ways of finding the ads service differ: revenue controllers can wait for it, the counter looks
 * once, and the error controller asks AdsService::Instance. A listener is identified by its object
 * and method, so removal has to bind the same pair as the subscription did.
 */
#include "services/analytics/analytics_controllers.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"

namespace services {

namespace {
// The first ads service of the loaded scenes, as it stands (unlike Instance, which adopts it).
AdsService* FindAdsService() {
  // The same vector is handed to each root's search, so the search has to append to it for front()
  // to be the first match.
  std::vector<AdsService*> found;
  for (engine::SceneObject* root : engine::World::Current().AllRoots())
    root->GetComponentsInChildren<AdsService>(found);
  // With several ads services loaded, the order of the roots decides which one is used.
  return found.empty() ? nullptr : found.front();
}
}  // namespace

void RevenueAnalyticsController::Describe(engine::TypeBuilder<RevenueAnalyticsController>& type) {
  type.Base<AnalyticsController>()
      .Field("revenuePaidInterstitialKey", &RevenueAnalyticsController::revenuePaidInterstitialKey)
      .Note("The event name each paid interstitial impression is sent under.")
      .Field("revenuePaidRewardedKey", &RevenueAnalyticsController::revenuePaidRewardedKey)
      .Note("The event name each paid rewarded impression is sent under.")
      .Field("revenuePaidBannerKey", &RevenueAnalyticsController::revenuePaidBannerKey)
      .Note("The event name each paid banner impression is sent under.")
      .Field("revenuePaidMrecKey", &RevenueAnalyticsController::revenuePaidMrecKey)
      .Note("The event name each paid medium-rectangle impression is sent under.");
}

// Either subscribes at once or leaves a listener for the service's start, never both, so one call
// does not attach the revenue handlers twice.
void RevenueAnalyticsController::Initialize(IAnalyticsService& analyticsService) {
  AnalyticsController::Initialize(analyticsService);
  _adsService = FindAdsService();
  if (_adsService) return Subscribe();
  _waitsForAdsService = true;
  AdsService::OnInitialized().AddListener(
      engine::Bind(this, &RevenueAnalyticsController::OnAdsServiceInitialized));
}

// Ends the wait after the first notification. If the listener stayed, another start of an ads
// service would attach the same revenue handlers again.
void RevenueAnalyticsController::OnAdsServiceInitialized() {
  _adsService = FindAdsService();
  if (_adsService) Subscribe();
  _waitsForAdsService = false;
  AdsService::OnInitialized().RemoveListener(
      engine::Bind(this, &RevenueAnalyticsController::OnAdsServiceInitialized));
}

// Uses `_adsService` unchecked, so it must be set beforehand; both callers here test it first.
void RevenueAnalyticsController::Subscribe() {
  _adsService->SubscribeRevenueReceivedRewarded(
      engine::Bind(this, &RevenueAnalyticsController::OnRevenueReceivedRewarded));
  _adsService->SubscribeRevenuePaidInterstitial(
      engine::Bind(this, &RevenueAnalyticsController::OnRevenuePaidInterstitial));
  _adsService->SubscribeRevenuePaidBanner(
      engine::Bind(this, &RevenueAnalyticsController::OnRevenuePaidBanner));
  _adsService->SubscribeRevenuePaidMrec(engine::Bind(this, &RevenueAnalyticsController::OnRevenuePaidMrec));
  _isSubscribed = true;
  _isInitialized = true;
}

// Handles a controller that is still waiting as well as one that has subscribed.
void RevenueAnalyticsController::DeInitialize() {
  // With no current world left, the listener is not removed and only the flag is cleared.
  if (_waitsForAdsService && engine::World::TryCurrent())
    AdsService::OnInitialized().RemoveListener(
        engine::Bind(this, &RevenueAnalyticsController::OnAdsServiceInitialized));
  _waitsForAdsService = false;
  // The ads service may be destroyed before this controller; then there is nothing to unsubscribe
  // from.
  AdsService* ads = _adsService.Get();
  if (!ads) return;
  ads->UnsubscribeRevenueReceivedRewarded(
      engine::Bind(this, &RevenueAnalyticsController::OnRevenueReceivedRewarded));
  ads->UnsubscribeRevenuePaidInterstitial(
      engine::Bind(this, &RevenueAnalyticsController::OnRevenuePaidInterstitial));
  ads->UnsubscribeRevenuePaidBanner(engine::Bind(this, &RevenueAnalyticsController::OnRevenuePaidBanner));
  ads->UnsubscribeRevenuePaidMrec(engine::Bind(this, &RevenueAnalyticsController::OnRevenuePaidMrec));
  _isSubscribed = false;
  _isInitialized = false;
}

// ProviderType is virtual, so the derived class picks the receiver: the Tenjin controller's
// revenue goes out as AnalyticsProviderType::Tenjin. Without an analytics service the impression
// is not forwarded.
void RevenueAnalyticsController::SendAdRevenue(const std::string& eventName, const AdRevenueData& adRevenue) {
  if (IAnalyticsService* service = GetAnalyticsService())
    service->SendAdRevenue(ProviderType(), eventName, adRevenue);
}

void FirebaseShowAdCounterAnalyticsController::Describe(
    engine::TypeBuilder<FirebaseShowAdCounterAnalyticsController>& type) {
  type.Base<AnalyticsController>()
      .Field("_showAdCountEvent", &FirebaseShowAdCounterAnalyticsController::_showAdCountEvent)
      .Note("The start of the milestone event's name; the count is appended.")
      .Field("_adCounts", &FirebaseShowAdCounterAnalyticsController::_adCounts)
      .Note("The counts of paid impressions, over all runs, at which a milestone event is sent.")
      .Field("_debug", &FirebaseShowAdCounterAnalyticsController::_debug)
      .Note("Logs each count and milestone as an error; off, they are dropped.");
}

void FirebaseShowAdCounterAnalyticsController::Initialize(IAnalyticsService& analyticsService) {
  AnalyticsController::Initialize(analyticsService);
  _adsService = FindAdsService();
  // There is no waiting here: without an ads service at this moment nothing is counted until
  // Initialize runs again. The message shows only with `_debug` on.
  if (!_adsService) return SendDebugMessage("Not found AdsService on scene.");
  _adsService->SubscribeRevenuePaidInterstitial(
      engine::Bind(this, &FirebaseShowAdCounterAnalyticsController::OnInterstitial));
  _adsService->SubscribeRevenueReceivedRewarded(
      engine::Bind(this, &FirebaseShowAdCounterAnalyticsController::OnRewarded));
  _adsService->SubscribeRevenuePaidBanner(
      engine::Bind(this, &FirebaseShowAdCounterAnalyticsController::OnBanner));
}

void FirebaseShowAdCounterAnalyticsController::DeInitialize() {
  AdsService* ads = _adsService.Get();
  if (!ads) return;
  ads->UnsubscribeRevenuePaidInterstitial(
      engine::Bind(this, &FirebaseShowAdCounterAnalyticsController::OnInterstitial));
  ads->UnsubscribeRevenueReceivedRewarded(
      engine::Bind(this, &FirebaseShowAdCounterAnalyticsController::OnRewarded));
  ads->UnsubscribeRevenuePaidBanner(engine::Bind(this, &FirebaseShowAdCounterAnalyticsController::OnBanner));
  // Clearing the reference makes a repeated call return at the check above.
  _adsService = nullptr;
}

// All three formats share one stored count. With 99 stored, the next impression of whichever
// format makes it 100, which is in the default list, so "show_ad_count_100" is sent and 100 is
// stored. The one after that makes 101 and is only stored.
void FirebaseShowAdCounterAnalyticsController::OnAdShowComplete(AdType type) {
  engine::Preferences& prefs = engine::Storage::Prefs();
  // A missing preference reads as 0, so the first impression counts as 1.
  int count = prefs.Get<int32_t>(PLAYER_PREFS_KEY, 0) + 1;
  SendDebugMessage("FirebaseShowAdCounterAnalyticsController Ad Show Count = " + std::to_string(count) +
                   "; last ad is + " + engine::EnumToString(type));
  // Only an exact match counts. A milestone added below the stored count is therefore not reached
  // any more, and one listed twice still sends a single event.
  if (std::find(_adCounts.begin(), _adCounts.end(), count) != _adCounts.end()) {
    std::string name = _showAdCountEvent + std::to_string(count);
    if (IAnalyticsService* service = GetAnalyticsService())
      service->SendEvent(AnalyticsProviderType::Firebase, name);
    SendDebugMessage("FirebaseShowAdCounterAnalyticsController send message = " + name);
  }
  // Stored for every impression, milestone or not; otherwise the next one would arrive at the same
  // count again.
  prefs.Set<int32_t>(PLAYER_PREFS_KEY, count);
}

void FirebaseShowAdCounterAnalyticsController::SendDebugMessage(const std::string& message) {
  // The message is passed as an argument, not as the format string, so braces in it are printed as
  // they are.
  if (_debug) engine::Log::Error("{}", message);
}

void AppMetricaAdErrorsAnalyticsController::Describe(
    engine::TypeBuilder<AppMetricaAdErrorsAnalyticsController>& type) {
  type.Base<AnalyticsController>()
      .Field("_isActive", &AppMetricaAdErrorsAnalyticsController::_isActive)
      .Note("Reports failed ad shows; off, they are not reported.")
      .Field("_errorMessageKey", &AppMetricaAdErrorsAnalyticsController::_errorMessageKey)
      .Note("The event name failed shows are reported under.");
}

void AppMetricaAdErrorsAnalyticsController::Initialize(IAnalyticsService& analyticsService) {
  AnalyticsController::Initialize(analyticsService);
  // The listener is added whatever `_isActive` says, since the switch is read at each failure.
  if (AdsService* ads = AdsService::Instance())
    ads->onShowAdError.AddListener(
        engine::Bind(this, &AppMetricaAdErrorsAnalyticsController::SendMessageAdError));
}

void AppMetricaAdErrorsAnalyticsController::DeInitialize() {
  // No reference was kept in Initialize, so the service is asked for again.
  if (AdsService* ads = AdsService::Instance())
    ads->onShowAdError.RemoveListener(
        engine::Bind(this, &AppMetricaAdErrorsAnalyticsController::SendMessageAdError));
}

void AppMetricaAdErrorsAnalyticsController::SendMessageAdError(AdType adType, const std::string& placement,
                                                               const std::string& errorText) {
  // Checked per failure, so changing the switch takes effect from the next one without subscribing
  // again.
  if (!_isActive) return;
  // One field, keyed by the ad kind. Placement "menu" with the error "no fill" gives the value
  // "menu: no fill"; an empty placement leaves ": no fill".
  AnalyticsFields fields{{engine::EnumToString(adType), placement + ": " + errorText}};
  if (IAnalyticsService* service = GetAnalyticsService())
    service->SendEvent(AnalyticsProviderType::AppMetrica, _errorMessageKey, fields);
}

}  // namespace services
