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
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"

namespace characters {

namespace {
core::TimersController* Timers() {
  return core::TimersController::Instance();
}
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
  int _currentPatrolIndex = 0;
  int _patrolTimerTag = 0;
  int _lookAtDamageDirectionTimerTag = 0;
  items::DamageInfoPtr _damageInfo;
  engine::Vector3 _lookDirection{0};

  void OnEnter() override {
    _stateMachine = engine::Ref<M>(GetStateMachine<M>());
    M& m = *_stateMachine;
    if (!_patrolTimerTag) _patrolTimerTag = m.CharacterTag("{0}_PatrolTimer");
    if (m._patrolPoints.empty()) return;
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
    if (m.CurrentTarget) {
      TransitionToState(BehaviourStates::FOLLOW);
      return;
    }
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
    RemoveTimer(_patrolTimerTag);
    if (NavMeshAgentAbility* agent = m._navMeshAgentAbility.Get())
      agent->OnDestinationReached.RemoveListener(engine::Bind(&m, &M::OnPatrolPointReached));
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
    if (_currentPatrolIndex >= static_cast<int>(m._patrolTimes.size())) return WaitEnded(m);
    if (core::TimersController* timers = Timers())
      timers->StartTimer(m._patrolTimes[static_cast<size_t>(_currentPatrolIndex)], _patrolTimerTag,
                         engine::Bind(&m, &M::OnPatrolWaitEnded));
  }

  void WaitEnded(M& m) {
    const int count = static_cast<int>(m._patrolPoints.size());
    if (count > 0) _currentPatrolIndex = (_currentPatrolIndex + 1) % count;
  }

  void Damaged(M& m, const items::DamageInfoPtr& damage) {
    if (!damage) return;
    const float forceSquared = glm::dot(damage->DamageForce, damage->DamageForce);
    if (forceSquared < 1e-10f && !damage->Damager) return;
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
  bool IsAtCurrentPoint(const M& m) const {
    const engine::Transform* point = m._patrolPoints[static_cast<size_t>(_currentPatrolIndex)].Get();
    if (!point) return true;
    const NavMeshAgentAbility* agent = m._navMeshAgentAbility.Get();
    const float reach = std::max(0.5f, 2 * (agent ? agent->GetStoppingDistance() : 0.0f));
    engine::Vector3 apart = point->GetPosition() - m.BodyPosition();
    apart.y = 0;
    return glm::length(apart) <= reach;
  }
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
  RotationMode _cachedRotationMode = RotationMode::OrientToMovement;
  bool _cachedMoveTowardsLookRotation = false;
  bool _lookAtLastTargetForwardDirection = false;

  void OnEnter() override {
    _stateMachine = engine::Ref<M>(GetStateMachine<M>());
    M& m = *_stateMachine;
    if (!_searchTimerTag) _searchTimerTag = m.CharacterTag("{0}_SearchTimer");
    AbilityController* body = m._abilityController.Get();
    if (body && m._lookAtTargetOnFollow) {
      _cachedMoveTowardsLookRotation = body->GetMoveTowardsLookRotation();
      _cachedRotationMode = body->GetRotationMode();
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
        if (agent) agent->MoveToLocation(m._lastTargetPosition);
      } else {
        StartSearch(m);
      }
      return;
    }
    RemoveTimer(_searchTimerTag);
    const engine::Vector3 target = m.TargetPosition();
    if (body && m._lookAtTargetOnFollow) {
      engine::Vector3 toward = target - m.BodyPosition();
      toward.y = 0;
      body->RotateTowards(engine::math::Normalized(toward), true, false);
    }
    _lookAtLastTargetForwardDirection = false;
    m._lastTargetPosition = target;
    m._lastTargetForwardDirection = m.CurrentTarget->GetSceneObject().GetTransform().GetForward();
    if (agent) agent->MoveToLocation(target);
    const bool castTest = m._attackOnRaycastReached, rangeTest = m._minDistanceToAttack > 0;
    if ((castTest && m.IsAttackCastPassed()) ||
        (rangeTest && glm::length(target - m.BodyPosition()) <= m._minDistanceToAttack) ||
        (!castTest && !rangeTest))
      TransitionToState(BehaviourStates::ATTACK);
  }

  void OnExit() override {
    M& m = *_stateMachine;
    AbilityController* body = m._abilityController.Get();
    if (body && m._lookAtTargetOnFollow) {
      body->SetMoveTowardsLookRotation(_cachedMoveTowardsLookRotation);
      body->SetRotationMode(_cachedRotationMode);
    }
    _lookAtLastTargetForwardDirection = false;
    if (NavMeshAgentAbility* agent = m._navMeshAgentAbility.Get())
      agent->OnDestinationReached.RemoveListener(engine::Bind(&m, &M::OnFollowDestinationReached));
  }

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
  engine::Vector3 _aimOffset{0};

