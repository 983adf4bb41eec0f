// SelfInstancingTemplates: the object templates of the self-instancing services, by the service
// type's template key (SelfInstancingComponent::TemplateKey). Stored in the resources as
// "SelfInstancingPrefabs": {"type": "SelfInstancingTemplates", "templatesSet": {"list":
// [{"Key": "Module.General.AutoReferences.AutoReferencesManager", "Value": "templates/..."}]}}.
// Its content is authoring data.
#pragma once

#include <string>

#include "general/resources.h"
#include "general/serializable_dictionary.h"
#include "general/singletons.h"

namespace general {

class SelfInstancingTemplates : public AssetSingleton<SelfInstancingTemplates> {
 public:
  static constexpr std::string_view ResourceName = "SelfInstancingPrefabs";

  bool ContainsKey(const std::string& key) const { return templatesSet.ContainsKey(key); }
  /// A key already present is logged as an error and changes nothing.
  void Add(const std::string& typeName, ObjectTemplate objectTemplate) {
    templatesSet.Add(typeName, std::move(objectTemplate));
  }
  /// Adds or replaces.
  void Set(const std::string& typeName, ObjectTemplate objectTemplate) {
    templatesSet.Set(typeName, std::move(objectTemplate));
  }
  bool Remove(const std::string& typeName) { return templatesSet.Remove(typeName); }
  bool TryGetValue(const std::string& typeName, ObjectTemplate& objectTemplate) const {
    return templatesSet.TryGetValue(typeName, objectTemplate);
  }

  static void Describe(engine::TypeBuilder<SelfInstancingTemplates>& type);

 private:
  SerializableDictionary<std::string, ObjectTemplate> templatesSet;
};

}  // namespace general
