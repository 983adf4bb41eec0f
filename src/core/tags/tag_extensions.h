// TagExtensions: the registry of tagged scene objects and the membership tests on tags.
//
// The registry maps each tag, and each tag name, to the objects whose current set holds it, in
// the order they registered; TagsComponent keeps it up to date, so no lookup searches the scene.
// It is per world and survives scene loads. Sets handed out are copies holding live objects
// only; a set once made stays in its map, possibly empty.
//
// The membership tests read set 0 of an object's TagsComponent (not the current set) and never
// fail: a missing object or component, or one without a TagsComponent, gives false. Finding
// with a missing tag, or an empty tag name, throws engine::NullReference
// ("Trying to find with none tag.").
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/tags/tag.h"
#include "engine/scene/scene_object.h"

namespace core {

class TagsComponent;

/// Scene objects in registration order.
using TaggedObjects = std::vector<engine::Ref<engine::SceneObject>>;

class TagExtensions {
 public:
  TagExtensions() = delete;

  /// The first object registered with the tag, or null.
  static engine::SceneObject* FindWithTag(const engine::Ref<Tag>& tag);
  static engine::SceneObject* FindWithTag(std::string_view tagName);
  static bool TryFindWithTag(std::string_view tagName, engine::SceneObject*& found);
  /// The objects registered under the name; none when there are none.
  static std::optional<TaggedObjects> FindAllWithTag(std::string_view tagName);
  /// Hands out the tag's set (empty when it has none); true when it holds an object.
  static bool TryFindAllWithTag(const engine::Ref<Tag>& tag, TaggedObjects& found);
  /// Objects registered with the first tag whose set 0 holds every tag; none when none qualify.
  static std::optional<TaggedObjects> FindAllWithAllTags(const TagList& tags);
  static bool TryFindAllWithAllTags(const TagList& tags, TaggedObjects& found);
  /// The first registered object with the tag that is `object` or lies below it.
  static bool FindChildWithTag(const engine::SceneObject* object, const engine::Ref<Tag>& tag,
                               engine::SceneObject*& child);
  /// The nearest active object from `object` upward whose set 0 holds the tag.
  static bool FindParentWithTag(const engine::SceneObject* object, const engine::Ref<Tag>& tag,
                                engine::SceneObject*& parent);
  static bool FindParentWithTag(const engine::Transform* transform, const engine::Ref<Tag>& tag,
                                engine::Transform*& parent);

  static bool HasTag(const engine::SceneObject* object, const engine::Ref<Tag>& tag);
  static bool HasTag(const engine::Component* component, const engine::Ref<Tag>& tag);
  static bool HasTag(const engine::SceneObject* object, std::string_view tagName);
  static bool HasTag(const engine::Component* component, std::string_view tagName);
  /// False for an empty list.
  static bool HasAnyTag(const engine::SceneObject* object, const TagList& tags);
  static bool HasAnyTag(const engine::Component* component, const TagList& tags);
  /// True for an empty list when the object has a TagsComponent.
  static bool HasAllTags(const engine::SceneObject* object, const TagList& tags);
  static bool HasAllTags(const engine::Component* component, const TagList& tags);

  /// Used by TagsComponent: adds or removes the object under the tag and under its name.
  static void RegisterSceneObjectWithTag(engine::SceneObject* object, const engine::Ref<Tag>& tag);
  static void UnregisterSceneObjectWithTag(engine::SceneObject* object, const engine::Ref<Tag>& tag);
  /// Used by TagsComponent when it dies: drops the object's lookup cache entry.
  static void ForgetCachedTags(const engine::SceneObject& object);

 private:
  static TagsComponent* FindTags(const engine::SceneObject* object);
  static const engine::SceneObject* ObjectOf(const engine::Component* component);
};

}  // namespace core
