/*
 * Answers which types a map uses, which are its sources and targets, and which members of each
 * target type are to be filled. The lists written in data are turned into lookup tables at the
 * first request and then kept, the set of target types being derived from the target table. A
 * table already built is returned as it stands, so the lists should be final before the first
 * query. These const getters write to the object on first use, so first calls must not run on
 * several threads at once.
 */
#include "general/references_map.h"

#include <fmt/format.h>

#include "engine/base/errors.h"

namespace general {

namespace {
// Null for a missing type, an unknown name or the wrong kind, so a property listed among the
// fields is not taken for one.
const engine::FieldInfo* Member(const engine::TypeInfo* type, const std::string& name, bool property) {
  const engine::FieldInfo* found = type ? type->FindField(name) : nullptr;
  return found && found->isProperty == property ? found : nullptr;
}
}  // namespace

// Works on the declared type alone, without an object. Unknown names stay in as nulls, so each
// entry keeps the position of its name.
TargetInfo SerializedTargetInfo::GetTargetInfo() const {
  TargetInfo info{targetObjectType.type, {}, {}};
  for (const std::string& name : fieldsPaths) info.FieldInfos.push_back(Member(info.TargetType, name, false));
  for (const std::string& name : propertiesPaths)
    info.PropertyInfos.push_back(Member(info.TargetType, name, true));
  return info;
}

void SerializedTargetInfo::Describe(engine::TypeBuilder<SerializedTargetInfo>& type) {
  type.Field("targetObjectType", &SerializedTargetInfo::targetObjectType)
      .Note("The target type, by registered name.")
      .Field("fieldsPaths", &SerializedTargetInfo::fieldsPaths)
      .Note("The names of the type's fields to fill.")
      .Field("propertiesPaths", &SerializedTargetInfo::propertiesPaths)
      .Note("The names of the type's properties to fill.");
}

void SerializedDefaultContainer::Describe(engine::TypeBuilder<SerializedDefaultContainer>& type) {
  type.Field("defaultInterface", &SerializedDefaultContainer::defaultInterface)
      .Note("The interface, by registered name.")
      .Field("defaultType", &SerializedDefaultContainer::defaultType)
      .Note("The type that implements the interface by default, by registered name.");
}

const std::vector<const engine::TypeInfo*>& ReferencesMap::CashedUsingTypes() const {
  // Tests whether the table was built, not whether it is empty: an empty list is built once too
  // and not gone through again.
  if (!cashedUsingTypes) {
    cashedUsingTypes.emplace();
    for (const SerializedType& type : usingTypes) cashedUsingTypes->push_back(type.type);
  }
  return *cashedUsingTypes;
}

// Builds a new map at each call. If an interface is listed twice, the later entry replaces the
// earlier one, whereas a repeated target type is an error.
std::map<const engine::TypeInfo*, const engine::TypeInfo*> ReferencesMap::DefaultContainers() const {
  std::map<const engine::TypeInfo*, const engine::TypeInfo*> result;
  for (const SerializedDefaultContainer& container : defaultContainers)
    result[container.GetInterface()] = container.GetType();
  return result;
}

std::map<const engine::TypeInfo*, TargetMembersContainer> ReferencesMap::CalculateFillingDictionary() const {
  std::map<const engine::TypeInfo*, TargetMembersContainer> filling;
  for (const SerializedTargetInfo& info : targetsInfos) {
    TargetInfo target = info.GetTargetInfo();
    // emplace leaves an existing entry alone and reports false, which is how a repeat is noticed.
    // Two entries without a type count as a repeat as well and are reported as "(None)".
    if (!filling.emplace(target.TargetType, target.GetMembers()).second)
      throw engine::DataError(fmt::format("{}: {} is listed twice as a target", GetName(),
                                          target.TargetType ? target.TargetType->fullName : "(None)"));
  }
  // Bases add what was declared for them, as declared: a derived type also fills its bases' members.
  const auto declared = filling;
  // Each type gets its own members first, then those of its bases, nearest first. If A lists x, B
  // derived from A lists y, and C derived from B lists z, then C ends with z, y, x. Reading from
  // the `declared` copy matters: the map is ordered by pointer, so B may already have taken x from
  // A, and C would then receive x twice. A base that is not listed is passed over and the walk
  // goes on above it.
  for (auto& [type, members] : filling)
    for (const engine::TypeInfo* base = type ? type->base : nullptr; base; base = base->base)
      if (auto found = declared.find(base); found != declared.end()) {
        const TargetMembersContainer& inherited = found->second;
        members.FieldInfos.insert(members.FieldInfos.end(), inherited.FieldInfos.begin(),
                                  inherited.FieldInfos.end());
        members.PropertyInfos.insert(members.PropertyInfos.end(), inherited.PropertyInfos.begin(),
                                     inherited.PropertyInfos.end());
      }
  return filling;
}

const std::map<const engine::TypeInfo*, TargetMembersContainer>& ReferencesMap::CashedTargetsDictionary()
    const {
  // The result is stored only once the calculation has succeeded; after a DataError the table
  // stays unset, and the next call calculates and fails again.
  if (!cashedTargetsDictionary) cashedTargetsDictionary = CalculateFillingDictionary();
  return *cashedTargetsDictionary;
}

// Holds exactly the listed types: a type derived from one of them is not in the set.
const std::unordered_set<const engine::TypeInfo*>& ReferencesMap::CashedSourcesTypesHash() const {
  if (!cashedSourcesTypesHash) {
    cashedSourcesTypesHash.emplace();
    for (const SerializedType& type : sourcesTypes) cashedSourcesTypesHash->insert(type.type);
  }
  return *cashedSourcesTypesHash;
}

const std::unordered_set<const engine::TypeInfo*>& ReferencesMap::CashedTargetsTypesHash() const {
  if (!cashedTargetsTypesHash) {
    cashedTargetsTypesHash.emplace();
    for (const auto& [type, members] : CashedTargetsDictionary()) cashedTargetsTypesHash->insert(type);
  }
  return *cashedTargetsTypesHash;
}

// The type must be listed itself; an unlisted type derived from a listed one gives false. On false
// `membersContainer` is left unchanged, on true it is overwritten with a copy that already
// includes the bases' members.
bool ReferencesMap::TryGetFieldInfos(const engine::TypeInfo* fillingType,
                                     TargetMembersContainer& membersContainer) const {
  auto found = CashedTargetsDictionary().find(fillingType);
  if (found == CashedTargetsDictionary().end()) return false;
  membersContainer = found->second;
  return true;
}

// Only the lists written in data are described; the tables built from them are left out, since
// they can be worked out again.
void ReferencesMap::Describe(engine::TypeBuilder<ReferencesMap>& type) {
  type.Base<engine::DataAsset>()
      .Field("usingTypes", &ReferencesMap::usingTypes)
      .Note("The types the map deals with, by registered name; for the editing tools.")
      .Field("sourcesTypes", &ReferencesMap::sourcesTypes)
      .Note("The types whose objects are sources, by registered name.")
      .Field("targetsInfos", &ReferencesMap::targetsInfos)
      .Note("The target types and the members of each to fill; a type listed twice is an error.")
      .Field("defaultContainers", &ReferencesMap::defaultContainers)
      .Note("Each interface with the type that implements it by default.");
}

void ReferencesMapContainer::Describe(engine::TypeBuilder<ReferencesMapContainer>& type) {
  type.Base<engine::DataAsset>()
      .Field("maps", &ReferencesMapContainer::maps)
      .Note("The reference maps the editing tools work with.");
}

void AssetReferencesContextContainer::Describe(engine::TypeBuilder<AssetReferencesContextContainer>& type) {
  type.Base<engine::DataAsset>()
      .Field("contexts", &AssetReferencesContextContainer::contexts)
      .Note("The asset contexts the editing tools work with.");
}

}  // namespace general
