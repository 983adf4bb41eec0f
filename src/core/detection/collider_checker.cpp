/*
 * Decides whether a collider counts by running the enabled positive tests and then the ignore
 * rules. IsColliderPassed wraps Decide with the optional log line; Decide combines the results of
 * PassesPositive by AND or OR and hands over to PassesIgnoreRules where the outcome still depends
 * on exclusions. Nothing is cached between calls, so changed settings, tags or layers count from
 * the next call. The positive tests and the ignore rules consult the collider's rigidbody under
 * separate switches and with opposite effect: one helps a failed test to pass, the other lifts an
 * exclusion.
 */
#include "core/detection/collider_checker.h"

#include <algorithm>

#include "core/tags/tag_extensions.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"

namespace core {

namespace {

// The order matters: the values index `enabled` in Decide, and the OR branch treats everything up
// to kEngineTag differently from kTagAssets. A new test needs its place in both.
enum PositiveTest { kObjects, kLayers, kEngineTag, kTagAssets };

// Compares by identity. A missing list matches nothing, and an entry whose object is gone gives
// null, which cannot equal the address of a live object.
bool Listed(const ColliderChecker::SharedObjects& list, const engine::SceneObject& object) {
  return list &&
         std::any_of(list->begin(), list->end(), [&](const auto& ref) { return ref.Get() == &object; });
}

// A missing tag list counts as no match, so an ignore rule without a list excludes nothing.
bool HasAny(const engine::SceneObject& object, const ColliderChecker::SharedTags& tags) {
  return tags && TagExtensions::HasAnyTag(&object, *tags);
}

}  // namespace

void ColliderChecker::Describe(engine::TypeBuilder<ColliderChecker>& type) {
  type.Field("_checkType", &ColliderChecker::_checkType)
      .Note(
          "How the enabled positive tests combine: AND needs all of them, OR the first that passes (a pass "
          "by object, layer or engine tag then skips the ignore rules).")
      .Field("_checkSceneObjects", &ColliderChecker::_checkSceneObjects)
      .Note("Tests whether the collider's object is one of `_sceneObjectTargets`.")
      .Field("_sceneObjectTargets", &ColliderChecker::_sceneObjectTargets)
      .Note("The objects that pass the object test.")
      .Field("_checkLayerMask", &ColliderChecker::_checkLayerMask)
      .Note("Tests whether the collider's object is on a layer of `_layerMaskTarget`.")
      .Field("_layerMaskTarget", &ColliderChecker::_layerMaskTarget)
      .Note("The layers that pass the layer test, one bit a layer (bit 0 is layer 0); 0 passes none.")
      .Field("_checkTag", &ColliderChecker::_checkTag)
      .Note("Tests whether the collider's object has the engine tag `_tagTarget`.")
      .Field("_tagTarget", &ColliderChecker::_tagTarget)
      .Note("The engine tag that passes the tag test.")
      .Field("_checkSOTags", &ColliderChecker::_checkSOTags)
      .Note("Tests the collider's object's tag assets against `_soTagsTarget`.")
      .Field("_soTagsCheckType", &ColliderChecker::_soTagsCheckType)
      .Note("Whether the tag-asset test needs any or all of `_soTagsTarget`.")
      .Field("_soTagsTarget", &ColliderChecker::_soTagsTarget)
      .Note(
          "The tag assets of the tag-asset test; with All, an empty list passes everything, with Any "
          "nothing.")
      .Field("_checkTargetColliderRigidbody", &ColliderChecker::_checkTargetColliderRigidbody)
      .Note(
          "A positive test that fails on the collider's object is tried again on the object of its "
          "rigidbody.")
      .Field("_ignoreTrigger", &ColliderChecker::_ignoreTrigger)
      .Note("Trigger colliders never pass.")
      .Field("_checkSceneObjectsToIgnore", &ColliderChecker::_checkSceneObjectsToIgnore)
      .Note("Excludes colliders whose object is one of `_sceneObjectsToIgnore`.")
      .Field("_sceneObjectsToIgnore", &ColliderChecker::_sceneObjectsToIgnore)
      .Note("The objects whose colliders are excluded.")
      .Field("_checkSOTagsToIgnore", &ColliderChecker::_checkSOTagsToIgnore)
      .Note("Excludes colliders whose object has any of `_soTagsToIgnore`.")
      .Field("_soTagsToIgnore", &ColliderChecker::_soTagsToIgnore)
      .Note("The tag assets whose colliders are excluded.")
      .Field("_checkParentsWithTagToIgnore", &ColliderChecker::_checkParentsWithTagToIgnore)
      .Note(
          "Excludes a collider on a parent of the asker when that parent has any of "
          "`_parentWithTagsToIgnore`.")
      .Field("_parentWithTagsToIgnore", &ColliderChecker::_parentWithTagsToIgnore)
      .Note("The tag assets that exclude the asker's parents.")
      .Field("_checkChildrenWithTagToIgnore", &ColliderChecker::_checkChildrenWithTagToIgnore)
      .Note(
          "Excludes a collider on a child of the asker when that child has any of "
          "`_childrenWithTagToIgnore`.")
      .Field("_childrenWithTagToIgnore", &ColliderChecker::_childrenWithTagToIgnore)
      .Note("The tag assets that exclude the asker's children.")
      .Field("_checkIgnoreColliderRigidbody", &ColliderChecker::_checkIgnoreColliderRigidbody)
      .Note(
          "A collider excluded by the ignored objects or tags still passes when its rigidbody's object is "
          "not excluded.")
      .Field("_showColliderCheckInfo", &ColliderChecker::_showColliderCheckInfo)
      .Note("Logs each decision with the collider's and the asker's names.");
}

bool ColliderChecker::IsColliderPassed(const engine::Collider& other,
                                       const engine::Transform* selfTransform) const {
  bool passed = Decide(other, selfTransform);
  // Logged after the decision is made, so the trace cannot change the result. The asker may be
  // null here and then gets a fixed text.
  if (_showColliderCheckInfo)
    engine::Log::Info(
        "[ColliderChecker]: Other name = {} | Self transform name = {} | Is passed = {}",
        other.GetSceneObject().GetName(),
        selfTransform ? selfTransform->GetSceneObject().GetName() : std::string("No self transform"),
        passed ? "True" : "False");
  return passed;
}

// Runs one positive test on one object. It knows nothing of switches or rigidbodies; Decide picks
// the tests and calls it a second time for the rigidbody's object.
bool ColliderChecker::PassesPositive(int test, const engine::SceneObject& object) const {
  switch (test) {
    case kObjects:
      return Listed(_sceneObjectTargets, object);
    case kLayers:
      // The `& 31` keeps the shift below the mask's 32 bits, as a larger shift is undefined. The
      // shift binds tighter than the last `&`: mask 8 with layer 3 gives 8 >> 3 = 1 and passes,
      // while layer 2 gives 2, whose lowest bit is 0, and fails.
      return (_layerMaskTarget >> (object.GetLayer() & 31) & 1u) != 0;
    case kEngineTag:
      return object.CompareTag(_tagTarget);
    default: {
      // Stands in for a missing list, so that case behaves exactly like an empty one.
      static const TagList kNone;
      const TagList& tags = _soTagsTarget ? *_soTagsTarget : kNone;
      return _soTagsCheckType == SOTagCheckTypes::All ? TagExtensions::HasAllTags(&object, tags)
                                                      : TagExtensions::HasAnyTag(&object, tags);
    }
  }
}

// Combines the positive tests. With none enabled, AND falls through to the ignore rules, so a
// checker with default settings passes every collider, whereas OR has nothing that can pass and
// returns false.
bool ColliderChecker::Decide(const engine::Collider& other, const engine::Transform* selfTransform) const {
  const engine::Rigidbody* body = other.GetAttachedRigidbody();
  bool retry = body && _checkTargetColliderRigidbody;
  // Retries per test, not per object: under AND the collider's object may satisfy the layer test
  // and its rigidbody's object the tag test, and together they pass.
  auto passes = [&](int test) {
    return PassesPositive(test, other.GetSceneObject()) ||
           (retry && PassesPositive(test, body->GetSceneObject()));
  };
  // Listed in the order of PositiveTest, whose values are used as indexes.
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
  // Reached only when `_checkType` holds a value outside the enum; nothing passes then.
  return false;
}

// Applies the exclusions one after another; the first that holds decides. The object and tag rules
// can be lifted through the rigidbody, the trigger and family rules cannot.
bool ColliderChecker::PassesIgnoreRules(const engine::Collider& other,
                                        const engine::Transform* selfTransform) const {
  const engine::SceneObject& object = other.GetSceneObject();
  const engine::Rigidbody* body = other.GetAttachedRigidbody();
  bool rescue = body && _checkIgnoreColliderRigidbody;
  if (_ignoreTrigger && other.IsTrigger()) return false;
  // Excluded only if the rigidbody gives no way out: a listed collider object on an unlisted body
  // goes on to the next rule, but stays excluded when the body's object is listed too. Being let
  // through here does not exempt it from the tag rule below.
  if (_checkSceneObjectsToIgnore && Listed(_sceneObjectsToIgnore, object) &&
      !(rescue && !Listed(_sceneObjectsToIgnore, body->GetSceneObject())))
    return false;
  if (_checkSOTagsToIgnore && HasAny(object, _soTagsToIgnore) &&
      !(rescue && !HasAny(body->GetSceneObject(), _soTagsToIgnore)))
    return false;
  // The two remaining rules compare positions in the hierarchy and mean nothing without an asker.
  if (!selfTransform) return true;
  const engine::Transform& colliderTransform = other.GetTransform();
  // The asker being a child of the collider's transform means that the collider sits on one of its
  // parents; the child rule below asks the reverse.
  if (_checkParentsWithTagToIgnore && selfTransform->IsChildOf(colliderTransform) &&
      HasAny(object, _parentWithTagsToIgnore))
    return false;
  // Returns either way, which is sound only while this is the last rule; one added below would be
  // skipped for the asker's children.
  if (_checkChildrenWithTagToIgnore && colliderTransform.IsChildOf(*selfTransform))
    return !HasAny(object, _childrenWithTagToIgnore);
  return true;
}

}  // namespace core
