// FastAssetReference<T>: a reference into the asset store that loads its asset once, serves it to
// every later request, lets any number of requests wait on one load, and releases it on demand.
//
// A plain value held inside a component or data asset; data sets `_assetReference` (a store key),
// `_cacheAsset` and `_loadedAsset` (the asset held directly, served without the store). Its
// runtime state lives in a shared core that the store's completion binds weakly, so a reference
// that goes away before its load finishes is simply never called back. Copies get a fresh core
// with the same settings. A failed load completes its handle empty and still runs every waiting
// callback, with null; the reference is then idle again, so the next LoadAsync loads anew.
// Callbacks may be empty. Main thread only.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/assets/custom_async_operation_handle.h"
#include "engine/assets/asset_store.h"
#include "engine/base/data_asset.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace core {

std::string_view AsyncOperationStatusName(engine::AsyncOperationStatus status);

/// What data sets on a reference.
template <class T>
struct FastAssetReferenceSettings {
  static void Describe(engine::TypeBuilder<FastAssetReferenceSettings>& type) {
    type.Field("_assetReference", &FastAssetReferenceSettings::_assetReference)
        .Note("The store key of the asset, loaded on the first request and served to later ones.")
        .Field("_cacheAsset", &FastAssetReferenceSettings::_cacheAsset)
        .Note("Serves `_loadedAsset` directly, without the store, and keeps it on release.")
        .Field("_loadedAsset", &FastAssetReferenceSettings::_loadedAsset)
        .Note(
            "The asset held directly (with `_cacheAsset`); otherwise set by the load and cleared on "
            "release.");
  }
  engine::AssetKey _assetReference;
  bool _cacheAsset = false;
  engine::Ref<T> _loadedAsset;
};

template <class T>
class FastAssetReference {
 public:
  using AssetType = T;
  using Callback = engine::Delegate<T*>;

  FastAssetReference() : _core(std::make_shared<Core>()) {}
  explicit FastAssetReference(FastAssetReferenceSettings<T> settings) : FastAssetReference() {
    _core->settings = std::move(settings);
  }
  FastAssetReference(const FastAssetReference& other) : FastAssetReference(other.GetSettings()) {}
  FastAssetReference& operator=(const FastAssetReference& other) {
    if (this != &other) {
      _core = std::make_shared<Core>();
      _core->settings = other.GetSettings();
    }
    return *this;
  }
  FastAssetReference(FastAssetReference&&) noexcept = default;
  FastAssetReference& operator=(FastAssetReference&&) noexcept = default;
  virtual ~FastAssetReference() = default;

  /// Gets the asset, loading it when needed; `safeCallback` gets it (null after a failed load).
  virtual CustomAsyncOperationHandle<T> LoadAsync(Callback safeCallback = {});
  /// Gives the load back to the store and forgets the asset (unless it is held directly).
  virtual void ReleaseAsset();
  virtual void OnBeforeSerialize() {}
  /// Resets the flags after data was read: not loading, loaded exactly when held directly.
  virtual void OnAfterDeserialize();

  /// Whether the reference is configured: a live asset held, or a valid key.
  bool IsExist() const {
    const auto& s = _core->settings;
    return static_cast<bool>(s._loadedAsset) ||
           (!s._assetReference.path.empty() && s._assetReference.RuntimeKeyIsValid());
  }
  bool IsLoaded() const { return _core->isLoaded; }
  bool IsLoading() const { return _core->isLoading; }
  bool IsDownloaded() const { return _core->isDownloaded; }
  bool IsDownloading() const { return _core->isDownloading; }
  bool IsDownloadedSize() const { return _core->isDownloadedSize; }
  bool IsDownloadingSize() const { return _core->isDownloadingSize; }
  /// The loaded (or directly held) asset, or null.
  T* GetLoadedAsset() const { return _core->settings._loadedAsset.Get(); }
  const engine::AssetKey& GetAssetReference() const { return _core->settings._assetReference; }

  const FastAssetReferenceSettings<T>& GetSettings() const { return _core->settings; }
  void SetSettings(FastAssetReferenceSettings<T> settings) { _core->settings = std::move(settings); }

 protected:
  struct Core {
    FastAssetReferenceSettings<T> settings;
    CustomAsyncOperationHandle<T> _customAsyncOperationHandle;  // the current one
    engine::AssetOperation _loadOperationHandle;
    std::vector<Callback> _loadOperationCallbacks;
    engine::AssetOperation _downloadOperationHandle;  // reserved: nothing starts a download
    std::vector<engine::Delegate<engine::AssetOperation>> _downloadOperationCallbacks;
    engine::AssetOperation _downloadSizeOperationHandle;  // reserved: nothing starts a size query
    std::vector<engine::Delegate<engine::AssetOperation>> _downloadSizeOperationCallbacks;
    bool isLoaded = false;
    bool isLoading = false;
    bool isDownloaded = false;
    bool isDownloading = false;
    bool isDownloadedSize = false;
    bool isDownloadingSize = false;

