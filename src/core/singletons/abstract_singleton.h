// AbstractSingleton<T>: a simpler manager component base. Instance() finds or makes the
// component and runs its Initialize once; a later duplicate destroys its whole scene object.
// The registration lives in the current world. No quitting rule: Instance() makes a new one
// whenever none lives (null only outside a world or while it tears down).
#pragma once

#include "engine/base/type_slot.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace core {

template <class T>
struct AbstractSingletonState {
  engine::Ref<T> s_Instance;
};

template <class T>
class AbstractSingleton : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AbstractSingleton>& type) {
    type.template Base<engine::Component>();
  }

  static T* Instance();
  /// The dontDestroy property: whether the instance keeps its scene object across scene loads.
  virtual bool GetDontDestroy() const { return false; }
  virtual void Initialize() {}

  bool initialized = false;

 protected:
  void OnAwake() override;

 private:
  static engine::Ref<T>& Registered() {
    return engine::World::Current().template Get<AbstractSingletonState<T>>().s_Instance;
  }
  void InitializeOnce() {
    if (!initialized) Initialize();
    initialized = true;
  }
};

template <class T>
T* AbstractSingleton<T>::Instance() {
  engine::World* world = engine::World::TryCurrent();
  if (!world || world->IsQuitting()) return nullptr;
  engine::Ref<T>& registered = Registered();
  if (!registered) {
    T* found = nullptr;
    for (engine::SceneObject* root : world->AllRoots())
      if ((found = root->GetComponentInChildren<T>())) break;
    if (!found)
      found =
          world->CreateSceneObject(engine::ShortName(engine::CppTypeName<T>()))->template AddComponent<T>();
    registered = found;
  }
  T* instance = registered.Get();
  instance->InitializeOnce();
  return instance;
}

template <class T>
void AbstractSingleton<T>::OnAwake() {
  engine::Ref<T>& registered = Registered();
  if (!registered) {
    registered = static_cast<T*>(this);
    InitializeOnce();
  } else if (registered.Get() != this) {
    GetWorld().Destroy(&GetSceneObject());
    return;
  }
  if (GetDontDestroy()) GetWorld().DontDestroyOnLoad(GetSceneObject());
}

}  // namespace core
