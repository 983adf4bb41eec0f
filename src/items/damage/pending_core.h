// Local forms of framework pieces that are being built beside this module: the collider filter,
// the physics query description, the cast- and trigger-fed object containers and the velocity
// cache. They follow those pieces' interfaces and give way to them when they arrive.
#pragma once

#include <algorithm>
#include <vector>

#include "core/tags/tag_extensions.h"
#include "core/values/base_value.h"
#include "engine/base/event.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace core {

/// Whether a collider met by a contact, a trigger or a cast counts.
class ColliderChecker {
 public:
  enum class CheckTypes { AND = 0, OR = 1 };
  static void Describe(engine::TypeBuilder<ColliderChecker>& type) {
    type.Field("_checkType", &ColliderChecker::_checkType)
        .Field("_checkSceneObjects", &ColliderChecker::_checkSceneObjects)
        .Field("_sceneObjectTargets", &ColliderChecker::_sceneObjectTargets)
        .Field("_checkLayerMask", &ColliderChecker::_checkLayerMask)
        .Field("_layerMaskTarget", &ColliderChecker::_layerMaskTarget)
        .Field("_checkSOTags", &ColliderChecker::_checkSOTags)
        .Field("_soTagsTarget", &ColliderChecker::_soTagsTarget)
        .Field("_checkTargetColliderRigidbody", &ColliderChecker::_checkTargetColliderRigidbody)
        .Field("_ignoreTrigger", &ColliderChecker::_ignoreTrigger)
        .Field("_checkSceneObjectsToIgnore", &ColliderChecker::_checkSceneObjectsToIgnore)
        .Field("_sceneObjectsToIgnore", &ColliderChecker::_sceneObjectsToIgnore);
  }

  bool CheckTargetColliderRigidbody() const { return _checkTargetColliderRigidbody; }

  bool IsColliderPassed(const engine::Collider& other, const engine::Transform* = nullptr) const {
    const engine::SceneObject* object = &other.GetSceneObject();
    const engine::Rigidbody* body = other.GetAttachedRigidbody();
    const engine::SceneObject* bodyObject =
        body && _checkTargetColliderRigidbody ? &body->GetSceneObject() : nullptr;
    auto passes = [&](auto test) { return test(object) || (bodyObject && test(bodyObject)); };
    auto objectTest = [&](const engine::SceneObject* o) {
      return std::any_of(_sceneObjectTargets.begin(), _sceneObjectTargets.end(),
                         [o](const auto& target) { return target.Get() == o; });
    };
    auto layerTest = [&](const engine::SceneObject* o) { return (_layerMaskTarget >> o->GetLayer()) & 1u; };
    auto tagTest = [&](const engine::SceneObject* o) { return TagExtensions::HasAnyTag(o, _soTagsTarget); };
    if (_checkType == CheckTypes::AND) {
      if (_checkSceneObjects && !passes(objectTest)) return false;
      if (_checkLayerMask && !passes(layerTest)) return false;
      if (_checkSOTags && !passes(tagTest)) return false;
    } else if (_checkType == CheckTypes::OR) {
      if (_checkSceneObjects && passes(objectTest)) return true;
      if (_checkLayerMask && passes(layerTest)) return true;
      if (!_checkSOTags || !passes(tagTest)) return false;
    } else {
      return false;
    }
    if (_ignoreTrigger && other.IsTrigger()) return false;
    if (_checkSceneObjectsToIgnore &&
        std::any_of(_sceneObjectsToIgnore.begin(), _sceneObjectsToIgnore.end(),
                    [object](const auto& ignored) { return ignored.Get() == object; })) {
      return false;
    }
    return true;
  }

  CheckTypes _checkType = CheckTypes::AND;
  bool _checkSceneObjects = false;
  std::vector<engine::Ref<engine::SceneObject>> _sceneObjectTargets;
  bool _checkLayerMask = false;
  uint32_t _layerMaskTarget = 0;
  bool _checkSOTags = false;
  TagList _soTagsTarget;
  bool _checkTargetColliderRigidbody = false;
  bool _ignoreTrigger = false;
  bool _checkSceneObjectsToIgnore = false;
  std::vector<engine::Ref<engine::SceneObject>> _sceneObjectsToIgnore;
};

