#include "core/tags/tag.h"

#include "engine/base/serde.h"

namespace core {

void Tag::Describe(engine::TypeBuilder<Tag>& type) {
  type.Base<engine::DataAsset>();
}

void TagsSet::Describe(engine::TypeBuilder<TagsSet>& type) {
  type.Field("_setName", &TagsSet::_setName).Field("_tags", &TagsSet::_tags);
}

}  // namespace core
