/*
 * Keeps an object's tag sets and mirrors the current one into the TagExtensions registry. Waking
 * registers that set and destruction takes it out; in between, an edit or a set switch unregisters
 * the current tags, makes its change and registers what is then current. The registry thus follows
 * the current set only, while membership tests read set 0 directly through GetTags.
 */
#include "core/tags/tags_component.h"

#include <algorithm>

#include "core/tags/tag_extensions.h"
#include "engine/scene/scene_object.h"

namespace core {

void TagsComponent::Describe(engine::TypeBuilder<TagsComponent>& type) {
  type.Base<engine::Component>()
      .Field("_tagsSets", &TagsComponent::_tagsSets)
      .Note(
          "The object's tag sets; set 0 is the one tests by tag read, the current one is the one searches by "
          "tag find.")
      .Field("_startTagsSetIndex", &TagsComponent::_startTagsSetIndex)
      .Note("The set current when the component is created, counted from 0.")
      .Property("CurrentSetIndex", &TagsComponent::GetCurrentSetIndex)
      .Note("The number of the current set, counted from 0; read-only.")
      .Property("CurrentSetName", &TagsComponent::GetCurrentSetName)
      .Note("The current set's name (empty when no set has that number); read-only.")
      .Operation("RemoveAllTags", &TagsComponent::RemoveAllTags)
      .Note("Empties the set with the number given; an unknown number does nothing.")
      .Operation("SwitchSet", &TagsComponent::SwitchSet)
      .Note("Makes the set with the number given current; an unknown number does nothing.")
      .Operation("Initialize", &TagsComponent::Initialize)
      .Note("Adds an empty set when there is none.");
}

std::string TagsComponent::GetCurrentSetName() const {
  return HasSet(_currentSetIndex) ? _tagsSets[static_cast<size_t>(_currentSetIndex)].GetSetName()
                                  : std::string();
}

// Changing the list through this pointer leaves the registry as it was; SetTags, AddTag and the
// removals go through Edit, which updates it.
TagList* TagsComponent::GetTags(int setIndex) {
  return HasSet(setIndex) ? &_tagsSets[static_cast<size_t>(setIndex)].GetTags() : nullptr;
}

// Takes out and puts back the whole current set whichever set is edited, so the object moves to
// the end of the registration order for its current tags.
template <class F>
void TagsComponent::Edit(int setIndex, F edit) {
  if (!HasSet(setIndex)) return;
  // The current set may be the one edited: its old tags leave the registry first.
  UnregisterTags();
  edit(_tagsSets[static_cast<size_t>(setIndex)].GetTags());
  RegisterTags();
}

void TagsComponent::SetTags(const TagList& tags, int setIndex) {
  Edit(setIndex, [&](TagList& list) { list = tags; });
}

void TagsComponent::AddTag(engine::Ref<Tag> tag, int setIndex) {
  Edit(setIndex, [&](TagList& list) { list.push_back(std::move(tag)); });
}

void TagsComponent::RemoveTag(const engine::Ref<Tag>& tag, int setIndex) {
  Edit(setIndex, [&](TagList& list) {
    // Drops the first match only: removing A from [A, B, A] leaves [B, A], and registering again
    // keeps the object under A.
    if (auto found = std::find(list.begin(), list.end(), tag); found != list.end()) list.erase(found);
  });
}

void TagsComponent::RemoveTag(std::string_view tagName, int setIndex) {
  Edit(setIndex, [&](TagList& list) {
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const engine::Ref<Tag>& tag) { return tag && tag->GetName() == tagName; });
    if (found != list.end()) list.erase(found);
  });
}

void TagsComponent::RemoveAllTags(int setIndex) {
  Edit(setIndex, [](TagList& list) { list.clear(); });
}

void TagsComponent::SwitchSet(int setIndex) {
  if (!HasSet(setIndex)) return;
  UnregisterTags();
  // UnregisterTags reads the index, so it must run before this change; otherwise the old set's
  // tags would stay in the registry.
  _currentSetIndex = setIndex;
  RegisterTags();
}

void TagsComponent::Initialize() {
  if (_tagsSets.empty()) _tagsSets.emplace_back();
}

void TagsComponent::OnAwake() {
  // A start number that no set has is accepted; RegisterTags and UnregisterTags then do nothing,
  // and SwitchSet can still pick an existing set.
  _currentSetIndex = _startTagsSetIndex;
  RegisterTags();
}

void TagsComponent::OnOnDestroy() {
  UnregisterTags();
  TagExtensions::ForgetCachedTags(GetSceneObject());
}

void TagsComponent::RegisterTags() {
  if (!HasSet(_currentSetIndex)) return;
  for (const engine::Ref<Tag>& tag : _tagsSets[static_cast<size_t>(_currentSetIndex)].GetTags())
    TagExtensions::RegisterSceneObjectWithTag(&GetSceneObject(), tag);
}

void TagsComponent::UnregisterTags() {
  if (!HasSet(_currentSetIndex)) return;
  for (const engine::Ref<Tag>& tag : _tagsSets[static_cast<size_t>(_currentSetIndex)].GetTags())
    TagExtensions::UnregisterSceneObjectWithTag(&GetSceneObject(), tag);
}

}  // namespace core
