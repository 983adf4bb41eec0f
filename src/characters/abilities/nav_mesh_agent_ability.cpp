/*
 * Walks a character along paths planned by a navigation agent, which plans but does not move the
 * body. MoveToLocation stores the destination and hands it to the agent; OnMove then turns the
 * agent's desired velocity into movement input, deals with links on the way and detects arrival.
 * In late update the body's real position, velocity and limits flow back to the agent. A repeating
 * timer also puts the agent back on the character and renews the destination. The remembered
 * destination outlives StopMovement, so the ability can resume it.
 */
#include "characters/abilities/nav_mesh_agent_ability.h"

#include <fmt/format.h>

#include "characters/abilities/ability_controller.h"
#include "core/tags/tag_extensions.h"
#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"

namespace characters {

// A Field entry writes the member itself, while a Property entry goes through its accessors. A
// distance set by the field name therefore skips both the clamping and the update of the agent.
void NavMeshAgentAbility::Describe(engine::TypeBuilder<NavMeshAgentAbility>& type) {
  using N = NavMeshAgentAbility;
  type.Base<AbilityBase>()
      .Field("_autoBraking", &N::_autoBraking)
      .Note("Slows the character as it nears its destination, within the braking distance.")
      .Field("_brakingDistance", &N::_brakingDistance)
      .Note(
          "The distance from the destination within which the character slows down, in metres; the speed "
          "falls with the remaining distance to a tenth at most.")
      .Field("_stoppingDistance", &N::_stoppingDistance)
      .Note("How near the destination counts as arrived, in metres.")
      .Field("_updateNavMeshAgentPositionTimer", &N::_updateNavMeshAgentPositionTimer)
      .Note(
          "How often the agent is put back on the character and sent to the destination again (every second "
          "unless given); 0 never.")
      .Field("_resetPreviousDestinationOnReactivation", &N::_resetPreviousDestinationOnReactivation)
      .Note("Heads for the last destination again when the ability or the movement comes back on.")
      .Field("_rotateToTargetOnDestinationReached", &N::_rotateToTargetOnDestinationReached)
      .Note("Turns the character at once toward the destination on arriving.")
      .Field("_stopOnOffMeshLink", &N::_stopOnOffMeshLink)
      .Note("Stops the character on links that carry the stop tag.")
      .Field("_stopOffMeshLinkTag", &N::_stopOffMeshLinkTag)
      .Note("The tag of links that stop the character.")
      .Field("_jumpOnOffMeshLink", &N::_jumpOnOffMeshLink)
      .Note("Jumps on links that carry the jump tag, with the character's jump ability.")
      .Field("_jumpOffMeshLinkTag", &N::_jumpOffMeshLinkTag)
      .Note("The tag of links that the character jumps across.")
      .Field("_jumpHoldTime", &N::_jumpHoldTime)
      .Note("How long the jump on a link is held (0.5 seconds of physics time unless given).")
      .Field("_ladderClimbOnOffMeshLink", &N::_ladderClimbOnOffMeshLink)
      .Note("Climbs a ladder nearby on links that carry the ladder tag, up or down toward the link's end.")
      .Field("_ladderClimbOffMeshLinkTag", &N::_ladderClimbOffMeshLinkTag)
      .Note("The tag of links that the character climbs.")
      .Field("OnDestinationReached", &N::OnDestinationReached)
      .Note("Raised when the character arrives within the stopping distance of its destination.")
      .Field("Agent", &N::_agent)
      .Note("The navigation agent that plans the path; empty takes the one on the object or its children.")
      .Property("AutoBraking", &N::GetAutoBraking, &N::SetAutoBraking)
      .Note("Whether the character slows near its destination; setting it passes the value to the agent too.")
      .Property("BrakingDistance", &N::GetBrakingDistance, &N::SetBrakingDistance)
      .Note("The braking distance, in metres; setting it keeps it above 0.")
      .Property("BrakingRatio", &N::GetBrakingRatio)
      .Note("The share of full speed that braking leaves now, from 0.1 to 1; 1 without braking or a path.")
      .Property("StoppingDistance", &N::GetStoppingDistance, &N::SetStoppingDistance)
      .Note(
          "The stopping distance, in metres; setting it takes a negative value as 0 and passes it to the "
          "agent.")
      .Operation("MoveToLocation", &N::MoveToLocation)
      .Note("Sends the character toward the given point, if the ability is active.")
      .Operation("StopMovement", &N::StopMovement)
      .Note("Drops the path and stops the character.");
}

// Both timers run on the fixed time scale, in step with the physics that moves the character. The
// times are defaults: a refresh each second and a jump held for half a second.
NavMeshAgentAbility::NavMeshAgentAbility() {
  for (core::TimerInfo* timer : {&_updateNavMeshAgentPositionTimer, &_jumpHoldTime})
    timer->Scheduler = core::TimersController::Scheduler::FixedTimeScale;
  _updateNavMeshAgentPositionTimer.Time = core::DoubleValue(1);
  _jumpHoldTime.Time = core::DoubleValue(0.5);
}

// Looks for an agent on the object and its children whenever the reference is empty, so callers
// should use this instead of _agent and still expect null.
engine::NavMeshAgent* NavMeshAgentAbility::agent() {
  if (!_agent) _agent = GetSceneObject().GetComponentInChildren<engine::NavMeshAgent>();
  return _agent.Get();
}

void NavMeshAgentAbility::SetAutoBraking(bool value) {
  _autoBraking = value;
  if (engine::NavMeshAgent* navAgent = agent()) navAgent->SetAutoBraking(value);
}

// A value of -1 is stored as 0. The agent gets the stored value, so that its planning and the
// arrival test in PathFollowing use the same distance.
void NavMeshAgentAbility::SetStoppingDistance(float value) {
  _stoppingDistance = std::max(0.0f, value);
  if (engine::NavMeshAgent* navAgent = agent()) navAgent->SetStoppingDistance(_stoppingDistance);
}

float NavMeshAgentAbility::GetBrakingRatio() const {
  const engine::NavMeshAgent* navAgent = _agent.Get();
  // Being const, this reads _agent without the lookup in agent(); with no agent or no path, full
  // speed applies.
  if (!_autoBraking || !navAgent || !navAgent->HasPath()) return 1;
  // Data sets the field directly, past the setter's floor.
  return std::clamp(navAgent->GetRemainingDistance() / std::max(0.0001f, _brakingDistance), 0.1f, 1.0f);
}

void NavMeshAgentAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  AbilityController* host = GetAbilityController();
  _agent = GetSceneObject().GetComponent<engine::NavMeshAgent>();
  // Tags include the instance id, so that removing this ability's timer leaves those of other
  // characters alone.
  _refreshTimerTag = engine::StableHash(fmt::format("{0}_UpdateNavMeshAgentPosition", GetInstanceID()));
  // The jump and ladder abilities are fetched only if their option is on at awake, which is why
  // HandleLink tests the reference as well as the option.
  if (_jumpOnOffMeshLink && host) {
    _jumpAbility = host->GetAbility<JumpAbility>();
    _jumpTimerTag = engine::StableHash(fmt::format("{0}_{1}_Jump", GetInstanceID(), FullTypeName(*this)));
  }
  if (_ladderClimbOnOffMeshLink && host) _ladderClimbAbility = host->GetAbility<LadderClimbAbility>();
  // Without them such links are walked like any other.
  if (_jumpOnOffMeshLink && !_jumpAbility)
    engine::Log::Error("[NavMeshAgentAbility]: {} jumps on links but carries no JumpAbility", GetPath());
  if (_ladderClimbOnOffMeshLink && !_ladderClimbAbility)
    engine::Log::Error("[NavMeshAgentAbility]: {} climbs on links but carries no LadderClimbAbility",
                       GetPath());
  if (engine::NavMeshAgent* navAgent = _agent.Get()) {
    navAgent->SetAutoBraking(_autoBraking);
    navAgent->SetStoppingDistance(_stoppingDistance);
    // The controller moves and turns the body, so the agent must not write to the transform as
    // well; SyncNavMeshAgent tells it where the body is.
    navAgent->SetUpdatePosition(false);
    navAgent->SetUpdateRotation(false);
    navAgent->SetUpdateUpAxis(false);
  }
  if (_updateNavMeshAgentPositionTimer.Time.GetValue() > 0) Refresh();
}

