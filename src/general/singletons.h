// The module's singleton bases and its serializable list.
//
// ComponentSingleton<T>: a self-instancing service that registers itself as the one T of the world
// when start-up initializes it; a second one initialized later is logged and destroyed with its
// object. AssetSingleton<T>: a data asset loaded on first use from the resources under T's
// resource name (its short type name unless T names another), else a default T kept in memory.
// Both are per world. AssetCollection<T>: a list stored through a plain array.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/data_asset.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/base/type_info.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "general/custom_debug.h"
#include "general/resources.h"
#include "general/self_instancing.h"

namespace general {

template <class T>
class ComponentSingleton : public SelfInstancingComponent {
 public:
  /// The registered T, or null before start-up initialized it or once its object is gone.
  static T* Instance() {
    engine::World* world = engine::World::TryCurrent();
    Slot* slot = world ? world->GetServices().Find<Slot>() : nullptr;
    return slot ? slot->instance.Get() : nullptr;
  }

  bool ShouldCreateSelfInstanceAutomatically() const override { return true; }

  void Initialize() override {
    SelfInstancingComponent::Initialize();
    if (Instance()) {
      const engine::TypeInfo* type = GetTypeInfo();
      engine::Log::Error("Singleton {} already exists!",
                         type ? type->fullName : std::string(engine::CppTypeName<T>()));
      GetWorld().Destroy(&GetSceneObject());
      return;
    }
    GetWorld().template Get<Slot>().instance = static_cast<T*>(this);
    engine::SceneObject& object = GetSceneObject();
    if (!object.GetTransform().GetParent()) GetWorld().DontDestroyOnLoad(object);
  }

  /// Whether Initialize registered this component (false for a refused second one).
  bool IsRegistered() const { return Instance() == this; }

 private:
  struct Slot {
    engine::Ref<T> instance;
  };
};

class AssetSingletonBase : public engine::DataAsset {};

template <class T>
class AssetSingleton : public AssetSingletonBase {
 public:
  /// The resource name: T::ResourceName when T declares one, else T's short type name.
  static std::string FileName() {
    if constexpr (requires { T::ResourceName; })
      return std::string(T::ResourceName);
    else
      return engine::TypeOf<T>().name;
  }
  /// The stored asset's place in the authoring project; nothing reads it at run time.
  static std::string DefaultAssetPath() { return "Assets/Resources/" + FileName() + ".asset"; }

  /// The loaded or default T; never null.
  static T& Instance() {
    engine::World& world = engine::World::Current();
    Slot& slot = world.template Get<Slot>();
    if (T* cached = slot.cachedInstance.Get()) return *cached;
    slot.cachedInstance = dynamic_cast<T*>(Resources::Load(FileName()));
    if (!slot.cachedInstance) {
      CustomDebug::LogWarning("No instance of " + FileName() + " found, using default values");
      T* made = world.Adopt(std::make_unique<T>(), &engine::TypeOf<T>());
      made->OnAssetCreated();
      slot.cachedInstance = made;
    }
    return *slot.cachedInstance;
  }

 private:
  struct Slot {
    engine::Ref<T> cachedInstance;
  };
};

/// A growable list that data stores as a plain array (`items`).
template <class T>
class AssetCollection : public std::vector<T> {
 public:
  std::vector<T> items;

  void OnBeforeSerialize() { items.assign(this->begin(), this->end()); }
  void OnAfterDeserialize() {
    this->clear();
    this->insert(this->end(), items.begin(), items.end());
  }
};

}  // namespace general

template <class T>
struct engine::Serde<general::AssetCollection<T>> {
  static const TypeInfo& Type() { return Serde<std::vector<T>>::Type(); }
  static void Read(general::AssetCollection<T>& value, const DataNode& node, LoadContext& context) {
    Serde<std::vector<T>>::Read(value.items, node, context);
    value.OnAfterDeserialize();
  }
  static void Write(const general::AssetCollection<T>& value, DataWriter& out) {
    general::AssetCollection<T> copy = value;
    copy.OnBeforeSerialize();
    Serde<std::vector<T>>::Write(copy.items, out);
  }
};
