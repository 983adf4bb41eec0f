#include "core/components/lifecycle_event_callbacks.h"

#include "engine/base/serde.h"

namespace core {

void LifecycleEventCallbacks::Describe(engine::TypeBuilder<LifecycleEventCallbacks>& type) {
  using T = LifecycleEventCallbacks;
  type.Base<engine::Component>()
      .Field("_onCreated", &T::_onCreated)
      .Field("_onStarted", &T::_onStarted)
      .Field("_onEnabled", &T::_onEnabled)
      .Field("_onDisabled", &T::_onDisabled)
      .Field("_onFrame", &T::_onFrame)
      .Field("_onPhysicsStep", &T::_onPhysicsStep)
      .Field("_onAfterFrame", &T::_onAfterFrame)
      .Field("_onDestroyed", &T::_onDestroyed);
}

void LifecycleEventCallbacks::OnAwake() {
  _frameConnected = _onFrame.WiredCount() > 0;
  _stepConnected = _onPhysicsStep.WiredCount() > 0;
  _afterFrameConnected = _onAfterFrame.WiredCount() > 0;
  _onCreated.Invoke();
}

void LifecycleEventCallbacks::OnUpdate() {
  if (_frameConnected) _onFrame.Invoke();
}

void LifecycleEventCallbacks::OnFixedUpdate() {
  if (_stepConnected) _onPhysicsStep.Invoke();
}

void LifecycleEventCallbacks::OnLateUpdate() {
  if (_afterFrameConnected) _onAfterFrame.Invoke();
}

}  // namespace core
