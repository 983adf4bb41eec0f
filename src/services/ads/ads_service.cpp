/*
 * Keeps one live AdsService per world and brings it up. Instance and OnAwake can each be the first
 * to claim that place, and both then run Initialize, which indexes the providers, reads the
 * settings, starts the providers and sets the cooldown clock. Readiness queries then walk
 * adsProviders in order, while providers report banner state and errors back through the
 * IAdsService methods.
 */
#include "services/ads/ads_service.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"
#include "general/application_info.h"
#include "services/ads/quorvex_settings.h"

namespace services {

namespace {
// Held by the world and not by the service, so listeners can be added before any service is live.
struct AdsServiceState {
  engine::Ref<AdsService> instance;
  engine::Event<> onInitialized;
};
// Despite the name, a missing or 0 value means this is the first session; 1 means an earlier one
// has run.
constexpr std::string_view FirstSessionKey = "AdsService_IsFirstApplicationSession";
}  // namespace

void AdsProvider::Describe(engine::TypeBuilder<AdsProvider>& type) {
  type.Base<engine::Component>()
      .Field("isBannerCall", &AdsProvider::isBannerCall)
      .Note(
          "Whether a banner was asked for while the provider was not ready; the provider shows it once it "
          "can.");
}

void AdsService::Describe(engine::TypeBuilder<AdsService>& type) {
  type.Base<engine::Component>()
      .Field("adsProviders", &AdsService::adsProviders)
      .Note("The providers, in priority order; every show goes to the first ready one.");
}

engine::Event<>& AdsService::OnInitialized() {
  return engine::World::Current().Get<AdsServiceState>().onInitialized;
}

// Returns null with no world or while quitting. Otherwise the live service is returned, or the
// first one found in the scene is claimed and started, even ahead of its own OnAwake.
AdsService* AdsService::Instance() {
  engine::World* world = engine::World::TryCurrent();
  if (!world || world->IsQuitting()) return nullptr;
  AdsServiceState& state = world->Get<AdsServiceState>();
  if (AdsService* live = state.instance.Get()) return live;
  std::vector<AdsService*> found;
  for (engine::SceneObject* root : world->AllRoots()) root->GetComponentsInChildren<AdsService>(found);
  if (found.empty()) return nullptr;
  AdsService* first = found.front();
  first->GetTransform().SetParent(nullptr, true);
  world->DontDestroyOnLoad(first->GetSceneObject());
  // Set before Initialize, so a provider that asks for Instance while starting gets this service
  // and no second search runs.
  state.instance = first;
  // Removes the whole scene object of each further service: with three found, entries 1 and 2 go.
  for (size_t i = 1; i < found.size(); ++i) world->Destroy(&found[i]->GetSceneObject(), false);
  first->Initialize();
  return first;
}

void AdsService::OnAwake() {
  AdsServiceState& state = GetWorld().Get<AdsServiceState>();
  AdsService* live = state.instance.Get();
  // When Instance has already claimed this service, live equals this and the later Initialize
  // returns at once. A different live service makes this one a duplicate, which leaves before
  // starting its providers.
  if (live && live != this) {
    GetWorld().Destroy(&GetSceneObject(), false);
    return;
  }
  GetTransform().SetParent(nullptr, true);
  GetWorld().DontDestroyOnLoad(GetSceneObject());
  state.instance = this;
  Initialize();
}

// Unscaled, so slowing or stopping game time does not stretch the interstitial cooldown.
double AdsService::Now() const {
  return GetWorld().Time().unscaledTime;
}

void AdsService::Initialize() {
  if (_isInitialized) return;
  providersByType.clear();
  for (const engine::Ref<AdsProvider>& provider : adsProviders) {
    if (!provider) continue;
    // emplace keeps the first provider of a type. A second one is missing from TryGetProvider but
    // stays in adsProviders, so it is still started and asked for ads.
    auto [it, added] = providersByType.emplace(provider->ProviderType(), provider);
    if (!added)
      engine::Log::Error("[AdsService]: two providers of type {} on {}",
                         static_cast<int>(provider->ProviderType()), GetSceneObject().GetPath());
  }
  const QuorvexSettings& settings = QuorvexSettings::Current();
  adsSettings = AdsSettings(settings.firstSessionInterstitialPlayCooldown, settings.interstitialPlayCooldown,
                            settings.isDropIntTimerAfterRewarded, settings.isAppOpenAdsActive,
                            settings.appOpenAdsCooldown, settings.isAddVersionToPlacement,
                            settings.isShowBannerOnStartAutomatically);
  _isLogging = settings.isAdsServiceLogging;
  // Runs after the index and settings are filled, because providers receive this service and may
  // call it at once.
  for (const engine::Ref<AdsProvider>& provider : adsProviders)
    if (provider) provider->Initialize(*this);
  engine::Preferences& prefs = engine::Storage::Prefs();
  // Read before the key is written; the old value picks the cooldown below.
  int stored = prefs.Get<int32_t>(FirstSessionKey, 0);
  if (stored == 0) prefs.Set<int32_t>(FirstSessionKey, 1);
  // Counts from startup, so the session's first interstitial has to wait too.
  _lastInterstitialTime = Now();
  _lastPausedTime = std::chrono::system_clock::now();
  _nextInterstitialCooldown = adsSettings.InterstitialPlayCooldown();
  // Only the first session starts with its own cooldown; _nextInterstitialCooldown holds the
  // regular one in every session.
  _interstitialCooldown =
      stored == 0 ? adsSettings.FirstInterstitialPlayCooldown() : adsSettings.InterstitialPlayCooldown();
  engine::Application& app = GetWorld().Get<engine::Application>();
  app.OnPause.AddListener(engine::Bind(this, &AdsService::OnApplicationPause));
  app.OnFocus.AddListener(engine::Bind(this, &AdsService::OnApplicationFocus));
  if (adsSettings.isShowBannerOnStartAutomatically) ShowBanner("");
  // Set before the event, so a listener already finds the service initialized.
  _isInitialized = true;
  OnInitialized().Invoke();
}

// The limit is inclusive: with a cooldown of 30 and the last time at 100, it is over from 130 on.
bool AdsService::IsInterstitialCooldownOver() const {
  return _interstitialCooldown <= Now() - _lastInterstitialTime;
}

// Test mode wins over the cooldown, which applies to interstitials only. AdType here is the enum
// of ads_provider.h, where Interstitial is 1, not the one nested in AdsManagerBase, where it is 0.
bool AdsService::IsAdReady(AdType type) {
  if (_isTestModeActive) return true;
  if (type == AdType::Interstitial && !IsInterstitialCooldownOver()) return false;
  for (const engine::Ref<AdsProvider>& provider : adsProviders)
    if (provider && provider->IsAdsReady(type)) return true;
  return false;
}

// "shop" with version "1.2.0" becomes "shop_1.2.0"; an empty placement stays empty.
std::string AdsService::WithSuffix(const std::string& placement) const {
  if (!adsSettings.IsAddVersionToPlacement() || placement.empty()) return placement;
  return placement + "_" + general::ApplicationInfo::Get().version;
}

AdsProvider* AdsService::TryGetProvider(AdsProviderType type) const {
  auto it = providersByType.find(type);
  return it == providersByType.end() ? nullptr : it->second.Get();
}

void AdsService::SetBannerShown(bool value) {
  // Stored before the event, so listeners see the new state; setting the same value again still
  // notifies them.
  _isBannerShown = value;
  onBannerState.Invoke(value);
}

void AdsService::SetNoAdsActive(bool value) {
  _isNoAdsActive = value;
  // Turning no-ads on hides the banner; turning it off does not bring one back.
  if (value) TryHideAd(AdType::InterstitialBanner, {});
}

void AdsService::SendAboutAdError(AdType type, const std::string& placement, const std::string& errorText) {
  onShowAdError.Invoke(type, placement, errorText);
}

// Clears the waiting mark on every provider, so none still counts a banner request as pending,
// then publishes the final state.
void AdsService::StopShowBannerProcess(bool bannerIsShown) {
  for (const engine::Ref<AdsProvider>& provider : adsProviders)
    if (provider) provider->SetShowBannerProcessStatus(false);
  _isBannerShown = bannerIsShown;
  onBannerState.Invoke(bannerIsShown);
}

}  // namespace services
