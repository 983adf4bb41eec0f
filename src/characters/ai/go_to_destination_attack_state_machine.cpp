/*
 * Runs a two-state enemy: it walks to a destination, and the agent's arrival event switches it to
 * attacking. The walking state listens for that event only between its enter and exit, and the
 * attacking state can send the enemy back when it is too far away. OnStart stores the body's
 * movement values, builds the states and then looks up the target, which only the attacking state
 * reads. The owner's death is listened to while the component is enabled; it stops the abilities
 * at once, and the states idle by testing health themselves.
 */
#include "characters/ai/go_to_destination_attack_state_machine.h"

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/aim_ability.h"
#include "characters/abilities/damage_ability.h"
#include "characters/abilities/inventory_ability.h"
#include "characters/abilities/nav_mesh_agent_ability.h"
#include "engine/base/type_registry.h"

namespace characters {

using G = GoToDestinationAttackStateMachine;

// Walks until the agent reports arrival. The listener is bound to the machine, not to this state,
// so the machine decides whether the arrival still matters.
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
    // The destination is sent again each frame, so a destination that moves is followed.
    if (agent && m._destination) agent->MoveToLocation(m._destination->GetPosition());
  }
  // The binding is built from the same object and method as in OnEnter, which is how the removal
  // names the listener to take off.
  void OnExit() override {
    G& m = *_stateMachine;
    if (NavMeshAgentAbility* agent = m._navMeshAgentAbility.Get())
      agent->OnDestinationReached.RemoveListener(engine::Bind(&m, &G::OnDestinationReached));
  }
};

// Attacks while the target lives. Leaving this state, by whatever transition, goes through
// LeaveAttack, which undoes what the update applied.
class G::AttackState final : public AbstractState {
 public:
  engine::Ref<G> _stateMachine;  // cached on enter
  void OnEnter() override { _stateMachine = engine::Ref<G>(GetStateMachine<G>()); }
  void OnUpdate() override {
    G& m = *_stateMachine;
    if (m.IsOwnerDead()) return;
    // Applied before the target is tested, so the attack values also hold while the enemy stands
    // here without a target.
    m.ApplyAttackValues();
    // The way back to the destination is tested further down, so an enemy whose target is gone or
    // dead stays where it is in this state.
    if (!m.HasLivingTarget()) return;
    // The limit itself counts as too far: with `_minDistanceToGetBack` at 10, the enemy goes back
    // at 10 m and stays at 9.9 m. At 0 any distance is enough.
    if (m._getBackToDestinationIfFarAway && m._destination &&
        glm::length(m.BodyPosition() - m._destination->GetPosition()) >= m._minDistanceToGetBack) {
      TransitionToState(BehaviourStates::GO_TO_DESTINATION);
      return;
    }
    if (m._attackOnRaycastReached && !m.IsAttackCastPassed()) return;
    // The aim starts at the bare target position and takes the offset once fully aimed. For a
    // target at (4, 0, 2) and an offset of (0, 1.5, 0), it starts at (4, 0, 2) and then moves to
    // (4, 1.5, 2).
    if (m._attackAfterAim) m.AimAt(m.TargetPosition() + m._aimOffset.GetValue(), m.TargetPosition());
    m.AttackStep();
  }
  void OnExit() override { _stateMachine->LeaveAttack(); }
};

