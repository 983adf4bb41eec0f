#include "services/ads/quorvex_settings.h"

#include <memory>

#include "engine/assets/resources.h"
#include "engine/scene/world.h"

namespace services {

namespace {
struct QuorvexSettingsState {
  engine::Ref<QuorvexSettings> loaded;
  std::unique_ptr<QuorvexSettings> fallback;
};
}  // namespace

void QuorvexSettings::Describe(engine::TypeBuilder<QuorvexSettings>& type) {
  type.Base<engine::DataAsset>()
      .Field("isAnalyticsServiceLogging", &QuorvexSettings::isAnalyticsServiceLogging)
      .Field("isFirebaseActive", &QuorvexSettings::isFirebaseActive);
}

QuorvexSettings& QuorvexSettings::Current() {
  engine::World& world = engine::World::Current();
  auto& state = world.Get<QuorvexSettingsState>();
  if (QuorvexSettings* live = state.loaded.Get()) return *live;
  if (!state.fallback) {
    if (auto* asset = engine::Resources::Load<QuorvexSettings>(world, "Services/QuorvexSettings")) {
      state.loaded = asset;
      return *asset;
    }
    state.fallback = std::make_unique<QuorvexSettings>();
  }
  return *state.fallback;
}

}  // namespace services
