// NavMeshAgentAbility: walks an AI character to a point along a path that the NavMeshAgent on
// the character plans. The agent only plans (its own position and rotation updates are off);
// each movement step its desired velocity, braked near the end, becomes the body's movement
// direction, and after each frame the body's speed, acceleration, rotation rate, velocity,
// position and radius are fed back into it. Tagged off-mesh links stop the ability for good,
// make the JumpAbility jump or the LadderClimbAbility climb.
//
// The agent, the jump and the ladder abilities are the character's; this ability refers to them.
// A periodic refresh (TimersController, one timer per ability) re-places the agent at the body
// and asks for the last destination again. Without a destination ever given nothing moves.
// Distances are metres.
#pragma once

#include "characters/abilities/jump_ability.h"
#include "characters/abilities/ladder_climb_ability.h"
#include "core/tags/tag.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace characters {

class NavMeshAgentAbility : public AbilityBase {
 public:
  static void Describe(engine::TypeBuilder<NavMeshAgentAbility>& type);
  void SetActive(bool isActive) override;
  NavMeshAgentAbility();

  /// The agent; found among the children when none is set.
  engine::NavMeshAgent* agent();
  engine::NavMeshAgent* GetAgent() const { return _agent.Get(); }
  bool GetAutoBraking() const { return _autoBraking; }
  void SetAutoBraking(bool value);
  float GetBrakingDistance() const { return _brakingDistance; }
  void SetBrakingDistance(float value) { _brakingDistance = std::max(0.0001f, value); }
  float GetBrakingRatio() const;
  float GetStoppingDistance() const { return _stoppingDistance; }
  void SetStoppingDistance(float value);

  virtual bool IsPathFollowing();
  virtual void MoveToLocation(engine::Vector3 location);
  virtual void StopMovement();
  virtual void SyncNavMeshAgent();
  virtual void PathFollowing();

  bool _autoBraking = true;
  float _brakingDistance = 1;
  float _stoppingDistance = 1;
  core::TimerInfo _updateNavMeshAgentPositionTimer;
  bool _resetPreviousDestinationOnReactivation = false;
  bool _rotateToTargetOnDestinationReached = false;
  bool _stopOnOffMeshLink = false;
  engine::Ref<core::Tag> _stopOffMeshLinkTag;
  bool _jumpOnOffMeshLink = false;
  engine::Ref<core::Tag> _jumpOffMeshLinkTag;
  core::TimerInfo _jumpHoldTime;
  bool _ladderClimbOnOffMeshLink = false;
  engine::Ref<core::Tag> _ladderClimbOffMeshLinkTag;
  engine::Event<> OnDestinationReached;
  engine::Ref<engine::NavMeshAgent> _agent;

 protected:
  void OnAbilityAwake() override;
  void OnMovementModeChanged(MovementMode prevMode, int prevCustomMode) override;
  void OnMove() override;
  void OnAbilityLateUpdate() override;

 private:
  void Refresh();
  bool HandleLink(engine::NavMeshAgent& navAgent);
  void ArriveAtDestination();

  bool _moveToLocationWasCalled = false;
  bool _hasPath = false;
  engine::Ref<JumpAbility> _jumpAbility;
  int _jumpTimerTag = 0;
  engine::Ref<LadderClimbAbility> _ladderClimbAbility;
  engine::Vector3 _cachedDestination{0};
  bool _stoppedByOffMeshLink = false;
  int _refreshTimerTag = 0;
};

}  // namespace characters
