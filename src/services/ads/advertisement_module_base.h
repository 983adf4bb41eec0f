// AdvertisementModuleBase: one ad network driven by the network ad manager.
//
// A load calls back once: success, or failure with a reason. A show calls success when the ad
// is displayed, failure with a reason when it cannot be, and close when the displayed ad is
// dismissed. Callbacks run on the main thread.
#pragma once

#include <functional>
#include <string>

#include "engine/base/enum_names.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace services {

enum class AdModuleName { AppLovin = 2304 };
// The mediation's own module numbers.
constexpr engine::EnumSpan NamedValues(AdModuleName) {
  return {0, 4095};
}

class AdvertisementModuleBase : public engine::Component {
 public:
  using Action = std::function<void()>;
  using FailAction = std::function<void(const std::string& reason)>;

  static void Describe(engine::TypeBuilder<AdvertisementModuleBase>& type);

  bool IsInitialized() const { return _isInitialized; }
  void SetInitialized(bool value) { _isInitialized = value; }
  virtual AdModuleName GetModuleName() const { return _moduleName; }
  virtual void SetModuleName(AdModuleName value) { _moduleName = value; }
  virtual bool IsRewardedLoading() const { return _isRewardedLoading; }
  virtual void SetRewardedLoading(bool value) { _isRewardedLoading = value; }
  virtual bool IsRewardedLoaded() const { return _isRewardedLoaded; }
  virtual bool IsInterstitialLoading() const { return _isInterstitialLoading; }
  virtual void SetInterstitialLoading(bool value) { _isInterstitialLoading = value; }
  virtual bool IsInterstitialLoaded() const { return _isInterstitialLoaded; }
  virtual bool IsBannerLoading() const { return _isBannerLoading; }
  virtual void SetBannerLoading(bool value) { _isBannerLoading = value; }
  virtual bool IsBannerLoaded() const { return _isBannerLoaded; }
  virtual void SetBannerLoaded(bool value) { _isBannerLoaded = value; }

  virtual void Initialize(bool testMode, Action callback) = 0;
  virtual void LoadRewarded(Action successCallback, FailAction failCallback) = 0;
  virtual void ShowRewarded(std::string placement, Action successCallback, FailAction failCallback,
                            Action closeCallback) = 0;
  virtual void LoadInterstitial(Action successCallback, FailAction failCallback) = 0;
  virtual void ShowInterstitial(std::string placement, Action successCallback, FailAction failCallback,
                                Action closeCallback) = 0;
  virtual void LoadBanner(Action successCallback, FailAction failCallback) = 0;
  virtual void ShowBanner(std::string placement) = 0;
  virtual void HideBanner(std::string placement) = 0;

 protected:
  bool _isInitialized = false;
  AdModuleName _moduleName = AdModuleName::AppLovin;
  bool _isRewardedLoading = false, _isRewardedLoaded = false;
  bool _isInterstitialLoading = false, _isInterstitialLoaded = false;
  bool _isBannerLoading = false, _isBannerLoaded = false;
};

}  // namespace services
