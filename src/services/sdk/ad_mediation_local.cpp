// The local ad-mediation stand-in: fills after a short delay, shows a card or a banner marked as
// a local test ad, counts down on real time, and answers with events on later frames. A rewarded
// card earns its reward when it has played to the end (its close button works only then).
#include <algorithm>
#include <functional>
#include <map>

#include "engine/assets/resources.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "services/sdk/ad_mediation.h"
#include "services/sdk/ad_presenter.h"

namespace services {

namespace {

// Calls change plain state at once, but listeners hear of it later: Later queues a closure, Step
// runs it on a following frame, and Each passes the event round. What is on screen lives in
// _screen and is handed to the presenter when a card or banner changes.
class LocalAdMediation final : public IAdMediationSdk {
 public:
  explicit LocalAdMediation(engine::World& world) : _world(world) {}
  // Listeners are not owned and must be removed before they are destroyed. One added twice is
  // called twice for each event, and a single RemoveListener takes out both entries.
  void AddListener(IAdMediationListener* listener) override { _listeners.push_back(listener); }
  void RemoveListener(IAdMediationListener* listener) override { std::erase(_listeners, listener); }
  void SetSdkKey(const std::string& key) override { _hasKey = !key.empty(); }
  // IsInitialized stays false until the delay is over. Each call queues its own event, so two
  // calls tell the listeners twice.
  void InitializeSdk() override {
    Later(Settings()._initializeDelaySeconds, [this] {
      _initialized = true;
      Each([](IAdMediationListener& l) { l.OnSdkInitialized(); });
    });
  }
  bool IsInitialized() const override { return _initialized; }
  void SetIsAgeRestrictedUser(bool value) override { _privacy.isAgeRestrictedUser = value; }
  void SetDoNotSell(bool value) override { _privacy.doNotSell = value; }
  void SetHasUserConsent(bool value) override { _privacy.hasUserConsent = value; }
  void LoadAd(AdFormat format, const std::string& unit) override {
    // A load before the start has finished is not kept for later. It is answered with a failure,
    // and the caller has to ask again.
    if (!_initialized) return FailLoad(format, unit, "the ad SDK has not finished starting");
    Later(Settings()._loadDelaySeconds, [this, format, unit] {
      // Read when the delay ends, not when the load was asked for, so a change of the setting also
      // affects loads under way.
      if (Settings()._failToLoad) return FailLoad(format, unit, "local test ad: no fill");
      _ready[{format, unit}] = true;
      Each([&](IAdMediationListener& l) { l.OnAdLoaded(format, unit); });
    });
  }
  bool IsAdReady(AdFormat format, const std::string& unit) const override {
    auto found = _ready.find({format, unit});
    return found != _ready.end() && found->second;
  }
  // The checks run in order and the first that fails decides the error: with a card already up, an
  // unloaded unit reports kAdShowing, not kAdNotReady.
  void ShowAd(AdFormat format, const std::string& unit, const std::string& placement) override {
    if (_screen.cardShowing) return FailDisplay(format, unit, {"another ad is on screen", "", kAdShowing});
    if (!IsAdReady(format, unit)) return FailDisplay(format, unit, {"no ad is loaded", "", kAdNotReady});
    if (Settings()._failToDisplay)
      return FailDisplay(format, unit,
                         {"local test ad: display failed", "the local test network refused", kNetworkFailed});
    // Showing uses the loaded ad up, so the unit needs another LoadAd before its next show.
    _ready[{format, unit}] = false;
    _screen.cardShowing = true;
    _screen.cardFormat = format;
    _screen.cardPlacement = placement;
    _screen.secondsLeft = Settings()._adSeconds;
    _cardUnit = unit;
    Presenter().Update(_screen);
    Later(0, [this, format, unit] { Each([&](IAdMediationListener& l) { l.OnAdDisplayed(format, unit); }); });
  }
  // Only places and loads the banner; it appears with ShowBanner once the load is done.
  void CreateBanner(const std::string& unit, BannerPosition position) override {
    _bannerUnit = unit;
    _screen.bannerPosition = position;
    _screen.bannerWidth = 0;
    LoadBanner(unit);
  }
  void SetBannerExtraParameter(const std::string&, const std::string& key,
                               const std::string& value) override {
    _adaptive = !(key == "adaptive_banner" && value == "false");
    if (_adaptive) _screen.bannerWidth = 0;
  }
  // The width counts only while adaptive sizing is off. Setting 320 before "adaptive_banner" is
  // set to "false" leaves 0; setting it afterwards gives 320.
  void SetBannerWidth(const std::string&, int width) override {
    if (!_adaptive) _screen.bannerWidth = width;
  }
  void SetBannerBackgroundColor(const std::string&, engine::Color color) override {
    _screen.bannerBackground = color;
  }
  void LoadBanner(const std::string& unit) override { LoadAd(AdFormat::Banner, unit); }
  void SetBannerPlacement(const std::string&, const std::string& placement) override {
    _screen.bannerPlacement = placement;
  }
  // A banner that is not loaded yet stays hidden and is not remembered, so the call belongs after
  // OnAdLoaded.
  void ShowBanner(const std::string& unit) override {
    SetBanner(unit == _bannerUnit && IsAdReady(AdFormat::Banner, unit));
  }
  void HideBanner(const std::string&) override { SetBanner(false); }
  // Unlike HideBanner, this also drops the loaded state, so the banner must be created again
  // before it can show.
  void DestroyBanner(const std::string& unit) override {
    SetBanner(false);
    _ready[{AdFormat::Banner, unit}] = false;
    _bannerUnit.clear();
  }
  void StopBannerAutoRefresh(const std::string&) override {}  // the stand-in never refreshes by itself
  void ShowMediationDebugger() override {
    engine::Log::Info("[LocalAds]: mediation debugger: one local test network");
  }

