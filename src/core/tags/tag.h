// Tag: the framework's label for scene objects, a data asset without fields. Its identity is
// the asset: two tag assets with one name are different tags for tests by tag and the same for
// tests by name. The asset store owns tags; hold them through engine::Ref<Tag>.
//
// TagsSet: one named, ordered list of tags (duplicates allowed), part of a TagsComponent.
// TagPair<T>: a row attaching a value to a tag; an array of rows is in priority order.
#pragma once

#include <string>
#include <vector>

#include "engine/base/data_asset.h"
#include "engine/base/ref.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"  // completes Serde<Ref<T>>

namespace core {

class Tag final : public engine::DataAsset {
 public:
  static void Describe(engine::TypeBuilder<Tag>& type);
};

using TagList = std::vector<engine::Ref<Tag>>;

class TagsSet {
 public:
  static void Describe(engine::TypeBuilder<TagsSet>& type);

  const std::string& GetSetName() const { return _setName; }
  const TagList& GetTags() const { return _tags; }
  TagList& GetTags() { return _tags; }
  void SetTags(TagList tags) { _tags = std::move(tags); }

 private:
  std::string _setName;
  TagList _tags;
};

/// A value for objects that carry `_tag` (in set 0). Register each instantiation that data uses.
template <class T>
class TagPair {
 public:
  static void Describe(engine::TypeBuilder<TagPair>& type) {
    type.Field("_tag", &TagPair::_tag)
        .Note("The tag an object must carry, in its first set, for the row to apply.")
        .Field("_value", &TagPair::_value)
        .Note("The value for objects with the tag.");
  }

  TagPair() = default;
  TagPair(engine::Ref<Tag> tag, T value) : _tag(std::move(tag)), _value(std::move(value)) {}
  const engine::Ref<Tag>& GetTag() const { return _tag; }
  const T& GetValue() const { return _value; }
  /// For values that change when read (configurable values draw or ramp).
  T& GetValue() { return _value; }

 private:
  engine::Ref<Tag> _tag;
  T _value{};
};

}  // namespace core
