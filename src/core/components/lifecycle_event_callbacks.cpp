/*
 * Passes the component's life moments on to events wired in data. OnAwake decides once which of
 * the three repeating moments are passed on, and their methods then only test a flag; the single
 * moments are raised unconditionally.
 */
#include "core/components/lifecycle_event_callbacks.h"

namespace core {

void LifecycleEventCallbacks::Describe(engine::TypeBuilder<LifecycleEventCallbacks>& type) {
  using T = LifecycleEventCallbacks;
  type.Base<engine::Component>()
      .Field("_onCreated", &T::_onCreated)
      .Note("Raised when the component is created.")
      .Field("_onStarted", &T::_onStarted)
      .Note("Raised when the object starts, before its first frame.")
      .Field("_onEnabled", &T::_onEnabled)
      .Note("Raised each time the component is enabled.")
      .Field("_onDisabled", &T::_onDisabled)
      .Note("Raised each time the component is disabled.")
      .Field("_onFrame", &T::_onFrame)
      .Note("Raised every frame; only when data wired a handler to it.")
      .Field("_onPhysicsStep", &T::_onPhysicsStep)
      .Note("Raised every physics step; only when data wired a handler to it.")
      .Field("_onAfterFrame", &T::_onAfterFrame)
      .Note(
          "Raised at the end of every frame, after the frame's updates; only when data wired a handler to "
          "it.")
      .Field("_onDestroyed", &T::_onDestroyed)
      .Note("Raised when the component is destroyed.");
}

// WiredCount is used, so a listener added from code does not connect a moment by itself. The flags
// are set before `_onCreated` is raised, so its handlers cannot influence them.
void LifecycleEventCallbacks::OnAwake() {
  _frameConnected = _onFrame.WiredCount() > 0;
  _stepConnected = _onPhysicsStep.WiredCount() > 0;
  _afterFrameConnected = _onAfterFrame.WiredCount() > 0;
  _onCreated.Invoke();
}

void LifecycleEventCallbacks::OnUpdate() {
  if (_frameConnected) _onFrame.Invoke();
}

// Has its own flag, so wiring only `_onFrame` leaves the physics step and after-frame events
// unraised.
void LifecycleEventCallbacks::OnFixedUpdate() {
  if (_stepConnected) _onPhysicsStep.Invoke();
}

void LifecycleEventCallbacks::OnLateUpdate() {
  if (_afterFrameConnected) _onAfterFrame.Invoke();
}

}  // namespace core