void G::Describe(engine::TypeBuilder<G>& type) {
  // The base named here is AbstractFiniteStateMachine, not EnemyStateMachine, so the fields
  // inherited from the latter are listed here one by one. A new shared field needs an entry in
  // both machines.
  type.Base<AbstractFiniteStateMachine>()
      .Field("_abilityController", &G::_abilityController)
      .Note("The enemy's ability host, whose position and movement values the machine uses.")
      .Field("_navMeshAgentAbility", &G::_navMeshAgentAbility)
      .Note("The navigation ability that walks the enemy.")
      .Field("_inventoryAbility", &G::_inventoryAbility)
      .Note("The inventory ability whose attack slot the enemy uses to attack.")
      .Field("_damageAbility", &G::_damageAbility)
      .Note("The enemy's damage ability: a dead enemy stops walking and attacking.")
      .Field("_destination", &G::_destination)
      .Note("Where the enemy walks before it attacks; reaching it starts the attack.")
      .Field("_getBackToDestinationIfFarAway", &G::_getBackToDestinationIfFarAway)
      .Note("Walks back to the destination when the attack takes the enemy too far from it.")
      .Field("_minDistanceToGetBack", &G::_minDistanceToGetBack)
      .Note("How far from the destination, in metres, the attacking enemy walks back.")
      .Field("_equipmentSlotForAttack", &G::_equipmentSlotForAttack)
      .Note("The equipment slot whose item the enemy uses to attack.")
      .Field("_attackOnRaycastReached", &G::_attackOnRaycastReached)
      .Note("Attacks only while the attack cast reaches a collider that passes the checker.")
      .Field("_attackRaycaster", &G::_attackRaycaster)
      .Note("The cast that checks the enemy can reach its target.")
      .Field("_attackColliderChecker", &G::_attackColliderChecker)
      .Note("Which colliders the attack cast must reach.")
      .Field("_attackAfterAim", &G::_attackAfterAim)
      .Note(
          "Aims the attack slot at the target and attacks only once fully aimed; leaving the attack stops "
          "the aim.")
      .Field("_aimAbility", &G::_aimAbility)
      .Note("The aim ability used to aim at the target.")
      .Field("_aimOffset", &G::_aimOffset)
      .Note("Added to the target's position for the aim point, in metres.")
      .Field("_changeMaxWalkSpeed", &G::_changeMaxWalkSpeed)
      .Note("Sets the body's top speed to the attack speed while attacking, and restores it after.")
      .Field("_maxWalkSpeed", &G::_maxWalkSpeed)
      .Note("The body's top speed while attacking, in metres a second.")
      .Field("_changeRotationRate", &G::_changeRotationRate)
      .Note("Sets the body's rotation rate to the attack rate while attacking, and restores it after.")
      .Field("_rotationRate", &G::_rotationRate)
      .Note("The body's rotation rate while attacking, in degrees a second.")
      .Field("_changeLocomotionClampMagnitude", &G::_changeLocomotionClampMagnitude)
      .Note(
          "Sets the locomotion animation's clamp to the attack clamp while attacking, and restores it after.")
      .Field("_locomotionClampMagnitude", &G::_locomotionClampMagnitude)
      .Note("The locomotion animation's clamp while attacking, 1 at full speed.")
      .Field("_targetType", &G::_targetType)
      .Note(
          "How the target is given: a damagable by reference, or the nearest object carrying all the target "
          "tags (looked up at start).")
      .Field("_targetDamagable", &G::_targetDamagable)
      .Note("The target, when it is given by reference.")
      .Field("_targetSOTags", &G::_targetSOTags)
      .Note("The tags that the target must carry all of, when it is given by tags.")
      .Property("CurrentState", &G::GetState)
      .Note("The machine's state: going to the destination or attacking.")
      .Operation("GetAim", &G::GetAim)
      .Note("Takes the aim ability on this object or above it, inactive ones included.");
}

void G::GetAim() {
  // The result replaces whatever `_aimAbility` held before.
  _aimAbility = GetSceneObject().GetComponentInParent<AimAbility>(true);
}

// `_subscribed` is set only once a listener was really added, so an enable without a damage
// ability leaves the next enable free to try again.
void G::OnOnEnable() {
  if (_subscribed) return;
  if (DamageAbility* damage = _damageAbility.Get()) {
    // The cast gives Bind the class that declares OnOwnerDeath; OnOnDisable builds the same
    // binding to remove it.
    damage->GetDamagableInfo().OnDeath.AddListener(
        engine::Bind(static_cast<EnemyStateMachine*>(this), &EnemyStateMachine::OnOwnerDeath));
    _subscribed = true;
  }
}

void G::OnOnDisable() {
  if (!_subscribed) return;
  // Cleared even if the damage ability has gone in the meantime, so that the next enable
  // subscribes afresh.
  _subscribed = false;
  if (DamageAbility* damage = _damageAbility.Get())
    damage->GetDamagableInfo().OnDeath.RemoveListener(
        engine::Bind(static_cast<EnemyStateMachine*>(this), &EnemyStateMachine::OnOwnerDeath));
}

void G::OnStart() {
  // First, while the body still has its own values. Stored after an attack update, they would be
  // the attack values, and leaving the attack would restore nothing.
  CacheAttackValues();
  std::vector<std::unique_ptr<AbstractState>> states;
  states.push_back(AbstractState::Create<GoToDestinationState>(BehaviourStates::GO_TO_DESTINATION, this));
  states.push_back(AbstractState::Create<AttackState>(BehaviourStates::ATTACK, this));
  Initialize(BehaviourStates::GO_TO_DESTINATION, std::move(states));
  AbstractFiniteStateMachine::OnStart();
  FindTargetAtStart();
}

void G::OnDestinationReached() {
  // An arrival counts only while walking; before the states are built there is no state to ask
  // about.
  if (!_states.empty() && GetState() == BehaviourStates::GO_TO_DESTINATION)
    TransitionToState(BehaviourStates::ATTACK);
}

}  // namespace characters
