// The design-time side of reference injection: which types are sources and which members of which
// types are targets (ReferencesMap), and the two asset singletons that list maps and asset contexts
// for the editing tools. Nothing reads them while the game runs.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "general/references_context.h"
#include "general/singletons.h"

namespace general {

/// A target type with the members to fill, looked up on the type and its bases.
struct TargetInfo {
  const engine::TypeInfo* TargetType = nullptr;
  std::vector<const engine::FieldInfo*> FieldInfos;
  std::vector<const engine::FieldInfo*> PropertyInfos;
  TargetMembersContainer GetMembers() const { return {FieldInfos, PropertyInfos}; }
};

struct SerializedTargetInfo {
  SerializedType targetObjectType;
  std::vector<std::string> fieldsPaths;
  std::vector<std::string> propertiesPaths;
  TargetInfo GetTargetInfo() const;
  static void Describe(engine::TypeBuilder<SerializedTargetInfo>& type);
};

/// An interface and the type that implements it by default.
struct SerializedDefaultContainer {
  SerializedType defaultInterface;
  SerializedType defaultType;
  const engine::TypeInfo* GetInterface() const { return defaultInterface.type; }
  const engine::TypeInfo* GetType() const { return defaultType.type; }
  static void Describe(engine::TypeBuilder<SerializedDefaultContainer>& type);
};

class ReferencesMap : public engine::DataAsset {
 public:
  std::vector<SerializedType> usingTypes;
  std::vector<SerializedType> sourcesTypes;
  std::vector<SerializedTargetInfo> targetsInfos;
  std::vector<SerializedDefaultContainer> defaultContainers;

  /// Built once.
  const std::vector<const engine::TypeInfo*>& CashedUsingTypes() const;
  /// Built on every read.
  std::map<const engine::TypeInfo*, const engine::TypeInfo*> DefaultContainers() const;
  /// The filling map, built once: each target type's members, with those of its listed bases.
  /// Throws DataError when a type is listed twice.
  const std::map<const engine::TypeInfo*, TargetMembersContainer>& CashedTargetsDictionary() const;
  const std::unordered_set<const engine::TypeInfo*>& CashedSourcesTypesHash() const;
  const std::unordered_set<const engine::TypeInfo*>& CashedTargetsTypesHash() const;
  bool TryGetFieldInfos(const engine::TypeInfo* fillingType, TargetMembersContainer& membersContainer) const;
  bool IsTarget(const engine::TypeInfo* type) const { return CashedTargetsTypesHash().contains(type); }
  bool IsSource(const engine::TypeInfo* type) const { return CashedSourcesTypesHash().contains(type); }

  static void Describe(engine::TypeBuilder<ReferencesMap>& type);

 private:
  std::map<const engine::TypeInfo*, TargetMembersContainer> CalculateFillingDictionary() const;

  mutable std::optional<std::vector<const engine::TypeInfo*>> cashedUsingTypes;
  mutable std::optional<std::unordered_set<const engine::TypeInfo*>> cashedSourcesTypesHash;
  mutable std::optional<std::unordered_set<const engine::TypeInfo*>> cashedTargetsTypesHash;
  mutable std::optional<std::map<const engine::TypeInfo*, TargetMembersContainer>> cashedTargetsDictionary;
};

class ReferencesMapContainer : public AssetSingleton<ReferencesMapContainer> {
 public:
  static constexpr const char* DEFAULT_NAME = "DefaultReferencesMap";
  AssetCollection<engine::Ref<ReferencesMap>> maps;
  static void Describe(engine::TypeBuilder<ReferencesMapContainer>& type);
};

class AssetReferencesContextContainer : public AssetSingleton<AssetReferencesContextContainer> {
 public:
  static constexpr std::string_view ResourceName = "ScriptableObjectReferencesContextContainer";
  static constexpr const char* BINDING_FLAGS = "NonPublic, Instance";  // what the tools search
  static constexpr const char* DEFAULT_NAME = "DefaultScriptableObjectContext";
  static constexpr const char* MAP_FIELD = "map";
  static constexpr const char* DEFAULT_REFERENCES_MAP_NAME = "DefaultReferencesMap";
  AssetCollection<engine::Ref<AssetReferencesContext>> contexts;
  static void Describe(engine::TypeBuilder<AssetReferencesContextContainer>& type);
};

}  // namespace general