// Re-arms itself by starting the timer that calls it again. An inactive ability returns before
// that point, which ends the chain.
void NavMeshAgentAbility::Refresh() {
  core::TimersController* timers = core::TimersController::Instance();
  if (!timers || !IsActive()) return;
  AbilityController* host = GetAbilityController();
  if (engine::NavMeshAgent* navAgent = agent(); navAgent && host) {
    // The warp comes first, so that the renewed destination is planned from where the character
    // stands now, even after it was pushed off its path.
    navAgent->Warp(host->GetPosition());
    if (_moveToLocationWasCalled && navAgent->IsOnNavMesh()) navAgent->SetDestination(_cachedDestination);
  }
  // Callbacks under one tag add up: the pending refresh goes first, so there is only ever one.
  timers->RemoveTimer(_refreshTimerTag, false);
  timers->StartTimer(_updateNavMeshAgentPositionTimer, _refreshTimerTag,
                     engine::Bind(this, &NavMeshAgentAbility::Refresh));
}

// _hasPath is the ability's own intent to move. Refresh may hand the agent its destination again
// after StopMovement, and this flag keeps that path from being walked. A path still being planned
// does not count either, so an unfinished result is not taken for an arrival.
bool NavMeshAgentAbility::IsPathFollowing() {
  engine::NavMeshAgent* navAgent = agent();
  if (!navAgent || navAgent->IsPathPending()) return false;
  return _hasPath && !navAgent->IsStopped();
}

