/*
 * Runs an enemy that patrols, follows a target it sees and attacks it. Vision events and the start
 * lookup only set or clear the target; the states read it in their updates and make most
 * transitions from there. Agent, damage and timer callbacks are bound to the machine, which
 * forwards them to the state concerned, usually after checking that it is the current one. Timers
 * are known by integer tags hashed from an instance ID, so a state can test, restart or cancel its
 * own. OnStart must add the states in the order of their enum values, because they are looked up
 * by that index.
 */
#include "characters/ai/patrol_follow_attack_state_machine.h"

#include <fmt/format.h>

#include <algorithm>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/aim_ability.h"
#include "characters/abilities/damage_ability.h"
#include "characters/abilities/inventory_ability.h"
#include "characters/abilities/nav_mesh_agent_ability.h"
#include "core/timers/timers_controller.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"

namespace characters {

namespace {
// May be null, so each use tests it; without a controller no wait, look or search is timed.
core::TimersController* Timers() {
  return core::TimersController::Instance();
}
// Does nothing for a tag with no running timer, so an exit can call it without knowing whether its
// timer was started.
void RemoveTimer(int tag) {
  if (core::TimersController* timers = Timers(); timers && timers->HasTimer(tag))
    timers->RemoveTimer(tag, false);
}
bool HasTimer(int tag) {
  core::TimersController* timers = Timers();
  return timers && timers->HasTimer(tag);
}
}  // namespace

using M = PatrolFollowAttackStateMachine;

// --- PATROL ----------------------------------------------------------------------------------

class M::PatrolState final : public AbstractState {
 public:
  engine::Ref<M> _stateMachine;  // cached on enter
  // Index into `_patrolPoints`, chosen anew on each entry and wrapped by WaitEnded.
  int _currentPatrolIndex = 0;
  // 0 means that the tag has not been made yet.
  int _patrolTimerTag = 0;
  int _lookAtDamageDirectionTimerTag = 0;
  // Set while the enemy is looking toward a hit; OnUpdate turns instead of walking until the look
  // timer clears it.
  items::DamageInfoPtr _damageInfo;
  // Fixed when the hit arrives, so the look does not track a moving attacker. It has meaning only
  // while `_damageInfo` is set.
  engine::Vector3 _lookDirection{0};

  void OnEnter() override {
    _stateMachine = engine::Ref<M>(GetStateMachine<M>());
    M& m = *_stateMachine;
    if (!_patrolTimerTag) _patrolTimerTag = m.CharacterTag("{0}_PatrolTimer");
    // Without points the entry ends before any listener is added, so the enemy neither walks nor
    // turns toward hits.
    if (m._patrolPoints.empty()) return;
    // A patrol resumed after a chase goes on from the point nearest to the enemy, not from the one
    // it left.
    _currentPatrolIndex = NearestPoint(m);
    if (NavMeshAgentAbility* agent = m._navMeshAgentAbility.Get())
      agent->OnDestinationReached.AddListener(engine::Bind(&m, &M::OnPatrolPointReached));
    if (m._lookAtDamageDirection) {
      if (DamageAbility* damage = m._damageAbility.Get())
        damage->GetDamagableInfo().OnPostDamage.AddListener(engine::Bind(&m, &M::OnPatrolDamage));
      _lookAtDamageDirectionTimerTag = m.MachineTag("{0}_LookAtDamageTime");
    }
  }

  void OnUpdate() override {
    M& m = *_stateMachine;
    if (m.IsOwnerDead()) return;
    // Seeing a target changes no state by itself; this test is what starts the chase. It comes
    // before the look, so a target interrupts the turn toward a hit.
    if (m.CurrentTarget) {
      TransitionToState(BehaviourStates::FOLLOW);
      return;
    }
    // The agent was stopped when the hit came, and sending it no destination here is what keeps it
    // standing during the look.
    if (_damageInfo) {
      if (AbilityController* body = m._abilityController.Get())
        body->RotateTowards(_lookDirection, true, false);
    } else if (!m._patrolPoints.empty()) {
      if (engine::Transform* point = m._patrolPoints[static_cast<size_t>(_currentPatrolIndex)].Get())
        if (NavMeshAgentAbility* agent = m._navMeshAgentAbility.Get())
          agent->MoveToLocation(point->GetPosition());
    }
  }

