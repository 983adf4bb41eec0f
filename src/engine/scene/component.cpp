/*
 * Passes a component's requests on to its scene object and, through that, to the world.
 * `_sceneObject` is used untested, so the component must already be attached.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

Transform& Component::GetTransform() const {
  return _sceneObject->GetTransform();
}

World& Component::GetWorld() const {
  return _sceneObject->GetWorld();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // The flag is stored even when no hook may run: an inactive object's component only remembers
  // its setting, and one being destroyed is not enabled or disabled again from here.
  if (_destroying || !_sceneObject->IsActiveInHierarchy()) return;
  if (enabled)
    GetWorld().EnableComponent(*this);
  else
    GetWorld().DisableComponent(*this);
}

std::string Component::GetPath() const {
  return _sceneObject->GetPath();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return GetWorld().GetScheduler().Start(std::move(routine), WeakOwner::Of(this), true);
}

void Component::StopRoutine(RoutineHandle handle) {
  GetWorld().GetScheduler().Stop(handle);
}

Subscription Component::Every(StreamKind kind, Delegate<> callback) {
  return Streams::Subscribe(GetWorld(), kind, std::move(callback));
}

}  // namespace engine
