// TagsComponent: the tag sets of one scene object, one of which is current.
//
// Set 0 is the default set: TagExtensions' membership tests read it, and edits without an index
// work on it. The tag registry follows the current set: it is registered when the component
// awakes (the current set is then `_startTagsSetIndex`), unregistered when it is destroyed, and
// re-registered after every edit; disabling touches nothing. An index at or beyond the number of
// sets (or below 0) makes an operation do nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/tags/tag.h"
#include "engine/scene/component.h"

namespace core {

class TagsComponent final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TagsComponent>& type);

  int GetCurrentSetIndex() const { return _currentSetIndex; }
  /// The current set's name; empty when the current index names no set.
  std::string GetCurrentSetName() const;

  /// The tags of a set; null for an index beyond the sets.
  TagList* GetTags(int setIndex = 0);
  /// Replaces the set's tags with a copy of `tags`.
  void SetTags(const TagList& tags, int setIndex = 0);
  /// Appends the tag, also when the set already holds it.
  void AddTag(engine::Ref<Tag> tag, int setIndex = 0);
  /// Removes the first occurrence of the tag, if any.
  void RemoveTag(const engine::Ref<Tag>& tag, int setIndex = 0);
  /// Removes the first tag of that name (exact, case-sensitive), if any.
  void RemoveTag(std::string_view tagName, int setIndex = 0);
  void RemoveAllTags(int setIndex);
  /// Makes the set current, moving the object's registry entries to its tags.
  void SwitchSet(int setIndex);
  /// Gives a component without sets one empty set.
  void Initialize();

 private:
  void OnAwake() override;
  void OnOnDestroy() override;

  bool HasSet(int setIndex) const {
    return setIndex >= 0 && static_cast<size_t>(setIndex) < _tagsSets.size();
  }
  void RegisterTags();
  void UnregisterTags();
  template <class F>
  void Edit(int setIndex, F edit);

  std::vector<TagsSet> _tagsSets;
  int _startTagsSetIndex = 0;
  int _currentSetIndex = 0;
};

}  // namespace core
