// AdsManager's queries and shows.
#include <memory>

#include "core/timers/timers_controller.h"
#include "engine/base/log.h"
#include "services/ads/ads_manager.h"

namespace services {

// One body behind the three queries without a name: the caller passes the module method to ask,
// and the first module's name leads to the overload below. With no first module the answer is
// false.
bool AdsManager::IsLoaded(LoadedQuery loaded) {
  if (IsAdsDisabled()) return true;
  AdvertisementModuleBase* first = First();
  return first && IsLoaded(first->GetModuleName(), loaded);
}
// Ads off counts as loaded, in step with the shows, which then succeed without an ad. Otherwise an
// unknown name gives false.
bool AdsManager::IsLoaded(ModuleName name, LoadedQuery loaded) {
  if (IsAdsDisabled()) return true;
  AdvertisementModuleBase* module = Find(name);
  // Calls whichever query was passed, for instance IsRewardedLoaded, on the module found.
  return module && (module->*loaded)();
}
bool AdsManager::IsBannerLoaded() {
  return IsLoaded(&AdvertisementModuleBase::IsBannerLoaded);
}
bool AdsManager::IsBannerLoaded(ModuleName name) {
  return IsLoaded(name, &AdvertisementModuleBase::IsBannerLoaded);
}
bool AdsManager::IsInterstitialLoaded() {
  return IsLoaded(&AdvertisementModuleBase::IsInterstitialLoaded);
}
bool AdsManager::IsInterstitialLoaded(ModuleName name) {
  return IsLoaded(name, &AdvertisementModuleBase::IsInterstitialLoaded);
}
bool AdsManager::IsRewardedLoaded() {
  return IsLoaded(&AdvertisementModuleBase::IsRewardedLoaded);
}
bool AdsManager::IsRewardedLoaded(ModuleName name) {
  return IsLoaded(name, &AdvertisementModuleBase::IsRewardedLoaded);
}

// Shared by showing and hiding by name. It logs a miss and returns null, so its callers only need
// to turn null into false.
AdvertisementModuleBase* AdsManager::FindForBanner(ModuleName name) const {
  AdvertisementModuleBase* module = Find(name);
  if (!module)
    engine::Log::Info("[AdsManager]: Can't find module for banner | Module name = {}",
                      engine::EnumToString(name));
  return module;
}

// Has no result to return, so a missing module ends it silently.
void AdsManager::ShowBanner() {
  if (IsAdsDisabled() || !First()) return;
  ShowBanner(First(), std::string());
}
bool AdsManager::ShowBanner(std::string placement) {
  if (IsAdsDisabled()) return true;
  // Needs no initialization check of its own, because the module overload makes it.
  return First() && ShowBanner(First(), std::move(placement));
}
bool AdsManager::ShowBanner(ModuleName name, std::string placement) {
  if (IsAdsDisabled()) return true;
  // Tested before the lookup, so a call made too early returns false without logging a missing
  // module.
  if (!IsInitialized()) return false;
  AdvertisementModuleBase* module = FindForBanner(name);
  return module && ShowBanner(module, std::move(placement));
}
// The other ShowBanner overloads end here. Unlike the full-screen shows there is no callback: the
// bool is the whole answer.
bool AdsManager::ShowBanner(AdvertisementModuleBase* module, std::string placement) {
  if (IsAdsDisabled()) return true;
  if (!IsInitialized() || !module) return false;
  engine::Log::Info("[AdsManager]: Show banner | IsLoaded = {} | placement = {}", module->IsBannerLoaded(),
                    placement);
  if (module->IsBannerLoaded()) {
    // The placement is moved only on this returning path, so the failure event below still has its
    // text.
    module->ShowBanner(std::move(placement));
    return true;
  }
  engine::Log::Info("[AdsManager]: Can't show banner | Module name = {}", NameOf(module));
  SendFailToLoadEvent(AdType::Banner, NameOf(module), placement);
  return false;
}

void AdsManager::HideBanner() {
  if (AdvertisementModuleBase* first = First()) HideBanner(first, std::string());
}
bool AdsManager::HideBanner(ModuleName name, std::string placement) {
  if (IsAdsDisabled()) return true;
  if (!IsInitialized()) return false;
  AdvertisementModuleBase* module = FindForBanner(name);
  return module && HideBanner(module, std::move(placement));
}
// Whether the banner is loaded is only logged; the module is told to hide in either case.
bool AdsManager::HideBanner(AdvertisementModuleBase* module, std::string placement) {
  if (IsAdsDisabled()) return true;
  if (!IsInitialized() || !module) return false;
  engine::Log::Info("[AdsManager]: HideBanner | IsLoaded = {} | placement = {}", module->IsBannerLoaded(),
                    placement);
  module->HideBanner(std::move(placement));
  return true;
}

// Each full-screen overload either answers the callback itself or hands it to the next overload,
// never both, which keeps the rule of exactly one call.
bool AdsManager::ShowInterstitial(std::string placement, bool forced, ShowCallback callback) {
  if (IsAdsDisabled()) return Answer(callback, true);
  if (!First()) return Answer(callback, false);
  return ShowInterstitial(First(), std::move(placement), forced, std::move(callback));
}
// Picks the module by name; the cooldown and loaded checks are left to the module overload, so
// passing the lookup does not mean the ad will show.
bool AdsManager::ShowInterstitial(ModuleName name, std::string placement, bool forced,
                                  ShowCallback callback) {
  if (IsAdsDisabled()) return Answer(callback, true);
  if (!IsInitialized()) return Answer(callback, false);
  AdvertisementModuleBase* module = Find(name);
  if (!module) {
    engine::Log::Info("[AdsManager]: Can't find module for interstitial | Module name = {}",
                      engine::EnumToString(name));
    // An unknown name must still be answered, or a caller waiting in ShowInterstitialAsync would
    // not resume.
    return Answer(callback, false);
  }
  return ShowInterstitial(module, std::move(placement), forced, std::move(callback));
}
// Follows the interstitial version: ads off answers true, no first module answers false.
bool AdsManager::ShowRewarded(std::string placement, bool forced, ShowCallback callback) {
  if (IsAdsDisabled()) return Answer(callback, true);
  if (!First()) return Answer(callback, false);
  return ShowRewarded(First(), std::move(placement), forced, std::move(callback));
}
// Same order of checks as the named interstitial show. A false answer here means no reward is
// granted.
bool AdsManager::ShowRewarded(ModuleName name, std::string placement, bool forced, ShowCallback callback) {
  if (IsAdsDisabled()) return Answer(callback, true);
  if (!IsInitialized()) return Answer(callback, false);
  AdvertisementModuleBase* module = Find(name);
  if (!module) {
    engine::Log::Info("[AdsManager]: Can't find module for rewarded | Module name = {}",
                      engine::EnumToString(name));
    return Answer(callback, false);
  }
  return ShowRewarded(module, std::move(placement), forced, std::move(callback));
}

}  // namespace services
