/*
 * Describes both types to the engine's type registry: Tag adds only its data-asset base, TagsSet
 * its name and tag list.
 */
#include "core/tags/tag.h"

namespace core {

void Tag::Describe(engine::TypeBuilder<Tag>& type) {
  type.Base<engine::DataAsset>();
}

void TagsSet::Describe(engine::TypeBuilder<TagsSet>& type) {
  type.Field("_setName", &TagsSet::_setName)
      .Note("The set's name, for finding it and for display.")
      .Field("_tags", &TagsSet::_tags)
      .Note("The set's tags, in order; the same tag may appear twice.");
}

}  // namespace core