  void OnExit() override {
    M& m = *_stateMachine;
    // A wait that outlived the patrol would still advance the index. The look timer is left
    // running; OnDamageLookEnded deals with its end in whatever state.
    RemoveTimer(_patrolTimerTag);
    if (NavMeshAgentAbility* agent = m._navMeshAgentAbility.Get())
      agent->OnDestinationReached.RemoveListener(engine::Bind(&m, &M::OnPatrolPointReached));
    // Done without asking `_lookAtDamageDirection`, so a flag turned off since entry leaves no
    // listener behind.
    if (DamageAbility* damage = m._damageAbility.Get())
      damage->GetDamagableInfo().OnPostDamage.RemoveListener(engine::Bind(&m, &M::OnPatrolDamage));
  }

  void Reached(M& m) {
    // The agent is sent to the reached point again every frame until the wait ends, and each
    // arrival would restart the wait: the patrol would never move on.
    if (m._patrolPoints.empty() || HasTimer(_patrolTimerTag)) return;
    // Nor is the arrival at the last point that the agent still reports in the frame its wait
    // ended, before it was sent on: only an arrival at the current point starts a wait.
    if (!IsAtCurrentPoint(m)) return;
    // A point without a time is left at once. With 3 points and 2 times, arrival at index 2 gives
    // 2 >= 2, and WaitEnded moves on to (2 + 1) % 3 = 0.
    if (_currentPatrolIndex >= static_cast<int>(m._patrolTimes.size())) return WaitEnded(m);
    if (core::TimersController* timers = Timers())
      timers->StartTimer(m._patrolTimes[static_cast<size_t>(_currentPatrolIndex)], _patrolTimerTag,
                         engine::Bind(&m, &M::OnPatrolWaitEnded));
  }

  void WaitEnded(M& m) {
    const int count = static_cast<int>(m._patrolPoints.size());
    // The count is tested because the list may have been emptied during the wait, and a remainder
    // by 0 is undefined.
    if (count > 0) _currentPatrolIndex = (_currentPatrolIndex + 1) % count;
  }

  // Starts or restarts the look toward a hit. The force gives the direction if there is one, else
  // the damager's position does; a hit with neither is ignored.
  void Damaged(M& m, const items::DamageInfoPtr& damage) {
    if (!damage) return;
    // Compared squared, which saves a root: 1e-10 here means a force shorter than 1e-5, too short
    // to give a dependable direction.
    const float forceSquared = glm::dot(damage->DamageForce, damage->DamageForce);
    if (forceSquared < 1e-10f && !damage->Damager) return;
    // Stops the walk already under way; `_damageInfo`, set next, keeps OnUpdate from sending the
    // agent on again.
    if (NavMeshAgentAbility* agent = m._navMeshAgentAbility.Get()) agent->StopMovement();
    _damageInfo = damage;
    if (forceSquared < 1e-10f)
      _lookDirection =
          engine::math::Normalized(damage->Damager->GetTransform().GetPosition() - m.BodyPosition());
    else
      _lookDirection = -engine::math::Normalized(damage->DamageForce);
    // Restarted, not stacked: a second end callback would outlive the look it belongs to.
    RemoveTimer(_lookAtDamageDirectionTimerTag);
    if (core::TimersController* timers = Timers())
      timers->StartTimer(m._lookAtDamageDirectionTime, _lookAtDamageDirectionTimerTag,
                         engine::Bind(&m, &M::OnDamageLookEnded));
  }

 private:
  // The caller has made sure that the list is not empty, which the index needs.
  bool IsAtCurrentPoint(const M& m) const {
    const engine::Transform* point = m._patrolPoints[static_cast<size_t>(_currentPatrolIndex)].Get();
    // A point whose object is gone has no position to compare, so an arrival counts and the patrol
    // can move past it.
    if (!point) return true;
    const NavMeshAgentAbility* agent = m._navMeshAgentAbility.Get();
    // Twice the stopping distance leaves room for an agent that halts short of the point, with 0.5
    // as the least: a stopping distance of 0.1 gives 0.5, and 0.4 gives 0.8.
    const float reach = std::max(0.5f, 2 * (agent ? agent->GetStoppingDistance() : 0.0f));
    engine::Vector3 apart = point->GetPosition() - m.BodyPosition();
    // Height is left out, so a body position above or below the point does not hide an arrival.
    apart.y = 0;
    return glm::length(apart) <= reach;
  }
  // The helper returns a transform, so its index is searched for afterwards. A point listed twice
  // gives its first index, and no match gives 0.
  static int NearestPoint(const M& m) {
    engine::Ref<engine::Transform> nearest;
    core::HelpersAndExtensions::GetNearestTransform(m._patrolPoints, m.BodyPosition(), nearest);
    const auto found = std::ranges::find(m._patrolPoints, nearest);
    return found == m._patrolPoints.end() ? 0 : static_cast<int>(found - m._patrolPoints.begin());
  }
};

// --- FOLLOW ----------------------------------------------------------------------------------

class M::FollowState final : public AbstractState {
 public:
  engine::Ref<M> _stateMachine;  // cached on enter
  int _searchTimerTag = 0;
  // This and the next field hold the body's own settings during the chase; they are filled only
  // with `_lookAtTargetOnFollow`.
  RotationMode _cachedRotationMode = RotationMode::OrientToMovement;
  bool _cachedMoveTowardsLookRotation = false;
  // True from the arrival at the last known position until a target is found again or the state is
  // left.
  bool _lookAtLastTargetForwardDirection = false;

