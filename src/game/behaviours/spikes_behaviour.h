// SpikesBehaviour: a spike trap that goes idle, prewarm, active and fading. Only while active
// is it sticky (its Stickable glues what touches it) and does its trigger container list what is
// inside (wired in data to whatever hurts). With `_changeStatesOnTimer` each state lasts its
// TimerInfo and hands over to the next on the world's TimersController, under one tag per trap,
// so a new state always replaces the pending timer. Each state plays its tween on entry.
//
// The trap refers to its Stickable and container (usually on its own template); they stay
// theirs. Disabling the trap does not stop its timer.
#pragma once

#include "characters/ai/state_machine.h"
#include "core/detection/trigger_objects_container.h"
#include "core/timers/timer_info.h"
#include "core/tweens/tween_info.h"
#include "game/behaviours/activatable.h"
#include "game/behaviours/sticky.h"

namespace game {

class SpikesBehaviour final : public characters::AbstractFiniteStateMachine, public IActivatable {
 public:
  enum class SpikesStates : int32_t { IDLE = 0, PREWARM = 1, ACTIVE = 2, FADING = 3 };
  static void Describe(engine::TypeBuilder<SpikesBehaviour>& type);

  bool GetIsActivated() const override { return _isActivated; }
  /// Straight to ACTIVE (no prewarm) or IDLE.
  void Activate(bool activate) override;
  int GetTimerID() const { return _timerID; }

  SpikesStates _startState = SpikesStates::IDLE;
  bool _changeStatesOnTimer = false;
  core::TimerInfo _idleTime;
  core::TimerInfo _prewarmTime;
  core::TimerInfo _activeTime;
  core::TimerInfo _fadingTime;
  engine::Ref<Stickable> _stickable;
  engine::Ref<core::ColliderTriggerObjectsContainer> _colliderTriggerObjectsContainer;
  core::TweenInfo _idleTweenInfo;
  core::TweenInfo _prewarmTweenInfo;
  core::TweenInfo _activeTweenInfo;
  core::TweenInfo _fadingTweenInfo;

 private:
  class IdleState;
  class PrewarmState;
  class ActiveState;
  class FadingState;

  void OnAwake() override;
  /// The state's tween, then (when cycling) a fresh timer that requests `next` at its end.
  void EnterState(core::TweenInfo& tween, core::TimerInfo& time, SpikesStates next);
  void SetArmed(bool armed);

  int _timerID = 0;
  bool _isActivated = false;
};

}  // namespace game
