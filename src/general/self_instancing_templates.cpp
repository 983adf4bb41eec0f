/*
 * Registers the private template dictionary as a stored field; reading it through Serde also
 * rebuilds the dictionary's key index.
 */
#include "general/self_instancing_templates.h"

namespace general {

void SelfInstancingTemplates::Describe(engine::TypeBuilder<SelfInstancingTemplates>& type) {
  type.Base<engine::DataAsset>()
      .Field("templatesSet", &SelfInstancingTemplates::templatesSet)
      .Note("The object template of each self-instancing service, by the service type's template key.");
}

}  // namespace general
