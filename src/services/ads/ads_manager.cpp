/*
 * Takes the ad modules from start-up through loading. Initialize starts the modules, waits until
 * they are ready and then lets the base class request the first loads. The three load methods all
 * lead to LoadPass, which asks the modules one at a time for a single format. Modules answer
 * through callbacks that set a shared flag, and the waiting coroutine polls that flag before it
 * moves on. The module list and the per-format permissions are state inherited from the base
 * class.
 */
#include "services/ads/ads_manager.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "services/device/internet_checker.h"

namespace services {

// List order is priority: the first entry that is not empty wins, and null comes back when there
// is none.
AdvertisementModuleBase* AdsManager::First() const {
  for (const auto& module : _advertisementModules)
    if (module) return module.Get();
  return nullptr;
}

// If two modules share a name, the earlier one in the list is returned; callers must handle null
// for an unknown name.
AdvertisementModuleBase* AdsManager::Find(ModuleName name) const {
  for (const auto& module : _advertisementModules)
    if (module && module->GetModuleName() == name) return module.Get();
  return nullptr;
}

// Reads the module without a test, so the caller must already have ruled out null.
std::string AdsManager::NameOf(const AdvertisementModuleBase* module) {
  return engine::EnumToString(module->GetModuleName());
}

// Runs the callback before returning, so its effects are in place when the caller sees the same
// value. An empty callback is skipped.
bool AdsManager::Answer(const ShowCallback& callback, bool value) const {
  if (callback) callback(value);
  return value;
}

// The order matters to callers: first loads are requested, then the callback runs, and only after
// it is the manager marked initialized. The callback runs with ads switched off as well; only
// loading and the interstitial timer are left out then.
engine::Task<> AdsManager::Initialize(std::function<void()> callback) {
  InitializeModules("AdsManager");
  // Tested after InitializeModules because that call removes empty entries, so a list of nothing
  // but empty references goes on without a wait.
  if (!_advertisementModules.empty())
    co_await engine::WaitUntil([this] { return AreAllModulesInitialized(); });
  if (!IsAdsDisabled()) {
    LoadOnInitialized();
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

namespace {
// The log lines of one format's load pass, as the texts stand.
struct LoadTexts {
  const char* onLoad;
  const char* check;
  const char* start;
  const char* loaded;
  const char* failed;
};
// `format`: 0 banner, 1 interstitial, 2 rewarded.
const LoadTexts& TextsOf(int format) {
  // The texts are static because the module callbacks in LoadPass keep a reference to them and may
  // run after the pass has ended.
  static const LoadTexts banner{"", "", "[AdsManager]: Start loading banner | Module name = {0}",
                                "[AdsManager]: Banner loaded | Module = {0}",
                                "[AdsManager]: Banner loading failed | Module = {0} | Reason = {1}"};
  static const LoadTexts interstitial{
      "[AdsManager]: On load interstitial | Can load = {0} | InternetChecker.Instance.IsInternetAvailable = "
      "{1}",
      "[AdsManager]: Check interstitial | Module name = {0} | IsInterstitialLoading = {1} | "
      "IsInterstitialLoaded = {2}",
      "[AdsManager]: Start loading interstitial | Module name = {0}",
      "[AdsManager]: Interstitial loaded | Module = {0}",
      "[AdsManager]: Interstitial loading failed | Module = {0} | Reason = {1}"};
  static const LoadTexts rewarded{
      "[AdsManager]: On load rewarded | Can load = {0} | InternetChecker.Instance.IsInternetAvailable = {1}",
      "[AdsManager]: Check rewarded | Module name = {0} | IsRewardedLoading = {1} | IsRewardedLoaded = {2}",
      "[AdsManager]: Start loading rewarded | Module name = {0}",
      "[AdsManager]: Rewarded loaded | Module = {0}",
      "[AdsManager]: Rewarded loading failed | Module = {0} | Reason = {1}"};
  return format == 0 ? banner : format == 1 ? interstitial : rewarded;
}
}  // namespace

// Asks the modules strictly in turn, and a failure does not end the pass: with three modules, the
// first already loaded and the second failing, the third is still asked.
engine::Task<> AdsManager::LoadPass(Format format) {
  // The cast relies on Format listing Banner, Interstitial, Rewarded in that order; reordering the
  // enum would pair formats with the wrong texts.
  const LoadTexts& texts = TextsOf(static_cast<int>(format));
  bool canLoad = format == Format::Banner         ? _canLoadBanner
                 : format == Format::Interstitial ? _canLoadInterstitial
                                                  : _canLoadRewarded;
  if (format != Format::Banner) {
    InternetChecker* checker = InternetChecker::Instance();
    engine::Log::Info(fmt::runtime(texts.onLoad), canLoad, checker && checker->IsInternetAvailable());
  }
  if (!canLoad) co_return;
  // A missing checker counts as offline. The permission was read before this wait, so changing it
  // meanwhile does not affect this pass.
  co_await engine::WaitUntil([] {
    InternetChecker* checker = InternetChecker::Instance();
    return checker && checker->IsInternetAvailable();
  });
  // Walks a copy, since other code can change the list while the loop is suspended; a module added
  // meanwhile is first seen by a later pass.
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
      engine::Log::Info(fmt::runtime(texts.check), NameOf(module), loading, loaded);
    // Keeps overlapping passes from requesting the same ad twice.
    if (loading || loaded) continue;
    engine::Log::Info(fmt::runtime(texts.start), NameOf(module));
    // Shared ownership lets a late answer write to the flag even after this coroutine is gone.
    auto done = std::make_shared<bool>(false);
    // Copied up front so that the callbacks can log the name without touching the module.
    std::string moduleName = NameOf(module);
    engine::Ref<AdsManager> self(this);
    auto success = [done, moduleName, &texts, format, self] {
      *done = true;
      engine::Log::Info(fmt::runtime(texts.loaded), moduleName);
      // The manager may be gone when the module answers, so it is reached through the reference
      // and tested first.
      AdsManager* manager = self.Get();
      if (manager && format == Format::Banner && manager->_showBannerAfterLoadingCompleted)
        manager->ShowBanner();
    };
    auto failure = [done, moduleName, &texts](const std::string& reason) {
      *done = true;
      engine::Log::Info(fmt::runtime(texts.failed), moduleName, reason);
    };
    if (format == Format::Banner)
      module->LoadBanner(success, failure);
    else if (format == Format::Interstitial)
      module->LoadInterstitial(success, failure);
    else
      module->LoadRewarded(success, failure);
    // Either answer ends the wait, and so does the loss of the module, which could otherwise leave
    // the pass waiting for a callback.
    co_await engine::WaitUntil([done, ref] { return *done || !ref; });
  }
}

void AdsManager::Describe(engine::TypeBuilder<AdsManager>& type) {
  type.Base<AdsManagerBase>();
}

}  // namespace services
