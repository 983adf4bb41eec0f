/*
 * Keeps one analytics service per world and takes its providers and controllers through their
 * life. The world's slot is the shared state: Instance fills it on demand and OnAwake fills it on
 * waking, whichever comes first. Waking then runs Initialize, start reads the logging switch and
 * gives the providers their second step, and destruction deinitializes them.
 */
#include "services/analytics/analytics_service.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "services/ads/quorvex_settings.h"

namespace services {

namespace {
struct ServiceSlot {
  engine::Ref<AnalyticsService> instance;
};
ServiceSlot& Slot() {
  return engine::World::Current().Get<ServiceSlot>();
}
// The whole key must be inside the request. Key 5 (AppMetrica and Firebase) against request 4
// leaves 4, so it fails; against request 7 it leaves 5 and matches.
bool Matches(AnalyticsProviderType key, AnalyticsProviderType requested) {
  auto k = static_cast<int32_t>(key);
  return (k & static_cast<int32_t>(requested)) == k;
}
}  // namespace

std::string ProviderTypeText(AnalyticsProviderType type) {
  static const std::pair<AnalyticsProviderType, const char*> names[] = {
      {AnalyticsProviderType::AppMetrica, "AppMetrica"},
      {AnalyticsProviderType::Facebook, "Facebook"},
      {AnalyticsProviderType::Firebase, "Firebase"},
      {AnalyticsProviderType::Tenjin, "Tenjin"}};
  std::string text;
  // Bits without a name here add nothing, so a value of 16 alone reads "None".
  for (const auto& [flag, name] : names)
    if (Matches(flag, type)) text += (text.empty() ? "" : ", ") + std::string(name);
  return text.empty() ? "None" : text;
}

AdRevenueData::AdRevenueData(double revenue, std::string currency)
    : AdRevenue(std::isfinite(revenue) ? revenue : 0), Currency(std::move(currency)) {}

void AnalyticsService::Describe(engine::TypeBuilder<AnalyticsService>& type) {
  type.Base<engine::Component>()
      .Field("analyticsProviders", &AnalyticsService::analyticsProviders)
      .Note("The providers, by kind, started when the service wakes.")
      .Field("controllers", &AnalyticsService::controllers)
      .Note("The controllers started with the service; a second controller of one type is not filed.");
}

AnalyticsService* AnalyticsService::Instance() {
  engine::World* world = engine::World::TryCurrent();
  // Null is returned while quitting even if the slot still holds a live service, so callers must
  // handle null.
  if (!world || world->IsQuitting()) return nullptr;
  if (AnalyticsService* live = Slot().instance.Get()) return live;
  AnalyticsService* first = nullptr;
  std::vector<AnalyticsService*> found;
  for (engine::SceneObject* root : world->AllRoots()) root->GetComponentsInChildren(found);
  for (AnalyticsService* service : found) {
    if (!first)
      first = service;
    else
      world->Destroy(&service->GetSceneObject());
  }
  if (!first) return nullptr;
  // Moved to the root first, so that it does not hang under a parent which a scene load may
  // remove.
  first->GetTransform().SetParent(nullptr, true);
  world->DontDestroyOnLoad(first->GetSceneObject());
  Slot().instance = first;
  return first;
}

void AnalyticsService::OnAwake() {
  AnalyticsService* stored = Slot().instance.Get();
  // Instance may have stored this very service before it woke; it must then carry on to
  // Initialize, so only a different stored one ends it here.
  if (stored && stored != this) {
    GetWorld().Destroy(&GetSceneObject());
    return;
  }
  GetTransform().SetParent(nullptr, true);
  GetWorld().DontDestroyOnLoad(GetSceneObject());
  Slot().instance = this;
  Initialize();
}

void AnalyticsService::Initialize() {
  if (isInitialized) return;
  for (const auto& pair : analyticsProviders.list)
    if (AnalyticsProvider* provider = pair.Value.Get()) provider->InitializeOnAwake();
  for (const engine::Ref<AnalyticsController>& ref : controllers) {
    AnalyticsController* controller = ref.Get();
    if (!controller) continue;
    controller->Initialize(*this);
    // Filed under the object's runtime type, so a lookup by a base class finds nothing. A second
    // controller of one type has already been given the service above, but cannot be looked up.
    auto [it, added] = controllersDictionary.emplace(std::type_index(typeid(*controller)), ref);
    if (!added)
      engine::Log::Warning("[AnalyticsService]: a second controller of one type is not filed | Object = {}",
                           controller->GetSceneObject().GetPath());
  }
  isInitialized = true;
}

void AnalyticsService::OnStart() {
  if (!isInitialized) return;
  // Until this line isLogging keeps its earlier value, false by default, so sends made before the
  // start are normally not logged.
  isLogging = QuorvexSettings::Current().isAnalyticsServiceLogging;
  for (const auto& pair : analyticsProviders.list)
    if (AnalyticsProvider* provider = pair.Value.Get()) provider->InitializeOnStart();
}

void AnalyticsService::OnOnDestroy() {
  // A duplicate turned away in OnAwake was never initialized and must not shut providers down.
  if (Slot().instance.Get() != this || !isInitialized) return;
  for (const auto& pair : analyticsProviders.list)
    if (AnalyticsProvider* provider = pair.Value.Get()) provider->Deinitialize();
}

bool AnalyticsService::TryGetProvider(AnalyticsProviderType type, AnalyticsProvider*& provider) const {
  engine::Ref<AnalyticsProvider> found;
  // Looks up the key itself, without the flag matching that sends use. A missing key leaves the
  // caller's pointer untouched; a dead reference sets it to null.
  if (!analyticsProviders.TryGetValue(type, found)) return false;
  provider = found.Get();
  return provider != nullptr;
}

std::vector<std::pair<AnalyticsProviderType, AnalyticsProvider*>> AnalyticsService::Providers() const {
  std::vector<std::pair<AnalyticsProviderType, AnalyticsProvider*>> pairs;
  for (const auto& pair : analyticsProviders.list) pairs.emplace_back(pair.Key, pair.Value.Get());
  return pairs;
}

std::string AnalyticsService::ConcatEventName(const std::string& eventName, const std::string& value) {
  // "level" with "3" gives "level_3"; an empty value adds no trailing separator.
  return value.empty() ? eventName : eventName + std::string(SEPARATOR) + value;
}

}  // namespace services
