// LaserBehaviour: a laser trap that is idle or active. While active its Laser draws the beam and
// its cast container lists what the beam touches (wired in data to whatever hurts). With
// `_changeStatesOnTimer` each state lasts its TimerInfo on the world's TimersController, under
// one tag per trap, and plays its tween over that time on entry.
//
// The trap refers to its Laser and container (usually on its own template); they stay theirs.
// Disabling the trap does not stop its timer.
#pragma once

#include "characters/ai/state_machine.h"
#include "core/detection/laser.h"
#include "core/detection/raycast_objects_container.h"
#include "core/timers/timer_info.h"
#include "core/tweens/tween_info.h"
#include "game/behaviours/activatable.h"

namespace game {

class LaserBehaviour final : public characters::AbstractFiniteStateMachine, public IActivatable {
 public:
  enum class LaserStates : int32_t { IDLE = 0, ACTIVE = 1 };
  static void Describe(engine::TypeBuilder<LaserBehaviour>& type);

  bool GetIsActivated() const override { return _isActivated; }
  void Activate(bool activate) override;
  int GetTimerID() const { return _timerID; }

  LaserStates _startState = LaserStates::IDLE;
  bool _changeStatesOnTimer = false;
  core::TimerInfo _idleTime;
  core::TimerInfo _activeTime;
  engine::Ref<core::Laser> _laser;
  engine::Ref<core::ColliderRaycastObjectsContainer> _colliderRaycastObjectsContainer;
  core::TweenInfo _idleTween;
  core::TweenInfo _activeTween;

 private:
  class IdleState;
  class ActiveState;

  void OnAwake() override;
  void SetBeam(bool on);
  /// When cycling: the tween over the state's length, then a fresh timer that requests `next`.
  void Cycle(core::TweenInfo& tween, core::TimerInfo& time, LaserStates next);

  int _timerID = 0;
  bool _isActivated = false;
};

}  // namespace game
