/*
 * Loads assets and creates scene objects by path, a frame or more after the request, and counts
 * loads so that they can be given back. Requests wait as shared states in the core's pending list
 * until FinishLoads, run in the input phase, passes them through Run and then Notify;
 * WaitForCompletion takes the same path at once. Release gives a load back, and a data asset given
 * back by all its users stays in memory until UnloadUnusedAssets finds that nothing refers to it.
 * Operations and the frame callback hold the core weakly, so they may outlive the store.
 */
#include "engine/assets/asset_store.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

bool AssetKey::RuntimeKeyIsValid() const {
  return DataFolder::IsSafePath(path);
}

const TypeInfo& Serde<AssetKey>::Type() {
  bool isNew = false;
  return TypeRegistry::Get().Add("engine::AssetKey", TypeKind::String, isNew);
}
void Serde<AssetKey>::Read(AssetKey& value, const DataNode& node, LoadContext&) {
  // A null node reads as an empty path. The key is not checked here but when a request runs.
  value.path = node.IsNull() ? std::string() : node.AsString();
}
void Serde<AssetKey>::Write(const AssetKey& value, DataWriter& out) {
  out.SetString(value.path);
}

// The one record behind every copy of an operation handle, so a result, a release or a callback
// made through one copy shows in all of them.
struct AssetOperation::State {
  enum class Kind : uint8_t { Load, Instantiate };
  // Weak because the core's lists own these states: a strong pointer back would form a cycle and
  // keep both alive.
  std::weak_ptr<AssetStore::Core> core;
  Kind kind = Kind::Load;
  AssetKey key;
  const TypeInfo* expected = nullptr;
  Ref<Transform> parent;
  // Kept beside the reference to tell a request without a parent from one whose parent has been
  // destroyed since.
  bool hasParent = false;
  bool worldSpace = false;
  bool atPose = false;
  Vector3 position{0};
  Quaternion rotation = math::Identity();
  // The frame of the request; FinishLoads leaves the state waiting until a later one.
  int64_t requestFrame = 0;
  bool valid = true;
  bool done = false;
  bool counted = false;  // holds one count of a loaded key
  AsyncOperationStatus status = AsyncOperationStatus::None;
  Ref<Object> result;
  std::string exception;
  std::vector<Delegate<AssetOperation>> callbacks;
};

struct AssetStore::Core {
  struct Loaded {
    Ref<Object> asset;
    int count = 0;
  };
  World* world = nullptr;
  std::vector<std::shared_ptr<AssetOperation::State>> pending;
  std::vector<std::shared_ptr<AssetOperation::State>> notify;  // done, callbacks due next frame
  // One entry per path, shared by all loads of that path, with the number of loads not yet given
  // back.
  std::map<std::string, Loaded> loaded;
  // Objects made by InstantiateAsync, the only ones that ReleaseInstance will destroy.
  std::vector<Ref<SceneObject>> instances;
  std::vector<Ref<DataAsset>> released;  // data assets whose loads were all given back
  // The parent of the prototypes that loads create, made when the first one is needed.
  Ref<SceneObject> holder;

  Object* LoadNow(AssetOperation::State& state);
  SceneObject* InstantiateNow(AssetOperation::State& state);
  void Run(AssetOperation::State& state);
  void Notify(const std::shared_ptr<AssetOperation::State>& state);
  void FinishLoads();
};

Object* AssetStore::Core::LoadNow(AssetOperation::State& state) {
  const std::string& path = state.key.path;
  // The reference stays good even if the load below adds entries, since a std::map does not move
  // its elements. An entry left behind by a failed read has no asset, so the next request tries
  // again.
  Loaded& entry = loaded[path];
  if (!entry.asset) {
    DataNode root = world->Get<DataFolder>().Read(path);
    // The file's content decides the kind of result: an asset file goes through Assets, anything
    // else becomes a prototype object under the holder.
    if (Assets::IsAssetFile(root)) {
      entry.asset = world->Get<Assets>().Load(path, state.expected);
    } else {
      if (!holder) {
        holder = world->CreateSceneObject("AssetStore", nullptr, false);
        world->DontDestroyOnLoad(*holder);
      }
      entry.asset = InstantiateTemplate(*world, path, &holder->GetTransform());
    }
  }
  Object* asset = entry.asset.Get();
  // Checked on every load, not just the first, as the same path may be requested again with
  // another type. It comes before the count goes up, so a refused request has nothing to give
  // back.
  if (state.expected && asset->GetTypeInfo() && !asset->GetTypeInfo()->IsA(*state.expected))
    throw DataError(
        fmt::format("{}: is a {}, not a {}", path, asset->GetTypeInfo()->name, state.expected->name));
  ++entry.count;
  state.counted = true;
  return asset;
}

