/*
 * Relays wake, start and quit from one notifier per world to the assets in its list. The first
 * notifier to wake claims the world's NotifierState, queues a quit hook and then wakes its assets;
 * OnStart and the hook walk the same list later.
 */
#include "core/data_assets/notifiable_asset.h"

#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace core {

namespace {
struct NotifierState {
  engine::Ref<AssetNotifier> instance;
};
}  // namespace

void NotifiableAsset::Describe(engine::TypeBuilder<NotifiableAsset>& type) {
  type.Base<engine::DataAsset>();
}

void AssetNotifier::Describe(engine::TypeBuilder<AssetNotifier>& type) {
  type.Base<engine::Component>()
      .Field("_assets", &AssetNotifier::_assets)
      .Note(
          "The assets told of the start (when this notifier wakes and starts) and of the quit, in list "
          "order; empty entries are skipped.")
      .Field("_resetValuesOnAwake", &AssetNotifier::_resetValuesOnAwake)
      .Note("Resets each asset's values just before telling it of the wake.");
}

AssetNotifier* AssetNotifier::Instance() {
  return engine::World::Current().Get<NotifierState>().instance.Get();
}

void AssetNotifier::OnAwake() {
  engine::Ref<AssetNotifier>& instance = GetWorld().Get<NotifierState>().instance;
  // IsUnset differs from a null Get(): a slot whose notifier has died still counts as taken, so
  // the assets are not woken again by a later one.
  if (!instance.IsUnset()) {
    GetWorld().Destroy(this);
    return;
  }
  instance = this;
  GetWorld().DontDestroyOnLoad(GetSceneObject());
  // The hook holds a Ref instead of `this` because the hook list may outlive the notifier; Get()
  // then gives null and the quit call is skipped.
  engine::Ref<AssetNotifier> self(this);
  GetWorld().QuitHooks().push_back([self] {
    if (AssetNotifier* notifier = self.Get()) notifier->NotifyQuit();
  });
  for (const engine::Ref<NotifiableAsset>& asset : _assets) {
    if (!asset) continue;
    // Reset and wake are done asset by asset, so the first asset's OnAwake runs before the second
    // one's values are reset.
    if (_resetValuesOnAwake) asset->OnResetValues();
    asset->OnAwake();
  }
}

void AssetNotifier::OnStart() {
  for (const engine::Ref<NotifiableAsset>& asset : _assets)
    if (asset) asset->OnStart();
}

void AssetNotifier::NotifyQuit() {
  for (const engine::Ref<NotifiableAsset>& asset : _assets)
    if (asset) asset->OnQuit();
}

}  // namespace core
