#include "services/ads/ads_manager.h"

#include <memory>

#include "engine/base/log.h"
#include "services/device/internet_checker.h"

namespace services {

AdvertisementModuleBase* AdsManager::First() const {
  for (const auto& module : _advertisementModules)
    if (module) return module.Get();
  return nullptr;
}

AdvertisementModuleBase* AdsManager::Find(ModuleName name) const {
  for (const auto& module : _advertisementModules)
    if (module && module->GetModuleName() == name) return module.Get();
  return nullptr;
}

std::string AdsManager::NameOf(const AdvertisementModuleBase* module) {
  return engine::EnumToString(module->GetModuleName());
}

bool AdsManager::Answer(const ShowCallback& callback, bool value) const {
  if (callback) callback(value);
  return value;
}

engine::Task<> AdsManager::Initialize(std::function<void()> callback) {
  for (size_t i = _advertisementModules.size(); i-- > 0;) {
    AdvertisementModuleBase* module = _advertisementModules[i].Get();
    if (!module) {
      _advertisementModules.erase(_advertisementModules.begin() + static_cast<ptrdiff_t>(i));
      continue;
    }
    engine::Ref<AdvertisementModuleBase> ref(module);
    module->Initialize(_testMode, [ref] {
      if (AdvertisementModuleBase* live = ref.Get())
        engine::Log::Info("[AdsManager]: Module = {} is initialized!", NameOf(live));
    });
  }
  if (!_advertisementModules.empty())
    co_await engine::WaitUntil([this] {
      for (const auto& module : _advertisementModules)
        if (module && !module->IsInitialized()) return false;
      return true;
    });
  if (!IsAdsDisabled()) {
    if (_loadAllAdsOnInitialized) {
      LoadAllAds();
    } else {
      if (_canLoadBanner && _loadBannerOnInitialized) LoadBanner();
      if (_canLoadInterstitial && _loadInterstitialOnInitialized) LoadInterstitial();
      if (_canLoadRewarded && _loadRewardedOnInitialized) LoadRewarded();
    }
    StartInterstitialTimer();
  }
  if (callback) callback();
  SetInitialized(true);
  engine::Log::Info("[AdsManager]: Initialized");
}

engine::Task<> AdsManager::LoadBannerAsync() {
  return LoadPass(Format::Banner);
}
engine::Task<> AdsManager::LoadInterstitialAsync() {
  return LoadPass(Format::Interstitial);
}
engine::Task<> AdsManager::LoadRewardedAsync() {
  return LoadPass(Format::Rewarded);
}

engine::Task<> AdsManager::LoadPass(Format format) {
  const char* name = format == Format::Banner         ? "banner"
                     : format == Format::Interstitial ? "interstitial"
                                                      : "rewarded";
  const char* title = format == Format::Banner         ? "Banner"
                      : format == Format::Interstitial ? "Interstitial"
                                                       : "Rewarded";
  bool canLoad = format == Format::Banner         ? _canLoadBanner
                 : format == Format::Interstitial ? _canLoadInterstitial
                                                  : _canLoadRewarded;
  if (format != Format::Banner) {
    InternetChecker* checker = InternetChecker::Instance();
    engine::Log::Info(
        "[AdsManager]: On load {} | Can load = {} | InternetChecker.Instance.IsInternetAvailable = {}", name,
        canLoad, checker && checker->IsInternetAvailable());
  }
  if (!canLoad) co_return;
  co_await engine::WaitUntil([] {
    InternetChecker* checker = InternetChecker::Instance();
    return checker && checker->IsInternetAvailable();
  });
  for (const auto& ref : std::vector<engine::Ref<AdvertisementModuleBase>>(_advertisementModules)) {
    AdvertisementModuleBase* module = ref.Get();
    if (!module) continue;
    bool loading = format == Format::Banner         ? module->IsBannerLoading()
                   : format == Format::Interstitial ? module->IsInterstitialLoading()
                                                    : module->IsRewardedLoading();
    bool loaded = format == Format::Banner         ? module->IsBannerLoaded()
                  : format == Format::Interstitial ? module->IsInterstitialLoaded()
                                                   : module->IsRewardedLoaded();
    if (format != Format::Banner)
      engine::Log::Info("[AdsManager]: Check {} | Module name = {} | Is{}Loading = {} | Is{}Loaded = {}",
                        name, NameOf(module), title, loading, title, loaded);
    if (loading || loaded) continue;
    engine::Log::Info("[AdsManager]: Start loading {} | Module name = {}", name, NameOf(module));
    auto done = std::make_shared<bool>(false);
    std::string moduleName = NameOf(module);
    engine::Ref<AdsManager> self(this);
    auto success = [done, moduleName, title, format, self] {
      *done = true;
      engine::Log::Info("[AdsManager]: {} loaded | Module = {}", title, moduleName);
      AdsManager* manager = self.Get();
      if (manager && format == Format::Banner && manager->_showBannerAfterLoadingCompleted)
        manager->ShowBanner();
    };
    auto failure = [done, moduleName, title](const std::string& reason) {
      *done = true;
      engine::Log::Info("[AdsManager]: {} loading failed | Module = {} | Reason = {}", title, moduleName,
                        reason);
    };
    if (format == Format::Banner)
      module->LoadBanner(success, failure);
    else if (format == Format::Interstitial)
      module->LoadInterstitial(success, failure);
    else
      module->LoadRewarded(success, failure);
    co_await engine::WaitUntil([done, ref] { return *done || !ref; });
  }
}

}  // namespace services
