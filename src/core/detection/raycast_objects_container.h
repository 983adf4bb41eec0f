// RaycastObjectsContainer<T>: repeats a cast on a period and lists the T components that its
// hits yield (for T = Collider, the hit colliders themselves), announcing each addition and
// removal. ColliderRaycastObjectsContainer is the instance that data places.
//
// Each cycle: cast; add each hit's object that passes the checker (when `_checkCollider`) and is
// not listed; then keep a listed object only while the cast still hits it (the checker is not
// asked again) and remove the others, raising OnObjectRemoved before it leaves the list; then
// wait `_checkDelay` (one frame when its time is 0 or less). The routine runs from StartChecking
// (at start by default) until StopChecking or the container's destruction. Listed objects are
// owned by the scene and may read as missing once destroyed.
#pragma once

#include <memory>
#include <type_traits>

#include "core/detection/collider_checker.h"
#include "core/detection/objects_list.h"
#include "core/detection/raycaster.h"
#include "core/timers/timer_info.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/base/event.h"
#include "engine/base/routine.h"
#include "engine/base/type_slot.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace core {

template <class T>
class RaycastObjectsContainer : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RaycastObjectsContainer>& type) {
    type.template Base<engine::Component>()
        .Field("_startCheckingOnStart", &RaycastObjectsContainer::_startCheckingOnStart)
        .Note("Starts checking when the object starts.")
        .Field("_raycaster", &RaycastObjectsContainer::_raycaster)
        .Note("The cast repeated each cycle.")
        .Field("_takeOnlyNearest", &RaycastObjectsContainer::_takeOnlyNearest)
        .Note("Lists only the nearest hit of each cast.")
        .Field("_checkCollider", &RaycastObjectsContainer::_checkCollider)
        .Note("Lists only hits that pass `_colliderChecker`.")
        .Field("_colliderChecker", &RaycastObjectsContainer::_colliderChecker)
        .Note("The filter for new hits, with `_checkCollider`; objects already listed are not asked again.")
        .Field("_checkDelay", &RaycastObjectsContainer::_checkDelay)
        .Note("The wait, in seconds, between cycles; 0 or less casts every frame.")
        .Field("OnObjectAdded", &RaycastObjectsContainer::OnObjectAdded)
        .Note("Raised with each object that the cast hits and that is not listed yet.")
        .Field("OnObjectRemoved", &RaycastObjectsContainer::OnObjectRemoved)
        .Note("Raised with a listed object that the cast no longer hits, before it leaves the list.")
        .Operation("StartChecking", &RaycastObjectsContainer::StartChecking)
        .Note("Starts the cycles anew, the first at once.")
        .Operation("StopChecking", &RaycastObjectsContainer::StopChecking)
        .Note("Stops the cycles; the list stays as it is.");
  }

  /// Starts the checking routine anew; its first cycle runs inside this call.
  void StartChecking() {
    StopRoutine(_routine);
    IsChecking = true;
    _routine = StartRoutine(CheckRoutine());
  }
  /// Stops the routine; the list stays as it is and no events are raised.
  void StopChecking() {
    StopRoutine(_routine);
    _routine = {};
    IsChecking = false;
  }
  /// Throws engine::ArgumentError "Object index out of list bounds" past the end.
  T* GetRaycastObject(int index) const { return _objects.At(index); }
  int GetRaycastObjectsCount() const { return static_cast<int>(_objects.items.size()); }
  /// The listed object nearest `point` (missing ones leave the list); false when none is there.
  bool GetNearestRaycastObject(engine::Vector3 point, T*& nearestCollider) {
    return _objects.Nearest(point, nearestCollider);
  }

  const std::vector<engine::Ref<T>>& GetObjects() const { return _objects.items; }
  Raycaster& GetRaycaster() { return _raycaster; }
  void SetRaycaster(Raycaster raycaster) { _raycaster = std::move(raycaster); }
  ColliderChecker& GetColliderChecker() { return _colliderChecker; }
  void SetColliderChecker(ColliderChecker checker) { _colliderChecker = std::move(checker); }
  bool GetIsChecking() const { return IsChecking; }

  engine::Event<engine::Ref<T>> OnObjectAdded;
  engine::Event<engine::Ref<T>> OnObjectRemoved;

 protected:
  void OnStart() override {
    if (_startCheckingOnStart) StartChecking();
  }

  virtual engine::Routine CheckRoutine() {
    while (true) {
      RunCycle();
      if (_checkDelay.Time.GetValue() > 0) {
        // The flag is shared with the timer's callback, which may outlive this cycle.
        auto ended = std::make_shared<bool>(false);
        TimersController::Instance()->StartTimer(_checkDelay, 0, Bind(this, [ended] { *ended = true; }));
        co_yield engine::Wait::Until([ended] { return *ended; });
      } else {
        co_yield nullptr;
      }
    }
  }

  /// One cycle's cast, additions and removals.
  void RunCycle() {
    int count = _raycaster.Cast();
    std::span<engine::RaycastHit> hits = _raycaster.GetRaycastHits();
    if (count > 0) {
      if (_takeOnlyNearest) {
        Raycaster::CastTypes type = _raycaster.GetCastType();
        engine::Vector3 origin = _raycaster.GetOrigin();
        if (type == Raycaster::CastTypes::Raycast)
          HelpersAndExtensions::GetNearestHit(hits, origin, hits[0], count);
        else
          HelpersAndExtensions::GetNearestHitToClosestPoint(hits, origin, hits[0], count);
        count = 1;
      }
      for (int i = 0; i < count; ++i) {
        engine::Collider* collider = hits[static_cast<size_t>(i)].collider;
        if (!collider) continue;
        T* object = ObjectOf(*collider);
        if (!object || (_checkCollider && !_colliderChecker.IsColliderPassed(*collider, &GetTransform())))
          continue;
        if (_objects.Contains(object)) continue;
        _objects.items.emplace_back(object);
        OnObjectAdded.Invoke(engine::Ref<T>(object));
      }
    }
    for (size_t i = 0; i < _objects.items.size();) {
      T* object = _objects.items[i].Get();
      bool stillHit = false;
      for (int h = 0; h < count && !stillHit; ++h) {
        engine::Collider* collider = hits[static_cast<size_t>(h)].collider;
        stillHit = collider && object && ObjectOf(*collider) == object;
      }
      if (stillHit) {
        ++i;
        continue;
      }
      OnObjectRemoved.Invoke(_objects.items[i]);
      // A listener may have changed the list: remove this entry by identity.
      if (i < _objects.items.size() && _objects.items[i].Get() == object)
        _objects.items.erase(_objects.items.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  static T* ObjectOf(engine::Collider& collider) {
    if constexpr (std::is_same_v<T, engine::Collider>)
      return &collider;
    else
      return collider.GetSceneObject().template GetComponent<T>();
  }

  bool _startCheckingOnStart = true;
  Raycaster _raycaster;
  bool _takeOnlyNearest = false;
  bool _checkCollider = false;
  ColliderChecker _colliderChecker;
  TimerInfo _checkDelay;
  detail::ObjectsList<T> _objects;
  engine::RoutineHandle _routine;
  bool IsChecking = false;
};

/// The container that data places: its objects are the hit colliders.
class ColliderRaycastObjectsContainer final : public RaycastObjectsContainer<engine::Collider> {
 public:
  static void Describe(engine::TypeBuilder<ColliderRaycastObjectsContainer>& type);
};

}  // namespace core
