// Component: behaviour attached to a SceneObject.
//
// The world calls its hooks: OnAwake when it is made, OnOnEnable each time it becomes active and
// enabled, OnStart before its first update, OnUpdate / OnFixedUpdate / OnLateUpdate while active,
// OnOnDisable each time it stops being active, OnOnDestroy when it is destroyed. Disable and
// destroy hooks run while the object is whole, never from a destructor. A component belongs to
// exactly one scene object and dies with it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/routine.h"
#include "engine/base/scheduler.h"
#include "engine/scene/streams.h"

namespace engine {

class SceneObject;
class Transform;
class World;

class Component : public Object {
 public:
  SceneObject& GetSceneObject() const { return *_sceneObject; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const { return _activeAndEnabled; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* AddComponent() const;

  /// The object's path from its scene root, for messages ("/Level/Target/Head").
  std::string GetPath() const;
  /// Where data described this component, for messages ("templates/ball.json: /components/2");
  /// empty for one added in code. A copy keeps its original's.
  const std::string& GetDataPlace() const { return _dataPlace; }
  void SetDataPlace(std::string place) { _dataPlace = std::move(place); }

  /// Runs a routine owned by this component; it rests while the component is not active.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);

  /// Calls `callback` every frame, physics step or after-frame point until the subscription is
  /// disposed or this component is destroyed.
  Subscription Every(StreamKind kind, Delegate<> callback);

 protected:
  Component() = default;

  virtual void OnAwake() {}
  virtual void OnOnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnOnDisable() {}
  virtual void OnOnDestroy() {}

 private:
  friend class SceneObject;
  friend class World;

  SceneObject* _sceneObject = nullptr;
  std::string _dataPlace;
  bool _enabled = true;
  bool _activeAndEnabled = false;
  bool _awoken = false;
  bool _started = false;
  bool _startQueued = false;
  bool _destroying = false;
};

}  // namespace engine
