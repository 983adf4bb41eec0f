// The asynchronous asset store: loads data assets and object templates by key (a data path),
// and places templates, completing every request in a later frame.
//
// A world service: `World::Current().Get<AssetStore>()`. Requests finish in the Input phase of a
// later frame ("finished asset loads"), never inside the call that made them; WaitForCompletion
// finishes one at once. A loaded template is kept as an inactive prototype under the store's own
// persistent object until its last load is released; data assets stay shared in Assets until
// UnloadUnusedAssets finds them released and unreferenced. Keys are checked when loaded: a bad or
// missing key fails the operation, which reports the error.
#pragma once

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"

namespace engine {

class SceneObject;
class Transform;
class World;

/// A key of the store: a data path, read from data as a text and checked only when loaded.
struct AssetKey {
  std::string path;
  /// The key's identity as text (the data path).
  const std::string& GetGuid() const { return path; }
  /// Whether the key names a path inside the data folder (the file may still be missing).
  bool RuntimeKeyIsValid() const;
};

template <>
struct Serde<AssetKey> {
  static const TypeInfo& Type();
  static void Read(AssetKey& value, const DataNode& node, LoadContext& context);
  static void Write(const AssetKey& value, DataWriter& out);
};

enum class AsyncOperationStatus : uint8_t { None, Succeeded, Failed };

/// A handle to one request; copies share it. Empty handles are not valid.
class AssetOperation {
 public:
  struct State;
  AssetOperation() = default;

  bool IsValid() const;
  AsyncOperationStatus GetStatus() const;
  bool IsDone() const;
  /// The asset (a DataAsset, or a template's prototype) or the placed instance; null until it
  /// succeeded, or once it died.
  Object* GetResult() const;
  template <class T>
  T* GetResult() const {
    return dynamic_cast<T*>(GetResult());
  }
  /// The error of a failed request ("" otherwise).
  const std::string& GetException() const;
  /// Runs `callback` when the request completes; on a request already done, at the next frame.
  void OnCompleted(Delegate<AssetOperation> callback);
  /// Completes the request now (running its callbacks now) when it is still pending.
  void WaitForCompletion();

 private:
  friend class AssetStore;
  explicit AssetOperation(std::shared_ptr<State> state) : _state(std::move(state)) {}
  std::shared_ptr<State> _state;
};

class AssetStore {
 public:
  struct Core;
  AssetStore();  // hooks into the current world's Input phase
  ~AssetStore();

  /// Loads the asset or template at `key`; with `expected`, an asset of another type fails.
  AssetOperation LoadAsync(const AssetKey& key, const TypeInfo* expected = nullptr);
  /// Places the template at `key` under `parent` (null: a root), its pose local to the parent, or
  /// taken as a world pose with `instantiateInWorldSpace`. The instance is tracked.
  AssetOperation InstantiateAsync(const AssetKey& key, Transform* parent = nullptr,
                                  bool instantiateInWorldSpace = false);
  /// Places the template at `key` at a world pose, with no parent. The instance is tracked.
  AssetOperation InstantiateAsync(const AssetKey& key, Vector3 position, Quaternion rotation);
  /// Gives a request back: the handle stops being valid, a pending one is dropped, and a
  /// template prototype goes with its last load.
  void Release(AssetOperation& operation);
  /// Destroys an instance the store placed (at the end of the frame) and returns true; returns
  /// false, doing nothing, for any other object.
  bool ReleaseInstance(SceneObject* instance);
  /// Unloads the data assets that nothing references any more: those whose loads through the
  /// store were all released, that no component in a scene or loaded asset names in its
  /// described fields (directly or through an asset that stays), and that are not
  /// kept loaded (Assets::KeepLoaded). Returns how many went.
  size_t UnloadUnusedAssets();
  size_t PendingCount() const;

 private:
  std::shared_ptr<Core> _core;
};

}  // namespace engine
