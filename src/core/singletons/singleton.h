// Singleton<T>: a manager component that is found in the loaded scenes, or made on first use and
// kept across scene loads.
//
// The registration of each T lives in the current world (SingletonState<T>), so a fresh world
// starts with none. Once any component of type T has been destroyed, Instance() no longer finds
// or makes a replacement: it returns the registered instance while that one lives and null
// afterwards, until ResetInstance(). Instance() returns null when no world runs or the world is
// tearing down; callers tolerate null during shutdown. Never store the returned pointer.
#pragma once

#include <mutex>

#include "engine/base/type_slot.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace core {

template <class T>
struct SingletonState {
  std::recursive_mutex _lock;  // taken by the lookup; recursive, for creation hooks that read Instance()
  engine::Ref<T> _instance;
  bool _applicationIsQuitting = false;
};

template <class T>
class Singleton : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Singleton>& type) {
    type.template Base<engine::Component>()
        .Field("_initializeOnAwake", &Singleton::_initializeOnAwake)
        .Note("Registers this component as the instance when it wakes, replacing any earlier one.")
        .Field("_dontDestroyOnLoad", &Singleton::_dontDestroyOnLoad)
        .Note("Keeps the object across scene loads once it is registered by Initialize.")
        .Operation("Initialize", &Singleton::Initialize)
        .Note(
            "Registers this component as the instance, replacing any earlier one, and keeps its object "
            "across loads when asked.");
  }

  /// The registered instance, found or made; null while quitting (see the file comment).
  static T* Instance();
  /// Registers this component as the instance, replacing any earlier one.
  void Initialize();
  /// Forgets the instance and the quitting flag.
  static void ResetInstance();

 protected:
  /// Overrides call the base hook first.
  void OnAwake() override {
    if (_initializeOnAwake) Initialize();
  }
  void OnOnDestroy() override { State()._applicationIsQuitting = true; }

  bool _initializeOnAwake = false;
  bool _dontDestroyOnLoad = true;

 private:
  static SingletonState<T>& State() { return engine::World::Current().template Get<SingletonState<T>>(); }
  static T* FindInLoadedScenes();
};

template <class T>
T* Singleton<T>::Instance() {
  engine::World* world = engine::World::TryCurrent();
  if (!world || world->IsQuitting()) return nullptr;
  SingletonState<T>& state = State();
  std::lock_guard guard(state._lock);
  if (T* live = state._instance.Get()) return live;
  if (state._applicationIsQuitting) return nullptr;
  if (T* found = FindInLoadedScenes()) {
    state._instance = found;
    return found;
  }
  engine::SceneObject* object = world->CreateSceneObject("");
  T* made = object->AddComponent<T>();
  state._instance = made;
  object->SetName(engine::ShortName(engine::CppTypeName<T>()));
  world->DontDestroyOnLoad(*object);
  return made;
}

template <class T>
void Singleton<T>::Initialize() {
  State()._instance = static_cast<T*>(this);
  if (_dontDestroyOnLoad) GetWorld().DontDestroyOnLoad(GetSceneObject());
}

template <class T>
void Singleton<T>::ResetInstance() {
  SingletonState<T>& state = State();
  state._applicationIsQuitting = false;
  state._instance = nullptr;
}

template <class T>
T* Singleton<T>::FindInLoadedScenes() {
  for (engine::SceneObject* root : engine::World::Current().AllRoots())
    if (T* found = root->GetComponentInChildren<T>()) return found;
  return nullptr;
}

}  // namespace core
