#include "core/detection/collider_checker.h"

#include <algorithm>

#include "core/tags/tag_extensions.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"

namespace core {

namespace {

enum PositiveTest { kObjects, kLayers, kEngineTag, kTagAssets };

bool Listed(const ColliderChecker::SharedObjects& list, const engine::SceneObject& object) {
  return list &&
         std::any_of(list->begin(), list->end(), [&](const auto& ref) { return ref.Get() == &object; });
}

bool HasAny(const engine::SceneObject& object, const ColliderChecker::SharedTags& tags) {
  return tags && TagExtensions::HasAnyTag(&object, *tags);
}

}  // namespace

void ColliderChecker::Describe(engine::TypeBuilder<ColliderChecker>& type) {
  type.Field("_checkType", &ColliderChecker::_checkType)
      .Field("_checkSceneObjects", &ColliderChecker::_checkSceneObjects)
      .Field("_sceneObjectTargets", &ColliderChecker::_sceneObjectTargets)
      .Field("_checkLayerMask", &ColliderChecker::_checkLayerMask)
      .Field("_layerMaskTarget", &ColliderChecker::_layerMaskTarget)
      .Field("_checkTag", &ColliderChecker::_checkTag)
      .Field("_tagTarget", &ColliderChecker::_tagTarget)
      .Field("_checkSOTags", &ColliderChecker::_checkSOTags)
      .Field("_soTagsCheckType", &ColliderChecker::_soTagsCheckType)
      .Field("_soTagsTarget", &ColliderChecker::_soTagsTarget)
      .Field("_checkTargetColliderRigidbody", &ColliderChecker::_checkTargetColliderRigidbody)
      .Field("_ignoreTrigger", &ColliderChecker::_ignoreTrigger)
      .Field("_checkSceneObjectsToIgnore", &ColliderChecker::_checkSceneObjectsToIgnore)
      .Field("_sceneObjectsToIgnore", &ColliderChecker::_sceneObjectsToIgnore)
      .Field("_checkSOTagsToIgnore", &ColliderChecker::_checkSOTagsToIgnore)
      .Field("_soTagsToIgnore", &ColliderChecker::_soTagsToIgnore)
      .Field("_checkParentsWithTagToIgnore", &ColliderChecker::_checkParentsWithTagToIgnore)
      .Field("_parentWithTagsToIgnore", &ColliderChecker::_parentWithTagsToIgnore)
      .Field("_checkChildrenWithTagToIgnore", &ColliderChecker::_checkChildrenWithTagToIgnore)
      .Field("_childrenWithTagToIgnore", &ColliderChecker::_childrenWithTagToIgnore)
      .Field("_checkIgnoreColliderRigidbody", &ColliderChecker::_checkIgnoreColliderRigidbody)
      .Field("_showColliderCheckInfo", &ColliderChecker::_showColliderCheckInfo);
}

bool ColliderChecker::IsColliderPassed(const engine::Collider& other,
                                       const engine::Transform* selfTransform) const {
  bool passed = Decide(other, selfTransform);
  if (_showColliderCheckInfo)
    engine::Log::Info(
        "[ColliderChecker]: Other name = {} | Self transform name = {} | Is passed = {}",
        other.GetSceneObject().GetName(),
        selfTransform ? selfTransform->GetSceneObject().GetName() : std::string("No self transform"),
        passed ? "True" : "False");
  return passed;
}

bool ColliderChecker::PassesPositive(int test, const engine::SceneObject& object) const {
  switch (test) {
    case kObjects:
      return Listed(_sceneObjectTargets, object);
    case kLayers:
      return (_layerMaskTarget >> (object.GetLayer() & 31) & 1u) != 0;
    case kEngineTag:
      return object.CompareTag(_tagTarget);
    default: {
      static const TagList kNone;
      const TagList& tags = _soTagsTarget ? *_soTagsTarget : kNone;
      return _soTagsCheckType == SOTagCheckTypes::All ? TagExtensions::HasAllTags(&object, tags)
                                                      : TagExtensions::HasAnyTag(&object, tags);
    }
  }
}

bool ColliderChecker::Decide(const engine::Collider& other, const engine::Transform* selfTransform) const {
  const engine::Rigidbody* body = other.GetAttachedRigidbody();
  bool retry = body && _checkTargetColliderRigidbody;
  auto passes = [&](int test) {
    return PassesPositive(test, other.GetSceneObject()) ||
           (retry && PassesPositive(test, body->GetSceneObject()));
  };
  const bool enabled[] = {_checkSceneObjects, _checkLayerMask, _checkTag, _checkSOTags};
  switch (_checkType) {
    case CheckTypes::AND:
      for (int test = kObjects; test <= kTagAssets; ++test)
        if (enabled[test] && !passes(test)) return false;
      return PassesIgnoreRules(other, selfTransform);
    case CheckTypes::OR:
      // A pass by object, layer or engine tag skips the ignore rules; only the tag-asset test
      // leaves the decision to them.
      for (int test = kObjects; test <= kEngineTag; ++test)
        if (enabled[test] && passes(test)) return true;
      if (!enabled[kTagAssets] || !passes(kTagAssets)) return false;
      return PassesIgnoreRules(other, selfTransform);
  }
  return false;
}

bool ColliderChecker::PassesIgnoreRules(const engine::Collider& other,
                                        const engine::Transform* selfTransform) const {
  const engine::SceneObject& object = other.GetSceneObject();
  const engine::Rigidbody* body = other.GetAttachedRigidbody();
  bool rescue = body && _checkIgnoreColliderRigidbody;
  if (_ignoreTrigger && other.IsTrigger()) return false;
  if (_checkSceneObjectsToIgnore && Listed(_sceneObjectsToIgnore, object) &&
      !(rescue && !Listed(_sceneObjectsToIgnore, body->GetSceneObject())))
    return false;
  if (_checkSOTagsToIgnore && HasAny(object, _soTagsToIgnore) &&
      !(rescue && !HasAny(body->GetSceneObject(), _soTagsToIgnore)))
    return false;
  if (!selfTransform) return true;
  const engine::Transform& colliderTransform = other.GetTransform();
  if (_checkParentsWithTagToIgnore && selfTransform->IsChildOf(colliderTransform) &&
      HasAny(object, _parentWithTagsToIgnore))
    return false;
  if (_checkChildrenWithTagToIgnore && colliderTransform.IsChildOf(*selfTransform))
    return !HasAny(object, _childrenWithTagToIgnore);
  return true;
}

}  // namespace core
