// TriggerObjectsContainer<T>: lists the T components on the colliders inside the trigger
// colliders of its object (for T = Collider, the colliders themselves), optionally only those in
// line of sight at entry, announcing each addition and removal. ColliderTriggerObjectsContainer
// is the instance that data places.
//
// It needs a Rigidbody on its object: without one it never starts checking. Entries are taken
// only while checking; stopping empties the list (raising a removal for each) and stops the body
// from detecting contacts. Colliders destroyed or disabled while inside send no exit and stay
// listed until GetTriggerObjectsCount(true) or the nearest-object query drops them.
#pragma once

#include "core/detection/collider_checker.h"
#include "core/detection/objects_list.h"
#include "core/detection/raycaster.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace core {

template <class T>
class TriggerObjectsContainer : public engine::Component, public engine::IContactListener {
 public:
  static void Describe(engine::TypeBuilder<TriggerObjectsContainer>& type) {
    type.template Base<engine::Component>()
        .Field("_startCheckingOnStart", &TriggerObjectsContainer::_startCheckingOnStart)
        .Note("Starts checking when the object starts.")
        .Field("_colliderChecker", &TriggerObjectsContainer::_colliderChecker)
        .Note("The filter that decides which entering colliders are listed.")
        .Field("_checkIfCanCastToCollider", &TriggerObjectsContainer::_checkIfCanCastToCollider)
        .Note(
            "Lists an entering collider only when `_raycaster`'s nearest hit is that collider (one listed "
            "already leaves the list).")
        .Field("_raycaster", &TriggerObjectsContainer::_raycaster)
        .Note("The cast that checks the line of sight to an entering collider.")
        .Field("OnObjectAdded", &TriggerObjectsContainer::OnObjectAdded)
        .Note("Raised with each object that enters the trigger, passes the filter and is not listed yet.")
        .Field("OnObjectRemoved", &TriggerObjectsContainer::OnObjectRemoved)
        .Note("Raised with a listed object when it leaves the trigger, or when checking stops.")
        .Field("_showDebugInfo", &TriggerObjectsContainer::_showDebugInfo)
        .Note("Logs each object listed and removed.")
        .Operation("StartChecking", &TriggerObjectsContainer::StartChecking)
        .Note(
            "Starts listing entering objects and lets the body detect contacts; does nothing without a "
            "rigidbody.")
        .Operation("StopChecking", &TriggerObjectsContainer::StopChecking)
        .Note(
            "Stops listing, removes every listed object (raising its removal) and stops the body from "
            "detecting contacts.");
  }

  void StartChecking() {
    if (!FindRigidbody()) return;
    IsChecking = true;
    _rigidbody->SetDetectCollisions(true);
  }
  void StopChecking() {
    if (!FindRigidbody()) return;
    IsChecking = false;
    _rigidbody->SetDetectCollisions(false);
    while (!_objects.items.empty()) RemoveObject(_objects.items.front());
  }
  /// Throws engine::ArgumentError "Object index out of list bounds" past the end.
  T* GetTriggerObject(int index) const { return _objects.At(index); }
  /// With `findMissingObjects`, destroyed objects leave the list first (without events).
  int GetTriggerObjectsCount(bool findMissingObjects = false) {
    if (findMissingObjects) _objects.PurgeMissing();
    return static_cast<int>(_objects.items.size());
  }
  bool GetNearestTriggerObject(engine::Vector3 point, T*& nearestCollider) {
    return _objects.Nearest(point, nearestCollider);
  }

  const std::vector<engine::Ref<T>>& GetObjects() const { return _objects.items; }
  ColliderChecker& GetColliderChecker() { return _colliderChecker; }
  void SetColliderChecker(ColliderChecker checker) { _colliderChecker = std::move(checker); }
  Raycaster& GetRaycaster() { return _raycaster; }
  void SetRaycaster(Raycaster raycaster) { _raycaster = std::move(raycaster); }
  bool GetIsChecking() const { return IsChecking; }

