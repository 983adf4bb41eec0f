#include "services/device/network_settings.h"

#include <memory>

#include "engine/assets/resources.h"
#include "engine/base/serde.h"
#include "engine/scene/world.h"

namespace services {

namespace {
struct NetworkSettingsState {
  engine::Ref<NetworkServiceSettings> loaded;
  std::unique_ptr<NetworkServiceSettings> fallback;
};
}  // namespace

void NetworkServiceSettings::Describe(engine::TypeBuilder<NetworkServiceSettings>& type) {
  type.Base<engine::DataAsset>()
      .Field("_timeServerHost", &NetworkServiceSettings::_timeServerHost)
      .Field("_timeServerPort", &NetworkServiceSettings::_timeServerPort)
      .Field("_timeServerTimeoutSeconds", &NetworkServiceSettings::_timeServerTimeoutSeconds)
      .Field("_probeTimeoutSeconds", &NetworkServiceSettings::_probeTimeoutSeconds);
}

NetworkServiceSettings& NetworkServiceSettings::Current() {
  engine::World& world = engine::World::Current();
  auto& state = world.Get<NetworkSettingsState>();
  if (NetworkServiceSettings* live = state.loaded.Get()) return *live;
  if (!state.fallback) {
    if (auto* asset =
            engine::Resources::Load<NetworkServiceSettings>(world, "Services/NetworkServiceSettings")) {
      state.loaded = asset;
      return *asset;
    }
    state.fallback = std::make_unique<NetworkServiceSettings>();
  }
  return *state.fallback;
}

}  // namespace services
