/*
 * Finds the settings that the clock and the connectivity probes share, and describes their fields
 * to the engine. Current looks for a live asset, then tries to load one, and last builds an object
 * with the default values.
 */
#include "services/device/network_settings.h"

#include <memory>

#include "engine/assets/resources.h"
#include "engine/scene/world.h"

namespace services {

namespace {
// One per world. The fallback is owned here, while the asset is only referred to and can stop
// being live.
struct NetworkSettingsState {
  engine::Ref<NetworkServiceSettings> loaded;
  std::unique_ptr<NetworkServiceSettings> fallback;
};
}  // namespace

void NetworkServiceSettings::Describe(engine::TypeBuilder<NetworkServiceSettings>& type) {
  type.Base<engine::DataAsset>()
      .Field("_timeServerHost", &NetworkServiceSettings::_timeServerHost)
      .Note("The host the network clock asks for the time, over the daytime protocol.")
      .Field("_timeServerPort", &NetworkServiceSettings::_timeServerPort)
      .Note("The time server's port.")
      .Field("_timeServerTimeoutSeconds", &NetworkServiceSettings::_timeServerTimeoutSeconds)
      .Note("How long the time fetch may take, in seconds.")
      .Field("_probeTimeoutSeconds", &NetworkServiceSettings::_probeTimeoutSeconds)
      .Note("How long each connectivity probe may take, in seconds.");
}

NetworkServiceSettings& NetworkServiceSettings::Current() {
  engine::World& world = engine::World::Current();
  auto& state = world.Get<NetworkSettingsState>();
  if (NetworkServiceSettings* live = state.loaded.Get()) return *live;
  // An existing fallback means that a load has already failed, so the lookup is not repeated and
  // the same object is returned from then on.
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