  bool PressClose() {
    if (!_screen.cardShowing || _screen.secondsLeft > 0) return false;
    _screen.cardShowing = false;
    Presenter().Update(_screen);
    AdFormat format = _screen.cardFormat;
    // Unit and revenue are captured now, because another card could be shown and replace _cardUnit
    // before this runs. Listeners get the reward first, then the revenue, and the hidden event
    // last.
    Later(0, [this, format, unit = _cardUnit, revenue = Settings()._revenue] {
      // The close button works only once the countdown has run out: the ad played to the end.
      if (format == AdFormat::Rewarded)
        Each([&](IAdMediationListener& l) { l.OnAdRewardReceived(unit, revenue); });
      Each([&](IAdMediationListener& l) { l.OnAdRevenuePaid(format, unit, revenue); });
      Each([&](IAdMediationListener& l) { l.OnAdHidden(format, unit); });
    });
    return true;
  }

  void Step() {
    if (_screen.cardShowing) {
      // Held at zero: 0.01 seconds left and a frame of 0.016 give 0, and PressClose then accepts
      // the press.
      _screen.secondsLeft = std::max(0.0, _screen.secondsLeft - _world.Time().unscaledDeltaTime);
      Presenter().Update(_screen);
    }
    double now = _world.Time().unscaledTime;
    // Due calls are taken out of the queue before any runs, because a call may reach Later, and
    // growing _pending would invalidate the iterator.
    std::vector<std::function<void()>> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
      // The frame test keeps a zero delay from being answered in the same frame: a call queued in
      // frame 10 runs in frame 11 at the earliest. Calls due together run in the order they were
      // queued, not by their times.
      if (it->frame < _world.Time().frameCount && it->at <= now) {
        due.push_back(std::move(it->call));
        it = _pending.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& call : due) call();
  }

  LocalAdScreen _screen;
  LocalAdPrivacy _privacy;

 private:
  // The codes of the stand-in's display failures.
  static constexpr int kAdShowing = -23, kAdNotReady = -24, kNetworkFailed = -4205;
  // A queued call with the unscaled time it is due and the frame it was queued in; both must have
  // passed.
  struct Pending {
    double at;
    int64_t frame;
    std::function<void()> call;
  };
  void Later(double seconds, std::function<void()> call) {
    _pending.push_back({_world.Time().unscaledTime + seconds, static_cast<int64_t>(_world.Time().frameCount),
                        std::move(call)});
  }
  void FailLoad(AdFormat format, const std::string& unit, std::string message) {
    Later(0, [this, format, unit, message] {
      Each([&](IAdMediationListener& l) { l.OnAdLoadFailed(format, unit, message); });
    });
  }
  void FailDisplay(AdFormat format, const std::string& unit, AdDisplayError error) {
    Later(0, [this, format, unit, error] {
      Each([&](IAdMediationListener& l) { l.OnAdDisplayFailed(format, unit, error); });
    });
  }
  // Walks a copy, since a listener may add or remove listeners while it is called. The second look
  // at _listeners skips those removed meanwhile, whose pointers may no longer be valid; those
  // added wait for the next event.
  void Each(const std::function<void(IAdMediationListener&)>& call) {
    std::vector<IAdMediationListener*> listeners = _listeners;
    for (IAdMediationListener* listener : listeners)
      if (std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end()) call(*listener);
  }
  void SetBanner(bool showing) {
    _screen.bannerShowing = showing;
    Presenter().Update(_screen);
  }
  static AdMediationStandInSettings& Settings() { return AdMediationStandIn(); }

