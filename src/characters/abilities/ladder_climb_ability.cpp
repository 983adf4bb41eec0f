/*
 * Finds a ladder near the character and takes the character from free movement onto it.
 * IsAccessibleLadderNearby stores its find in _ladder and StartClimb works on that, so the search
 * must come first. StartClimb takes a place on the ladder, switches off normal movement and
 * parents the character to the ladder; Attach completes the change, at once or when the snap glide
 * ends. The state flags decide what input does: _isStartClimbing covers the glide and _isClimbing
 * the time on the ladder.
 */
#include "characters/abilities/ladder_climb_ability.h"

#include <fmt/format.h>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/jump_ability.h"
#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tweening/tweens.h"

namespace characters {

// The StopClimb operation is bound to StopClimbNow, because StopClimb itself takes an argument.
void LadderClimbAbility::Describe(engine::TypeBuilder<LadderClimbAbility>& type) {
  using L = LadderClimbAbility;
  type.Base<AbilityBase>()
      .Field("_ladderRaycastCheck", &L::_ladderRaycastCheck)
      .Note("The cast that finds a ladder nearby, on the hit collider's object, its children or its parents.")
      .Field("_ladderColliderCheck", &L::_ladderColliderCheck)
      .Note("Which colliders the ladder cast may take.")
      .Field("_snapToLadderInstantly", &L::_snapToLadderInstantly)
      .Note("Puts the character on the ladder at once; off glides it there at the snap speed.")
      .Field("_snapToLadderSpeed", &L::_snapToLadderSpeed)
      .Note("How fast the character glides onto the ladder, in metres a second.")
      .Field("_climbSpeed", &L::_climbSpeed)
      .Note("How fast the character climbs, in metres a second along the ladder.")
      .Field("_stopClimbOnLadderEnd", &L::_stopClimbOnLadderEnd)
      .Note(
          "Gets off at either end of the ladder (over the top with the top animation); off stops and waits "
          "there.")
      .Field("_jumpOnClimbStop", &L::_jumpOnClimbStop)
      .Note("Jumps off the ladder with the jump impulse when getting off (never at the bottom).")
      .Field("_jumpImpulse", &L::_jumpImpulse)
      .Note("The upward speed of the jump off the ladder, in metres a second.")
      .Field("_tweenToTopClimbPointSpeed", &L::_tweenToTopClimbPointSpeed)
      .Note(
          "How fast the character glides from the top of the ladder to its climb point, in metres a second.")
      .Field("_sceneObjectsToLayerChange", &L::_sceneObjectsToLayerChange)
      .Note("Objects put on the climb layer while climbing, and given back their own after.")
      .Field("_climbLayer", &L::_climbLayer)
      .Note("The layer that those objects take while climbing.")
      .Field("_startClimbAnimation", &L::_startClimbAnimation)
      .Note("The animation played as the character gets on the ladder.")
      .Field("_climbUpAnimation", &L::_climbUpAnimation)
      .Note("The animation played while climbing up; it pauses while the character holds still.")
      .Field("_climbDownAnimation", &L::_climbDownAnimation)
      .Note("The animation played while climbing down.")
      .Field("_onLadderTopEndClimbAnimation", &L::_onLadderTopEndClimbAnimation)
      .Note("The animation played getting off over the top; without it, the character lets go at the top.")
      .Field("_useSpecialButtonStartClimb", &L::_useSpecialButtonStartClimb)
      .Note("Gets on a ladder with the start button only; off gets on by moving toward a ladder nearby.")
      .Field("_startClimbInputInfo", &L::_startClimbInputInfo)
      .Note("The button that gets on a ladder nearby.")
      .Field("_useSideMovementToStopClimb", &L::_useSideMovementToStopClimb)
      .Note("Gets off the ladder with sideways movement input, stepping sideways at the side speed.")
      .Field("_sideMovementSpeed", &L::_sideMovementSpeed)
      .Note("The sideways speed of getting off with side input, in metres a second.")
      .Field("_stopClimbInputInfo", &L::_stopClimbInputInfo)
      .Note("The button that gets off the ladder.")
      .Field("OnStartClimb", &L::OnStartClimb)
      .Note("Raised once the character is on the ladder.")
      .Field("OnStopClimb", &L::OnStopClimb)
      .Note("Raised when the character has got off the ladder.")
      .Property("IsStartClimbing", &L::IsStartClimbing)
      .Note("Whether the character is getting on the ladder.")
      .Property("IsStopClimbing", &L::IsStopClimbing)
      .Note("Whether the character is getting off over the top.")
      .Property("IsClimbing", &L::IsClimbing)
      .Note("Whether the character is on the ladder.")
      .Property("IsClimbingUp", &L::IsClimbingUp)
      .Note("Whether the character is climbing up.")
      .Property("IsClimbingDown", &L::IsClimbingDown)
      .Note("Whether the character is climbing down.")
      .Operation("StartClimb", &L::StartClimb)
      .Note("Gets on the ladder found nearby, if the ability is active and the ladder has room.")
      .Operation("StopClimb", &L::StopClimbNow)
      .Note("Gets off the ladder where the character is.")
      .Operation("SetClimbUp", &L::SetClimbUp)
      .Note("Climbs up from the next physics step.")
      .Operation("SetClimbDown", &L::SetClimbDown)
      .Note("Climbs down from the next physics step.")
      .Operation("SetClimbPause", &L::SetClimbPause)
      .Note("Holds still on the ladder.");
}

void LadderClimbAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  // Read here, before StartClimb replaces the character's platform settings with default ones.
  if (AbilityController* host = GetAbilityController())
    _cachedImpartPlatform = ImpartPlatformSettings::Of(*host);
  // Two separate IDs let StartClimb kill the climb point glide by itself, and the instance ID
  // keeps the tweens of different characters apart.
  _ladderSnapTweenID = engine::StableHash(fmt::format("{0}_LadderSnapTween", GetInstanceID()));
  _toClimbPointTweenID = engine::StableHash(fmt::format("{0}_ToClimbPointTween", GetInstanceID()));
}