/// One physics query: a ray or a sphere sweep from a fixed origin, into a buffer it owns.
class Raycaster {
 public:
  enum class CastTypes { Raycast = 0, SphereCast = 1 };
  static void Describe(engine::TypeBuilder<Raycaster>& type) {
    type.Field("_castType", &Raycaster::_castType)
        .Field("_raycastHitsCache", &Raycaster::_raycastHitsCache)
        .Field("_originVector", &Raycaster::_originVector)
        .Field("_directionVector", &Raycaster::_directionVector)
        .Field("_maxDistance", &Raycaster::_maxDistance)
        .Field("_layerMask", &Raycaster::_layerMask)
        .Field("_radius", &Raycaster::_radius);
  }

  engine::Vector3 Origin() { return _originVector.GetValue(); }
  engine::Vector3 Direction() { return _directionVector.GetValue(); }

  int Cast() {
    RaycastHits.assign(static_cast<size_t>(std::max(_raycastHitsCache, 1)), engine::RaycastHit{});
    if (_castType == CastTypes::Raycast) {
      return engine::Physics::RaycastNonAlloc(Origin(), Direction(), RaycastHits, _maxDistance.GetValue(),
                                              _layerMask);
    }
    return engine::Physics::SphereCastNonAlloc(Origin(), _radius.GetValue(), Direction(), RaycastHits,
                                               _maxDistance.GetValue(), _layerMask);
  }
  /// Casts and moves the nearest passing hit into slot 0; false when none passes.
  bool CastAndGetNearestHit(const ColliderChecker& checker) {
    const int count = Cast();
    int best = -1;
    float bestDistance = 0;
    for (int i = 0; i < count; ++i) {
      const engine::RaycastHit& hit = RaycastHits[static_cast<size_t>(i)];
      if (!hit.collider || !checker.IsColliderPassed(*hit.collider)) continue;
      float distance = hit.distance;
      if (distance <= 0) {
        distance = glm::length(
            (_castType == CastTypes::Raycast ? hit.point : hit.collider->ClosestPoint(Origin())) - Origin());
      }
      if (best < 0 || distance < bestDistance) best = i, bestDistance = distance;
    }
    if (best < 0) return false;
    RaycastHits[0] = RaycastHits[static_cast<size_t>(best)];
    return true;
  }

  CastTypes _castType = CastTypes::Raycast;
  int _raycastHitsCache = 10;
  Vector3Value _originVector;
  Vector3Value _directionVector;
  FloatValue _maxDistance;
  uint32_t _layerMask = 0;
  FloatValue _radius;
  std::vector<engine::RaycastHit> RaycastHits = std::vector<engine::RaycastHit>(1);
};

/// Lists the colliders inside its object's triggers.
class ColliderTriggerObjectsContainer final : public engine::Component, public engine::IContactListener {
 public:
  static void Describe(engine::TypeBuilder<ColliderTriggerObjectsContainer>& type) {
    type.Field("_colliderChecker", &ColliderTriggerObjectsContainer::_colliderChecker);
  }
  void OnTriggerEnter(engine::Collider& other) override {
    if (!_colliderChecker.IsColliderPassed(other, &GetTransform())) return;
    if (std::find(_objects.begin(), _objects.end(), engine::Ref<engine::Collider>(&other)) != _objects.end())
      return;
    _objects.emplace_back(&other);
    OnObjectAdded.Invoke(&other);
  }
  void OnTriggerExit(engine::Collider& other) override {
    auto found = std::find(_objects.begin(), _objects.end(), engine::Ref<engine::Collider>(&other));
    if (found == _objects.end()) return;
    _objects.erase(found);
    OnObjectRemoved.Invoke(&other);
  }

  ColliderChecker _colliderChecker;
  std::vector<engine::Ref<engine::Collider>> _objects;
  engine::Event<engine::Collider*> OnObjectAdded;
  engine::Event<engine::Collider*> OnObjectRemoved;
};

/// Lists the colliders that its cast finds; an empty collider on removal means purged objects.
class ColliderRaycastObjectsContainer final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ColliderRaycastObjectsContainer>&) {}
  engine::Event<engine::Collider*> OnObjectAdded;
  engine::Event<engine::Collider*> OnObjectRemoved;
};

/// Keeps its body's velocities from the end of every physics step.
class RigidbodyCachedVelocities final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RigidbodyCachedVelocities>&) {}
  engine::Vector3 CachedVelocity{0};
  engine::Vector3 CachedAngularVelocity{0};

 protected:
  void OnAwake() override { StartRoutine(Cache()); }

 private:
  engine::Routine Cache() {
    for (;;) {
      co_yield engine::Wait::FixedStep();
      if (auto* body = GetSceneObject().GetComponent<engine::Rigidbody>()) {
        CachedVelocity = body->GetVelocity();
        CachedAngularVelocity = body->GetAngularVelocity();
      }
    }
  }
};

}  // namespace core