  void OnEnter() override {
    _stateMachine = engine::Ref<M>(GetStateMachine<M>());
    M& m = *_stateMachine;
    if (!_searchTimerTag) _searchTimerTag = m.CharacterTag("{0}_SearchTimer");
    AbilityController* body = m._abilityController.Get();
    if (body && m._lookAtTargetOnFollow) {
      _cachedMoveTowardsLookRotation = body->GetMoveTowardsLookRotation();
      _cachedRotationMode = body->GetRotationMode();
      // The update turns the body toward the target itself, so the body's own turning is switched
      // off; otherwise both would steer the same rotation.
      body->SetMoveTowardsLookRotation(false);
      body->SetRotationMode(RotationMode::None);
    }
    if (NavMeshAgentAbility* agent = m._navMeshAgentAbility.Get())
      agent->OnDestinationReached.AddListener(engine::Bind(&m, &M::OnFollowDestinationReached));
  }

  void OnUpdate() override {
    M& m = *_stateMachine;
    // A dead enemy chases nobody: its health comes first, with a target or without.
    if (m.IsOwnerDead()) return;
    AbilityController* body = m._abilityController.Get();
    NavMeshAgentAbility* agent = m._navMeshAgentAbility.Get();
    if (!m.CurrentTarget) {
      if (_lookAtLastTargetForwardDirection) {
        if (body) body->RotateTowards(engine::math::Normalized(m._lastTargetForwardDirection), true, false);
      } else if (m._moveToLastTargetPointOnTargetLost) {
        // No search timer runs during this walk; Reached starts it on arrival.
        if (agent) agent->MoveToLocation(m._lastTargetPosition);
      } else {
        // Called every frame while the target is missing; StartSearch ignores the calls after the
        // first.
        StartSearch(m);
      }
      return;
    }
    // A target is back, so the search is called off. Left running, its end would send the enemy to
    // patrol in the middle of the chase.
    RemoveTimer(_searchTimerTag);
    const engine::Vector3 target = m.TargetPosition();
    if (body && m._lookAtTargetOnFollow) {
      engine::Vector3 toward = target - m.BodyPosition();
      // Flattened so that a target higher or lower than the enemy does not tilt the look
      // direction.
      toward.y = 0;
      body->RotateTowards(engine::math::Normalized(toward), true, false);
    }
    _lookAtLastTargetForwardDirection = false;
    // Recorded every frame, because once the target is gone TargetPosition gives only the origin
    // and there is no transform left to read.
    m._lastTargetPosition = target;
    m._lastTargetForwardDirection = m.CurrentTarget->GetSceneObject().GetTransform().GetForward();
    if (agent) agent->MoveToLocation(target);
    const bool castTest = m._attackOnRaycastReached, rangeTest = m._minDistanceToAttack > 0;
    // One passing test is enough, and with neither set the attack starts at once. With a distance
    // of 2 and no cast, a target at 1.8 m is attacked and one at 2.5 m is followed further.
    if ((castTest && m.IsAttackCastPassed()) ||
        (rangeTest && glm::length(target - m.BodyPosition()) <= m._minDistanceToAttack) ||
        (!castTest && !rangeTest))
      TransitionToState(BehaviourStates::ATTACK);
  }

