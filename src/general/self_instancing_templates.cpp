#include "general/self_instancing_templates.h"

#include "engine/base/errors.h"

namespace general {

void SelfInstancingTemplates::Add(const std::string& typeName, ObjectTemplate objectTemplate) {
  if (templatesSet.contains(typeName))
    throw engine::ArgumentError("An item with the same key has already been added. Key: " + typeName);
  templatesSet.emplace(typeName, std::move(objectTemplate));
}

bool SelfInstancingTemplates::TryGetValue(const std::string& typeName, ObjectTemplate& objectTemplate) const {
  auto found = templatesSet.find(typeName);
  if (found == templatesSet.end()) return false;
  objectTemplate = found->second;
  return true;
}

void SelfInstancingTemplates::Describe(engine::TypeBuilder<SelfInstancingTemplates>& type) {
  type.Base<engine::DataAsset>();
}

}  // namespace general