  void OnEnter() override {
    _stateMachine = engine::Ref<M>(GetStateMachine<M>());
    M& m = *_stateMachine;
    _aimOffsetChangeTimerID = m.MachineTag("{0}_AimOffsetChange");
    if (m._attackAfterAim) ChangeAimOffset(m);
    m.OnStartAttack.Invoke();
  }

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
    if (!m.HasLivingTarget() || (m._attackOnRaycastReached && !m.IsAttackCastPassed()) ||
        (m._minDistanceToAttack > 0 &&
         glm::length(m.TargetPosition() - m.BodyPosition()) > m._minDistanceToAttack)) {
      TransitionToState(BehaviourStates::FOLLOW);
      return;
    }
    if (m._attackAfterAim) {
      const engine::Vector3 point = m.TargetPosition() + _aimOffset;
      m.AimAt(point, point);
    }
    m.AttackStep();
  }

  void OnExit() override {
    M& m = *_stateMachine;
    m.LeaveAttack();
    RemoveTimer(_aimOffsetChangeTimerID);
  }
};

// --- The machine -----------------------------------------------------------------------------

void M::Describe(engine::TypeBuilder<M>& type) {
  type.Base<AbstractFiniteStateMachine>()
      .Field("_abilityController", &M::_abilityController)
      .Field("_navMeshAgentAbility", &M::_navMeshAgentAbility)
      .Field("_inventoryAbility", &M::_inventoryAbility)
      .Field("_damageAbility", &M::_damageAbility)
      .Field("_visionType", &M::_visionType)
      .Field("_raycastObjectsContainer", &M::_raycastObjectsContainer)
      .Field("_triggerObjectsContainer", &M::_triggerObjectsContainer)
      .Field("_coneOfVision", &M::_coneOfVision)
      .Field("_patrolPoints", &M::_patrolPoints)
      .Field("_patrolTimes", &M::_patrolTimes)
      .Field("_lookAtDamageDirection", &M::_lookAtDamageDirection)
      .Field("_lookAtDamageDirectionTime", &M::_lookAtDamageDirectionTime)
      .Field("_followType", &M::_followType)
      .Field("_lookAtTargetOnFollow", &M::_lookAtTargetOnFollow)
      .Field("_canLostTarget", &M::_canLostTarget)
      .Field("_moveToLastTargetPointOnTargetLost", &M::_moveToLastTargetPointOnTargetLost)
      .Field("_searchTimeBeforeReturnToPatrol", &M::_searchTimeBeforeReturnToPatrol)
      .Field("_equipmentSlotForAttack", &M::_equipmentSlotForAttack)
      .Field("_minDistanceToAttack", &M::_minDistanceToAttack)
      .Field("_attackOnRaycastReached", &M::_attackOnRaycastReached)
      .Field("_attackRaycaster", &M::_attackRaycaster)
      .Field("_attackColliderChecker", &M::_attackColliderChecker)
      .Field("_attackAfterAim", &M::_attackAfterAim)
      .Field("_aimAbility", &M::_aimAbility)
      .Field("_aimOffset", &M::_aimOffset)
      .Field("_aimOffsetChangeTimer", &M::_aimOffsetChangeTimer)
      .Field("_changeMaxWalkSpeed", &M::_changeMaxWalkSpeed)
      .Field("_maxWalkSpeed", &M::_maxWalkSpeed)
      .Field("_changeRotationRate", &M::_changeRotationRate)
      .Field("_rotationRate", &M::_rotationRate)
      .Field("_changeLocomotionClampMagnitude", &M::_changeLocomotionClampMagnitude)
      .Field("_locomotionClampMagnitude", &M::_locomotionClampMagnitude)
      .Field("_setTargetOnStart", &M::_setTargetOnStart)
      .Field("_targetType", &M::_targetType)
      .Field("_targetDamagable", &M::_targetDamagable)
      .Field("_targetSOTags", &M::_targetSOTags)
      .Field("OnTargetFound", &M::OnTargetFound)
      .Field("OnTargetLost", &M::OnTargetLost)
      .Field("OnStartAttack", &M::OnStartAttack)
      .Field("OnReachLastTargetPoint", &M::OnReachLastTargetPoint)
      .Property("CurrentState", &M::GetState)
      .Property("CurrentPatrolIndex", &M::GetCurrentPatrolIndex)
      .Operation("OnPatrolPointsChange", &M::OnPatrolPointsChange);
}