// OnDeinitPlayerInput tests the same flag, so _useSpecialButtonStartClimb must not change between
// the two calls, or subscribing and unsubscribing no longer match.
void LadderClimbAbility::OnInitPlayerInput() {
  if (_useSpecialButtonStartClimb) SubscribeToInputEvents(_startClimbInputInfo);
  SubscribeToInputEvents(_stopClimbInputInfo);
}

void LadderClimbAbility::OnDeinitPlayerInput() {
  if (_useSpecialButtonStartClimb) UnsubscribeFromInputEvents(_startClimbInputInfo);
  UnsubscribeFromInputEvents(_stopClimbInputInfo);
}

void LadderClimbAbility::OnInputAction(const engine::InputActionEventData& data) {
  // On the ladder only the stop button counts. Off it, the nearby check comes last in the
  // condition, so the cast is made only for the start button, and it sets the _ladder that
  // StartClimb uses.
  if (_isClimbing) {
    if (SameInput(_stopClimbInputInfo, data, false)) StopClimb(false);
  } else if (_useSpecialButtonStartClimb && SameInput(_startClimbInputInfo, data, false) &&
             IsAccessibleLadderNearby()) {
    StartClimb();
  }
}

// The transform that gets reparented and moved: the character's container if it has one, otherwise
// the character itself. It needs a host, which StartClimb checks first.
engine::Transform& LadderClimbAbility::Container() const {
  AbilityController* host = GetAbilityController();
  engine::SceneObject* container = host->GetCharacterContainer();
  return container ? container->GetTransform() : host->GetTransform();
}

