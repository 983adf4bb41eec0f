// The ad-mediation SDK, as the mediation ad module uses it, and its local stand-in.
//
// Calls return at once; every answer comes as an event on a later frame, on the main thread,
// to the listeners added. Units are the ad units of the module's settings.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/data_asset.h"
#include "engine/base/math.h"
#include "engine/base/type_slot.h"

namespace services {

enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2, MediumRectangle = 3 };
/// Where the mediation SDK places its banner.
enum class BannerPosition {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8
};

/// Why an ad was not displayed: the SDK's message, the mediated network's message (empty when
/// no network was involved) and the SDK's code.
struct AdDisplayError {
  std::string message;
  std::string mediatedNetworkErrorMessage;
  int code = 0;
};

class IAdMediationListener {
 public:
  virtual ~IAdMediationListener() = default;
  virtual void OnSdkInitialized() {}
  virtual void OnAdLoaded(AdFormat format, const std::string& unit) {}
  virtual void OnAdLoadFailed(AdFormat format, const std::string& unit, const std::string& message) {}
  virtual void OnAdDisplayed(AdFormat format, const std::string& unit) {}
  virtual void OnAdDisplayFailed(AdFormat format, const std::string& unit, const AdDisplayError& error) {}
  /// The ad paid (medium rectangles too); `revenue` in US dollars.
  virtual void OnAdRevenuePaid(AdFormat format, const std::string& unit, double revenue) {}
  /// A rewarded ad was watched far enough to earn its reward; `revenue` as on revenue paid.
  virtual void OnAdRewardReceived(const std::string& unit, double revenue) {}
  virtual void OnAdHidden(AdFormat format, const std::string& unit) {}
};

class IAdMediationSdk {
 public:
  virtual ~IAdMediationSdk() = default;
  virtual void AddListener(IAdMediationListener* listener) = 0;
  virtual void RemoveListener(IAdMediationListener* listener) = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void InitializeSdk() = 0;
  /// The privacy flags the SDK passes on to the networks.
  virtual void SetIsAgeRestrictedUser(bool isAgeRestrictedUser) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;
  virtual void SetHasUserConsent(bool hasUserConsent) = 0;
  virtual bool IsInitialized() const = 0;
  /// Interstitial and rewarded units.
  virtual void LoadAd(AdFormat format, const std::string& unit) = 0;
  virtual bool IsAdReady(AdFormat format, const std::string& unit) const = 0;
  virtual void ShowAd(AdFormat format, const std::string& unit, const std::string& placement) = 0;
  /// The banner, at the bottom centre of the screen.
  virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
  virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                       const std::string& value) = 0;
  /// Width in density-independent points.
  virtual void SetBannerWidth(const std::string& unit, int width) = 0;
  virtual void SetBannerBackgroundColor(const std::string& unit, engine::Color color) = 0;
  virtual void LoadBanner(const std::string& unit) = 0;
  virtual void SetBannerPlacement(const std::string& unit, const std::string& placement) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  virtual void DestroyBanner(const std::string& unit) = 0;
  virtual void StopBannerAutoRefresh(const std::string& unit) = 0;
  virtual void ShowMediationDebugger() = 0;
};

/// How the local stand-in behaves; from "Services/AdMediationStandInSettings" when present.
class AdMediationStandInSettings : public engine::DataAsset {
 public:
  static void Describe(engine::TypeBuilder<AdMediationStandInSettings>& type);
  double _initializeDelaySeconds = 0.3;  // real time
  double _loadDelaySeconds = 0.5;
  double _adSeconds = 5;  // the countdown before the close button works
  double _revenue = 0.01;
  bool _failToLoad = false;
  bool _failToDisplay = false;
};

/// What the stand-in puts on screen now, for the presenter, tools and tests.
struct LocalAdScreen {
  bool cardShowing = false;
  AdFormat cardFormat = AdFormat::Interstitial;
  std::string cardPlacement;
  double secondsLeft = 0;  // until the close button works
  bool bannerShowing = false;
  BannerPosition bannerPosition = BannerPosition::BottomCenter;
  int bannerWidth = 0;  // points; 0 is adaptive: the screen's width
  std::string bannerPlacement;
  engine::Color bannerBackground{0, 0, 0, 1};
};

/// The privacy flags the stand-in was given; unset until given.
struct LocalAdPrivacy {
  std::optional<bool> isAgeRestrictedUser, doNotSell, hasUserConsent;
};

/// The world's SDK (the local stand-in unless replaced) and its settings.
IAdMediationSdk& AdMediation();
/// The same SDK, for a listener that must be able to leave it after a replacement.
std::shared_ptr<IAdMediationSdk> SharedAdMediation();
void SetAdMediation(std::shared_ptr<IAdMediationSdk> sdk);
AdMediationStandInSettings& AdMediationStandIn();
/// The stand-in's screen, or null when another SDK is in use.
const LocalAdScreen* LocalAdMediationScreen();
/// The flags the stand-in was given, or null when another SDK is in use.
const LocalAdPrivacy* LocalAdMediationPrivacy();
/// Presses the stand-in card's close button; false while the countdown runs or no card shows.
bool PressLocalAdClose();

}  // namespace services
