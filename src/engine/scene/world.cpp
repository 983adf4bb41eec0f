/*
 * Drives the life of scene objects, from creation through activation and hooks to destruction, and
 * runs the frame loop. Flags on each component decide which hooks are due, and they are set before
 * the hook is called so that nested calls do not repeat it. Changes to activation or hierarchy set
 * _activeStale, which makes the next update pass rebuild its component list. Destruction first
 * marks objects dead; their memory goes at the end of the frame. A new world becomes the current
 * one, and its destructor brings back the one before it.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/base/data_asset.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/streams.h"
#include "engine/scene/transform.h"

namespace engine {

// Each thread has its own current world, so one made current here is not current on another
// thread.
constinit thread_local World* World::s_current = nullptr;

World::World() : World(Options{}) {}

World::World(Options options) : _random(options.seed), _options(options) {
  _time.fixedDeltaTime = options.fixedDeltaTime;
  _time.maximumDeltaTime = options.maximumDeltaTime;
  // The persistent scene stays first in the list: its objects update before those of the active
  // scene, and the destructor, which walks backwards, destroys them last.
  _scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
  _persistent = _scenes.back().get();
  _scenes.push_back(std::make_unique<Scene>("Untitled"));
  _activeScene = _scenes.back().get();
  // Answers for the scheduler whether an owner is active; an owner that is neither a component nor
  // a scene object counts as active.
  _scheduler.isOwnerActive = [](const Object* owner) {
    if (auto* component = dynamic_cast<const Component*>(owner)) return component->IsActiveAndEnabled();
    if (auto* object = dynamic_cast<const SceneObject*>(owner)) return object->IsActiveInHierarchy();
    return true;
  };
  _scheduler.describeOwner = [](const Object* owner) -> std::string {
    if (auto* component = dynamic_cast<const Component*>(owner)) return component->GetPath();
    if (auto* object = dynamic_cast<const SceneObject*>(owner)) return object->GetPath();
    return owner->GetName();
  };
  _previous = s_current;
  MakeCurrent();
}

World::~World() {
  // Hooks that run during teardown must find this world as the current one, even if another was
  // current until now.
  MakeCurrent();
  _quitting = true;
  for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it) {
    std::vector<SceneObject*> roots = (*it)->_roots;
    // Every root of the scene is disabled before the first is destroyed, so disable hooks still
    // find the other roots.
    for (SceneObject* root : roots)
      if (root->_activeInHierarchy) Deactivate(*root);
    for (SceneObject* root : roots) DestroySceneObject(*root);
  }
  // Scheduled work and services go before the objects' memory is freed, so their teardown can
  // still refer to objects.
  _scheduler.Clear();
  _services.Clear();
  _objects.FreeDead();
  s_current = _previous == this ? nullptr : _previous;
  ObjectTable::SetCurrent(s_current ? &s_current->_objects : nullptr);
  Scheduler::SetCurrent(s_current ? &s_current->_scheduler : nullptr);
}

void World::NoWorld() {
  throw std::logic_error("no world is current");
}

// The world, object table and scheduler are switched together, so that lookups through any of them
// meet the same world.
void World::MakeCurrent() {
  s_current = this;
  ObjectTable::SetCurrent(&_objects);
  Scheduler::SetCurrent(&_scheduler);
}

// Links name, scene, transform and parent before activation, so the first hook sees a complete
// object. The scene comes from the parent, or is the active one when there is no parent.
SceneObject* World::CreateSceneObject(std::string name, Transform* parent, bool active) {
  auto* object = _objects.Add(std::unique_ptr<SceneObject>(new SceneObject()), FindTypeOf<SceneObject>());
  object->SetName(std::move(name));
  object->_activeSelf = active;
  object->_world = this;
  object->_scene = parent ? parent->GetSceneObject()._scene : _activeScene;
  auto* transform = _objects.Add(std::make_unique<Transform>(), FindTypeOf<Transform>());
  transform->_sceneObject = object;
  transform->SetName(object->GetName());
  object->_transform = transform;
  object->_components.push_back(transform);
  if (parent) {
    transform->_parent = parent;
    parent->_children.push_back(transform);
  } else {
    object->_scene->_roots.push_back(object);
  }
  bool parentActive = parent ? parent->GetSceneObject()._activeInHierarchy : true;
  // Under an inactive parent nothing runs yet; activating the parent later reaches this object
  // through its children. Activate itself checks the object's own flag.
  if (parentActive) Activate(*object, true);
  return object;
}

void World::DontDestroyOnLoad(SceneObject& object) {
  // Scenes list only roots, so passing a child takes its whole tree along.
  SceneObject* root = &object.GetTransform().GetRoot()->GetSceneObject();
  if (root->_scene == _persistent) return;
  if (root->_scene) std::erase(root->_scene->_roots, root);
  _persistent->_roots.push_back(root);
  _activeStale = true;
  std::vector<Transform*> stack{&root->GetTransform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->GetSceneObject()._scene = _persistent;
    for (Transform* child : t->_children) stack.push_back(child);
  }
}

Scene& World::ReplaceActiveScene(std::string name) {
  Scene* old = _activeScene;
  // A copy, because each destroyed root erases itself from the scene's list.
  std::vector<SceneObject*> roots = old->_roots;
  for (SceneObject* root : roots)
    if (root->_activeInHierarchy && !root->_destroying) Deactivate(*root);
  for (SceneObject* root : roots) DestroySceneObject(*root);
  auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == old; });
  _scenes.erase(it);
  _scenes.push_back(std::make_unique<Scene>(std::move(name)));
  _activeScene = _scenes.back().get();
  _activeStale = true;
  return *_activeScene;
}

std::vector<SceneObject*> World::AllRoots() const {
  std::vector<SceneObject*> roots;
  for (const auto& scene : _scenes) roots.insert(roots.end(), scene->_roots.begin(), scene->_roots.end());
  return roots;
}

// An exception is logged and the caller goes on with its next component. The flags set beforehand
// stay set, so an OnAwake that threw is not tried again.
void World::CallHook(Component& component, void (Component::*hook)(), const char* name) {
  try {
    (component.*hook)();
  } catch (const std::exception& e) {
    const char* type = component.GetTypeInfo() ? component.GetTypeInfo()->name.c_str() : "Component";
    Log::Exception("{} {}.{} failed: {}", component.GetPath(), type, name, e.what());
  }
}

void World::AwakeComponent(Component& component) {
  if (component._awoken || component._destroying) return;
  component._awoken = true;
  CallHook(component, &Component::OnAwake, "OnAwake");
}

void World::EnableComponent(Component& component) {
  if (component._activeAndEnabled || component._destroying) return;
  component._activeAndEnabled = true;
  _activeStale = true;
  CallHook(component, &Component::OnOnEnable, "OnOnEnable");
  // OnStart is only queued here and runs in the next RunStartHooks. _startQueued keeps a component
  // that is disabled and enabled again before then from being queued twice.
  if (!component._started && !component._startQueued) {
    component._startQueued = true;
    _pendingStarts.push_back(Ref<Component>(&component));
  }
}

void World::DisableComponent(Component& component) {
  // Disabling twice does nothing, so the destroy methods can call this without checking first.
  if (!component._activeAndEnabled) return;
  component._activeAndEnabled = false;
  _activeStale = true;
  CallHook(component, &Component::OnOnDisable, "OnOnDisable");
}

void World::Activate(SceneObject& object, bool parentActive) {
  if (!parentActive || !object._activeSelf || object._activeInHierarchy || object._destroying) return;
  // Set before any hook, so a component added by a hook is woken by Attach itself. The object's
  // own components come before its children.
  object._activeInHierarchy = true;
  // Hooks may add components or children: walk copies, skip what became inactive meanwhile.
  std::vector<Component*> components = object._components;
  for (Component* component : components) {
    if (!object._activeInHierarchy) return;
    AwakeComponent(*component);
    if (component->_enabled && object._activeInHierarchy) EnableComponent(*component);
  }
  std::vector<Transform*> children = object._transform->_children;
  for (Transform* child : children)
    if (object._activeInHierarchy) Activate(child->GetSceneObject(), true);
}

// Leaves _activeSelf alone, so children that were switched on themselves come back when this
// object is activated again.
void World::Deactivate(SceneObject& object) {
  if (!object._activeInHierarchy) return;
  object._activeInHierarchy = false;
  std::vector<Component*> components = object._components;
  for (Component* component : components) DisableComponent(*component);
  std::vector<Transform*> children = object._transform->_children;
  for (Transform* child : children) Deactivate(child->GetSceneObject());
}

// Without `immediate` the object stays alive and active until FinishDestruction at the frame's
// end. Null and dead objects are ignored, and a second request for the same object is dropped.
void World::Destroy(Object* object, bool immediate) {
  if (!object || !object->IsAlive()) return;
  if (immediate) {
    DestroyNow(object);
    return;
  }
  Ref<Object> ref(object);
  if (std::find(_pendingDestroy.begin(), _pendingDestroy.end(), ref) == _pendingDestroy.end())
    _pendingDestroy.push_back(ref);
}

void World::DestroyNow(Object* object) {
  if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
    // Disables the whole subtree first, so all its disable hooks run before the first destroy
    // hook.
    if (sceneObject->_activeInHierarchy && !sceneObject->_destroying) Deactivate(*sceneObject);
    DestroySceneObject(*sceneObject);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    // Refused because the object's other methods use its transform without a null check.
    if (dynamic_cast<Transform*>(component)) {
      Log::Error("[World]: Destroy | a Transform goes only with its object: {}", component->GetPath());
      return;
    }
    DestroyComponent(*component);
  } else {
    if (auto* asset = dynamic_cast<DataAsset*>(object); asset && asset->IsAlive()) asset->OnAssetDestroyed();
    _objects.MarkDead(object);
  }
}

void World::DestroyComponent(Component& component) {
  if (component._destroying) return;
  DisableComponent(component);
  // Set before the hook, so a Destroy of the same component from within it returns at once.
  component._destroying = true;
  if (component._awoken) CallHook(component, &Component::OnOnDestroy, "OnOnDestroy");
  // Stopped after the hook, so work that the hook itself started for this component ends too.
  _scheduler.StopAllOwnedBy(&component);
  std::erase(component._sceneObject->_components, &component);
  _objects.MarkDead(&component);
}

// Runs the object's own destroy hooks first, while its parent and children are still linked, then
// destroys the children, and only then unlinks the object and marks it dead.
void World::DestroySceneObject(SceneObject& object) {
  if (object._destroying) return;
  object._destroying = true;
  std::vector<Component*> components = object._components;
  for (Component* component : components) {
    DisableComponent(*component);
    if (component->_awoken && !component->_destroying) {
      component->_destroying = true;
      CallHook(*component, &Component::OnOnDestroy, "OnOnDestroy");
    }
    // Covers components that never awoke: they get no destroy hook, but lookups must skip them as
    // well.
    component->_destroying = true;
  }
  // A copy, because each child erases itself from this object's child list.
  std::vector<Transform*> children = object._transform->_children;
  for (Transform* child : children) DestroySceneObject(child->GetSceneObject());
  if (Transform* parent = object._transform->_parent)
    std::erase(parent->_children, object._transform);
  else if (object._scene)
    std::erase(object._scene->_roots, &object);
  object._transform->_parent = nullptr;
  for (Component* component : components) {
    _scheduler.StopAllOwnedBy(component);
    _objects.MarkDead(component);
  }
  _scheduler.StopAllOwnedBy(&object);
  _objects.MarkDead(&object);
}

void World::FinishDestruction() {
  // Destroy hooks may destroy more; they join this same pass.
  for (size_t i = 0; i < _pendingDestroy.size(); ++i) {
    // Null when an earlier entry already took the object along, such as a child queued after its
    // parent.
    if (Object* object = _pendingDestroy[i].Get()) DestroyNow(object);
  }
  _pendingDestroy.clear();
}

void World::AddSystem(FramePhase phase, std::function<void()> system) {
  // Held by pointer so that a running system may add another: the vector can grow without moving
  // the function being executed.
  _systems[static_cast<size_t>(phase)].push_back(std::make_unique<std::function<void()>>(std::move(system)));
}

void World::Post(std::function<void()> call) {
  _posted.push_back(std::move(call));
}

void World::RunPhase(FramePhase phase) {
  auto& systems = _systems[static_cast<size_t>(phase)];
  // The size is read on each turn, so a system added to this phase while it runs still gets its
  // call in this pass.
  for (size_t i = 0; i < systems.size(); ++i) {
    try {
      (*systems[i])();
    } catch (const std::exception& e) {
      Log::Error("[World]: frame system failed: {}", e.what());
    }
  }
}

void World::RunStartHooks() {
  // Starts queued by these starts run in this same pass.
  for (size_t i = 0; i < _pendingStarts.size(); ++i) {
    Component* component = _pendingStarts[i].Get();
    // The component may have been destroyed since it was queued.
    if (!component) continue;
    if (!component->_activeAndEnabled) {
      component->_startQueued = false;  // queued again when next enabled
      continue;
    }
    component->_startQueued = false;
    component->_started = true;
    // CollectActiveComponents takes only started components, so this one joins the list from the
    // next rebuild.
    _activeStale = true;
    CallHook(*component, &Component::OnStart, "OnStart");
  }
  _pendingStarts.clear();
}

void World::CollectActiveComponents(std::vector<Component*>& out) const {
  out.clear();
  // A member buffer, reused so that rebuilding the list need not allocate each time.
  std::vector<Transform*>& stack = _walk;
  stack.clear();
  for (const auto& scene : _scenes) {
    for (SceneObject* root : scene->_roots) {
      if (!root->_activeInHierarchy) continue;
      stack.push_back(root->_transform);
      while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        SceneObject& object = t->GetSceneObject();
        // Nothing below an inactive object can be active, so the whole branch is dropped.
        if (!object._activeInHierarchy) continue;
        for (Component* component : object._components)
          if (component->_activeAndEnabled && component->_started) out.push_back(component);
        // Pushed in reverse so that the first child is popped first: a root with children A and B,
        // and A1 below A, gives root, A, A1, B.
        for (auto it = t->_children.rbegin(); it != t->_children.rend(); ++it) stack.push_back(*it);
      }
    }
  }
}

void World::RunUpdateHooks(int which) {
  // `which` indexes both tables, 0 for fixed, 1 for normal and 2 for late updates, so their order
  // must match.
  static constexpr void (Component::* hooks[])() = {&Component::OnFixedUpdate, &Component::OnUpdate,
                                                    &Component::OnLateUpdate};
  static constexpr const char* names[] = {"OnFixedUpdate", "OnUpdate", "OnLateUpdate"};
  if (_activeStale) {
    CollectActiveComponents(_active);
    _activeStale = false;
  }
  // A copy: hooks may enable, disable or move what the cached list holds.
  _iteration.assign(_active.begin(), _active.end());
  std::vector<Component*> components;
  // The list is walked from a local, so a nested call can't overwrite it; the swap after the loop
  // hands the buffer back for reuse.
  components.swap(_iteration);
  // Reading a component destroyed by an earlier hook works because dead objects keep their memory
  // until FreeDead.
  for (Component* component : components)
    if (component->IsAlive() && component->_activeAndEnabled)
      CallHook(*component, hooks[which], names[which]);
  components.swap(_iteration);
}

void World::RunPhysicsSteps() {
  double frameDelta = _time.deltaTime;
  // With fixedTime 0.10, a step of 0.02 and time 0.15, steps end at 0.12 and 0.14, and the
  // remaining 0.01 carries over to the next frame. The small tolerance lets a step run when
  // rounding puts the sum just above the time.
  while (_time.fixedTime + _time.fixedDeltaTime <= _time.time + 1e-9) {
    _time.inFixedStep = true;
    // Hooks and systems inside the step read the step length as deltaTime; the frame's value is
    // restored after the loop.
    _time.deltaTime = _time.fixedDeltaTime;
    _time.fixedTime += _time.fixedDeltaTime;
    RunUpdateHooks(0);
    _services.Get<Streams>().Run(StreamKind::PhysicsStep);
    RunPhase(FramePhase::BeforeStep);
    RunPhase(FramePhase::Simulate);
    RunPhase(FramePhase::AfterStep);
    _scheduler.Clock().time = _time.time;
    _scheduler.RunFixedStep();
    _time.inFixedStep = false;
  }
  _time.deltaTime = frameDelta;
}

void World::RunFrame(double unscaledDelta) {
  MakeCurrent();
  _time.unscaledDeltaTime = unscaledDelta;
  _time.unscaledTime += unscaledDelta;
  // Caps a long frame: at the default limit and scale 1, a 2 second stall advances scaled time by
  // a third of a second, about 16 steps of 0.02, while unscaledTime counts the full 2 seconds.
  _time.deltaTime = std::min(unscaledDelta, _time.maximumDeltaTime) * _time.timeScale;
  _time.time += _time.deltaTime;
  ++_time.frameCount;
  SchedulerClock& clock = _scheduler.Clock();
  clock.frame = _time.frameCount;
  clock.time = _time.time;
  clock.unscaledTime = _time.unscaledTime;

  // 1. Input, worker results, finished loads, posted calls; then start hooks that are due.
  std::vector<std::function<void()>> posted;
  // Swapped out first, so a call posted by one of these waits for the next frame.
  posted.swap(_posted);
  for (auto& call : posted) call();
  RunPhase(FramePhase::Input);
  // Runs ahead of physics and updates, so a component gets OnStart before its first update hook;
  // one enabled later in the frame waits for the next frame.
  RunStartHooks();
  // 2. Physics steps.
  RunPhysicsSteps();
  RunPhase(FramePhase::AfterPhysics);
  // 3. Update hooks; tasks and streams; routines; tweens.
  RunUpdateHooks(1);
  _scheduler.RunTasks();
  _services.Get<Streams>().Run(StreamKind::Frame);
  _scheduler.RunRoutines();
  RunPhase(FramePhase::AfterUpdate);
  // 4. Animation, late-update hooks, cameras.
  RunPhase(FramePhase::Animate);
  RunUpdateHooks(2);
  _services.Get<Streams>().Run(StreamKind::AfterFrame);
  RunPhase(FramePhase::AfterLateUpdate);
  // 5. Drawing.
  RunPhase(FramePhase::Draw);
  // 6. End of frame, destruction, the save commit.
  _scheduler.RunEndOfFrame();
  RunPhase(FramePhase::EndOfFrame);
  // Objects queued by Destroy took part in the frame up to here, drawing included.
  FinishDestruction();
  RunPhase(FramePhase::Commit);
  // Last in the frame, so pointers to objects that died during it stay readable until now.
  _objects.FreeDead();
}

void World::Quit() {
  // The hooks run before the flag is set, so they still see a world that is not quitting.
  for (auto& hook : _quitHooks) hook();
  _quitting = true;
}

}  // namespace engine
