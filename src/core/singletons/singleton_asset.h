// SingletonAsset<T>: a data-asset singleton loaded from the resource folder "Vellmark", with a
// BehaviourProxy on a scene object of its own (kept across loads) so that it receives frames.
//
// The lookup runs once per world: several assets of the type log an error and the first is
// used; none logs an error and a fresh in-memory T (owned by the world, never saved) is used.
// When the asset is destroyed, the next read loads again (the earlier proxy object stays).
#pragma once

#include "core/data_assets/behaviour_asset.h"
#include "engine/base/log.h"
#include "engine/base/resource_folders.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace core {

template <class T>
struct SingletonAssetState {
  engine::Ref<T> _instance;
  bool _instantiated = false;
  engine::Ref<BehaviourProxy> Behaviour;
};

template <class T>
class SingletonAsset : public BehaviourAsset {
 public:
  static constexpr const char* _resourcesSubdirectory = "Vellmark";

  static void Describe(engine::TypeBuilder<SingletonAsset>& type) { type.template Base<BehaviourAsset>(); }

  /// The asset, loaded on first use; null only outside a world.
  static T* Instance();
  static void BuildSingletonInstance() { Instance(); }
  static void ResetInstance() { engine::World::Current().template Get<SingletonAssetState<T>>() = {}; }
  /// The proxy made for the asset, or null.
  static BehaviourProxy* Behaviour() {
    return engine::World::Current().template Get<SingletonAssetState<T>>().Behaviour.Get();
  }

 private:
  static T* Load(engine::World& world);
};

template <class T>
T* SingletonAsset<T>::Instance() {
  engine::World* world = engine::World::TryCurrent();
  if (!world) return nullptr;
  auto& state = world->template Get<SingletonAssetState<T>>();
  if (state._instantiated) {
    if (T* live = state._instance.Get()) return live;
    state._instantiated = false;  // the asset was destroyed: load again
  }
  T* asset = Load(*world);
  state._instance = asset;
  state._instantiated = true;
  std::string name = engine::ShortName(engine::CppTypeName<T>());
  engine::SceneObject* object = world->CreateSceneObject(name);
  object->SetActive(false);
  BehaviourProxy* proxy = object->AddComponent<BehaviourProxy>();
  proxy->Parent = engine::Ref<IBehaviour>(static_cast<IBehaviour*>(asset));
  state.Behaviour = proxy;
  world->DontDestroyOnLoad(*object);
  object->SetActive(true);
  return asset;
}

template <class T>
T* SingletonAsset<T>::Load(engine::World& world) {
  std::string name = engine::ShortName(engine::CppTypeName<T>());
  std::vector<T*> found;
  if (const engine::TypeInfo* type = engine::FindTypeOf<T>())
    for (const engine::Ref<engine::DataAsset>& asset :
         world.Get<engine::ResourceFolders>().LoadAll(_resourcesSubdirectory, *type))
      if (T* typed = dynamic_cast<T*>(asset.Get())) found.push_back(typed);
  if (found.size() > 1)
    engine::Log::Error(
        "Found multiple {}s on the resources folder. It is a Singleton ScriptableObject, there should "
        "only be one.",
        name);
  if (!found.empty()) return found.front();
  T* made = world.Adopt(std::make_unique<T>(), engine::FindTypeOf<T>());
  made->OnAssetCreated();
  engine::Log::Error(
      "Could not find a {} on the resources folder. It was created at runtime, therefore it will not be "
      "visible on the assets folder and it will not persist.",
      name);
  return made;
}

}  // namespace core
