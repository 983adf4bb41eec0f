// FastTemplateReference: a reference to an object template that also places copies of it,
// tracks every instance it made and releases them all with the reference.
//
// Each instantiation completes its own handle, so overlapping requests never see each other's
// objects; a failed one completes its handle empty, calls no callback and tracks nothing. Once
// the template itself is loaded, copies are made at once, before the call returns. The instance
// list lives in a shared core, like the load state, so a completion after the reference went
// away does nothing. Instances belong to their scene until the reference releases them.
#pragma once

#include "core/assets/fast_asset_reference.h"
#include "engine/scene/scene_object.h"

namespace core {

class FastTemplateReference : public FastAssetReference<engine::SceneObject> {
 public:
  using Handle = CustomAsyncOperationHandle<engine::SceneObject>;

  FastTemplateReference() = default;
  explicit FastTemplateReference(FastAssetReferenceSettings<engine::SceneObject> settings)
      : FastAssetReference(std::move(settings)) {}
  FastTemplateReference(const FastTemplateReference& other) : FastAssetReference(other) {}
  FastTemplateReference& operator=(const FastTemplateReference& other) {
    FastAssetReference::operator=(other);
    _instances = std::make_shared<Instances>();
    return *this;
  }
  FastTemplateReference(FastTemplateReference&&) noexcept = default;
  FastTemplateReference& operator=(FastTemplateReference&&) noexcept = default;

  /// Makes one instance with no parent (a root of the active scene).
  Handle InstantiateAsync(Callback safeCallback = {});
  /// Makes one instance under `parent`, its pose local to it.
  Handle InstantiateAsync(engine::Transform* parent, Callback safeCallback = {});
  /// Makes one instance at a world pose, with no parent.
  Handle InstantiateAsync(engine::Vector3 position, engine::Quaternion rotation, Callback safeCallback = {});
  /// Makes one instance under `parent` before returning: a plain untracked copy once the template
  /// is loaded, else a tracked instance from the store (null, still tracked, when that fails).
  engine::SceneObject* Instantiate(engine::Transform* parent = nullptr);

  /// Every tracked instance in creation order; destroyed ones read as empty.
  const std::vector<engine::Ref<engine::SceneObject>>& GetAllInstantiated() const { return _instances->all; }
  /// The last tracked instance, or null.
  engine::SceneObject* GetLastInstantiated() const {
    return _instances->all.empty() ? nullptr : _instances->all.back().Get();
  }

  /// The store's operation of the latest instantiation that went through the store (not valid
  /// when none did).
  engine::AssetOperation GetLastOperationHandle() const { return _instances->_lastOperationHandle; }

  /// Releases the tracked instances, last first, then the load.
  void ReleaseAsset() override;
  void OnAfterDeserialize() override;

 private:
  struct Instances {
    std::vector<engine::Ref<engine::SceneObject>> all;
    engine::AssetOperation _lastOperationHandle;
  };
  Handle CopyLoaded(engine::SceneObject* copy, const Callback& safeCallback);
  Handle Track(engine::AssetOperation operation, Callback safeCallback);

  std::shared_ptr<Instances> _instances = std::make_shared<Instances>();
};

}  // namespace core
