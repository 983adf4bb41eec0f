#include "characters/ai/go_to_destination_attack_state_machine.h"

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/aim_ability.h"
#include "characters/abilities/damage_ability.h"
#include "characters/abilities/inventory_ability.h"
#include "characters/abilities/nav_mesh_agent_ability.h"
#include "engine/base/serde.h"

namespace characters {

using G = GoToDestinationAttackStateMachine;

class G::GoToDestinationState final : public AbstractState {
 public:
  engine::Ref<G> _stateMachine;  // cached on enter
  void OnEnter() override {
    _stateMachine = engine::Ref<G>(GetStateMachine<G>());
    G& m = *_stateMachine;
    if (NavMeshAgentAbility* agent = m._navMeshAgentAbility.Get())
      agent->OnDestinationReached.AddListener(engine::Bind(&m, &G::OnDestinationReached));
  }
  void OnUpdate() override {
    G& m = *_stateMachine;
    if (m.IsOwnerDead()) return;  // a dead enemy walks nowhere
    NavMeshAgentAbility* agent = m._navMeshAgentAbility.Get();
    if (agent && m._destination) agent->MoveToLocation(m._destination->GetPosition());
  }
  void OnExit() override {
    G& m = *_stateMachine;
    if (NavMeshAgentAbility* agent = m._navMeshAgentAbility.Get())
      agent->OnDestinationReached.RemoveListener(engine::Bind(&m, &G::OnDestinationReached));
  }
};

class G::AttackState final : public AbstractState {
 public:
  engine::Ref<G> _stateMachine;  // cached on enter
  void OnEnter() override { _stateMachine = engine::Ref<G>(GetStateMachine<G>()); }
  void OnUpdate() override {
    G& m = *_stateMachine;
    if (m.IsOwnerDead()) return;
    m.ApplyAttackValues();
    if (!m.HasLivingTarget()) return;
    if (m._getBackToDestinationIfFarAway && m._destination &&
        glm::length(m.BodyPosition() - m._destination->GetPosition()) >= m._minDistanceToGetBack) {
      TransitionToState(BehaviourStates::GO_TO_DESTINATION);
      return;
    }
    if (m._attackOnRaycastReached && !m.IsAttackCastPassed()) return;
    if (m._attackAfterAim) m.AimAt(m.TargetPosition() + m._aimOffset.GetValue(), m.TargetPosition());
    m.AttackStep();
  }
  void OnExit() override { _stateMachine->LeaveAttack(); }
};

void G::Describe(engine::TypeBuilder<G>& type) {
  type.Base<AbstractFiniteStateMachine>()
      .Field("_abilityController", &G::_abilityController)
      .Field("_navMeshAgentAbility", &G::_navMeshAgentAbility)
      .Field("_inventoryAbility", &G::_inventoryAbility)
      .Field("_damageAbility", &G::_damageAbility)
      .Field("_destination", &G::_destination)
      .Field("_getBackToDestinationIfFarAway", &G::_getBackToDestinationIfFarAway)
      .Field("_minDistanceToGetBack", &G::_minDistanceToGetBack)
      .Field("_equipmentSlotForAttack", &G::_equipmentSlotForAttack)
      .Field("_attackOnRaycastReached", &G::_attackOnRaycastReached)
      .Field("_attackRaycaster", &G::_attackRaycaster)
      .Field("_attackColliderChecker", &G::_attackColliderChecker)
      .Field("_attackAfterAim", &G::_attackAfterAim)
      .Field("_aimAbility", &G::_aimAbility)
      .Field("_aimOffset", &G::_aimOffset)
      .Field("_changeMaxWalkSpeed", &G::_changeMaxWalkSpeed)
      .Field("_maxWalkSpeed", &G::_maxWalkSpeed)
      .Field("_changeRotationRate", &G::_changeRotationRate)
      .Field("_rotationRate", &G::_rotationRate)
      .Field("_changeLocomotionClampMagnitude", &G::_changeLocomotionClampMagnitude)
      .Field("_locomotionClampMagnitude", &G::_locomotionClampMagnitude)
      .Field("_targetType", &G::_targetType)
      .Field("_targetDamagable", &G::_targetDamagable)
      .Field("_targetSOTags", &G::_targetSOTags)
      .Property("CurrentState", &G::GetState)
      .Operation("GetAim", &G::GetAim);
}

void G::GetAim() {
  _aimAbility = GetSceneObject().GetComponentInParent<AimAbility>(true);
}

void G::OnOnEnable() {
  if (_subscribed) return;
  if (DamageAbility* damage = _damageAbility.Get()) {
    damage->GetDamagableInfo().OnDeath.AddListener(
        engine::Bind(static_cast<EnemyStateMachine*>(this), &EnemyStateMachine::OnOwnerDeath));
    _subscribed = true;
  }
}

void G::OnOnDisable() {
  if (!_subscribed) return;
  _subscribed = false;
  if (DamageAbility* damage = _damageAbility.Get())
    damage->GetDamagableInfo().OnDeath.RemoveListener(
        engine::Bind(static_cast<EnemyStateMachine*>(this), &EnemyStateMachine::OnOwnerDeath));
}

void G::OnStart() {
  CacheAttackValues();
  std::vector<std::unique_ptr<AbstractState>> states;
  states.push_back(AbstractState::Create<GoToDestinationState>(BehaviourStates::GO_TO_DESTINATION, this));
  states.push_back(AbstractState::Create<AttackState>(BehaviourStates::ATTACK, this));
  Initialize(BehaviourStates::GO_TO_DESTINATION, std::move(states));
  AbstractFiniteStateMachine::OnStart();
  FindTargetAtStart();
}

void G::OnDestinationReached() {
  if (!_states.empty() && GetState() == BehaviourStates::GO_TO_DESTINATION)
    TransitionToState(BehaviourStates::ATTACK);
}

}  // namespace characters
