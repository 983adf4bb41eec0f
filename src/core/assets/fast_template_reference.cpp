/*
 * Places copies of an object template, straight from the loaded asset or through the store, and
 * releases them with the reference. The asynchronous calls first ask for the loaded asset: if it
 * is there, CopyLoaded hands back a finished handle, otherwise Track ties a pending store
 * operation to a handle that is completed later. Both paths append to the shared instance list,
 * which ReleaseAsset walks backwards. The blocking call waits for the store's result before it
 * returns.
 */
#include "core/assets/fast_template_reference.h"

#include "core/values/helpers_and_extensions.h"
#include "engine/assets/scenes.h"

namespace core {

// The views point at string literals, so they stay valid after the call. A value outside the
// listed ones reads as None.
std::string_view AsyncOperationStatusName(engine::AsyncOperationStatus status) {
  switch (status) {
    case engine::AsyncOperationStatus::None:
      return "None";
    case engine::AsyncOperationStatus::Succeeded:
      return "Succeeded";
    case engine::AsyncOperationStatus::Failed:
      return "Failed";
  }
  return "None";
}

FastTemplateReference::Handle FastTemplateReference::InstantiateAsync(Callback safeCallback) {
  return InstantiateAsync(nullptr, std::move(safeCallback));
}

FastTemplateReference::Handle FastTemplateReference::InstantiateAsync(engine::Transform* parent,
                                                                      Callback safeCallback) {
  // With the template loaded, the callback runs before this call returns, so the caller does not
  // hold the handle yet when it is called.
  if (engine::SceneObject* loaded = GetLoadedAsset())
    return CopyLoaded(engine::Instantiate(*loaded, parent), safeCallback);
  engine::Log::Info("[FastAssetReferenceGameObject]: Start Instantiate | AssetGUID = {}", Guid());
  return Track(Store().InstantiateAsync(GetAssetReference(), parent, false), std::move(safeCallback));
}

FastTemplateReference::Handle FastTemplateReference::InstantiateAsync(engine::Vector3 position,
                                                                      engine::Quaternion rotation,
                                                                      Callback safeCallback) {
  if (engine::SceneObject* loaded = GetLoadedAsset())
    return CopyLoaded(engine::Instantiate(*loaded, position, rotation), safeCallback);
  engine::Log::Info("[FastAssetReferenceGameObject]: Start Instantiate | AssetGUID = {}", Guid());
  return Track(Store().InstantiateAsync(GetAssetReference(), position, rotation), std::move(safeCallback));
}

FastTemplateReference::Handle FastTemplateReference::CopyLoaded(engine::SceneObject* copy,
                                                                const Callback& safeCallback) {
  // Listed before the callback runs, so a callback that asks for the last instantiated object gets
  // this one.
  _instances->all.push_back(copy);
  Handle handle;
  handle.SetResult(copy);
  handle.SetIsDone(true);
  if (safeCallback) safeCallback(copy);
  return handle;
}

FastTemplateReference::Handle FastTemplateReference::Track(engine::AssetOperation operation,
                                                           Callback safeCallback) {
  Handle handle;
  _instances->_lastOperationHandle = operation;
  // The lambda holds the instance list weakly, so it does not keep the list alive by itself, and
  // it takes the GUID now because the reference may be gone when the store finishes.
  operation.OnCompleted(
      engine::Bind(_instances, [weak = std::weak_ptr<Instances>(_instances), guid = Guid(), handle,
                                callback = std::move(safeCallback)](engine::AssetOperation done) mutable {
        engine::Log::Info("[FastAssetReferenceGameObject]: Finish Instantiate | AssetGUID = {} | Status = {}",
                          guid, AsyncOperationStatusName(done.GetStatus()));
        auto* instance = done.GetResult<engine::SceneObject>();
        auto instances = weak.lock();
        if (!instances || !done.IsValid() || done.GetStatus() != engine::AsyncOperationStatus::Succeeded ||
            !instance) {
          handle.SetIsDone(true);  // a failed instantiation lets its waiters go, with nothing
          return;
        }
        engine::Log::Info("[FastAssetReferenceGameObject]: Finish Instantiate | GameObject name = {}",
                          instance->GetName());
        instances->all.push_back(instance);
        handle.SetResult(instance);
        handle.SetIsDone(done.IsDone());
        if (callback) callback(instance);
      }));
  return handle;
}

engine::SceneObject* FastTemplateReference::Instantiate(engine::Transform* parent) {
  if (engine::SceneObject* loaded = GetLoadedAsset()) return engine::Instantiate(*loaded, parent);
  engine::Log::Info("[FastAssetReferenceGameObject]: Start Instantiate | AssetGUID = {}", Guid());
  engine::AssetOperation operation = Store().InstantiateAsync(GetAssetReference(), parent, false);
  _instances->_lastOperationHandle = operation;
  // The result may only be read once the store is done. It is listed even when null, so the return
  // below answers for this call and not for an earlier instance.
  operation.WaitForCompletion();
  _instances->all.push_back(operation.GetResult<engine::SceneObject>());
  return GetLastInstantiated();
}

void FastTemplateReference::ReleaseAsset() {
  // Walks a copy, so the loop stays valid if releasing an object changes the tracked list. Objects
  // already destroyed read as null and are passed over.
  std::vector<engine::Ref<engine::SceneObject>> instances = _instances->all;
  for (auto it = instances.rbegin(); it != instances.rend(); ++it)
    if (engine::SceneObject* instance = it->Get()) HelpersAndExtensions::Release(instance, false);
  if (_instances->_lastOperationHandle.IsValid()) Store().Release(_instances->_lastOperationHandle);
  FastAssetReference::ReleaseAsset();
}

// Reading gives the reference a fresh list, so a completion still pending on the old one cannot
// add its object here.
void FastTemplateReference::OnAfterDeserialize() {
  FastAssetReference::OnAfterDeserialize();
  _instances = std::make_shared<Instances>();
}

}  // namespace core
