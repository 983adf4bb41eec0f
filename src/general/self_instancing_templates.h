// SelfInstancingTemplates: the object templates of the self-instancing services, by the service
// type's full name ("general::AutoReferencesManager"). Stored in the resources as
// "SelfInstancingPrefabs"; its content is authoring data.
#pragma once

#include <map>
#include <string>

#include "general/resources.h"
#include "general/singletons.h"

namespace general {

class SelfInstancingTemplates : public AssetSingleton<SelfInstancingTemplates> {
 public:
  static constexpr std::string_view ResourceName = "SelfInstancingPrefabs";

  bool ContainsKey(const std::string& key) const { return templatesSet.contains(key); }
  /// Throws ArgumentError when `typeName` is already there.
  void Add(const std::string& typeName, ObjectTemplate objectTemplate);
  /// Adds or replaces.
  void Set(const std::string& typeName, ObjectTemplate objectTemplate) {
    templatesSet[typeName] = std::move(objectTemplate);
  }
  bool Remove(const std::string& typeName) { return templatesSet.erase(typeName) > 0; }
  bool TryGetValue(const std::string& typeName, ObjectTemplate& objectTemplate) const;

  static void Describe(engine::TypeBuilder<SelfInstancingTemplates>& type);

 private:
  // Keyed by the service type's full name.
  std::map<std::string, ObjectTemplate> templatesSet;
};

}  // namespace general