SceneObject* AssetStore::Core::InstantiateNow(AssetOperation::State& state) {
  Transform* parent = state.parent.Get();
  // Fails rather than placing the object at the top level, where the caller did not ask for it.
  if (state.hasParent && !parent) throw ArgumentError(state.key.path + ": the parent was destroyed");
  SceneObject* instance = InstantiateTemplate(*world, state.key.path, parent);
  Transform& transform = instance->GetTransform();
  if (state.atPose) {
    transform.SetPositionAndRotation(state.position, state.rotation);
  } else if (state.worldSpace && parent) {
    // The template's local pose is reused as a world pose: a template at (1, 0, 0) under an
    // unturned, unscaled parent at (5, 0, 0) lands at world (1, 0, 0), not (6, 0, 0). Without a
    // parent the two are the same.
    transform.SetPositionAndRotation(transform.GetLocalPosition(), transform.GetLocalRotation());
  }
  // Drops entries for instances destroyed by other means, so the list does not grow with dead
  // references.
  std::erase_if(instances, [](const Ref<SceneObject>& ref) { return !ref; });
  instances.push_back(instance);
  return instance;
}

// Turns a standard exception into a Failed status with its message, so one bad request does not
// stop the others due in the same frame. The state is done either way, and its callbacks run for
// failures too.
void AssetStore::Core::Run(AssetOperation::State& state) {
  try {
    if (!state.key.RuntimeKeyIsValid()) throw DataError(fmt::format("invalid key \"{}\"", state.key.path));
    state.result = state.kind == AssetOperation::State::Kind::Load ? LoadNow(state) : InstantiateNow(state);
    state.status = AsyncOperationStatus::Succeeded;
  } catch (const std::exception& e) {
    state.status = AsyncOperationStatus::Failed;
    state.exception = e.what();
    Log::Error("[AssetStore]: {} of \"{}\" failed: {}",
               state.kind == AssetOperation::State::Kind::Load ? "Load" : "Instantiate", state.key.path,
               e.what());
  }
  state.done = true;
}

void AssetStore::Core::Notify(const std::shared_ptr<AssetOperation::State>& state) {
  std::vector<Delegate<AssetOperation>> callbacks;
  // The list is emptied before the calls, so each callback runs once, and one that registers
  // another on the same operation does not disturb this loop.
  callbacks.swap(state->callbacks);
  for (const auto& callback : callbacks) {
    try {
      callback.Invoke(AssetOperation(state));
    } catch (const std::exception& e) {
      Log::Error("[AssetStore]: a completion callback of \"{}\" failed: {}", state->key.path, e.what());
    }
  }
}

void AssetStore::Core::FinishLoads() {
  int64_t frame = static_cast<int64_t>(world->Time().frameCount);
  std::vector<std::shared_ptr<AssetOperation::State>> due;
  std::erase_if(pending, [&](const auto& state) {
    // A request made in frame 10 runs in frame 11 at the earliest, which leaves the caller the
    // rest of its frame to add callbacks.
    if (state->requestFrame >= frame) return false;
    due.push_back(state);
    return true;
  });
  // The due states were moved out of the pending list first, so requests made while these run join
  // that list without disturbing the loop. All of them finish before any callback is called, so a
  // callback can read the results of others in the batch.
  for (const auto& state : due) Run(*state);
  std::vector<std::shared_ptr<AssetOperation::State>> late;
  // Taken before the first callback runs: whatever callbacks add to the list waits for the next
  // frame.
  late.swap(notify);
  for (const auto& state : due) Notify(state);
  for (const auto& state : late) Notify(state);
}

// AssetOperation

bool AssetOperation::IsValid() const {
  return _state && _state->valid;
}
AsyncOperationStatus AssetOperation::GetStatus() const {
  return _state ? _state->status : AsyncOperationStatus::None;
}
bool AssetOperation::IsDone() const {
  return _state && _state->done;
}
Object* AssetOperation::GetResult() const {
  return _state ? _state->result.Get() : nullptr;
}
const std::string& AssetOperation::GetException() const {
  // Static, so that a handle without a state can still return a reference.
  static const std::string none;
  return _state ? _state->exception : none;
}

void AssetOperation::OnCompleted(Delegate<AssetOperation> callback) {
  if (!_state) throw NullReference("an empty asset operation");
  _state->callbacks.push_back(std::move(callback));
  // A callback added to a finished operation runs at the next FinishLoads, not inside this call.
  // Listing the state once is enough, because Notify runs all the callbacks it holds.
  if (_state->done)
    if (auto core = _state->core.lock())
      if (std::find(core->notify.begin(), core->notify.end(), _state) == core->notify.end())
        core->notify.push_back(_state);
}

