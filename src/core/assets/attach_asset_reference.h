// AttachAssetReference<T>: a component that loads one asset of the store at start (or when data
// calls AttachAudioClip) and gives the load back on ReleaseAsset.
//
// The generic base only loads and keeps the operation; members for a concrete asset type
// override both steps to put the asset to use (the load step bears the name the sound member
// gives it). The component owns its load until ReleaseAsset; a failed load is reported by the
// store and leaves the operation without a result, which ReleaseAsset then leaves alone.
#pragma once

#include <type_traits>

#include "engine/assets/asset_store.h"
#include "engine/base/data_asset.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace core {

template <class T>
class AttachAssetReference : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AttachAssetReference>& type) {
    type.Field("_assetToAttach", &AttachAssetReference::_assetToAttach)
        .Note("The store key of the asset to load.")
        .Field("_attachOnStart", &AttachAssetReference::_attachOnStart)
        .Note("Loads the asset when the object starts.")
        .Operation("AttachAudioClip", &AttachAssetReference::AttachAudioClip)
        .Note("Starts loading the asset from the store and keeps the load; a load already kept is replaced.")
        .Operation("ReleaseAsset", &AttachAssetReference::ReleaseAsset)
        .Note("Gives the loaded asset back to the store; does nothing when the load produced nothing.");
  }

  /// Starts the store's load of `_assetToAttach` and keeps it.
  virtual void AttachAudioClip() {
    const engine::TypeInfo* expected = nullptr;
    if constexpr (std::is_base_of_v<engine::DataAsset, T>) expected = engine::FindTypeOf<T>();
    _asyncOperation = Store().LoadAsync(_assetToAttach, expected);
  }
  /// Gives the load back when it produced an asset; otherwise does nothing.
  virtual void ReleaseAsset() {
    if (_asyncOperation.GetResult<T>()) Store().Release(_asyncOperation);
  }

  const engine::AssetOperation& GetAsyncOperation() const { return _asyncOperation; }

 protected:
  void OnStart() override {
    if (_attachOnStart) AttachAudioClip();
  }
  engine::AssetStore& Store() const { return GetWorld().template Get<engine::AssetStore>(); }

  engine::AssetKey _assetToAttach;
  bool _attachOnStart = false;
  engine::AssetOperation _asyncOperation;
};

}  // namespace core
