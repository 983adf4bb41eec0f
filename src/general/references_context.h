// Reference injection, the context side: what a context offers (sources: an object and the types
// under which it is offered) and what it asks to fill (targets: an object and the names of its
// members). Contexts announce themselves to ContextHandler while they exist: a scene component
// (SceneReferencesContext) from creation to destruction, a data asset (AssetReferencesContext)
// from loading to unloading.
#pragma once

#include <string>
#include <vector>

#include "engine/base/data_asset.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace general {

/// Members of one target to fill; an entry is null when the target's type lacks the name.
struct TargetMembersContainer {
  std::vector<const engine::FieldInfo*> FieldInfos;
  std::vector<const engine::FieldInfo*> PropertyInfos;
};

struct SourceData {
  engine::Ref<engine::Object> SourceObject;
  std::vector<const engine::TypeInfo*> SourceObjectTypes;
};

struct TargetData {
  engine::Ref<engine::Object> TargetObject;
  TargetMembersContainer TargetMembers;
};

class IContext {
 public:
  virtual ~IContext() = default;
  virtual std::vector<SourceData> GetSourcesData() const = 0;
  virtual std::vector<TargetData> GetTargetsData() const = 0;
};

/// A type stored by name ("general::Ball" or "general::Ball, general"); data naming a type that
/// is not registered fails to load with "Serialized class cannot be deserialized".
struct SerializedType {
  static constexpr const char* EMPTY_CLASS = "(None)";
  static constexpr const char* DESERIALIZE_EXCEPTION_MESSAGE = "Serialized class cannot be deserialized";
  static constexpr const char* SEPARATOR = ", ";

  std::string serializedName;
  const engine::TypeInfo* type = nullptr;

  /// Resolves `name` (empty: no type); throws ArgumentError naming it when it does not resolve.
  static SerializedType FromName(std::string name);
  const engine::TypeInfo* Type() const { return type; }
  std::string ToString() const;
};

/// `object` as offered under `type`: itself when it is one, else the first component of that type
/// on its scene object (data names scene objects by path), else itself.
engine::Object* OfferedAs(engine::Object* object, const engine::TypeInfo* type);

struct SerializedSource {
  engine::Ref<engine::Object> sourceObject;
  std::vector<SerializedType> SourceTypes;
  SourceData GetSourceData() const;
  static void Describe(engine::TypeBuilder<SerializedSource>& type);
};

struct SerializedTarget {
  engine::Ref<engine::Object> targetObject;
  std::vector<std::string> fieldPaths;
  std::vector<std::string> propertyPaths;
  /// Looks each name up on the target's runtime type and its bases. A target that lacks the first
  /// name stands for its scene object's first component that has it.
  TargetData GetTargetData() const;
  static void Describe(engine::TypeBuilder<SerializedTarget>& type);
};

/// The world's registered contexts, in registration order.
class ContextHandler {
 public:
  /// Adding a listed context, or removing one not listed, does nothing.
  static void Add(IContext* context);
  static void Remove(IContext* context);
  /// A snapshot, in registration order (contexts that died are left out).
  static std::vector<IContext*> GetCurrentContexts();
  static engine::Event<IContext*>& OnAddContext();
  static engine::Event<IContext*>& OnRemoveContext();

 private:
  std::vector<engine::Ref<IContext>> contextList;
  engine::Event<IContext*> _onAdd;
  engine::Event<IContext*> _onRemove;
};

class SceneReferencesContext : public engine::Component, public IContext {
 public:
  std::vector<SerializedSource> sources;
  std::vector<SerializedTarget> targets;

  std::vector<SourceData> GetSourcesData() const override;
  std::vector<TargetData> GetTargetsData() const override;
  static void Describe(engine::TypeBuilder<SceneReferencesContext>& type);

 protected:
  void OnAwake() override;
  void OnOnDestroy() override;
};

class AssetReferencesContext : public engine::DataAsset, public IContext {
 public:
  std::vector<SerializedSource> sources;
  std::vector<SerializedTarget> targets;

  std::vector<SourceData> GetSourcesData() const override;
  std::vector<TargetData> GetTargetsData() const override;
  void OnAssetCreated() override;
  void OnAssetDestroyed() override;
  static void Describe(engine::TypeBuilder<AssetReferencesContext>& type);
};

}  // namespace general

template <>
struct engine::Serde<general::SerializedType> {
  static const TypeInfo& Type();
  static void Read(general::SerializedType& value, const DataNode& node, LoadContext&);
  static void Write(const general::SerializedType& value, DataWriter& out);
};