void AssetOperation::WaitForCompletion() {
  if (!_state || _state->done) return;
  auto core = _state->core.lock();
  // Once the store is gone nothing can run the request, and it stays unfinished.
  if (!core) return;
  // Removed first, so that FinishLoads does not run the same request again. The load and its
  // callbacks then run inside this call.
  std::erase(core->pending, _state);
  core->Run(*_state);
  core->Notify(_state);
}

// AssetStore

AssetStore::AssetStore() : _core(std::make_shared<Core>()) {
  _core->world = &World::Current();
  // The world keeps this callback after the store is destroyed; the weak pointer then fails to
  // lock and the callback does nothing.
  std::weak_ptr<Core> core = _core;
  _core->world->AddSystem(FramePhase::Input, [core] {
    if (auto live = core.lock()) live->FinishLoads();
  });
}

AssetStore::~AssetStore() = default;

// Nothing is read or checked here: a bad key or a missing file shows later as a Failed status, not
// as an exception from this call.
AssetOperation AssetStore::LoadAsync(const AssetKey& key, const TypeInfo* expected) {
  auto state = std::make_shared<AssetOperation::State>();
  state->core = _core;
  state->key = key;
  state->expected = expected;
  state->requestFrame = static_cast<int64_t>(_core->world->Time().frameCount);
  _core->pending.push_back(state);
  return AssetOperation(state);
}

AssetOperation AssetStore::InstantiateAsync(const AssetKey& key, Transform* parent,
                                            bool instantiateInWorldSpace) {
  // Queued as a load and changed into an instantiation afterwards, which works because a request
  // does not run by itself in the frame it was made.
  AssetOperation operation = LoadAsync(key);
  operation._state->kind = AssetOperation::State::Kind::Instantiate;
  operation._state->parent = parent;
  operation._state->hasParent = parent != nullptr;
  operation._state->worldSpace = instantiateInWorldSpace;
  return operation;
}

AssetOperation AssetStore::InstantiateAsync(const AssetKey& key, Vector3 position, Quaternion rotation) {
  AssetOperation operation = InstantiateAsync(key, nullptr, false);
  operation._state->atPose = true;
  operation._state->position = position;
  operation._state->rotation = rotation;
  return operation;
}

// Gives back one load at most, however many copies of the handle are released, since they share
// the valid flag.
void AssetStore::Release(AssetOperation& operation) {
  auto& state = operation._state;
  if (!state || !state->valid) return;
  state->valid = false;
  // A request that has not run yet is dropped, so neither it nor its callbacks run in a later
  // frame.
  std::erase(_core->pending, state);
  // Failed loads and instantiations hold no count and end here; instances are given back through
  // ReleaseInstance.
  if (!state->counted) return;
  state->counted = false;
  auto it = _core->loaded.find(state->key.path);
  // Two loads of one path make a count of 2: the first release leaves 1 and returns, the second
  // reaches 0 and goes on.
  if (it == _core->loaded.end() || --it->second.count > 0) return;
  Object* asset = it->second.asset.Get();
  // A prototype is destroyed right away, but a data asset is only listed, as components or other
  // assets may still name it.
  if (auto* prototype = dynamic_cast<SceneObject*>(asset)) _core->world->Destroy(prototype);
  if (auto* data = dynamic_cast<DataAsset*>(asset);
      data && std::find(_core->released.begin(), _core->released.end(), Ref<DataAsset>(data)) ==
                  _core->released.end())
    _core->released.push_back(data);
  _core->loaded.erase(it);
}

bool AssetStore::ReleaseInstance(SceneObject* instance) {
  if (!instance) return false;
  // An object that the store did not create, or has already released, is not in the list and is
  // left alone.
  auto it = std::find(_core->instances.begin(), _core->instances.end(), Ref<SceneObject>(instance));
  if (it == _core->instances.end()) return false;
  _core->instances.erase(it);
  _core->world->Destroy(instance);
  return true;
}

