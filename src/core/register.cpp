#include "core/register.h"

#include "core/events/names.h"
#include "core/tags/tag.h"
#include "core/tags/tags_component.h"
#include "engine/base/type_registry.h"

namespace core {

void RegisterCoreTypes() {
  RegisterNameTypes();

  engine::Register<Tag>();
  engine::Register<TagsSet>();
  engine::Register<TagPair<float>>();
  engine::Register<TagsComponent>();
}

}  // namespace core