// Returns whether a ladder with room was hit. Off a ladder it also updates _ladder, and clears it
// when the search fails.
bool LadderClimbAbility::IsAccessibleLadderNearby() {
  // The ladder in use is kept while on it: losing it would leave the character attached.
  const bool onLadder = _isClimbing || _isStartClimbing || _isStopClimbing;
  engine::Ref<Ladder> candidate = onLadder ? engine::Ref<Ladder>() : _ladder;
  const int count = _ladderRaycastCheck.Cast();
  const auto hits = _ladderRaycastCheck.GetRaycastHits();
  bool accessible = false;
  // Only the first `count` hits belong to this cast. The loop ends at the first ladder with room:
  // if the first hit's ladder is full and the second's is free, the second is taken.
  for (int i = 0; i < count && !accessible; ++i) {
    engine::Collider* collider = hits[static_cast<size_t>(i)].collider;
    if (!collider || !_ladderColliderCheck.IsColliderPassed(*collider, &GetTransform())) continue;
    engine::SceneObject& object = collider->GetSceneObject();
    // The collider need not be on the ladder's own object. A ladder among the children is
    // preferred to one among the parents.
    Ladder* found = object.GetComponentInChildren<Ladder>();
    if (!found) found = object.GetComponentInParent<Ladder>();
    if (found) candidate = found;
    accessible = candidate && candidate->CanClimb();
  }
  if (!onLadder) _ladder = accessible ? candidate : engine::Ref<Ladder>();
  return accessible;
}

void LadderClimbAbility::OnHandleInput() {
  AbilityController* host = GetAbilityController();
  // Input is ignored while getting on or off, so it cannot disturb a move that is under way.
  if (!host || _isStartClimbing || _isStopClimbing) return;
  const engine::Vector2 input = host->GetMovementInput();
  if (_isClimbing) {
    // Side input is tested before up and down, so with side exit enabled a diagonal such as (0.2,
    // 1) gets off instead of climbing.
    if (!_justUseSideMovement && _useSideMovementToStopClimb && input.x != 0) {
      StopClimb(false);
    } else if (input.y > 0) {
      SetClimbUp();
    } else if (input.y < 0) {
      SetClimbDown();
    } else {
      SetClimbPause();
    }
    if (_justUseSideMovement && input.x == 0) _justUseSideMovement = false;
    return;
  }
  // After getting off, up or down input has to be let go once; a button still held would put the
  // character straight back on the ladder.
  if (_justStopClimb) {
    if (input.y == 0) _justStopClimb = false;
    return;
  }
  // The cast is the last test, so it is not made without up or down input. Passing it also means
  // that _ladder is set for the lines below.
  if (_useSpecialButtonStartClimb || input.y == 0 || !IsAccessibleLadderNearby()) return;
  const engine::Vector3 position = host->GetPosition();
  // Refuses to get on in a direction with no ladder left: down does nothing 0.05 above the start,
  // nor does up 0.05 below the end.
  if (input.y < 0 && !_ladder->IsHigherThanStartPoint(position)) return;
  if (input.y > 0 && !_ladder->IsLowerThanEndPoint(position)) return;
  input.y > 0 ? SetClimbUp() : SetClimbDown();
  StartClimb();
}

// Playing and then pausing the layer leaves the character holding still in the climbing pose. This
// runs when the start animation ends, or from Attach when there is none; StartClimb has checked
// the host by then.
void LadderClimbAbility::PlayClimbUpPaused() {
  AnimationMonitor* monitor = GetAbilityController()->GetAnimationMonitor();
  if (!monitor) return;
  monitor->PlayAnimation(_climbUpAnimation);
  monitor->PauseAnimation(_climbUpAnimation.LayerIndex, true);
}

