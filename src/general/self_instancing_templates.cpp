#include "general/self_instancing_templates.h"

#include "engine/base/serde.h"
#include "general/serializable_dictionary_serde.h"

namespace general {

void SelfInstancingTemplates::Describe(engine::TypeBuilder<SelfInstancingTemplates>& type) {
  type.Base<engine::DataAsset>().Field("templatesSet", &SelfInstancingTemplates::templatesSet);
}

}  // namespace general