  void OnExit() override {
    M& m = *_stateMachine;
    AbilityController* body = m._abilityController.Get();
    // Undoes what OnEnter changed on the body, under the same flag.
    if (body && m._lookAtTargetOnFollow) {
      body->SetMoveTowardsLookRotation(_cachedMoveTowardsLookRotation);
      body->SetRotationMode(_cachedRotationMode);
    }
    // The state object is reused, so a flag left set would make the next chase without a target
    // start by looking along an old direction.
    _lookAtLastTargetForwardDirection = false;
    if (NavMeshAgentAbility* agent = m._navMeshAgentAbility.Get())
      agent->OnDestinationReached.RemoveListener(engine::Bind(&m, &M::OnFollowDestinationReached));
  }

  // With a target, arrival leads to the attack whatever the distance and cast tests say; the
  // attack's own update repeats them. Without one, the enemy searches here if it walks to last
  // known positions, and otherwise patrols at once.
  void Reached(M& m) {
    if (!m.CurrentTarget && m._moveToLastTargetPointOnTargetLost) {
      m.OnReachLastTargetPoint.Invoke();
      _lookAtLastTargetForwardDirection = true;
      StartSearch(m);
      return;
    }
    TransitionToState(m.CurrentTarget ? BehaviourStates::ATTACK : BehaviourStates::PATROL);
  }

  void StartSearch(M& m) {
    // Starting again on each frame's call would push the end back forever, and the enemy would
    // never return to patrol.
    if (HasTimer(_searchTimerTag)) return;
    if (core::TimersController* timers = Timers())
      timers->StartTimer(m._searchTimeBeforeReturnToPatrol, _searchTimerTag,
                         engine::Bind(&m, &M::OnSearchEnded));
  }
};

// --- ATTACK ----------------------------------------------------------------------------------

class M::AttackState final : public AbstractState {
 public:
  engine::Ref<M> _stateMachine;  // cached on enter
  int _aimOffsetChangeTimerID = 0;
  // The offset in use, kept apart from the machine's value so that it changes only when the timer
  // says so. It stays zero if the timer's time is 0 or less from the start.
  engine::Vector3 _aimOffset{0};

  void OnEnter() override {
    _stateMachine = engine::Ref<M>(GetStateMachine<M>());
    M& m = *_stateMachine;
    // Needed before ChangeAimOffset, which starts the timer under this tag.
    _aimOffsetChangeTimerID = m.MachineTag("{0}_AimOffsetChange");
    if (m._attackAfterAim) ChangeAimOffset(m);
    // Raised on each entry, so again whenever the enemy comes back from following.
    m.OnStartAttack.Invoke();
  }

  // Takes the offset and starts the timer whose end, through OnAimOffsetTimer, calls this again.
  // That loop runs until the state is left or the time is no longer above 0; in the latter case
  // the last offset stays in use.
  void ChangeAimOffset(M& m) {
    if (m._aimOffsetChangeTimer.Time.GetValue() <= 0) return;
    _aimOffset = m._aimOffset.GetValue();
    if (core::TimersController* timers = Timers())
      timers->StartTimer(m._aimOffsetChangeTimer, _aimOffsetChangeTimerID,
                         engine::Bind(&m, &M::OnAimOffsetTimer));
  }

  void OnUpdate() override {
    M& m = *_stateMachine;
    if (m.IsOwnerDead()) return;
    m.ApplyAttackValues();
    // The living target is tested first, so the distance below is measured to a real position and
    // not to the origin. A target exactly at the limit is still attacked: with 2, the enemy
    // follows again from just above 2 m.
    if (!m.HasLivingTarget() || (m._attackOnRaycastReached && !m.IsAttackCastPassed()) ||
        (m._minDistanceToAttack > 0 &&
         glm::length(m.TargetPosition() - m.BodyPosition()) > m._minDistanceToAttack)) {
      TransitionToState(BehaviourStates::FOLLOW);
      return;
    }
    if (m._attackAfterAim) {
      const engine::Vector3 point = m.TargetPosition() + _aimOffset;
      // The offset point serves as start and as aim, so the aim does not shift from the bare
      // target position once it is complete.
      m.AimAt(point, point);
    }
    m.AttackStep();
  }

