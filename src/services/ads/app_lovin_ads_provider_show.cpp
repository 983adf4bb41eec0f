// AppLovinAdsProvider's shows, the SDK's events, deliveries, retries and revenue records.
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "services/ads/ads_service.h"
#include "services/ads/app_lovin_ads_provider.h"

namespace services {

// The callback is stored before ShowAd, so an event raised during that call already finds it. When
// no ad can be shown, the callback runs inside this call rather than on the next frame.
void AppLovinAdsProvider::ShowInterstitial(Done callback, const std::string& placement) {
  if (_isInitialized && IsAdsReady(AdType::Interstitial)) {
    interstitialPlacement = placement;
    onInterstitialAdsShownCallback = std::move(callback);
    AdMediation().ShowAd(AdFormat::Interstitial, interstitialAdUnitId, placement);
  } else if (callback) {
    callback();
  }
}

// Works like ShowInterstitial, with false as the answer when no ad can be shown.
void AppLovinAdsProvider::ShowRewarded(Result callback, const std::string& placement) {
  if (_isInitialized && IsAdsReady(AdType::Rewarded)) {
    rewardedPlacement = placement;
    onRewardedAdsShownCallback = std::move(callback);
    AdMediation().ShowAd(AdFormat::Rewarded, rewardedAdUnitId, placement);
  } else if (callback) {
    callback(false);
  }
}

// Needs the app-open setting as well as a ready ad. The placement is ignored and the SDK gets an
// empty one.
void AppLovinAdsProvider::ShowAppOpen(Done callback, const std::string&) {
  if (_isInitialized && IsAdsReady(AdType::AppOpen) && isOpenAdsActive) {
    // Its own slot: a pending interstitial keeps its callback.
    onAppOpenAdsShownCallback = std::move(callback);
    AdMediation().ShowAd(AdFormat::Interstitial, appOpenAdUnitId, "");
  } else if (callback) {
    callback();
  }
}

// A banner that has not loaded yet is requested and the call returns false; OnAdLoaded tries again
// when isBannerCall is set.
bool AppLovinAdsProvider::TryShowBanner(const std::string& placement) {
  if (!_isInitialized) return false;
  if (!wasBannerLoaded) {
    LoadAd(AdType::InterstitialBanner);
    return false;
  }
  bannerPlacement = placement;
  AdMediation().SetBannerPlacement(bannerAdUnitId, placement);
  AdMediation().ShowBanner(bannerAdUnitId);
  // Tells the service that the banner is up, which also covers banners shown later from
  // OnAdLoaded.
  if (adsService) adsService->StopShowBannerProcess(true);
  return true;
}

// The result says whether the type is supported, not whether an ad appeared. Interstitial and
// app-open callbacks get true even when nothing could be shown, and a banner's is answered at
// once.
bool AppLovinAdsProvider::TryShowAd(AdType type, Result callback, const std::string& placement) {
  // Holds its own copy of the callback, since the rewarded case moves the original away.
  auto answerTrue = [callback] {
    if (callback) callback(true);
  };
  switch (type) {
    case AdType::Interstitial:
      ShowInterstitial(answerTrue, placement);
      return true;
    case AdType::Rewarded:
      ShowRewarded(std::move(callback), placement);
      return true;
    case AdType::AppOpen:
      ShowAppOpen(answerTrue, placement);
      return true;
    case AdType::InterstitialBanner:
    case AdType::RewardedBanner:
      TryShowBanner("");
      answerTrue();
      return true;
    default:
      engine::Log::Error("Ad Type <b>{}</b> is not supported!", engine::EnumToString(type));
      return false;
  }
}

bool AppLovinAdsProvider::TryHideAd(AdType type, Result) {
  if (!IsBannerType(type)) return false;
  if (AdMediation().IsInitialized()) AdMediation().HideBanner(bannerAdUnitId);
  return true;
}

// Requests a replacement ad, then queues the waiting callback for OnUpdate. Taking it out of its
// slot keeps the answer single: if revenue is paid and the ad is then hidden, the second event
// finds the slot empty and queues nothing.
void AppLovinAdsProvider::DeliverInterstitial(bool appOpen) {
  AdMediation().LoadAd(AdFormat::Interstitial, appOpen ? appOpenAdUnitId : interstitialAdUnitId);
  Done& slot = appOpen ? onAppOpenAdsShownCallback : onInterstitialAdsShownCallback;
  if (Done callback = std::exchange(slot, {})) onAdsShownCallback.push_back(std::move(callback));
}

// The first event decides the answer. Revenue, reward and hidden may all arrive for one show, but
// the first empties the slot and the later ones just request a load.
void AppLovinAdsProvider::DeliverRewarded(bool success) {
  AdMediation().LoadAd(AdFormat::Rewarded, rewardedAdUnitId);
  if (Result callback = std::exchange(onRewardedAdsShownCallback, {}))
    onAdsShownCallback.push_back([callback, success] { callback(success); });
}

void AppLovinAdsProvider::OnAdLoaded(AdFormat format, const std::string& unit) {
  if (format == AdFormat::Banner) {
    // Set before TryShowBanner, which would otherwise see no banner and request another load.
    wasBannerLoaded = true;
    if (isBannerCall) TryShowBanner("");
  } else if (format == AdFormat::Interstitial && unit == interstitialAdUnitId) {
    // The unit check keeps a loaded app-open ad, which has the same format, from resetting the
    // interstitial's retry count.
    interstitialRetryAttempt = 0;
  } else if (format == AdFormat::Rewarded) {
    rewardedRetryAttempt = 0;
  }
}

void AppLovinAdsProvider::OnAdLoadFailed(AdFormat format, const std::string& unit,
                                         const std::string& message) {
  if (format == AdFormat::Banner) {
    engine::Log::Error("Banner failed to load {} {}", unit, message);
    AdMediation().LoadBanner(bannerAdUnitId);
  } else if (format == AdFormat::Interstitial && unit == interstitialAdUnitId) {
    ++interstitialRetryAttempt;
    // The delay doubles with each failure in a row and stops growing at the sixth: 2, 4, 8, 16,
    // 32, then 64 seconds. A successful load starts it over.
    StartRoutine(RetryLater(format, std::pow(2.0, std::min(6, interstitialRetryAttempt))));
  } else if (format == AdFormat::Rewarded) {
    ++rewardedRetryAttempt;
    // Doubles in the same way but without the ceiling, so the seventh failure in a row waits 128
    // seconds.
    StartRoutine(RetryLater(format, std::pow(2.0, rewardedRetryAttempt)));
  }
}

// The format alone picks the unit, which is enough because OnAdLoadFailed starts retries for the
// rewarded and the main interstitial unit, not for app-open.
engine::Routine AppLovinAdsProvider::RetryLater(AdFormat format, double seconds) {
  co_yield engine::Wait::Seconds(seconds);
  AdMediation().LoadAd(format, format == AdFormat::Rewarded ? rewardedAdUnitId : interstitialAdUnitId);
}

void AppLovinAdsProvider::OnAdDisplayFailed(AdFormat format, const std::string& unit,
                                            const AdDisplayError& error) {
  if (format != AdFormat::Interstitial && format != AdFormat::Rewarded) return;
  bool rewarded = format == AdFormat::Rewarded;
  if (rewarded)
    DeliverRewarded(false);  // nothing was watched: no reward
  else
    DeliverInterstitial(unit == appOpenAdUnitId && unit != interstitialAdUnitId);
  // Delivery above just queues the callback, so the error is reported before the show's caller
  // gets its answer.
  if (adsService)
    adsService->SendAboutAdError(
        rewarded ? AdType::Rewarded : AdType::Interstitial,
        rewarded ? rewardedPlacement : interstitialPlacement,
        fmt::format("{}     {}    {}", error.message, error.mediatedNetworkErrorMessage, error.code));
}

// Banner and medium rectangle ads have no waiting callback, so they just send a record. An
// interstitial also delivers its callback here, whether or not it has been hidden yet.
void AppLovinAdsProvider::OnAdRevenuePaid(AdFormat format, const std::string& unit, double revenue) {
  switch (format) {
    case AdFormat::Banner:
      return SendRevenue(AdRevenueData::AdTypeEnum::Banner, unit, revenue);
    case AdFormat::MediumRectangle:
      return SendRevenue(AdRevenueData::AdTypeEnum::Mrec, unit, revenue);
    case AdFormat::Rewarded:
      return DeliverRewarded(true);  // its record goes out with the reward
    case AdFormat::Interstitial:
      SendRevenue(AdRevenueData::AdTypeEnum::Interstitial, unit, revenue);
      return DeliverInterstitial(unit == appOpenAdUnitId && unit != interstitialAdUnitId);
  }
}

// Sends the one revenue record of a rewarded show; the delivery adds no second answer if revenue
// paid has already given it.
void AppLovinAdsProvider::OnAdRewardReceived(const std::string& unit, double revenue) {
  SendRevenue(AdRevenueData::AdTypeEnum::Rewarded, unit, revenue);
  DeliverRewarded(true);
}

void AppLovinAdsProvider::OnAdHidden(AdFormat format, const std::string& unit) {
  if (format == AdFormat::Rewarded) return DeliverRewarded(true);  // closed early still counts
  if (format != AdFormat::Interstitial) return;
  // Both kinds share a format, so the unit decides. If the settings give both the same unit, the
  // event counts as an interstitial.
  bool appOpen = unit == appOpenAdUnitId && unit != interstitialAdUnitId;
  DeliverInterstitial(appOpen);
  if (appOpen && isOpenAdsActive) LoadAd(AdType::AppOpen);
}

// Builds the record and raises the event matching its type. The placement is the one stored by the
// latest show of that kind, so the show methods must save it before calling the SDK; medium
// rectangles have none.
void AppLovinAdsProvider::SendRevenue(AdRevenueData::AdTypeEnum type, const std::string& unit,
                                      double revenue) {
  AdRevenueData data(revenue, "USD");
  data.AdType = type;
  data.AdNetwork = "Applovin";
  data.AdUnitId = unit;
  using Type = AdRevenueData::AdTypeEnum;
  data.AdPlacementName = type == Type::Rewarded ? rewardedPlacement
                         : type == Type::Banner ? bannerPlacement
                         : type == Type::Mrec   ? std::string()
                                                : interstitialPlacement;
  if (type == Type::Banner) return SendRevenuePaidBanner(data);
  if (type == Type::Mrec) return SendRevenuePaidMrec(data);
  if (type == Type::Rewarded) return SendRevenueReceivedRewarded(data);
  // What remains is the interstitial type, which includes app-open revenue because OnAdRevenuePaid
  // goes by format.
  SendRevenuePaidInterstitial(data);
}

}  // namespace services
