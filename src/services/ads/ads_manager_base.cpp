/*
 * Holds what ad managers have in common: starting timings, the saved ads switch, event
 * subscriptions and the handling of the module list. While the object is enabled, global messages
 * are routed to its load, show and hide methods. The load and show methods here are neutral
 * versions that finish at once, and a concrete manager overrides them to reach real modules. That
 * manager is expected to call InitializeModules first, wait on AreAllModulesInitialized, and then
 * call LoadOnInitialized.
 */
#include "services/ads/ads_manager_base.h"

#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/log.h"
#include "engine/storage/storage.h"

namespace services {

namespace {
using Message = core::DefaultEventMessage;
// ShowBanner and HideBanner are overloaded, so these typed pointers pick the versions without
// arguments for binding. Calls through them are still virtual and reach the derived manager's
// override.
void (AdsManagerBase::* const kShowBanner)() = &AdsManagerBase::ShowBanner;
void (AdsManagerBase::* const kHideBanner)() = &AdsManagerBase::HideBanner;
}  // namespace

// The two timers use different schedulers: the interstitial cooldown is set to ignore the time
// scale, the gap between loadings to use the fixed one.
AdsManagerBase::AdsManagerBase() {
  _timeGapBetweenLoadings.Time = core::DoubleValue(5.0);
  _timeGapBetweenLoadings.Scheduler = core::TimersController::Scheduler::FixedTimeScale;
  _interstitialTimer.Time = core::DoubleValue(80.0);
  _interstitialTimer.Scheduler = core::TimersController::Scheduler::IgnoreTimeScale;
}

void AdsManagerBase::OnAwake() {
  Singleton::OnAwake();
  // Hashing a fixed name gives the cooldown the same identifier each time, so it can be found
  // again by that value.
  _interstitialTimerID = engine::StableHash("InterstitialTimer");
  // With nothing saved yet the default is false, which leaves ads on. The key must remain the one
  // that SwitchAds writes.
  _isAdsDisabled =
      engine::Storage::Saves().Get(engine::EnumToString(core::DefaultSaveNames::IsAdsDisabled), false);
}

void AdsManagerBase::OnOnEnable() {
  core::EventController::AddListener(Message::LoadAllAds, engine::Bind(this, &AdsManagerBase::LoadAllAds));
  core::EventController::AddListener(Message::LoadBannerAd, engine::Bind(this, &AdsManagerBase::LoadBanner));
  core::EventController::AddListener(Message::LoadInterstitialAd,
                                     engine::Bind(this, &AdsManagerBase::LoadInterstitial));
  core::EventController::AddListener(Message::LoadRewardedAd,
                                     engine::Bind(this, &AdsManagerBase::LoadRewarded));
  core::EventController::AddListener(Message::ShowAdBanner, engine::Bind(this, kShowBanner));
  core::EventController::AddListener(Message::HideAdBanner, engine::Bind(this, kHideBanner));
}

// Mirrors OnOnEnable entry by entry. Each removal passes a newly made binding, so it has to name
// the same message, object and method as the one added; a listener added there needs its line
// here.
void AdsManagerBase::OnOnDisable() {
  core::EventController::RemoveListener(Message::LoadAllAds, engine::Bind(this, &AdsManagerBase::LoadAllAds));
  core::EventController::RemoveListener(Message::LoadBannerAd,
                                        engine::Bind(this, &AdsManagerBase::LoadBanner));
  core::EventController::RemoveListener(Message::LoadInterstitialAd,
                                        engine::Bind(this, &AdsManagerBase::LoadInterstitial));
  core::EventController::RemoveListener(Message::LoadRewardedAd,
                                        engine::Bind(this, &AdsManagerBase::LoadRewarded));
  core::EventController::RemoveListener(Message::ShowAdBanner, engine::Bind(this, kShowBanner));
  core::EventController::RemoveListener(Message::HideAdBanner, engine::Bind(this, kHideBanner));
}

// One ready module is enough, and editor builds answer true without looking at the list.
bool AdsManagerBase::IsAnyModuleInitialized() const {
#ifdef TUMBLESHOT_EDITOR
  return true;
#endif
  // Test mode passes only with a list that is really empty: a single empty reference makes it
  // non-empty, and the loop then gives false.
  if (_testMode && _advertisementModules.empty()) return true;
  for (const auto& module : _advertisementModules)
    if (module && module->IsInitialized()) return true;
  return false;
}

// There is nothing to wait for at this level, so the callback runs straight away. The initialized
// mark is left to the overriding class.
engine::Task<> AdsManagerBase::Initialize(std::function<void()> callback) {
  if (callback) callback();
  co_return;
}

// Starts the modules from last to first and drops empty entries on the way. It does not wait for
// them; readiness is checked separately.
void AdsManagerBase::InitializeModules(std::string_view managerName) {
  // Going backwards makes erasing harmless to the walk: in [A, empty, C], removing index 1 only
  // shifts C, which was already handled, and A is next at index 0. Testing before the decrement
  // also ends the loop properly at 0, and at once for an empty list, although the index is
  // unsigned.
  for (size_t i = _advertisementModules.size(); i-- > 0;) {
    AdvertisementModuleBase* module = _advertisementModules[i].Get();
    if (!module) {
      _advertisementModules.erase(_advertisementModules.begin() + static_cast<ptrdiff_t>(i));
      continue;
    }
    engine::Ref<AdvertisementModuleBase> ref(module);
    // The name is copied into a string because the view may no longer be valid when the module
    // reports back, and the module itself is checked again for the same reason.
    module->Initialize(_testMode, [ref, name = std::string(managerName)] {
      if (AdvertisementModuleBase* live = ref.Get())
        engine::Log::Info("[{}]: Module = {} is initialized!", name,
                          engine::EnumToString(live->GetModuleName()));
    });
  }
}

// Empty entries do not hold this back, and an empty list counts as ready, unlike in
// IsAnyModuleInitialized outside test mode and the editor.
bool AdsManagerBase::AreAllModulesInitialized() const {
  for (const auto& module : _advertisementModules)
    if (module && !module->IsInitialized()) return false;
  return true;
}

// The load-all switch takes precedence and the per-format start flags are then not consulted.
// Without it, a format needs both its permission and its own start flag.
void AdsManagerBase::LoadOnInitialized() {
  if (_loadAllAdsOnInitialized) {
    LoadAllAds();
  } else {
    if (_canLoadBanner && _loadBannerOnInitialized) LoadBanner();
    if (_canLoadInterstitial && _loadInterstitialOnInitialized) LoadInterstitial();
    if (_canLoadRewarded && _loadRewardedOnInitialized) LoadRewarded();
  }
}

// Stores the choice for the next OnAwake as well as applying it to the running manager.
void AdsManagerBase::SwitchAds(bool isAdsDisabled) {
  engine::Storage::Saves().Set(engine::EnumToString(core::DefaultSaveNames::IsAdsDisabled), isAdsDisabled);
  SetAdsDisabled(isAdsDisabled);
}

// The co_return makes this a coroutine that completes with no work, so awaiting it is valid in a
// manager that loads nothing.
engine::Task<> AdsManagerBase::LoadBannerAsync() {
  co_return;
}
engine::Task<> AdsManagerBase::LoadInterstitialAsync() {
  co_return;
}
engine::Task<> AdsManagerBase::LoadRewardedAsync() {
  co_return;
}

// Reports success although nothing is shown, so that code waiting for the ad's end can carry on.
// The callback runs once, before the return.
bool AdsManagerBase::ShowInterstitial(std::string, bool, ShowCallback callback) {
  if (callback) callback(true);
  return true;
}
bool AdsManagerBase::ShowInterstitial(ModuleName, std::string placement, bool forced, ShowCallback callback) {
  // The class name in the call switches off virtual dispatch. Without it the call would go to a
  // derived override instead of this neutral answer.
  return AdsManagerBase::ShowInterstitial(std::move(placement), forced, std::move(callback));
}
bool AdsManagerBase::ShowInterstitial(AdvertisementModuleBase*, std::string placement, bool forced,
                                      ShowCallback callback) {
  return AdsManagerBase::ShowInterstitial(std::move(placement), forced, std::move(callback));
}
// Gives the same immediate true as the interstitial version, so a caller that acts on the result
// proceeds without an ad.
bool AdsManagerBase::ShowRewarded(std::string, bool, ShowCallback callback) {
  if (callback) callback(true);
  return true;
}
bool AdsManagerBase::ShowRewarded(ModuleName, std::string placement, bool forced, ShowCallback callback) {
  return AdsManagerBase::ShowRewarded(std::move(placement), forced, std::move(callback));
}
bool AdsManagerBase::ShowRewarded(AdvertisementModuleBase*, std::string placement, bool forced,
                                  ShowCallback callback) {
  // Ignores the module, even a null one, and again stays within this class by the qualified call.
  return AdsManagerBase::ShowRewarded(std::move(placement), forced, std::move(callback));
}

}  // namespace services
