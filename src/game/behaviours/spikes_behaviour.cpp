/*
 * Runs a trap as a four-state machine whose states do their work on entry. Each state reaches back
 * to the trap and hands EnterState its tween, its duration and its successor; when cycling, the
 * end of the timer requests that successor, which closes the loop. OnAwake has to come first,
 * since it sets the timer tag, fills in the tween owners and registers the states. Activate joins
 * the same loop from outside.
 */
#include "game/behaviours/spikes_behaviour.h"

#include <fmt/format.h>

#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"

namespace game {

class SpikesBehaviour::IdleState final : public characters::AbstractState {
  void OnEnter() override {
    SpikesBehaviour* spikes = GetStateMachine<SpikesBehaviour>();
    // Disarming here also covers Activate(false), which can jump from active straight to idle.
    spikes->SetArmed(false);
    spikes->EnterState(spikes->_idleTweenInfo, spikes->_idleTime, SpikesStates::PREWARM);
  }
};

class SpikesBehaviour::PrewarmState final : public characters::AbstractState {
  void OnEnter() override {
    SpikesBehaviour* spikes = GetStateMachine<SpikesBehaviour>();
    // Arming is left as the previous state set it; it is the entry to ACTIVE that turns it on.
    spikes->EnterState(spikes->_prewarmTweenInfo, spikes->_prewarmTime, SpikesStates::ACTIVE);
  }
};

class SpikesBehaviour::ActiveState final : public characters::AbstractState {
  void OnEnter() override {
    SpikesBehaviour* spikes = GetStateMachine<SpikesBehaviour>();
    spikes->SetArmed(true);
    spikes->EnterState(spikes->_activeTweenInfo, spikes->_activeTime, SpikesStates::FADING);
  }
};

class SpikesBehaviour::FadingState final : public characters::AbstractState {
  void OnEnter() override {
    SpikesBehaviour* spikes = GetStateMachine<SpikesBehaviour>();
    spikes->EnterState(spikes->_fadingTweenInfo, spikes->_fadingTime, SpikesStates::IDLE);
  }
};

void SpikesBehaviour::Describe(engine::TypeBuilder<SpikesBehaviour>& type) {
  using T = SpikesBehaviour;
  type.Base<characters::AbstractFiniteStateMachine>()
      .Interface<IActivatable>()
      .Field("_startState", &T::_startState)
      .Note("The state the trap starts in: idle, prewarm, active or fading.")
      .Field("_changeStatesOnTimer", &T::_changeStatesOnTimer)
      .Note(
          "Whether the trap goes from idle to prewarm to active to fading and back on its own, each state "
          "lasting its time; off changes state only through Activate.")
      .Field("_idleTime", &T::_idleTime)
      .Note("How long the idle state lasts when cycling.")
      .Field("_prewarmTime", &T::_prewarmTime)
      .Note("How long the prewarm state lasts when cycling, before the spikes arm.")
      .Field("_activeTime", &T::_activeTime)
      .Note("How long the active (armed) state lasts when cycling.")
      .Field("_fadingTime", &T::_fadingTime)
      .Note("How long the fading state lasts when cycling, after the spikes disarm.")
      .Field("_stickable", &T::_stickable)
      .Note("The glue that holds what touches the trap, sticky only while active; none glues nothing.")
      .Field("_colliderTriggerObjectsContainer", &T::_colliderTriggerObjectsContainer)
      .Note(
          "The trigger container that lists what is inside, checking only while active; none checks nothing.")
      .Field("_idleTweenInfo", &T::_idleTweenInfo)
      .Note("The tween played when the idle state starts; without an owner it acts on the trap's object.")
      .Field("_prewarmTweenInfo", &T::_prewarmTweenInfo)
      .Note("The tween played when the prewarm state starts; without an owner it acts on the trap's object.")
      .Field("_activeTweenInfo", &T::_activeTweenInfo)
      .Note("The tween played when the active state starts; without an owner it acts on the trap's object.")
      .Field("_fadingTweenInfo", &T::_fadingTweenInfo)
      .Note("The tween played when the fading state starts; without an owner it acts on the trap's object.")
      .Property("IsActivated", &T::GetIsActivated)
      .Note("The last value given to Activate (false until then).")
      .Operation("Activate", &T::Activate)
      .Note(
          "Goes straight to the active state (true, no prewarm) or to idle (false); when cycling, the new "
          "state's timer replaces the pending one.");
}

void SpikesBehaviour::OnAwake() {
  // The instance ID is part of the hashed text so that each trap hashes a different string. With a
  // shared tag, one trap's RemoveTimer could cancel another's pending change.
  _timerID = static_cast<int>(engine::StableHash(fmt::format("{0}_spikesBehaviourTimer", GetInstanceID())));
  // Fills in missing owners and keeps those set in data. This comes before Initialize so that the
  // start state's tween already has an object to act on.
  for (core::TweenInfo* tween : {&_idleTweenInfo, &_prewarmTweenInfo, &_activeTweenInfo, &_fadingTweenInfo})
    if (!tween->GetOwner()) tween->SetOwner(&GetSceneObject());
  std::vector<std::unique_ptr<characters::AbstractState>> states;
  states.push_back(characters::AbstractState::Create<IdleState>(SpikesStates::IDLE, this));
  states.push_back(characters::AbstractState::Create<PrewarmState>(SpikesStates::PREWARM, this));
  states.push_back(characters::AbstractState::Create<ActiveState>(SpikesStates::ACTIVE, this));
  states.push_back(characters::AbstractState::Create<FadingState>(SpikesStates::FADING, this));
  // Ownership of the states moves to the state machine, and the local vector must not be used
  // after this.
  Initialize(_startState, std::move(states));
}

void SpikesBehaviour::Activate(bool activate) {
  // Timer-driven changes leave this flag alone, so it records the last request and not the current
  // state: after Activate(true) a cycling trap still reports true once it has gone back to idle.
  _isActivated = activate;
  TransitionToState(activate ? SpikesStates::ACTIVE : SpikesStates::IDLE);
}

void SpikesBehaviour::EnterState(core::TweenInfo& tween, core::TimerInfo& time, SpikesStates next) {
  // Played ahead of the early returns, so a trap that does not cycle, or has no timers controller,
  // still shows its tween.
  tween.CreateTween();
  if (!_changeStatesOnTimer) return;
  core::TimersController* timers = core::TimersController::Instance();
  if (!timers) return;
  // The old timer carries its own successor. If Activate(true) interrupts idle, the pending timer
  // would still request PREWARM and pull the trap out of ACTIVE; removing it leaves just the new
  // one, which leads to FADING.
  timers->RemoveTimer(_timerID, false);
  // `next` is captured by value because the timer ends long after this call has returned.
  timers->StartTimer(time, _timerID, engine::Bind(this, [this, next] { TransitionToState(next); }));
}

void SpikesBehaviour::SetArmed(bool armed) {
  // The glue and the container are optional independently: a trap with one of them still switches
  // that one.
  if (Stickable* stickable = _stickable.Get()) stickable->SetIsStickable(armed);
  if (core::ColliderTriggerObjectsContainer* container = _colliderTriggerObjectsContainer.Get()) {
    if (armed)
      container->StartChecking();
    else
      container->StopChecking();
  }
}

}  // namespace game