    void FinishLoad(engine::AssetOperation operation, CustomAsyncOperationHandle<T> started);
  };

  static engine::AssetStore& Store() { return engine::World::Current().Get<engine::AssetStore>(); }
  static const engine::TypeInfo* ExpectedType() {
    if constexpr (std::is_base_of_v<engine::DataAsset, T>) return engine::FindTypeOf<T>();
    return nullptr;
  }
  const std::string& Guid() const { return _core->settings._assetReference.GetGuid(); }

  std::shared_ptr<Core> _core;
};

template <class T>
CustomAsyncOperationHandle<T> FastAssetReference<T>::LoadAsync(Callback safeCallback) {
  Core& core = *_core;
  if (core.settings._cacheAsset) {
    core._customAsyncOperationHandle.SetIsDone(true);
    core._customAsyncOperationHandle.SetResult(core.settings._loadedAsset.Get());
    core.isLoaded = true;
  } else if (core.isLoaded) {
    core._customAsyncOperationHandle.SetResult(core._loadOperationHandle.template GetResult<T>());
    core._customAsyncOperationHandle.SetIsDone(true);
  } else {
    engine::Log::Info("[FastAssetReference]: Start Load | AssetGUID = {}", Guid());
    core._loadOperationCallbacks.push_back(std::move(safeCallback));
    if (core.isLoading) return core._customAsyncOperationHandle;
    core._customAsyncOperationHandle = CustomAsyncOperationHandle<T>();
    core._loadOperationHandle = Store().LoadAsync(core.settings._assetReference, ExpectedType());
    core.isLoading = true;
    core._loadOperationHandle.OnCompleted(
        engine::Bind(_core, [weak = std::weak_ptr<Core>(_core),
                             started = core._customAsyncOperationHandle](engine::AssetOperation operation) {
          if (auto live = weak.lock()) live->FinishLoad(std::move(operation), started);
        }));
    return core._customAsyncOperationHandle;
  }
  if (safeCallback) safeCallback(core.settings._loadedAsset.Get());
  return core._customAsyncOperationHandle;
}

template <class T>
void FastAssetReference<T>::Core::FinishLoad(engine::AssetOperation operation,
                                             CustomAsyncOperationHandle<T> started) {
  isLoading = false;
  isLoaded = operation.IsValid() && operation.GetStatus() == engine::AsyncOperationStatus::Succeeded;
  T* result = isLoaded ? operation.template GetResult<T>() : nullptr;
  if (isLoaded) {
    engine::Log::Info("[FastAssetReference]: Finish Load | AssetGUID = {} | status = {}",
                      settings._assetReference.GetGuid(), AsyncOperationStatusName(operation.GetStatus()));
    settings._loadedAsset = result;
  } else {
    engine::Log::Error("[FastAssetReference]: Load Fail | message {}", operation.GetException());
  }
  // A failed load still lets its waiters go, with nothing.
  started.SetIsDone(isLoaded ? operation.IsDone() : true);
  started.SetResult(result);
  // Taken out first: a callback that loads again queues on the next load, not on this list.
  std::vector<Callback> callbacks;
  callbacks.swap(_loadOperationCallbacks);
  for (const Callback& callback : callbacks) {
    if (!callback) continue;
    try {
      callback(result);
    } catch (const std::exception& e) {
      engine::Log::Error("[FastAssetReference]: Invoke callback error = {}", e.what());
    }
  }
  if (_loadOperationCallbacks.empty()) {  // keeps the list's storage for the next load
    callbacks.clear();
    _loadOperationCallbacks.swap(callbacks);
  }
}

template <class T>
void FastAssetReference<T>::ReleaseAsset() {
  if (!IsExist()) return;
  Core& core = *_core;
  if (!core.settings._cacheAsset) core.settings._loadedAsset = nullptr;
  if (core._loadOperationHandle.IsValid()) Store().Release(core._loadOperationHandle);
  if (core._downloadSizeOperationHandle.IsValid()) Store().Release(core._downloadSizeOperationHandle);
  core.isLoaded = false;
  core.isLoading = false;
}

template <class T>
void FastAssetReference<T>::OnAfterDeserialize() {
  Core& core = *_core;
  core.isLoading = false;
  core.isLoaded = core.settings._cacheAsset;
  core.isDownloaded = core.isDownloading = core.isDownloadedSize = core.isDownloadingSize = false;
}

}  // namespace core
