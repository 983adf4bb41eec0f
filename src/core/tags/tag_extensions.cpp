/*
 * Answers tag queries from three maps held per world: objects by tag asset, objects by tag name,
 * and a cache from object to its TagsComponent. TagsComponent writes the first two through the
 * register and unregister calls, while the finders read them and skip entries whose object has
 * died. The membership tests bypass those two maps and go through the cache to set 0, so an object
 * can be found by a tag that HasTag denies while another set is current. FindAllWithAllTags and
 * FindParentWithTag combine both sources.
 */
#include "core/tags/tag_extensions.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "core/tags/tags_component.h"
#include "engine/base/errors.h"
#include "engine/scene/world.h"

namespace core {
namespace {

// An insertion-ordered set of objects.
struct ObjectSet {
  TaggedObjects order;
  void Add(const engine::Ref<engine::SceneObject>& object) {
    // A component's set may list a tag twice, or two tags of one name; the object still gets one
    // entry and keeps its first position. With tags [A, A] the second Add changes nothing.
    if (std::find(order.begin(), order.end(), object) == order.end()) order.push_back(object);
  }
  void Remove(const engine::Ref<engine::SceneObject>& object) { std::erase(order, object); }
  // Copies the references, so a caller can change tags, and with them the registry, while walking
  // the result.
  TaggedObjects Live() const {
    TaggedObjects live;
    for (const auto& object : order)
      if (object) live.push_back(object);
    return live;
  }
  engine::SceneObject* First() const {
    for (const auto& object : order)
      if (engine::SceneObject* live = object.Get()) return live;
    return nullptr;
  }
};

// Lookups only, never iterated, so hash order cannot leak out.
struct TagRegistry {
  std::unordered_map<engine::Ref<Tag>, ObjectSet> allObjectsWithTag;
  std::unordered_map<std::string, ObjectSet> allObjectsWithTag_Names;
  std::unordered_map<engine::Ref<engine::SceneObject>, engine::Ref<TagsComponent>> cachedTags;
};

TagRegistry& Registry() {
  return engine::World::Current().Get<TagRegistry>();
}

// Uses find rather than operator[] so that a query leaves no entry behind. Null means nothing was
// ever registered under the key; a set emptied later is still returned, so callers also test for
// live objects.
const ObjectSet* SetOf(const engine::Ref<Tag>& tag) {
  auto& allObjectsWithTag = Registry().allObjectsWithTag;
  auto found = allObjectsWithTag.find(tag);
  return found == allObjectsWithTag.end() ? nullptr : &found->second;
}

const ObjectSet* SetOf(std::string_view tagName) {
  auto& allObjectsWithTag_Names = Registry().allObjectsWithTag_Names;
  auto found = allObjectsWithTag_Names.find(std::string(tagName));
  return found == allObjectsWithTag_Names.end() ? nullptr : &found->second;
}

// Set 0 of a component; a component without sets holds no tags.
const TagList& Set0(TagsComponent& tags) {
  // Static because a reference to it is returned and must outlive the call.
  static const TagList none;
  const TagList* set0 = tags.GetTags(0);
  return set0 ? *set0 : none;
}

[[noreturn]] void FailNoneTag() {
  throw engine::NullReference("Trying to find with none tag.");
}
void Check(const engine::Ref<Tag>& tag) {
  if (!tag) FailNoneTag();
}
void Check(std::string_view tagName) {
  if (tagName.empty()) FailNoneTag();
}

}  // namespace

engine::SceneObject* TagExtensions::FindWithTag(const engine::Ref<Tag>& tag) {
  Check(tag);
  const ObjectSet* set = SetOf(tag);
  return set ? set->First() : nullptr;
}

engine::SceneObject* TagExtensions::FindWithTag(std::string_view tagName) {
  Check(tagName);
  const ObjectSet* set = SetOf(tagName);
  return set ? set->First() : nullptr;
}

bool TagExtensions::TryFindWithTag(std::string_view tagName, engine::SceneObject*& found) {
  found = FindWithTag(tagName);
  return found != nullptr;
}

std::optional<TaggedObjects> TagExtensions::FindAllWithTag(std::string_view tagName) {
  Check(tagName);
  const ObjectSet* set = SetOf(tagName);
  if (!set) return std::nullopt;
  TaggedObjects live = set->Live();
  if (live.empty()) return std::nullopt;
  return live;
}

bool TagExtensions::TryFindAllWithTag(const engine::Ref<Tag>& tag, TaggedObjects& found) {
  Check(tag);
  const ObjectSet* set = SetOf(tag);
  found = set ? set->Live() : TaggedObjects{};
  return set && !found.empty();
}

std::optional<TaggedObjects> TagExtensions::FindAllWithAllTags(const TagList& tags) {
  // The tags are checked before the empty-list exit and the lookup, so a missing tag anywhere in
  // the list throws even when the first tag has no objects.
  for (const auto& tag : tags) Check(tag);
  if (tags.empty()) return std::nullopt;
  const ObjectSet* first = SetOf(tags.front());
  if (!first) return std::nullopt;
  TaggedObjects qualified;
  // Candidates were registered through their current set; HasAllTags then reads set 0, for the
  // first tag too, so one whose set 0 lacks it drops out here.
  for (const auto& object : first->Live())
    if (HasAllTags(object.Get(), tags)) qualified.push_back(object);
  if (qualified.empty()) return std::nullopt;
  return qualified;
}

bool TagExtensions::TryFindAllWithAllTags(const TagList& tags, TaggedObjects& found) {
  std::optional<TaggedObjects> qualified = FindAllWithAllTags(tags);
  found = qualified ? std::move(*qualified) : TaggedObjects{};
  return qualified.has_value();
}

bool TagExtensions::FindChildWithTag(const engine::SceneObject* object, const engine::Ref<Tag>& tag,
                                     engine::SceneObject*& child) {
  Check(tag);
  child = nullptr;
  const ObjectSet* set = SetOf(tag);
  if (!object || !set) return false;
  const engine::Transform& root = object->GetTransform();
  // Walks the tag's objects instead of the hierarchy, so registration order decides: a grandchild
  // registered before a direct child is the one returned.
  for (const auto& candidate : set->Live()) {
    if (candidate->GetTransform().IsChildOf(root)) {
      child = candidate.Get();
      return true;
    }
  }
  return false;
}

bool TagExtensions::FindParentWithTag(const engine::SceneObject* object, const engine::Ref<Tag>& tag,
                                      engine::SceneObject*& parent) {
  engine::Transform* found = nullptr;
  // A null object passes on a null transform, so the tag is still checked and a missing one
  // throws.
  bool ok = FindParentWithTag(object ? &object->GetTransform() : nullptr, tag, found);
  parent = ok ? &found->GetSceneObject() : nullptr;
  return ok;
}

bool TagExtensions::FindParentWithTag(const engine::Transform* transform, const engine::Ref<Tag>& tag,
                                      engine::Transform*& parent) {
  Check(tag);
  parent = nullptr;
  const ObjectSet* set = SetOf(tag);
  // With no live object registered under the tag the climb is skipped; otherwise each step below
  // tests set 0, not the registry.
  if (!set || !set->First()) return false;
  // The upward component search skips inactive objects.
  for (const engine::Transform* t = transform; t; t = t->GetParent()) {
    const engine::SceneObject& object = t->GetSceneObject();
    if (object.IsActiveInHierarchy() && object.GetComponent<TagsComponent>() && HasTag(&object, tag)) {
      parent = const_cast<engine::Transform*>(t);
      return true;
    }
  }
  return false;
}

bool TagExtensions::HasTag(const engine::SceneObject* object, const engine::Ref<Tag>& tag) {
  TagsComponent* tags = FindTags(object);
  // A null tag is refused here because set 0 may hold null entries, and std::find would match
  // them.
  if (!tags || !tag) return false;
  const TagList& set0 = Set0(*tags);
  return std::find(set0.begin(), set0.end(), tag) != set0.end();
}

bool TagExtensions::HasTag(const engine::SceneObject* object, std::string_view tagName) {
  TagsComponent* tags = FindTags(object);
  if (!tags) return false;
  const TagList& set0 = Set0(*tags);
  return std::any_of(set0.begin(), set0.end(),
                     [&](const auto& tag) { return tag && tag->GetName() == tagName; });
}

bool TagExtensions::HasAnyTag(const engine::SceneObject* object, const TagList& tags) {
  return std::any_of(tags.begin(), tags.end(), [&](const auto& tag) { return HasTag(object, tag); });
}

bool TagExtensions::HasAllTags(const engine::SceneObject* object, const TagList& tags) {
  // std::all_of is true for an empty list, so an object without a TagsComponent has to be turned
  // away first.
  if (!FindTags(object)) return false;
  return std::all_of(tags.begin(), tags.end(), [&](const auto& tag) { return HasTag(object, tag); });
}

bool TagExtensions::HasTag(const engine::Component* component, const engine::Ref<Tag>& tag) {
  return HasTag(ObjectOf(component), tag);
}
bool TagExtensions::HasTag(const engine::Component* component, std::string_view tagName) {
  return HasTag(ObjectOf(component), tagName);
}
bool TagExtensions::HasAnyTag(const engine::Component* component, const TagList& tags) {
  return HasAnyTag(ObjectOf(component), tags);
}
bool TagExtensions::HasAllTags(const engine::Component* component, const TagList& tags) {
  return HasAllTags(ObjectOf(component), tags);
}

void TagExtensions::RegisterSceneObjectWithTag(engine::SceneObject* object, const engine::Ref<Tag>& tag) {
  if (!object || !tag) return;
  TagRegistry& registry = Registry();
  registry.allObjectsWithTag[tag].Add(object);
  registry.allObjectsWithTag_Names[tag->GetName()].Add(object);
}

// Tags of one name share the name entry, so removing one takes the object out of that name even if
// it still carries the other. TagsComponent therefore unregisters its whole current set and
// registers it again on a change.
void TagExtensions::UnregisterSceneObjectWithTag(engine::SceneObject* object, const engine::Ref<Tag>& tag) {
  if (!object || !tag) return;
  TagRegistry& registry = Registry();
  if (auto found = registry.allObjectsWithTag.find(tag); found != registry.allObjectsWithTag.end())
    found->second.Remove(object);
  if (auto found = registry.allObjectsWithTag_Names.find(tag->GetName());
      found != registry.allObjectsWithTag_Names.end())
    found->second.Remove(object);
}

void TagExtensions::ForgetCachedTags(const engine::SceneObject& object) {
  Registry().cachedTags.erase(engine::Ref<engine::SceneObject>(const_cast<engine::SceneObject*>(&object)));
}

TagsComponent* TagExtensions::FindTags(const engine::SceneObject* object) {
  if (!object || !object->IsAlive()) return nullptr;
  auto& cache = Registry().cachedTags;
  engine::Ref<engine::SceneObject> key(const_cast<engine::SceneObject*>(object));
  if (auto found = cache.find(key); found != cache.end()) {
    if (TagsComponent* cached = found->second.Get()) return cached;
    // emplace leaves an existing key untouched, so the entry of a dead component must go before a
    // new one can be stored.
    cache.erase(found);
  }
  TagsComponent* tags = object->GetComponent<TagsComponent>();
  // Only hits are cached: an object without the component is looked up each time, so one added
  // later is found.
  if (tags) cache.emplace(key, tags);
  return tags;
}

const engine::SceneObject* TagExtensions::ObjectOf(const engine::Component* component) {
  return component && component->IsAlive() ? &component->GetSceneObject() : nullptr;
}

}  // namespace core
