// AdsManager's interstitial and rewarded shows through a module.
#include <memory>

#include "core/timers/timers_controller.h"
#include "engine/base/log.h"
#include "services/ads/ads_manager.h"

namespace services {

// The other ShowInterstitial overloads end here once they have picked a module. The result says
// whether the module was asked to show; the outcome arrives later through the callback.
bool AdsManager::ShowInterstitial(AdvertisementModuleBase* module, std::string placement, bool forced,
                                  ShowCallback callback) {
  // Checked first, so with ads off even a null module or an uninitialized manager answers true.
  if (IsAdsDisabled()) return Answer(callback, true);
  if (!IsInitialized() || !module) return Answer(callback, false);
  core::TimersController* timers = core::TimersController::Instance();
  // Used for the log line only; the decision below rests on _interstitialTimerOver.
  double left = timers ? timers->GetTimeLeftByTag(_interstitialTimerID) : 0;
  engine::Log::Info(
      "[AdsManager]: Show interstitial | IsLoaded = {} | _interstitialTimerOver = {} | placement = {} | time "
      "to next "
      "interstitial = {}",
      module->IsInterstitialLoaded(), _interstitialTimerOver, placement, left);
  std::string name = NameOf(module);
  // A forced show skips both the cooldown and the loaded check. Unforced, both must hold: timer
  // over but nothing loaded is refused, and so is a loaded ad during the cooldown.
  if (!(forced || (_interstitialTimerOver && module->IsInterstitialLoaded()))) {
    engine::Log::Info("[AdsManager]: Can't show interstitial | Module name = {}", name);
    // A refusal caused by the cooldown alone is not reported as a failed load.
    if (!module->IsInterstitialLoaded()) SendFailToLoadEvent(AdType::Interstitial, name, placement);
    return Answer(callback, false);
  }
  // The module may call back after this manager is gone, so each lambda tests the reference before
  // using it, while the caller's callback runs either way.
  engine::Ref<AdsManager> self(this);
  module->ShowInterstitial(
      placement,
      [self, name, placement, callback] {
        engine::Log::Info("[AdsManager]: Interstitial success | module name = {}", name);
        if (AdsManager* manager = self.Get()) {
          manager->SendShowSuccessEvent(AdType::Interstitial, name, placement);
          // The cooldown starts when the ad is shown; the next load waits for the closed handler.
          manager->StartInterstitialTimer();
        }
        if (callback) callback(true);
      },
      [self, name, placement, callback](const std::string& reason) {
        engine::Log::Info("[AdsManager]: Interstitial fail | module name = {}", name);
        if (AdsManager* manager = self.Get()) {
          manager->SendFailToShowEvent(AdType::Interstitial, name, placement, reason);
          // A failure restarts the cooldown as well, and loads a replacement here.
          manager->StartInterstitialTimer();
          manager->LoadInterstitial();
        }
        if (callback) callback(false);
      },
      [self, name] {
        // The caller was already answered by the success handler, so this one does not hold the
        // callback.
        engine::Log::Info("[AdsManager]: Interstitial closed | module name = {}", name);
        if (AdsManager* manager = self.Get()) manager->LoadInterstitial();
      });
  return true;
}

// Rewarded ads ignore the interstitial cooldown but restart it when they fail or close, so an
// unforced interstitial cannot follow at once.
bool AdsManager::ShowRewarded(AdvertisementModuleBase* module, std::string placement, bool forced,
                              ShowCallback callback) {
  if (IsAdsDisabled()) return Answer(callback, true);
  if (!IsInitialized() || !module) return Answer(callback, false);
  engine::Log::Info("[AdsManager]: Show rewarded | IsLoaded = {} | placement = {}",
                    module->IsRewardedLoaded(), placement);
  std::string name = NameOf(module);
  if (!(forced || module->IsRewardedLoaded())) {
    engine::Log::Info("[AdsManager]: Can't show rewarded | Module name = {}", name);
    // Sent unconditionally, since an unforced rewarded show is refused here only when nothing is
    // loaded.
    SendFailToLoadEvent(AdType::Rewarded, name, placement);
    return Answer(callback, false);
  }
  // Each show keeps its own displayed mark, so an overlapping show cannot change its answer.
  auto displayed = std::make_shared<bool>(false);
  engine::Ref<AdsManager> self(this);
  module->ShowRewarded(
      placement,
      [self, name, placement, displayed] {
        // Success only sets the mark; the caller is answered on closing.
        engine::Log::Info("[AdsManager]: Rewarded success | module name = {}", name);
        if (AdsManager* manager = self.Get())
          manager->SendShowSuccessEvent(AdType::Rewarded, name, placement);
        *displayed = true;
      },
      [self, name, placement, displayed, callback](const std::string& reason) {
        engine::Log::Info("[AdsManager]: Rewarded fail | module name = {}", name);
        *displayed = false;
        if (AdsManager* manager = self.Get()) {
          manager->SendFailToShowEvent(AdType::Rewarded, name, placement, reason);
          manager->StartInterstitialTimer();
          manager->LoadRewarded();
        }
        if (callback) callback(false);
      },
      [self, name, placement, displayed, callback] {
        engine::Log::Info("[AdsManager]: Rewarded closed | module name = {}", name);
        if (AdsManager* manager = self.Get()) {
          manager->SendCloseEvent(AdType::Rewarded, name, placement);
          manager->StartInterstitialTimer();
          manager->LoadRewarded();
        }
        // Success and then close answers true; a close with no success before it answers false, so
        // no reward is granted.
        if (callback) callback(*displayed);
      });
  return true;
}

}  // namespace services
