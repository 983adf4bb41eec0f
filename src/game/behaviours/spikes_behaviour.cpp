#include "game/behaviours/spikes_behaviour.h"

#include <fmt/format.h>

#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"

namespace game {

class SpikesBehaviour::IdleState final : public characters::AbstractState {
  void OnEnter() override {
    SpikesBehaviour* spikes = GetStateMachine<SpikesBehaviour>();
    spikes->SetArmed(false);
    spikes->EnterState(spikes->_idleTweenInfo, spikes->_idleTime, SpikesStates::PREWARM);
  }
};

class SpikesBehaviour::PrewarmState final : public characters::AbstractState {
  void OnEnter() override {
    SpikesBehaviour* spikes = GetStateMachine<SpikesBehaviour>();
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
      .Field("_changeStatesOnTimer", &T::_changeStatesOnTimer)
      .Field("_idleTime", &T::_idleTime)
      .Field("_prewarmTime", &T::_prewarmTime)
      .Field("_activeTime", &T::_activeTime)
      .Field("_fadingTime", &T::_fadingTime)
      .Field("_stickable", &T::_stickable)
      .Field("_colliderTriggerObjectsContainer", &T::_colliderTriggerObjectsContainer)
      .Field("_idleTweenInfo", &T::_idleTweenInfo)
      .Field("_prewarmTweenInfo", &T::_prewarmTweenInfo)
      .Field("_activeTweenInfo", &T::_activeTweenInfo)
      .Field("_fadingTweenInfo", &T::_fadingTweenInfo)
      .Property("IsActivated", &T::GetIsActivated)
      .Operation("Activate", &T::Activate);
}

void SpikesBehaviour::OnAwake() {
  _timerID = static_cast<int>(engine::StableHash(fmt::format("{0}_spikesBehaviourTimer", GetInstanceID())));
  for (core::TweenInfo* tween : {&_idleTweenInfo, &_prewarmTweenInfo, &_activeTweenInfo, &_fadingTweenInfo})
    if (!tween->GetOwner()) tween->SetOwner(&GetSceneObject());
  std::vector<std::unique_ptr<characters::AbstractState>> states;
  states.push_back(characters::AbstractState::Create<IdleState>(SpikesStates::IDLE, this));
  states.push_back(characters::AbstractState::Create<PrewarmState>(SpikesStates::PREWARM, this));
  states.push_back(characters::AbstractState::Create<ActiveState>(SpikesStates::ACTIVE, this));
  states.push_back(characters::AbstractState::Create<FadingState>(SpikesStates::FADING, this));
  Initialize(_startState, std::move(states));
}

void SpikesBehaviour::Activate(bool activate) {
  _isActivated = activate;
  TransitionToState(activate ? SpikesStates::ACTIVE : SpikesStates::IDLE);
}

void SpikesBehaviour::EnterState(core::TweenInfo& tween, core::TimerInfo& time, SpikesStates next) {
  tween.CreateTween();
  if (!_changeStatesOnTimer) return;
  core::TimersController* timers = core::TimersController::Instance();
  if (!timers) return;
  timers->RemoveTimer(_timerID, false);
  timers->StartTimer(time, _timerID, engine::Bind(this, [this, next] { TransitionToState(next); }));
}

void SpikesBehaviour::SetArmed(bool armed) {
  if (Stickable* stickable = _stickable.Get()) stickable->SetIsStickable(armed);
  if (core::ColliderTriggerObjectsContainer* container = _colliderTriggerObjectsContainer.Get()) {
    if (armed)
      container->StartChecking();
    else
      container->StopChecking();
  }
}

}  // namespace game
