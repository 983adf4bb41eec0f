// AppLovinModule's SDK events and its banner.
#include "services/ads/app_lovin_module.h"

namespace services {

// The banner has its own branch because its state is two flags and two callbacks outside Pending.
void AppLovinModule::OnAdLoaded(AdFormat format, const std::string& unit) {
  if (format == AdFormat::Banner) {
    if (unit != _bannerUnitId) return;
    SetBannerLoading(false);
    SetBannerLoaded(true);
    // The callbacks are taken out before the call, since the callback may start another load and
    // store new ones; clearing afterwards would wipe those.
    auto success = std::exchange(_bannerSuccessLoadCallback, {});
    _bannerFailLoadCallback = {};
    if (success) success();
    // ShowBanner was called before the ad arrived. It returns at once while the flag is set, so
    // the flag is cleared first to let the repeated show through.
    if (_isBannerShowing) {
      _isBannerShowing = false;
      ShowBanner({});
    }
    return;
  }
  std::optional<Pending> pending = PendingOf(format, unit);
  if (!pending) return;
  SetLoading(format, false);
  auto success = std::exchange(pending->successLoad, {});
  pending->failLoad = {};
  if (success) success();
}

void AppLovinModule::OnAdLoadFailed(AdFormat format, const std::string& unit, const std::string& message) {
  if (format == AdFormat::Banner) {
    if (unit != _bannerUnitId) return;
    SetBannerLoading(false);
    SetBannerLoaded(false);
    auto fail = std::exchange(_bannerFailLoadCallback, {});
    _bannerSuccessLoadCallback = {};
    if (fail) fail(message);
    return;
  }
  std::optional<Pending> pending = PendingOf(format, unit);
  if (!pending) return;
  // Cleared before the fail callback runs, so that callback can ask for another load at once
  // without being turned away as already loading.
  SetLoading(format, false);
  auto fail = std::exchange(pending->failLoad, {});
  pending->successLoad = {};
  if (fail) fail(message);
}

// Ends the display pair only. The close callback stays for OnAdHidden and meanwhile makes the show
// methods refuse a second ad of this format.
void AppLovinModule::OnAdDisplayed(AdFormat format, const std::string& unit) {
  std::optional<Pending> pending = PendingOf(format, unit);
  if (!pending) return;
  auto success = std::exchange(pending->successDisplay, {});
  pending->failDisplay = {};
  if (success) success();
}

void AppLovinModule::OnAdDisplayFailed(AdFormat format, const std::string& unit,
                                       const AdDisplayError& error) {
  std::optional<Pending> pending = PendingOf(format, unit);
  if (!pending) return;
  auto fail = std::exchange(pending->failDisplay, {});
  pending->successDisplay = {};
  pending->close = {};  // a show that never displayed is never hidden
  if (fail) fail(error.message);
}

void AppLovinModule::OnAdHidden(AdFormat format, const std::string& unit) {
  std::optional<Pending> pending = PendingOf(format, unit);
  if (!pending) return;
  // Emptied before the call, so a close callback that shows the next ad is not refused because of
  // its own entry.
  auto close = std::exchange(pending->close, {});
  if (close) close();
}

void AppLovinModule::LoadBanner(Action successCallback, FailAction failCallback) {
  if (IsBannerLoading()) return;
  SetBannerLoading(true);
  _bannerSuccessLoadCallback = std::move(successCallback);
  _bannerFailLoadCallback = std::move(failCallback);
  // No banner is loaded, so one is created; its result arrives in OnAdLoaded or OnAdLoadFailed.
  if (!IsBannerLoaded()) {
    AdMediation().CreateBanner(_bannerUnitId, BannerPosition::BottomCenter);
    AdMediation().SetBannerBackgroundColor(_bannerUnitId, engine::Color{0, 0, 0, 1});
  } else if (_stopBannerAutoRefresh) {
    SetBannerLoaded(false);
    AdMediation().LoadBanner(_bannerUnitId);
  }
}

void AppLovinModule::ShowBanner(std::string placement) {
  if (_isBannerShowing) return;
  _isBannerShowing = true;
  AdMediation().SetBannerPlacement(_bannerUnitId, placement);
  AdMediation().ShowBanner(_bannerUnitId);
}

void AppLovinModule::HideBanner(std::string placement) {
  if (!IsBannerLoaded() || !_isBannerShowing) return;
  // The banner is destroyed below, so the flag must drop too: the next LoadBanner then takes the
  // CreateBanner path instead of reusing a banner that is gone.
  SetBannerLoaded(false);
  _isBannerShowing = false;
  AdMediation().HideBanner(_bannerUnitId);
  AdMediation().DestroyBanner(_bannerUnitId);
}

}  // namespace services
