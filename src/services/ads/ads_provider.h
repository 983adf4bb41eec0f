// AdsProvider: one ad source of the publisher's ads service (AdsService), e.g. a mediation SDK or
// the house ads shown offline.
//
// Owned by the scene like any component; the service keeps references in priority order and
// calls Initialize once. Every show must run its callback exactly once, on the main thread, on
// every path (at once when the provider cannot show). The bodies here mean "nothing to serve".
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "services/analytics/analytics_provider.h"

namespace services {

/// The publisher's ad types. The two banner values mean the same banner.
enum class AdType : uint8_t {
  None = 0,
  Interstitial = 1,
  Rewarded = 2,
  InterstitialBanner = 3,
  AppOpen = 4,
  RewardedBanner = 5
};
enum class AdsProviderType { None = 0, AppLovin = 1, Quorvex = 2 };

inline bool IsBannerType(AdType type) {
  return type == AdType::InterstitialBanner || type == AdType::RewardedBanner;
}

/// What a provider may call back on the ads service.
class IAdsService {
 public:
  virtual ~IAdsService() = default;
  virtual bool IsBannerShown() const = 0;
  virtual void ShowBanner(const std::string& placement) = 0;
  virtual void HideBanner() = 0;
  virtual void SendAboutAdError(AdType adType, const std::string& placement,
                                const std::string& errorText) = 0;
  virtual void StopShowBannerProcess(bool bannerIsShown) = 0;
};

class AdsProvider : public engine::Component {
 public:
  using Done = std::function<void()>;
  using Result = std::function<void(bool)>;
  static void Describe(engine::TypeBuilder<AdsProvider>& type);

  virtual AdsProviderType ProviderType() const { return AdsProviderType::None; }
  virtual void Initialize(IAdsService& service) { adsService = &service; }
  virtual bool IsAdsReady(AdType) { return false; }
  virtual void ShowInterstitial(Done callback, const std::string& placement) {
    if (callback) callback();
  }
  virtual void ShowRewarded(Result callback, const std::string& placement) {
    if (callback) callback(false);
  }
  virtual void ShowAppOpen(Done callback, const std::string& placement) {
    if (callback) callback();
  }
  virtual bool TryShowBanner(const std::string& placement) { return false; }
  virtual bool TryShowAd(AdType, Result callback, const std::string& placement) { return false; }
  virtual bool TryHideAd(AdType, Result callback) { return false; }
  virtual void LoadAd(AdType) {}
  virtual void LoadAd(AdType type, Done onComplete) { LoadAd(type); }
  virtual void SetShowBannerProcessStatus(bool status) { isBannerCall = status; }

  /// Raise the matching revenue event.
  void SendRevenuePaidInterstitial(const AdRevenueData& data) { onAdRevenuePaidInterstitial.Invoke(data); }
  void SendRevenueReceivedRewarded(const AdRevenueData& data) { onAdRevenueReceivedRewarded.Invoke(data); }
  void SendRevenuePaidBanner(const AdRevenueData& data) { onAdRevenuePaidBanner.Invoke(data); }
  void SendRevenuePaidMrec(const AdRevenueData& data) { onAdRevenuePaidMrec.Invoke(data); }

  bool IsEnabled() const { return _isEnabled; }
  bool IsInitialized() const { return _isInitialized; }

  /// A banner request of the service is waiting for this provider's banner to load.
  bool isBannerCall = false;
  engine::Event<const AdRevenueData&> onAdRevenuePaidInterstitial;
  engine::Event<const AdRevenueData&> onAdRevenueReceivedRewarded;
  engine::Event<const AdRevenueData&> onAdRevenuePaidBanner;
  engine::Event<const AdRevenueData&> onAdRevenuePaidMrec;

 protected:
  engine::Ref<IAdsService> adsService;  // the service that initialized this provider
  bool _isEnabled = false;
  bool _isInitialized = false;
};

}  // namespace services