// An inactive ability ignores the call and does not remember the location. Otherwise the
// destination is kept for Refresh and for resuming, even if no agent is found.
void NavMeshAgentAbility::MoveToLocation(engine::Vector3 location) {
  if (!IsActive()) return;
  _cachedDestination = location;
  _moveToLocationWasCalled = true;
  if (engine::NavMeshAgent* navAgent = agent()) navAgent->SetDestination(location);
  _hasPath = true;
}

// Leaves the remembered destination alone, so that reactivation can return to it. The zero
// direction is needed because the last movement input would otherwise stay set on the controller.
void NavMeshAgentAbility::StopMovement() {
  _hasPath = false;
  if (engine::NavMeshAgent* navAgent = agent(); navAgent && navAgent->IsOnNavMesh()) navAgent->ResetPath();
  if (AbilityController* host = GetAbilityController()) host->SetMovementDirection(engine::Vector3(0));
}

void NavMeshAgentAbility::OnMove() {
  if (IsActive()) PathFollowing();
}

void NavMeshAgentAbility::OnAbilityLateUpdate() {
  if (IsActive()) SyncNavMeshAgent();
}

// Returns true when the link was acted on, so that PathFollowing does no steering in that pass.
// The order is the priority: a link with several matching tags stops before it jumps and jumps
// before it climbs. False means the link is walked as ordinary ground.
bool NavMeshAgentAbility::HandleLink(engine::NavMeshAgent& navAgent) {
  const engine::NavMeshLink* link = navAgent.GetCurrentOffMeshLinkData().GetLink();
  if (_stopOnOffMeshLink && link && core::TagExtensions::HasTag(link, _stopOffMeshLinkTag)) {
    _stoppedByOffMeshLink = true;
    StopMovement();
    return true;
  }
  if (_jumpOnOffMeshLink && link && _jumpAbility && core::TagExtensions::HasTag(link, _jumpOffMeshLinkTag)) {
    _jumpAbility->Jump(-1);
    // Releases the jump after the hold time; the reference is tested again because the jump
    // ability may be gone when the timer fires.
    if (core::TimersController* timers = core::TimersController::Instance())
      timers->StartTimer(_jumpHoldTime, _jumpTimerTag, engine::Bind(this, [this] {
                           if (_jumpAbility) _jumpAbility->StopJumping();
                         }));
    return true;
  }
  LadderClimbAbility* ladder = _ladderClimbAbility.Get();
  // The search for a ladder runs last, once the option and the tag agree. If none is in reach, the
  // link is walked.
  if (_ladderClimbOnOffMeshLink && link && ladder &&
      core::TagExtensions::HasTag(link, _ladderClimbOffMeshLinkTag) && ladder->IsAccessibleLadderNearby()) {
    const AbilityController* host = GetAbilityController();
    // A link ending at height 3 sends a character at height 1 up, and one ending at 0 sends it
    // down; equal heights count as up.
    if (navAgent.GetCurrentOffMeshLinkData().endPos.y >= host->GetPosition().y)
      ladder->SetClimbUp();
    else
      ladder->SetClimbDown();
    ladder->StartClimb();
    return true;
  }
  return false;
}