  engine::World& _world;
  std::vector<IAdMediationListener*> _listeners;
  bool _adaptive = true;
  // A missing entry counts as not loaded, the same as false.
  std::map<std::pair<AdFormat, std::string>, bool> _ready;
  std::vector<Pending> _pending;
  std::string _bannerUnit, _cardUnit;
  bool _initialized = false;
  bool _hasKey = false;
};

// The world's SDK and its settings. The local pointer does not own: it points at the object in sdk
// while that is the local one, and is null otherwise.
struct AdMediationSlot {
  std::shared_ptr<IAdMediationSdk> sdk;
  LocalAdMediation* local = nullptr;
  engine::Ref<AdMediationStandInSettings> loaded;
  std::unique_ptr<AdMediationStandInSettings> fallback;
  bool hooked = false;
};

// Sets things up on first use: the frame hook once per world, and the local SDK whenever none is
// held. The hook captures the slot by reference, so it depends on the slot keeping its place in
// the world.
AdMediationSlot& Slot() {
  engine::World& world = engine::World::Current();
  AdMediationSlot& slot = world.Get<AdMediationSlot>();
  if (!slot.hooked) {
    slot.hooked = true;
    world.AddSystem(engine::FramePhase::Input, [&slot] {
      // Tested every frame because SetAdMediation can replace the local SDK while the hook stays.
      if (slot.local) slot.local->Step();
    });
  }
  if (!slot.sdk) {
    auto local = std::make_shared<LocalAdMediation>(world);
    slot.local = local.get();
    slot.sdk = local;
  }
  return slot;
}

}  // namespace

void AdMediationStandInSettings::Describe(engine::TypeBuilder<AdMediationStandInSettings>& type) {
  type.Base<engine::DataAsset>()
      .Field("_initializeDelaySeconds", &AdMediationStandInSettings::_initializeDelaySeconds)
      .Note("How long the local stand-in takes to start, in seconds of real time.")
      .Field("_loadDelaySeconds", &AdMediationStandInSettings::_loadDelaySeconds)
      .Note("How long the stand-in takes to load an ad, in seconds of real time.")
      .Field("_adSeconds", &AdMediationStandInSettings::_adSeconds)
      .Note("The countdown in seconds before a stand-in ad's close button works.")
      .Field("_revenue", &AdMediationStandInSettings::_revenue)
      .Note("The revenue each stand-in impression reports.")
      .Field("_failToLoad", &AdMediationStandInSettings::_failToLoad)
      .Note("Makes every stand-in load fail with no fill.")
      .Field("_failToDisplay", &AdMediationStandInSettings::_failToDisplay)
      .Note("Makes every stand-in show fail.");
}

IAdMediationSdk& AdMediation() {
  return *Slot().sdk;
}

std::shared_ptr<IAdMediationSdk> SharedAdMediation() {
  return Slot().sdk;
}

// The local pointer is cleared first, since replacing sdk may destroy the object it points at.
// Step no longer runs for the old SDK, so its queued events are not delivered even if someone
// still holds it. Passing null makes the next Slot call build a new local SDK.
void SetAdMediation(std::shared_ptr<IAdMediationSdk> sdk) {
  AdMediationSlot& slot = Slot();
  slot.local = nullptr;
  slot.sdk = std::move(sdk);
}

// Reads the slot straight from the world and not through Slot, so asking for settings does not
// create an SDK. Once the fallback exists, the asset is not looked for again.
AdMediationStandInSettings& AdMediationStandIn() {
  engine::World& world = engine::World::Current();
  AdMediationSlot& slot = world.Get<AdMediationSlot>();
  if (AdMediationStandInSettings* live = slot.loaded.Get()) return *live;
  if (!slot.fallback) {
    if (auto* asset = engine::Resources::Load<AdMediationStandInSettings>(
            world, "Services/AdMediationStandInSettings")) {
      slot.loaded = asset;
      return *asset;
    }
    slot.fallback = std::make_unique<AdMediationStandInSettings>();
  }
  return *slot.fallback;
}

// The pointer leads into the local SDK, so ask again after SetAdMediation and do not keep it. The
// first call in a world creates the local SDK.
const LocalAdScreen* LocalAdMediationScreen() {
  AdMediationSlot& slot = Slot();
  return slot.local ? &slot.local->_screen : nullptr;
}

const LocalAdPrivacy* LocalAdMediationPrivacy() {
  AdMediationSlot& slot = Slot();
  return slot.local ? &slot.local->_privacy : nullptr;
}

// With another SDK in use the result is false and nothing is pressed.
bool PressLocalAdClose() {
  AdMediationSlot& slot = Slot();
  return slot.local && slot.local->PressClose();
}

}  // namespace services