  virtual void OnOnTriggerEnter(engine::Collider& other) {
    T* object = ObjectOf(other);
    if (!object || !IsChecking || !_colliderChecker.IsColliderPassed(other, &GetTransform())) return;
    if (_checkIfCanCastToCollider && !InLineOfSight(other)) {
      if (_objects.Contains(object)) RemoveObject(engine::Ref<T>(object));
      return;
    }
    if (_objects.Contains(object)) return;
    Trace(kEnterTrace, other);
    _objects.items.emplace_back(object);
    OnObjectAdded.Invoke(engine::Ref<T>(object));
  }
  virtual void OnOnTriggerExit(engine::Collider& other) {
    T* object = ObjectOf(other);
    if (object && _objects.Contains(object)) RemoveObject(engine::Ref<T>(object));
  }

  engine::Event<engine::Ref<T>> OnObjectAdded;
  engine::Event<engine::Ref<T>> OnObjectRemoved;

 protected:
  void OnStart() override {
    if (_startCheckingOnStart) StartChecking();
  }
  void OnTriggerEnter(engine::Collider& other) override { OnOnTriggerEnter(other); }
  void OnTriggerExit(engine::Collider& other) override { OnOnTriggerExit(other); }

 private:
  static constexpr bool kColliders = std::is_same_v<T, engine::Collider>;

  static T* ObjectOf(engine::Collider& collider) {
    if constexpr (kColliders)
      return &collider;
    else
      return collider.GetSceneObject().template GetComponent<T>();
  }

  bool FindRigidbody() {
    if (!_rigidbody) _rigidbody = GetSceneObject().template GetComponent<engine::Rigidbody>();
    return static_cast<bool>(_rigidbody);
  }

  // Aims the raycaster at `other` (these settings stay in it) and asks whether the nearest hit
  // is `other`: colliders give the nearest hit that passes the checker and aim at the closest
  // point, other objects the nearest hit of any collider and aim at the position.
  bool InLineOfSight(engine::Collider& other) {
    _raycaster.SetCastType(Raycaster::CastTypes::Raycast);
    _raycaster.SetDirectionType(Raycaster::PositionTypes::Vector3);
    engine::Vector3 origin = _raycaster.GetOrigin();
    engine::Vector3 target = kColliders ? other.ClosestPoint(origin) : other.GetTransform().GetPosition();
    _raycaster.GetDirectionVector() = Vector3Value(target - origin);
    _raycaster.GetMaxDistance() = FloatValue(glm::distance(origin, other.GetTransform().GetPosition()));
    int count = _raycaster.Cast();
    if (count <= 0) return false;
    std::span<engine::RaycastHit> hits = _raycaster.GetRaycastHits();
    if constexpr (kColliders) {
      HelpersAndExtensions::GetNearestHit(hits, origin, hits[0], _colliderChecker, count);
      return hits[0].collider == &other && _colliderChecker.IsColliderPassed(other, &GetTransform());
    } else {
      HelpersAndExtensions::GetNearestHit(hits, origin, hits[0], count);
      return hits[0].collider == &other;
    }
  }

  void RemoveObject(engine::Ref<T> object) {
    if (_showDebugInfo) {
      if constexpr (kColliders) {
        if (object) Trace(kExitTrace, *object);
      } else if (object) {
        if (auto* collider = object->GetSceneObject().template GetComponent<engine::Collider>())
          Trace(kExitTrace, *collider);
      }
    }
    _objects.Remove(object);
    OnObjectRemoved.Invoke(object);
  }

  static constexpr const char* kEnterTrace = "[TriggerObjectsContainer]: OnOnTriggerEnter | Owner name = ";
  static constexpr const char* kExitTrace = "[TriggerObjectsContainer]: OnOnTriggerExit | Owner name = ";

  void Trace(const char* prefix, const engine::Collider& collider) const {
    if (_showDebugInfo)
      engine::Log::Info("{}{} | Collider name = {}", prefix, GetSceneObject().GetName(),
                        collider.GetSceneObject().GetName());
  }

  bool _startCheckingOnStart = true;
  ColliderChecker _colliderChecker;
  bool _checkIfCanCastToCollider = false;
  Raycaster _raycaster;
  bool _showDebugInfo = false;
  detail::ObjectsList<T> _objects;
  engine::Ref<engine::Rigidbody> _rigidbody;
  bool IsChecking = false;
};

/// The container that data places: its objects are the colliders inside.
class ColliderTriggerObjectsContainer final : public TriggerObjectsContainer<engine::Collider> {
 public:
  static void Describe(engine::TypeBuilder<ColliderTriggerObjectsContainer>& type);
};

}  // namespace core