void LadderClimbAbility::StartClimb() {
  AbilityController* host = GetAbilityController();
  Ladder* ladder = _ladder.Get();
  if (!host || !IsActive() || !ladder || _isClimbing || _isStartClimbing || _isStopClimbing) return;
  // The last check, because it takes a place on the ladder. A new early exit below this line would
  // have to give that place back.
  if (!ladder->StartClimb(host)) return;
  BlockOtherAbilities();
  _isStartClimbing = true;
  // A glide to the climb point left from an earlier climb would pull the container against the new
  // snap.
  engine::Tweens::KillById(_toClimbPointTweenID);
  // Getting on while already pushing sideways must not count as a wish to get off. OnHandleInput
  // clears this once the sideways input is back to 0.
  if (!host->IsAICharacter() && host->GetMovementInput().x != 0) _justUseSideMovement = true;

  // From here the climb controls the position. Ground snapping, collisions, gathered forces and
  // the movement mode are dealt with before the move, since they could drag the character away
  // from the ladder or stop it on the way.
  ImpartPlatformSettings{}.ApplyTo(*host);
  SetGroundConstraint(*host, false);
  host->DetectCollisions(false);
  if (engine::CharacterMover* mover = host->GetCharacterMovement()) mover->ClearAccumulatedForces();
  host->SetMovementMode(MovementMode::None, 0);

  engine::Transform& container = Container();
  // Kept before SetParent replaces it. As a child of the ladder's start point, the container
  // follows a moving ladder.
  _containerParent = container.GetParent();
  container.SetParent(ladder->GetLadderParent(), true);
  _cachedSceneObjectsLayers.clear();
  for (const auto& object : _sceneObjectsToLayerChange) {
    // An empty object still gets an entry, 0, so that the same index means the same object in both
    // lists.
    _cachedSceneObjectsLayers.push_back(object ? object->GetLayer() : 0);
    if (object) object->SetLayer(_climbLayer);
  }

  if (AnimationMonitor* monitor = host->GetAnimationMonitor(); monitor && _startClimbAnimation.IsExist())
    monitor->PlayAnimation(_startClimbAnimation, engine::Bind(this, &LadderClimbAbility::PlayClimbUpPaused));

  // No glide is needed here: Attach itself places the character on the ladder's line.
  if (_snapToLadderInstantly) {
    Attach();
    return;
  }
  // Taken after SetParent, so that this point and the container's local position share the
  // ladder's frame and their difference is the way to go.
  const engine::Vector3 local = ladder->GetLocalClosestPointOnLadder(host->GetPosition());
  // The floor of 0.001 keeps the division finite: at speed 0, a distance of 2 m takes 2000 s. At 3
  // m/s, 1.5 m takes 0.5 s.
  const float speed = std::max(1e-3f, _snapToLadderSpeed.GetValue());
  const float duration = glm::length(local - container.GetLocalPosition()) / speed;
  // Of the two tweens only this one has a completion callback, so a glide calls Attach once.
  engine::Tweens::MoveLocal(container, local, duration)
      .SetEase(engine::Ease::Linear)
      .SetId(_ladderSnapTweenID)
      .OnComplete(engine::Bind(this, &LadderClimbAbility::Attach));
  engine::Ref<engine::Transform> frame(ladder->GetLadderParent());
  // The two functions below run after StartClimb has returned, so they hold their own reference
  // and not the local `container`.
  engine::Ref<engine::Transform> moved(&container);
  // Shares the move's duration and ID, so the turn ends with the move and one kill by ID stops
  // both. The target rotation is read once, here; Attach then sets the ladder's rotation as it is
  // on arrival.
  engine::Tweens::To(
      &container, [moved] { return moved->GetRotation(); },
      [moved](engine::Quaternion q) { moved->SetRotation(q); }, frame->GetRotation(), duration)
      .SetEase(engine::Ease::Linear)
      .SetId(_ladderSnapTweenID);
}

void LadderClimbAbility::Attach() {
  AbilityController* host = GetAbilityController();
  Ladder* ladder = _ladder.Get();
  // Without a start under way the call does nothing, so a late or repeated one cannot attach the
  // character again.
  if (!host || !ladder || !_isStartClimbing) return;
  // Finds the nearest point again in world space, which corrects what the glide left over.
  host->SetPosition(ladder->GetClosestPointOnLadder(host->GetPosition()), false);
  host->SetRotation(ladder->GetLadderParent()->GetRotation());
  // Both flags change before OnStartClimb is raised, so its listeners already see the character as
  // climbing.
  _isStartClimbing = false;
  _isClimbing = true;
  // Marked anew for each climb, for the jump on getting off.
  if (_jumpOnClimbStop) _needToJump = true;
  if (!_startClimbAnimation.IsExist()) PlayClimbUpPaused();
  OnStartClimb.Invoke();
}

}  // namespace characters