// PathFollowing has already checked the controller. The event comes last on purpose: a listener
// may call MoveToLocation for the next point, and a StopMovement after it would drop that new
// path.
void NavMeshAgentAbility::ArriveAtDestination() {
  AbilityController* host = GetAbilityController();
  if (_rotateToTargetOnDestinationReached) {
    const engine::Vector3 to = engine::math::Normalized(_cachedDestination - host->GetPosition());
    host->RotateTowards(to, true, true);
  }
  StopMovement();
  OnDestinationReached.Invoke();
}

void NavMeshAgentAbility::PathFollowing() {
  engine::NavMeshAgent* navAgent = agent();
  AbilityController* host = GetAbilityController();
  if (!navAgent || !host || !IsPathFollowing() || _stoppedByOffMeshLink) return;
  // A jump in progress is left alone. Without this, a character still on the link would start the
  // same jump again on the next pass.
  if (_jumpAbility && _jumpAbility->IsJumping()) return;
  if (navAgent->IsOnOffMeshLink() && HandleLink(*navAgent)) return;
  // Links are handled before this test, so a link that was acted on in this pass cannot also end
  // the path.
  if (navAgent->GetRemainingDistance() <= _stoppingDistance) {
    ArriveAtDestination();
    return;
  }
  // The part of the velocity along the character's up axis is removed, since steering works on its
  // ground plane, and braking scales what is left.
  engine::Vector3 v =
      engine::math::ProjectOnPlane(navAgent->GetDesiredVelocity(), host->GetUpVector()) * GetBrakingRatio();
  // Braking may not push the speed below the least one the controller walks at: 4 m/s braked to
  // 0.4 with a minimum of 0.5 is raised to 0.5, so the character does not stall short of its goal.
  const float minimum = host->GetMinAnalogSpeed();
  if (glm::length(v) < minimum) v = engine::math::Normalized(v) * minimum;
  // The direction's length carries the speed: a unit vector scaled by the controller's analog
  // modifier for that velocity.
  host->SetMovementDirection(engine::math::Normalized(v) * host->ComputeAnalogInputModifier(v));
}

// Runs in late update, after the body has moved. Turning rate, speed and acceleration are copied
// each time, so a change of movement limits reaches the planner within the frame.
void NavMeshAgentAbility::SyncNavMeshAgent() {
  engine::NavMeshAgent* navAgent = agent();
  AbilityController* host = GetAbilityController();
  if (!navAgent || !host) return;
  navAgent->SetAngularSpeed(host->GetRotationRate());
  navAgent->SetSpeed(host->GetMaxSpeed());
  navAgent->SetAcceleration(host->GetMaxAcceleration());
  navAgent->SetVelocity(host->GetVelocity());
  navAgent->SetNextPosition(host->GetPosition());
  navAgent->SetRadius(host->GetRadius());
}

// A disabled body drops its path. In any other mode the last destination is taken up again if that
// option is on and a destination was ever given, which also covers movement coming back on.
void NavMeshAgentAbility::OnMovementModeChanged(MovementMode, int) {
  if (!IsActive()) return;
  if (_updateNavMeshAgentPositionTimer.Time.GetValue() > 0) Refresh();
  AbilityController* host = GetAbilityController();
  if (host && host->IsDisabled())
    StopMovement();
  else if (_resetPreviousDestinationOnReactivation && _moveToLocationWasCalled)
    MoveToLocation(_cachedDestination);
}

// The base call comes first because MoveToLocation checks IsActive, and the agent is enabled
// before it receives a destination.
void NavMeshAgentAbility::SetActive(bool isActive) {
  AbilityBase::SetActive(isActive);
  if (engine::NavMeshAgent* navAgent = agent()) navAgent->SetEnabled(isActive);
  if (!isActive)
    StopMovement();
  else if (_resetPreviousDestinationOnReactivation && _moveToLocationWasCalled)
    MoveToLocation(_cachedDestination);  // never toward the origin for want of a destination
}

}  // namespace characters