namespace {

// Every live reference in a written value: {"$ref": [slot, generation]}.
void CollectRefs(const DataNode& node, std::vector<std::pair<uint32_t, uint32_t>>& out) {
  if (node.IsArray()) {
    for (size_t i = 0; i < node.Size(); ++i) CollectRefs(node[i], out);
  } else if (node.IsObject()) {
    DataNode ref = node.Member("$ref");
    // Only an array of exactly two counts as a reference; an object of any other shape is searched
    // member by member.
    if (ref.IsArray() && ref.Size() == 2) {
      out.emplace_back(static_cast<uint32_t>(ref[0].AsInt()), static_cast<uint32_t>(ref[1].AsInt()));
      return;
    }
    for (const std::string& name : node.MemberNames()) CollectRefs(node.Member(name), out);
  }
}

// What the object's described fields refer to. Properties are left out: reading one may run code.
std::vector<std::pair<uint32_t, uint32_t>> RefsOf(Object& object) {
  std::vector<std::pair<uint32_t, uint32_t>> refs;
  const TypeInfo* type = object.GetTypeInfo();
  void* self = type && type->fromObject ? type->fromObject(&object) : nullptr;
  if (!self) return refs;
  DataWriter out;
  for (const FieldInfo* field : type->AllFields()) {
    if (field->isProperty || !field->write) continue;
    DataWriter member = out.Member(field->name);
    // A field inherited from a base needs the pointer to that base part, which can have another
    // address than the whole object.
    field->write(field->owner == type ? self : type->CastTo(self, *field->owner), member);
  }
  CollectRefs(out.AsNode("references"), refs);
  return refs;
}

}  // namespace

// Works as mark and sweep over the released data assets. If a component names A and A names B,
// both stay; if A and B name only each other, both go. Only references in described fields count.
// Returns how many assets were unloaded.
size_t AssetStore::UnloadUnusedAssets() {
  Core& core = *_core;
  // Candidates: released, alive, allowed to go, and not loaded through the store again since.
  std::vector<Ref<DataAsset>> candidates;
  for (const Ref<DataAsset>& ref : core.released) {
    DataAsset* asset = ref.Get();
    if (!asset || core.world->Get<Assets>().IsKeptLoaded(*asset)) continue;
    auto it = core.loaded.find(asset->GetAssetPath());
    // Loaded again since its release, so it is in use; giving it back will list it again.
    if (it != core.loaded.end() && it->second.count > 0) continue;
    candidates.push_back(ref);
  }
  core.released.clear();
  if (candidates.empty()) return 0;
  // What something still names stays a candidate for the next sweep.
  auto remember = [&](std::vector<Ref<DataAsset>> kept) { core.released = std::move(kept); };

  auto isCandidate = [&](uint32_t slot, uint32_t generation) -> Ref<DataAsset>* {
    // Slot and generation must both match, so a reference to an earlier object in a reused slot
    // keeps nothing.
    for (Ref<DataAsset>& candidate : candidates)
      if (candidate.Slot() == slot && candidate.Generation() == generation) return &candidate;
    return nullptr;
  };
  // Everything that is not a candidate keeps what it names; a kept candidate keeps what it names.
  std::vector<Ref<DataAsset>> kept;
  std::vector<Ref<DataAsset>> work;
  auto keep = [&](uint32_t slot, uint32_t generation) {
    Ref<DataAsset>* candidate = isCandidate(slot, generation);
    // Skipping what is already kept also ends the walk when assets name each other in a circle.
    if (!candidate || std::find(kept.begin(), kept.end(), *candidate) != kept.end()) return;
    kept.push_back(*candidate);
    work.push_back(*candidate);
  };
  try {
    // Listed first, so that nothing below changes the lists it walks.
    std::vector<Ref<Object>> live;
    std::vector<Component*> components;
    for (SceneObject* root : core.world->AllRoots()) root->GetComponentsInChildren(components, true);
    for (Component* component : components) live.emplace_back(component);
    for (DataAsset* asset : core.world->Get<Assets>().AllLoaded())
      if (!isCandidate(asset->RefSlot(), asset->RefGeneration())) live.emplace_back(asset);
    for (const Ref<Object>& ref : live)
      if (Object* object = ref.Get())
        for (const auto& [slot, generation] : RefsOf(*object)) keep(slot, generation);
    // Follows references from kept candidates to further ones until no new candidate turns up.
    while (!work.empty()) {
      Ref<DataAsset> next = work.back();
      work.pop_back();
      for (const auto& [slot, generation] : RefsOf(*next)) keep(slot, generation);
    }
  } catch (const std::exception& e) {
    // What cannot be read might name anything: nothing goes this time.
    Log::Error("[AssetStore]: unloading unused assets failed: {}", e.what());
    remember(std::move(candidates));
    return 0;
  }

  size_t unloaded = 0;
  Assets& assets = core.world->Get<Assets>();
  for (const Ref<DataAsset>& candidate : candidates) {
    if (std::find(kept.begin(), kept.end(), candidate) != kept.end()) continue;
    if (DataAsset* asset = candidate.Get()) {
      assets.Unload(*asset);
      ++unloaded;
    }
  }
  remember(std::move(kept));
  return unloaded;
}

size_t AssetStore::PendingCount() const {
  // Counts requests not yet run; finished ones that only wait for their callbacks are not
  // included.
  return _core->pending.size();
}

}  // namespace engine
