#include "general/self_instancing_templates.h"

namespace general {

void SelfInstancingTemplates::Describe(engine::TypeBuilder<SelfInstancingTemplates>& type) {
  type.Base<engine::DataAsset>().Field("templatesSet", &SelfInstancingTemplates::templatesSet);
}

}  // namespace general