  void OnExit() override {
    M& m = *_stateMachine;
    m.LeaveAttack();
    // Ends the offset loop; the next entry with `_attackAfterAim` starts a new one.
    RemoveTimer(_aimOffsetChangeTimerID);
  }
};

// --- The machine -----------------------------------------------------------------------------

void M::Describe(engine::TypeBuilder<M>& type) {
  // EnemyStateMachine is not named as the base, so its fields are listed here as well, beside
  // those for vision, patrol and following.
  type.Base<AbstractFiniteStateMachine>()
      .Field("_abilityController", &M::_abilityController)
      .Note("The enemy's ability host, whose position and movement values the machine uses.")
      .Field("_navMeshAgentAbility", &M::_navMeshAgentAbility)
      .Note("The navigation ability that walks the enemy.")
      .Field("_inventoryAbility", &M::_inventoryAbility)
      .Note("The inventory ability whose attack slot the enemy uses to attack.")
      .Field("_damageAbility", &M::_damageAbility)
      .Note("The enemy's damage ability: a dead enemy stops walking and attacking.")
      .Field("_visionType", &M::_visionType)
      .Note(
          "How the enemy sees targets: not at all, by a raycast container, by a trigger container, or by a "
          "vision cone.")
      .Field("_raycastObjectsContainer", &M::_raycastObjectsContainer)
      .Note("The raycast container whose colliders the enemy sees.")
      .Field("_triggerObjectsContainer", &M::_triggerObjectsContainer)
      .Note("The trigger container whose colliders the enemy sees.")
      .Field("_coneOfVision", &M::_coneOfVision)
      .Note("The vision cone whose visible targets the enemy sees.")
      .Field("_patrolPoints", &M::_patrolPoints)
      .Note("The points patrolled in turn, starting from the nearest; empty stands still.")
      .Field("_patrolTimes", &M::_patrolTimes)
      .Note("How long the enemy waits at each patrol point, by index; a point without one is left at once.")
      .Field("_lookAtDamageDirection", &M::_lookAtDamageDirection)
      .Note("On patrol, stops and turns toward where damage came from, for the look time.")
      .Field("_lookAtDamageDirectionTime", &M::_lookAtDamageDirectionTime)
      .Note("How long the patrolling enemy looks toward a hit.")
      .Field("_followType", &M::_followType)
      .Note("Which seen target to follow: the nearest one, or the first one seen.")
      .Field("_lookAtTargetOnFollow", &M::_lookAtTargetOnFollow)
      .Note("Keeps the enemy turned toward its target while following it.")
      .Field("_canLostTarget", &M::_canLostTarget)
      .Note("Lets the enemy lose its target when the last one leaves its sight.")
      .Field("_moveToLastTargetPointOnTargetLost", &M::_moveToLastTargetPointOnTargetLost)
      .Note("Walks to where the lost target was last seen before searching.")
      .Field("_searchTimeBeforeReturnToPatrol", &M::_searchTimeBeforeReturnToPatrol)
      .Note("How long the enemy searches for a lost target before it patrols again.")
      .Field("_equipmentSlotForAttack", &M::_equipmentSlotForAttack)
      .Note("The equipment slot whose item the enemy uses to attack.")
      .Field("_minDistanceToAttack", &M::_minDistanceToAttack)
      .Note(
          "The distance to the target, in metres, within which the enemy attacks; 0 or less tests no "
          "distance.")
      .Field("_attackOnRaycastReached", &M::_attackOnRaycastReached)
      .Note("Attacks only while the attack cast reaches a collider that passes the checker.")
      .Field("_attackRaycaster", &M::_attackRaycaster)
      .Note("The cast that checks the enemy can reach its target.")
      .Field("_attackColliderChecker", &M::_attackColliderChecker)
      .Note("Which colliders the attack cast must reach.")
      .Field("_attackAfterAim", &M::_attackAfterAim)
      .Note(
          "Aims the attack slot at the target and attacks only once fully aimed; leaving the attack stops "
          "the aim.")
      .Field("_aimAbility", &M::_aimAbility)
      .Note("The aim ability used to aim at the target.")
      .Field("_aimOffset", &M::_aimOffset)
      .Note(
          "Added to the target's position for the aim point, in metres; taken again each aim-offset change.")
      .Field("_aimOffsetChangeTimer", &M::_aimOffsetChangeTimer)
      .Note(
          "How often the aim offset is taken again, as its timer counts (every physics step unless given); 0 "
          "or less aims with no offset.")
      .Field("_changeMaxWalkSpeed", &M::_changeMaxWalkSpeed)
      .Note("Sets the body's top speed to the attack speed while attacking, and restores it after.")
      .Field("_maxWalkSpeed", &M::_maxWalkSpeed)
      .Note("The body's top speed while attacking, in metres a second.")
      .Field("_changeRotationRate", &M::_changeRotationRate)
      .Note("Sets the body's rotation rate to the attack rate while attacking, and restores it after.")
      .Field("_rotationRate", &M::_rotationRate)
      .Note("The body's rotation rate while attacking, in degrees a second.")
      .Field("_changeLocomotionClampMagnitude", &M::_changeLocomotionClampMagnitude)
      .Note(
          "Sets the locomotion animation's clamp to the attack clamp while attacking, and restores it after.")
      .Field("_locomotionClampMagnitude", &M::_locomotionClampMagnitude)
      .Note("The locomotion animation's clamp while attacking, 1 at full speed.")
      .Field("_setTargetOnStart", &M::_setTargetOnStart)
      .Note("Takes the given target at start and follows it at once.")
      .Field("_targetType", &M::_targetType)
      .Note(
          "How the target is given: a damagable by reference, or the nearest object carrying all the target "
          "tags (looked up at start).")
      .Field("_targetDamagable", &M::_targetDamagable)
      .Note("The target, when it is given by reference.")
      .Field("_targetSOTags", &M::_targetSOTags)
      .Note("The tags that the target must carry all of, when it is given by tags.")
      .Field("OnTargetFound", &M::OnTargetFound)
      .Note("Raised with the target when the enemy sees one to follow.")
      .Field("OnTargetLost", &M::OnTargetLost)
      .Note("Raised when the enemy loses its target, or the target dies.")
      .Field("OnStartAttack", &M::OnStartAttack)
      .Note("Raised when the enemy starts attacking.")
      .Field("OnReachLastTargetPoint", &M::OnReachLastTargetPoint)
      .Note("Raised when the enemy reaches where its lost target was last seen.")
      .Property("CurrentState", &M::GetState)
      .Note("The machine's state: patrolling, following or attacking.")
      .Property("CurrentPatrolIndex", &M::GetCurrentPatrolIndex)
      .Note("The index of the patrol point the enemy walks to or waits at.")
      .Operation("OnPatrolPointsChange", &M::OnPatrolPointsChange)
      .Note(
          "Makes the wait list as long as the patrol list, copying the last wait (or a new one) for added "
          "points.");
}

M::PatrolFollowAttackStateMachine() {
  // Any time above 0 turns the changing offset on by default: with 0, ChangeAimOffset would return
  // at once and the aim would have no offset.
  _aimOffsetChangeTimer.Time = core::DoubleValue(0.5);
  _aimOffsetChangeTimer.Scheduler = core::TimersController::Scheduler::FixedFrame;
}

// The cast is unchecked and rests on the order in which OnStart adds the states. Before OnStart
// the list is empty and `at` throws, so callers test `_states` first.
M::PatrolState& M::Patrol() const {
  return static_cast<PatrolState&>(*_states.at(static_cast<size_t>(BehaviourStates::PATROL)));
}
M::FollowState& M::Follow() const {
  return static_cast<FollowState&>(*_states.at(static_cast<size_t>(BehaviourStates::FOLLOW)));
}
M::AttackState& M::Attack() const {
  return static_cast<AttackState&>(*_states.at(static_cast<size_t>(BehaviourStates::ATTACK)));
}

int M::GetCurrentPatrolIndex() const {
  // Before the states exist, 0 is reported rather than an error.
  return _states.empty() ? 0 : Patrol()._currentPatrolIndex;
}

// Names a timer after the character: for instance ID 42, "{0}_PatrolTimer" becomes
// "42_PatrolTimer", which is then hashed. Two machines driving the same ability controller get the
// same tag and thus share the timer.
int M::CharacterTag(const char* format) const {
  const AbilityController* body = _abilityController.Get();
  const auto id = body ? body->GetSceneObject().GetInstanceID() : GetSceneObject().GetInstanceID();
  return engine::StableHash(fmt::format(fmt::runtime(format), id));
}

// Uses this component's own ID, so machines on one character keep separate timers. The format is
// checked only at run time, so a wrong placeholder throws instead of failing to compile.
int M::MachineTag(const char* format) const {
  return engine::StableHash(fmt::format(fmt::runtime(format), GetInstanceID()));
}

void M::OnStart() {
  // Has to come before any attack update changes the body.
  CacheAttackValues();
  std::vector<std::unique_ptr<AbstractState>> states;
  // PATROL, FOLLOW, ATTACK: the order must match the enum, since Patrol, Follow and Attack use the
  // enum value as index.
  states.push_back(AbstractState::Create<PatrolState>(BehaviourStates::PATROL, this));
  states.push_back(AbstractState::Create<FollowState>(BehaviourStates::FOLLOW, this));
  states.push_back(AbstractState::Create<AttackState>(BehaviourStates::ATTACK, this));
  Initialize(BehaviourStates::PATROL, std::move(states));
  AbstractFiniteStateMachine::OnStart();
  if (!_setTargetOnStart) return;
  FindTargetAtStart();
  // Made whether or not a target was found. Without one, FOLLOW takes its lost-target branch and
  // ends up back in patrol through the search or an arrival.
  TransitionToState(BehaviourStates::FOLLOW);
}

void M::OnOnEnable() {
  Subscribe(true);
}

void M::OnOnDisable() {
  Subscribe(false);
}

// Adds or removes the vision and death listeners together; `_subscribed` makes a repeated call
// harmless. The vision type and its source are read again when removing, so they must be the same
// as when the listeners were added, or the removal goes to a different source.
void M::Subscribe(bool on) {
  if (on == _subscribed) return;
  _subscribed = on;
  const auto enter = engine::Bind(this, &M::OnTargetEnter);
  const auto exit = engine::Bind(this, &M::OnTargetExit);
  const auto withEvents = [&](auto& added, auto& removed,
                              const std::vector<engine::Ref<engine::Collider>>& held) {
    if (on) {
      const std::vector<engine::Ref<engine::Collider>> already = held;  // entering may change the list
      // Colliders already in view raise no new event, so they are handed over here before the
      // listeners are added.
      for (const auto& collider : already) OnTargetEnter(collider);
      added.AddListener(enter);
      removed.AddListener(exit);
    } else {
      added.RemoveListener(enter);
      removed.RemoveListener(exit);
    }
  };
  switch (_visionType) {
    case VisionTypes::ColliderRaycastObjectsContainer:
      if (auto* source = _raycastObjectsContainer.Get())
        withEvents(source->OnObjectAdded, source->OnObjectRemoved, source->GetObjects());
      break;
    case VisionTypes::ColliderTriggerObjectsContainer:
      if (auto* source = _triggerObjectsContainer.Get())
        withEvents(source->OnObjectAdded, source->OnObjectRemoved, source->GetObjects());
      break;
    case VisionTypes::ConeOfView:
      if (auto* cone = _coneOfVision.Get())
        withEvents(cone->OnTargetVisible, cone->OnTargetInvisible, cone->VisibleTargets);
      break;
    // With no vision source, a target can come only from the start lookup or from a direct
    // SetCurrentTarget.
    default:
      break;
  }
  if (DamageAbility* damage = _damageAbility.Get()) {
    auto& deaths = damage->GetDamagableInfo().OnDeath;
    if (on)
      deaths.AddListener(
          engine::Bind(static_cast<EnemyStateMachine*>(this), &EnemyStateMachine::OnOwnerDeath));
    else
      deaths.RemoveListener(
          engine::Bind(static_cast<EnemyStateMachine*>(this), &EnemyStateMachine::OnOwnerDeath));
  }
}

// Points at the source's live list, not a copy, so its contents change as colliders come and go.
// Null means no vision type or no source.
const std::vector<engine::Ref<engine::Collider>>* M::VisibleColliders() const {
  switch (_visionType) {
    case VisionTypes::ColliderRaycastObjectsContainer:
      return _raycastObjectsContainer ? &_raycastObjectsContainer->GetObjects() : nullptr;
    case VisionTypes::ColliderTriggerObjectsContainer:
      return _triggerObjectsContainer ? &_triggerObjectsContainer->GetObjects() : nullptr;
    case VisionTypes::ConeOfView:
      return _coneOfVision ? &_coneOfVision->VisibleTargets : nullptr;
    default:
      return nullptr;
  }
}

engine::Ref<engine::Collider> M::NearestVisibleCollider() {
  // Stays null when there is no source, which gives the caller an empty reference.
  engine::Collider* nearest = nullptr;
  switch (_visionType) {
    case VisionTypes::ColliderRaycastObjectsContainer:
      if (_raycastObjectsContainer)
        _raycastObjectsContainer->GetNearestRaycastObject(BodyPosition(), nearest);
      break;
    case VisionTypes::ColliderTriggerObjectsContainer:
      if (_triggerObjectsContainer)
        _triggerObjectsContainer->GetNearestTriggerObject(BodyPosition(), nearest);
      break;
    case VisionTypes::ConeOfView:
      if (_coneOfVision) {
        engine::Ref<engine::Collider> found;
        core::HelpersAndExtensions::GetNearestCollider(_coneOfVision->VisibleTargets, BodyPosition(), found);
        return found;
      }
      break;
    default:
      break;
  }
  return engine::Ref<engine::Collider>(nearest);
}

// Only picks the target; the state change is left to the patrol update, so this also works before
// the states are built.
void M::OnTargetEnter(engine::Ref<engine::Collider> collider) {
  engine::Ref<items::IDamagable> found;
  if (_followType == FollowTypes::FollowFirstVisibleTarget) {
    // The first target seen is kept for as long as it is held; later arrivals are ignored.
    if (CurrentTarget) return;
    found = DamagableOf(collider.Get());
  } else {
    // The collider that entered is only the occasion: the nearest one in view is chosen. With a
    // target at 8 m, one entering at 5 m takes over, while one entering at 9 m changes nothing.
    // Distances are compared on enter and exit events, not every frame.
    found = DamagableOf(NearestVisibleCollider().Get());
  }
  if (!found) return;
  // Set before the event, so listeners already find the new target on the machine.
  SetCurrentTarget(found);
  OnTargetFound.Invoke(found);
}

void M::OnTargetExit(engine::Ref<engine::Collider>) {
  const auto* held = VisibleColliders();
  // With two or more colliders in the list a replacement is chosen; with one or none the target
  // may be dropped.
  if (held && held->size() > 1) {
    engine::Ref<engine::Collider> next =
        _followType == FollowTypes::FollowFirstVisibleTarget ? held->front() : NearestVisibleCollider();
    // A pick without an IDamagable leaves the current target as it is. OnTargetFound is not raised
    // for a replacement.
    if (engine::Ref<items::IDamagable> found = DamagableOf(next.Get())) SetCurrentTarget(found);
    return;
  }
  // Without this flag the enemy keeps its target and goes on chasing it out of sight.
  if (_canLostTarget) DropTarget();
}

void M::DropTarget() {
  // Cleared before the event, so listeners see a machine without a target, and a new one they set
  // is not wiped afterwards.
  SetCurrentTarget({});
  OnTargetLost.Invoke();
}

// Death drops the target whatever `_canLostTarget` says, and unlike the base version also raises
// OnTargetLost.
void M::OnTargetDeath(items::DamageInfoPtr) {
  DropTarget();
}

void M::OnPatrolPointsChange() {
  if (_patrolPoints.empty()) {
    _patrolTimes.clear();
    return;
  }
  // Extra times are cut from the end: 1 point and times 2, 5 leave 2. Missing ones repeat the
  // last: 4 points and times 2, 5 give 2, 5, 5, 5.
  if (_patrolTimes.size() > _patrolPoints.size()) _patrolTimes.resize(_patrolPoints.size());
  while (_patrolTimes.size() < _patrolPoints.size())
    _patrolTimes.push_back(_patrolTimes.empty() ? core::TimerInfo{} : _patrolTimes.back());
}

void M::OnPatrolPointReached() {
  if (!_states.empty() && GetState() == BehaviourStates::PATROL) Patrol().Reached(*this);
}
void M::OnPatrolWaitEnded() {
  // The state is not checked, since leaving patrol removes this timer.
  if (!_states.empty()) Patrol().WaitEnded(*this);
}
void M::OnPatrolDamage(items::DamageInfoPtr damageInfo) {
  if (!_states.empty() && GetState() == BehaviourStates::PATROL) Patrol().Damaged(*this, damageInfo);
}
void M::OnDamageLookEnded() {
  // The look timer can end after patrol was left, so this clears the hit in any state. Otherwise
  // the next patrol would go on turning toward an old hit instead of walking.
  if (!_states.empty()) Patrol()._damageInfo = nullptr;
}
void M::OnFollowDestinationReached() {
  if (!_states.empty() && GetState() == BehaviourStates::FOLLOW) Follow().Reached(*this);
}
void M::OnSearchEnded() {
  // Leaving FOLLOW does not remove the search timer, so it may end in another state; the check
  // keeps it from cutting an attack short.
  if (!_states.empty() && GetState() == BehaviourStates::FOLLOW) TransitionToState(BehaviourStates::PATROL);
}
void M::OnAimOffsetTimer() {
  // Outside ATTACK the offset is not taken again and the timer is not restarted, which ends the
  // loop.
  if (!_states.empty() && GetState() == BehaviourStates::ATTACK) Attack().ChangeAimOffset(*this);
}

}  // namespace characters
