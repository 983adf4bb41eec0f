// LifecycleEventCallbacks: raises an event at each moment of its own life. The frame, physics
// step and after-frame events are connected when the component is created, and only those that
// have a listener wired in data by then: one with none is never raised for its moment, even if
// code adds listeners later.
#pragma once

#include "engine/base/event.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace core {

class LifecycleEventCallbacks final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<LifecycleEventCallbacks>& type);

  engine::Event<> _onCreated;
  engine::Event<> _onStarted;
  engine::Event<> _onEnabled;
  engine::Event<> _onDisabled;
  engine::Event<> _onFrame;
  engine::Event<> _onPhysicsStep;
  engine::Event<> _onAfterFrame;
  engine::Event<> _onDestroyed;

 private:
  void OnAwake() override;
  void OnStart() override { _onStarted.Invoke(); }
  void OnOnEnable() override { _onEnabled.Invoke(); }
  void OnOnDisable() override { _onDisabled.Invoke(); }
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnLateUpdate() override;
  void OnOnDestroy() override { _onDestroyed.Invoke(); }

  bool _frameConnected = false;
  bool _stepConnected = false;
  bool _afterFrameConnected = false;
};

}  // namespace core
