// World: owns every object, service and scene, and runs the frame loop.
//
// One world is current on a thread at a time (the constructor makes it current); Refs, the
// scheduler and per-world services resolve through it. A test makes a fresh world and nothing
// needs resetting. Time comes from the clock the world is given, so the same binary, data, seed
// and input give the same run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/base/scheduler.h"
#include "engine/base/services.h"
#include "engine/scene/frame_time.h"

namespace engine {

class Component;
class Scene;
class SceneObject;
class Transform;
class TypeInfo;

/// Where a system runs in the frame (see the frame order in docs/architecture.md).
enum class FramePhase : uint8_t {
  Input,            // 1: input, worker results, finished loads (then start hooks)
  BeforeStep,       // 2: in each physics step, after step hooks: step tweens, muscles
  Simulate,         // 2: the simulation
  AfterStep,        // 2: trigger and collision reports
  AfterPhysics,     // 2: once after the frame's physics steps (also when none ran): interpolated poses
  AfterUpdate,      // 3: after update hooks, tasks and routines: tweens
  Animate,          // 4: animation, IK, ragdoll mapping (before late-update hooks)
  AfterLateUpdate,  // 4: cameras
  Draw,             // 5
  EndOfFrame,       // 6: after end-of-frame waits, before destruction
  Commit,           // 6: after destruction: the save commit
  Count
};

class World {
 public:
  struct Options {
    uint64_t seed = 0x5eed;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;  // the longest frame step that physics catches up
  };

  World();
  explicit World(Options options);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world in which code runs now; throws when there is none.
  static World& Current() {
    if (!s_current) NoWorld();
    return *s_current;
  }
  static World* TryCurrent() { return s_current; }
  /// Makes this world current (the constructor does so already).
  void MakeCurrent();

  // Objects
  /// A new scene object in the active scene, under `parent` when given. With `active` false it
  /// is made inactive and runs no hooks until it is set active (loaders build under one).
  SceneObject* CreateSceneObject(std::string name, Transform* parent = nullptr, bool active = true);
  /// Destroys a scene object (with its children) or a component: at the end of the frame, or
  /// at once with `immediate`. Safe to repeat and safe from inside the object's own hooks.
  void Destroy(Object* object, bool immediate = false);
  /// Adopts an object made elsewhere (data assets); the world owns it from now on.
  template <class T>
  T* Adopt(std::unique_ptr<T> object, const TypeInfo* type) {
    return _objects.Add(std::move(object), type);
  }
  ObjectTable& Objects() { return _objects; }

  // Scenes
  Scene& ActiveScene() { return *_activeScene; }
  /// The scene of objects kept across loads.
  Scene& PersistentScene() { return *_persistent; }
  /// Keeps a root object across scene loads.
  void DontDestroyOnLoad(SceneObject& object);
  /// Disables, then destroys, every object of the active scene and makes a new empty one.
  Scene& ReplaceActiveScene(std::string name);
  /// The roots of every loaded scene, persistent first.
  std::vector<SceneObject*> AllRoots() const;

  // Services, time and randomness
  Services& GetServices() { return _services; }
  template <class T>
  T& Get() {
    return _services.Get<T>();
  }
  Scheduler& GetScheduler() { return _scheduler; }
  Random& GetRandom() { return _random; }
  FrameTime& Time() { return _time; }
  const FrameTime& Time() const { return _time; }

  // The frame loop
  /// Runs one frame that lasted `unscaledDelta` seconds of real time.
  void RunFrame(double unscaledDelta);
  /// Adds a system to a phase; systems of one phase run in the order added.
  void AddSystem(FramePhase phase, std::function<void()> system);
  /// Runs a call at the next safe point: the start of the next frame.
  void Post(std::function<void()> call);
  /// True while the world is tearing down: hooks should not start new work.
  bool IsQuitting() const { return _quitting; }
  /// Runs quit hooks: the application is closing.
  void Quit();
  std::vector<std::function<void()>>& QuitHooks() { return _quitHooks; }

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;

  void RunPhase(FramePhase phase);
  void RunStartHooks();
  void RunUpdateHooks(int which);
  void RunPhysicsSteps();
  void FinishDestruction();
  void DestroyNow(Object* object);
  void DestroySceneObject(SceneObject& object);
  void DestroyComponent(Component& component);
  void Activate(SceneObject& object, bool parentActive);
  void Deactivate(SceneObject& object);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void AwakeComponent(Component& component);
  void CallHook(Component& component, void (Component::*hook)(), const char* name);
  void CollectActiveComponents(std::vector<Component*>& out) const;

  ObjectTable _objects;
  Services _services;
  Scheduler _scheduler;
  Random _random;
  FrameTime _time;
  Options _options;
  Scene* _activeScene = nullptr;
  Scene* _persistent = nullptr;
  std::vector<std::unique_ptr<Scene>> _scenes;
  // Held by pointer: a system may add systems while it runs.
  std::vector<std::unique_ptr<std::function<void()>>> _systems[static_cast<size_t>(FramePhase::Count)];
  std::vector<std::function<void()>> _posted;
  std::vector<Ref<Component>> _pendingStarts;
  std::vector<Ref<Object>> _pendingDestroy;
  std::vector<Component*> _iteration;  // reused every frame, so a quiet frame allocates nothing
  // The walk's result, kept while no component is enabled, disabled or started and no object
  // moves in the hierarchy: the update passes of a steady frame walk nothing.
  std::vector<Component*> _active;
  bool _activeStale = true;
  mutable std::vector<Transform*> _walk;  // likewise, for walking the hierarchy
  std::vector<std::function<void()>> _quitHooks;
  bool _quitting = false;
  World* _previous = nullptr;
  [[noreturn]] static void NoWorld();
  static constinit thread_local World* s_current;
};

}  // namespace engine
