// PatrolFollowAttackStateMachine: an enemy that patrols a loop of points with a wait at each,
// turns toward where damage came from, follows a target that its vision source reports, attacks
// it in range and, having lost it, searches before patrolling again.
//
// States: PATROL (walk to the nearest point, then on in index order; an arrival while waiting
// is no new arrival), FOLLOW (walk after the target; lost, walk to its last place or wait out the
// search time) and ATTACK (aim and use the attack slot while the range or the cast allows).
// Targets come from one vision source (a cast container, a trigger container or a vision cone)
// through its added and removed events, and from the target at start. Timers run on the
// TimersController under tags made from the character's and the machine's instance numbers.
// The sources, points and abilities are the scene's; the machine refers to them.
#pragma once

#include <vector>

#include "characters/ai/enemy_state_machine.h"
#include "core/detection/raycast_objects_container.h"
#include "core/detection/trigger_objects_container.h"
#include "core/detection/vision_cone.h"
#include "core/timers/timer_info.h"

namespace characters {

class PatrolFollowAttackStateMachine : public EnemyStateMachine {
 public:
  enum class BehaviourStates : int32_t { PATROL = 0, FOLLOW = 1, ATTACK = 2 };
  enum class VisionTypes : int32_t {
    None = 0,
    ColliderRaycastObjectsContainer = 1,
    ColliderTriggerObjectsContainer = 2,
    ConeOfView = 3
  };
  enum class FollowTypes : int32_t { FollowNearestVisibleTarget = 0, FollowFirstVisibleTarget = 1 };
  static void Describe(engine::TypeBuilder<PatrolFollowAttackStateMachine>& type);
  PatrolFollowAttackStateMachine();

  void OnTargetEnter(engine::Ref<engine::Collider> collider);
  void OnTargetExit(engine::Ref<engine::Collider> collider);
  void OnTargetDeath(items::DamageInfoPtr damageInfo) override;
  /// Makes the wait list as long as the patrol list (copies of its last wait, or a new one).
  void OnPatrolPointsChange();
  BehaviourStates GetState() const { return GetCurrentStateEnumValue<BehaviourStates>(); }
  int GetCurrentPatrolIndex() const;

  VisionTypes _visionType = VisionTypes::None;
  engine::Ref<core::ColliderRaycastObjectsContainer> _raycastObjectsContainer;
  engine::Ref<core::ColliderTriggerObjectsContainer> _triggerObjectsContainer;
  engine::Ref<core::VisionCone> _coneOfVision;
  std::vector<engine::Ref<engine::Transform>> _patrolPoints;
  std::vector<core::TimerInfo> _patrolTimes;
  bool _lookAtDamageDirection = true;
  core::TimerInfo _lookAtDamageDirectionTime;
  FollowTypes _followType = FollowTypes::FollowNearestVisibleTarget;
  bool _lookAtTargetOnFollow = false;
  bool _canLostTarget = false;
  bool _moveToLastTargetPointOnTargetLost = false;
  core::TimerInfo _searchTimeBeforeReturnToPatrol;
  float _minDistanceToAttack = 0;  // metres; 0 or less: no range test
  core::TimerInfo _aimOffsetChangeTimer;
  bool _setTargetOnStart = false;
  engine::Event<engine::Ref<items::IDamagable>> OnTargetFound;
  engine::Event<> OnTargetLost;
  engine::Event<> OnStartAttack;
  engine::Event<> OnReachLastTargetPoint;

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnStart() override;

 private:
  class PatrolState;
  class FollowState;
  class AttackState;

  PatrolState& Patrol() const;
  FollowState& Follow() const;
  AttackState& Attack() const;
  // Event handlers that forward to the state that listens.
  void OnPatrolPointReached();
  void OnPatrolWaitEnded();
  void OnPatrolDamage(items::DamageInfoPtr damageInfo);
  void OnDamageLookEnded();
  void OnFollowDestinationReached();
  void OnSearchEnded();
  void OnAimOffsetTimer();

  const std::vector<engine::Ref<engine::Collider>>* VisibleColliders() const;
  engine::Ref<engine::Collider> NearestVisibleCollider();
  void DropTarget();
  int CharacterTag(const char* format) const;
  int MachineTag(const char* format) const;
  void Subscribe(bool on);

  engine::Vector3 _lastTargetPosition{0};
  engine::Vector3 _lastTargetForwardDirection{0, 0, 1};
  bool _subscribed = false;
};

}  // namespace characters
