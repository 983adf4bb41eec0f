// ColliderChecker: the configurable filter that decides whether a collider met by a trigger, a
// contact, a cast or a scan counts. A plain settings record held by value by its owner.
//
// A collider passes when it meets the enabled positive tests (all of them with AND, or the first
// that passes with OR) and no enabled ignore rule excludes it. Each positive test that fails on
// the collider's object may be retried on its rigidbody's object; the ignore-objects and
// ignore-tags rules may be lifted when the rigidbody's object is not excluded. Tag tests read set
// 0 of the object's TagsComponent.
//
// The object and tag arrays are shared: a copy (Clone) shares them with its source, so changing
// an element changes both, while replacing a list through a setter affects one side only. The
// listed objects and tags are owned by the scene and the asset store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/tags/tag.h"
#include "engine/base/ref.h"

namespace engine {
class Collider;
class SceneObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace core {

class ColliderChecker {
 public:
  enum class CheckTypes { AND = 0, OR = 1 };
  enum class SOTagCheckTypes { Any = 0, All = 1 };
  using SceneObjects = std::vector<engine::Ref<engine::SceneObject>>;
  using SharedObjects = std::shared_ptr<SceneObjects>;
  using SharedTags = std::shared_ptr<TagList>;

  static void Describe(engine::TypeBuilder<ColliderChecker>& type);

  /// Whether `other` counts. `selfTransform` (the asker's transform) is used only by the
  /// ignore-parent and ignore-child rules and the trace line. No effect besides the trace line.
  bool IsColliderPassed(const engine::Collider& other,
                        const engine::Transform* selfTransform = nullptr) const;
  /// A shallow copy: the arrays are shared with this one.
  ColliderChecker Clone() const { return *this; }

  bool GetCheckTargetColliderRigidbody() const { return _checkTargetColliderRigidbody; }
  void SetCheckSceneObjectsToIgnore(bool check) { _checkSceneObjectsToIgnore = check; }
  const SharedObjects& GetSceneObjectsToIgnore() const { return _sceneObjectsToIgnore; }
  /// Replaces the list (a projectile lists its shooter's objects).
  void SetSceneObjectsToIgnore(SceneObjects objects) {
    _sceneObjectsToIgnore = std::make_shared<SceneObjects>(std::move(objects));
  }

 private:
  bool Decide(const engine::Collider& other, const engine::Transform* selfTransform) const;
  bool PassesPositive(int test, const engine::SceneObject& object) const;
  bool PassesIgnoreRules(const engine::Collider& other, const engine::Transform* selfTransform) const;

  CheckTypes _checkType = CheckTypes::AND;
  bool _checkSceneObjects = false;
  SharedObjects _sceneObjectTargets = std::make_shared<SceneObjects>();
  bool _checkLayerMask = false;
  uint32_t _layerMaskTarget = 0;
  bool _checkTag = false;
  std::string _tagTarget;
  bool _checkSOTags = false;
  SOTagCheckTypes _soTagsCheckType = SOTagCheckTypes::Any;
  SharedTags _soTagsTarget = std::make_shared<TagList>();
  bool _checkTargetColliderRigidbody = false;
  bool _ignoreTrigger = false;
  bool _checkSceneObjectsToIgnore = false;
  SharedObjects _sceneObjectsToIgnore = std::make_shared<SceneObjects>();
  bool _checkSOTagsToIgnore = false;
  SharedTags _soTagsToIgnore = std::make_shared<TagList>();
  bool _checkParentsWithTagToIgnore = false;
  SharedTags _parentWithTagsToIgnore = std::make_shared<TagList>();
  bool _checkChildrenWithTagToIgnore = false;
  SharedTags _childrenWithTagToIgnore = std::make_shared<TagList>();
  bool _checkIgnoreColliderRigidbody = false;
  bool _showColliderCheckInfo = false;
};

}  // namespace core
