/*
 * Runs a trap with two states in which the beam and its touch checks go on and off together.
 * OnAwake hands an idle and an active state to the base state machine; entering either one sets
 * the beam and, with timed switching on, plays that state's tween and starts a timer that requests
 * the other state. Activate requests a state directly and relies on the same entry code. Both
 * states use one timer tag, so a new entry replaces the switch that was pending.
 */
#include "game/behaviours/laser_behaviour.h"

#include <fmt/format.h>

#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"

namespace game {

class LaserBehaviour::IdleState final : public characters::AbstractState {
  void OnEnter() override {
    LaserBehaviour* laser = GetStateMachine<LaserBehaviour>();
    laser->SetBeam(false);
    // Each state names the other as its successor, which keeps the cycle going for as long as
    // timed switching is on.
    laser->Cycle(laser->_idleTween, laser->_idleTime, LaserStates::ACTIVE);
  }
};

class LaserBehaviour::ActiveState final : public characters::AbstractState {
  void OnEnter() override {
    LaserBehaviour* laser = GetStateMachine<LaserBehaviour>();
    laser->SetBeam(true);
    laser->Cycle(laser->_activeTween, laser->_activeTime, LaserStates::IDLE);
  }
};

void LaserBehaviour::Describe(engine::TypeBuilder<LaserBehaviour>& type) {
  using T = LaserBehaviour;
  type.Base<characters::AbstractFiniteStateMachine>()
      .Interface<IActivatable>()
      .Field("_startState", &T::_startState)
      .Note("The state the trap starts in: idle (no beam) or active (beam on).")
      .Field("_changeStatesOnTimer", &T::_changeStatesOnTimer)
      .Note(
          "Whether the trap goes back and forth between idle and active on its own, each state lasting its "
          "time; off changes state only through Activate.")
      .Field("_idleTime", &T::_idleTime)
      .Note("How long the idle state lasts when cycling.")
      .Field("_activeTime", &T::_activeTime)
      .Note("How long the active state lasts when cycling.")
      .Field("_laser", &T::_laser)
      .Note("The beam drawn while active; none draws nothing.")
      .Field("_colliderRaycastObjectsContainer", &T::_colliderRaycastObjectsContainer)
      .Note("The cast container that checks what the beam touches while active; none checks nothing.")
      .Field("_idleTween", &T::_idleTween)
      .Note(
          "The tween played over the idle state's length when it starts, when cycling; without an owner it "
          "acts on the trap's object.")
      .Field("_activeTween", &T::_activeTween)
      .Note(
          "The tween played over the active state's length when it starts, when cycling; without an owner it "
          "acts on the trap's object.")
      .Property("IsActivated", &T::GetIsActivated)
      .Note("The last value given to Activate (false until then).")
      .Operation("Activate", &T::Activate)
      .Note(
          "Switches to the active state (true) or the idle state (false); when cycling, the new state's "
          "timer starts over.");
}

void LaserBehaviour::OnAwake() {
  // The instance identifier goes into the hashed text so that traps do not share a tag and remove
  // one another's timers. The tag and the tween owners are set before Initialize because entering
  // the start state can already need them in Cycle.
  _timerID = static_cast<int>(engine::StableHash(fmt::format("{0}_LaserBehaviourTimer", GetInstanceID())));
  for (core::TweenInfo* tween : {&_idleTween, &_activeTween})
    if (!tween->GetOwner()) tween->SetOwner(&GetSceneObject());
  std::vector<std::unique_ptr<characters::AbstractState>> states;
  states.push_back(characters::AbstractState::Create<IdleState>(LaserStates::IDLE, this));
  states.push_back(characters::AbstractState::Create<ActiveState>(LaserStates::ACTIVE, this));
  Initialize(_startState, std::move(states));
}

void LaserBehaviour::Activate(bool activate) {
  // Timed switches do not touch this flag: after Activate(true), a cycling trap that falls back to
  // idle still reports true.
  _isActivated = activate;
  TransitionToState(activate ? LaserStates::ACTIVE : LaserStates::IDLE);
}

void LaserBehaviour::SetBeam(bool on) {
  if (core::Laser* laser = _laser.Get()) {
    if (on)
      laser->StartLaser();
    else
      laser->StopLaser();
  }
  if (core::ColliderRaycastObjectsContainer* container = _colliderRaycastObjectsContainer.Get()) {
    if (on)
      container->StartChecking();
    else
      container->StopChecking();
  }
}

void LaserBehaviour::Cycle(core::TweenInfo& tween, core::TimerInfo& time, LaserStates next) {
  if (!_changeStatesOnTimer) return;
  // Set before the tween is created so that it lasts as long as the state: a time value of 2 gives
  // a tween time of 2.
  tween.SetTime(static_cast<float>(time.Time.GetValue()));
  tween.CreateTween();
  core::TimersController* timers = core::TimersController::Instance();
  // Without a timers controller the tween has been created but no switch is scheduled, so the trap
  // stays in this state until Activate is called.
  if (!timers) return;
  // Drops the timer left over when Activate cuts a state short; it could otherwise end the new
  // state too early.
  timers->RemoveTimer(_timerID, false);
  timers->StartTimer(time, _timerID, engine::Bind(this, [this, next] { TransitionToState(next); }));
}

}  // namespace game
