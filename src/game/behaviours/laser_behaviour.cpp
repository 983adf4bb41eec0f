#include "game/behaviours/laser_behaviour.h"

#include <fmt/format.h>

#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"

namespace game {

class LaserBehaviour::IdleState final : public characters::AbstractState {
  void OnEnter() override {
    LaserBehaviour* laser = GetStateMachine<LaserBehaviour>();
    laser->SetBeam(false);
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
      .Field("_changeStatesOnTimer", &T::_changeStatesOnTimer)
      .Field("_idleTime", &T::_idleTime)
      .Field("_activeTime", &T::_activeTime)
      .Field("_laser", &T::_laser)
      .Field("_colliderRaycastObjectsContainer", &T::_colliderRaycastObjectsContainer)
      .Field("_idleTween", &T::_idleTween)
      .Field("_activeTween", &T::_activeTween)
      .Property("IsActivated", &T::GetIsActivated)
      .Operation("Activate", &T::Activate);
}

void LaserBehaviour::OnAwake() {
  _timerID = static_cast<int>(engine::StableHash(fmt::format("{0}_LaserBehaviourTimer", GetInstanceID())));
  for (core::TweenInfo* tween : {&_idleTween, &_activeTween})
    if (!tween->GetOwner()) tween->SetOwner(&GetSceneObject());
  std::vector<std::unique_ptr<characters::AbstractState>> states;
  states.push_back(characters::AbstractState::Create<IdleState>(LaserStates::IDLE, this));
  states.push_back(characters::AbstractState::Create<ActiveState>(LaserStates::ACTIVE, this));
  Initialize(_startState, std::move(states));
}

void LaserBehaviour::Activate(bool activate) {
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
  tween.SetTime(static_cast<float>(time.Time.GetValue()));
  tween.CreateTween();
  core::TimersController* timers = core::TimersController::Instance();
  if (!timers) return;
  timers->RemoveTimer(_timerID, false);
  timers->StartTimer(time, _timerID, engine::Bind(this, [this, next] { TransitionToState(next); }));
}

}  // namespace game