M::PatrolFollowAttackStateMachine() {
  _aimOffsetChangeTimer.Time = core::DoubleValue(0.5);
  _aimOffsetChangeTimer.Scheduler = core::TimersController::Scheduler::FixedFrame;
}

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
  return _states.empty() ? 0 : Patrol()._currentPatrolIndex;
}

int M::CharacterTag(const char* format) const {
  const AbilityController* body = _abilityController.Get();
  const auto id = body ? body->GetSceneObject().GetInstanceID() : GetSceneObject().GetInstanceID();
  return engine::StableHash(fmt::format(fmt::runtime(format), id));
}

int M::MachineTag(const char* format) const {
  return engine::StableHash(fmt::format(fmt::runtime(format), GetInstanceID()));
}

void M::OnStart() {
  CacheAttackValues();
  std::vector<std::unique_ptr<AbstractState>> states;
  states.push_back(AbstractState::Create<PatrolState>(BehaviourStates::PATROL, this));
  states.push_back(AbstractState::Create<FollowState>(BehaviourStates::FOLLOW, this));
  states.push_back(AbstractState::Create<AttackState>(BehaviourStates::ATTACK, this));
  Initialize(BehaviourStates::PATROL, std::move(states));
  AbstractFiniteStateMachine::OnStart();
  if (!_setTargetOnStart) return;
  FindTargetAtStart();
  TransitionToState(BehaviourStates::FOLLOW);
}

void M::OnOnEnable() {
  Subscribe(true);
}

void M::OnOnDisable() {
  Subscribe(false);
}

void M::Subscribe(bool on) {
  if (on == _subscribed) return;
  _subscribed = on;
  const auto enter = engine::Bind(this, &M::OnTargetEnter);
  const auto exit = engine::Bind(this, &M::OnTargetExit);
  const auto withEvents = [&](auto& added, auto& removed,
                              const std::vector<engine::Ref<engine::Collider>>& held) {
    if (on) {
      const std::vector<engine::Ref<engine::Collider>> already = held;  // entering may change the list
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

void M::OnTargetEnter(engine::Ref<engine::Collider> collider) {
  engine::Ref<items::IDamagable> found;
  if (_followType == FollowTypes::FollowFirstVisibleTarget) {
    if (CurrentTarget) return;
    found = DamagableOf(collider.Get());
  } else {
    found = DamagableOf(NearestVisibleCollider().Get());
  }
  if (!found) return;
  SetCurrentTarget(found);
  OnTargetFound.Invoke(found);
}

void M::OnTargetExit(engine::Ref<engine::Collider>) {
  const auto* held = VisibleColliders();
  if (held && held->size() > 1) {
    engine::Ref<engine::Collider> next =
        _followType == FollowTypes::FollowFirstVisibleTarget ? held->front() : NearestVisibleCollider();
    if (engine::Ref<items::IDamagable> found = DamagableOf(next.Get())) SetCurrentTarget(found);
    return;
  }
  if (_canLostTarget) DropTarget();
}

void M::DropTarget() {
  SetCurrentTarget({});
  OnTargetLost.Invoke();
}

void M::OnTargetDeath(items::DamageInfoPtr) {
  DropTarget();
}

void M::OnPatrolPointsChange() {
  if (_patrolPoints.empty()) {
    _patrolTimes.clear();
    return;
  }
  if (_patrolTimes.size() > _patrolPoints.size()) _patrolTimes.resize(_patrolPoints.size());
  while (_patrolTimes.size() < _patrolPoints.size())
    _patrolTimes.push_back(_patrolTimes.empty() ? core::TimerInfo{} : _patrolTimes.back());
}

void M::OnPatrolPointReached() {
  if (!_states.empty() && GetState() == BehaviourStates::PATROL) Patrol().Reached(*this);
}
void M::OnPatrolWaitEnded() {
  if (!_states.empty()) Patrol().WaitEnded(*this);
}
void M::OnPatrolDamage(items::DamageInfoPtr damageInfo) {
  if (!_states.empty() && GetState() == BehaviourStates::PATROL) Patrol().Damaged(*this, damageInfo);
}
void M::OnDamageLookEnded() {
  if (!_states.empty()) Patrol()._damageInfo = nullptr;
}
void M::OnFollowDestinationReached() {
  if (!_states.empty() && GetState() == BehaviourStates::FOLLOW) Follow().Reached(*this);
}
void M::OnSearchEnded() {
  if (!_states.empty() && GetState() == BehaviourStates::FOLLOW) TransitionToState(BehaviourStates::PATROL);
}
void M::OnAimOffsetTimer() {
  if (!_states.empty() && GetState() == BehaviourStates::ATTACK) Attack().ChangeAimOffset(*this);
}

}  // namespace characters
