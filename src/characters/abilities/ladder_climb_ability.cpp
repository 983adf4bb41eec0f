#include "characters/abilities/ladder_climb_ability.h"

#include <fmt/format.h>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/jump_ability.h"
#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tweening/tweens.h"

namespace characters {

void LadderClimbAbility::Describe(engine::TypeBuilder<LadderClimbAbility>& type) {
  using L = LadderClimbAbility;
  type.Base<AbilityBase>()
      .Field("_ladderRaycastCheck", &L::_ladderRaycastCheck)
      .Field("_ladderColliderCheck", &L::_ladderColliderCheck)
      .Field("_snapToLadderInstantly", &L::_snapToLadderInstantly)
      .Field("_snapToLadderSpeed", &L::_snapToLadderSpeed)
      .Field("_climbSpeed", &L::_climbSpeed)
      .Field("_stopClimbOnLadderEnd", &L::_stopClimbOnLadderEnd)
      .Field("_jumpOnClimbStop", &L::_jumpOnClimbStop)
      .Field("_jumpImpulse", &L::_jumpImpulse)
      .Field("_tweenToTopClimbPointSpeed", &L::_tweenToTopClimbPointSpeed)
      .Field("_sceneObjectsToLayerChange", &L::_sceneObjectsToLayerChange)
      .Field("_climbLayer", &L::_climbLayer)
      .Field("_startClimbAnimation", &L::_startClimbAnimation)
      .Field("_climbUpAnimation", &L::_climbUpAnimation)
      .Field("_climbDownAnimation", &L::_climbDownAnimation)
      .Field("_onLadderTopEndClimbAnimation", &L::_onLadderTopEndClimbAnimation)
      .Field("_useSpecialButtonStartClimb", &L::_useSpecialButtonStartClimb)
      .Field("_startClimbInputInfo", &L::_startClimbInputInfo)
      .Field("_useSideMovementToStopClimb", &L::_useSideMovementToStopClimb)
      .Field("_sideMovementSpeed", &L::_sideMovementSpeed)
      .Field("_stopClimbInputInfo", &L::_stopClimbInputInfo)
      .Field("OnStartClimb", &L::OnStartClimb)
      .Field("OnStopClimb", &L::OnStopClimb)
      .Property("IsStartClimbing", &L::IsStartClimbing)
      .Property("IsStopClimbing", &L::IsStopClimbing)
      .Property("IsClimbing", &L::IsClimbing)
      .Property("IsClimbingUp", &L::IsClimbingUp)
      .Property("IsClimbingDown", &L::IsClimbingDown)
      .Operation("StartClimb", &L::StartClimb)
      .Operation("StopClimb", &L::StopClimbNow)
      .Operation("SetClimbUp", &L::SetClimbUp)
      .Operation("SetClimbDown", &L::SetClimbDown)
      .Operation("SetClimbPause", &L::SetClimbPause);
}

void LadderClimbAbility::OnAbilityAwake() {
  AbilityBase::OnAbilityAwake();
  if (AbilityController* host = GetAbilityController())
    _cachedImpartPlatform = ImpartPlatformSettings::Of(*host);
  _ladderSnapTweenID = engine::StableHash(fmt::format("{0}_LadderSnapTween", GetInstanceID()));
  _toClimbPointTweenID = engine::StableHash(fmt::format("{0}_ToClimbPointTween", GetInstanceID()));
}

void LadderClimbAbility::OnInitPlayerInput() {
  if (_useSpecialButtonStartClimb) SubscribeToInputEvents(_startClimbInputInfo);
  SubscribeToInputEvents(_stopClimbInputInfo);
}

void LadderClimbAbility::OnDeinitPlayerInput() {
  if (_useSpecialButtonStartClimb) UnsubscribeFromInputEvents(_startClimbInputInfo);
  UnsubscribeFromInputEvents(_stopClimbInputInfo);
}

void LadderClimbAbility::OnInputAction(const engine::InputActionEventData& data) {
  if (_isClimbing) {
    if (SameInput(_stopClimbInputInfo, data, false)) StopClimb(false);
  } else if (_useSpecialButtonStartClimb && SameInput(_startClimbInputInfo, data, false) &&
             IsAccessibleLadderNearby()) {
    StartClimb();
  }
}

engine::Transform& LadderClimbAbility::Container() const {
  AbilityController* host = GetAbilityController();
  engine::SceneObject* container = host->GetCharacterContainer();
  return container ? container->GetTransform() : host->GetTransform();
}

bool LadderClimbAbility::IsAccessibleLadderNearby() {
  // The ladder in use is kept while on it: losing it would leave the character attached.
  const bool onLadder = _isClimbing || _isStartClimbing || _isStopClimbing;
  engine::Ref<Ladder> candidate = onLadder ? engine::Ref<Ladder>() : _ladder;
  const int count = _ladderRaycastCheck.Cast();
  const auto hits = _ladderRaycastCheck.GetRaycastHits();
  bool accessible = false;
  for (int i = 0; i < count && !accessible; ++i) {
    engine::Collider* collider = hits[static_cast<size_t>(i)].collider;
    if (!collider || !_ladderColliderCheck.IsColliderPassed(*collider, &GetTransform())) continue;
    engine::SceneObject& object = collider->GetSceneObject();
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
  if (!host || _isStartClimbing || _isStopClimbing) return;
  const engine::Vector2 input = host->GetMovementInput();
  if (_isClimbing) {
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
  if (_justStopClimb) {
    if (input.y == 0) _justStopClimb = false;
    return;
  }
  if (_useSpecialButtonStartClimb || input.y == 0 || !IsAccessibleLadderNearby()) return;
  const engine::Vector3 position = host->GetPosition();
  if (input.y < 0 && !_ladder->IsHigherThanStartPoint(position)) return;
  if (input.y > 0 && !_ladder->IsLowerThanEndPoint(position)) return;
  input.y > 0 ? SetClimbUp() : SetClimbDown();
  StartClimb();
}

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
  if (!ladder->StartClimb(host)) return;
  BlockOtherAbilities();
  _isStartClimbing = true;
  engine::Tweens::KillById(_toClimbPointTweenID);
  if (!host->IsAICharacter() && host->GetMovementInput().x != 0) _justUseSideMovement = true;

  ImpartPlatformSettings{}.ApplyTo(*host);
  SetGroundConstraint(*host, false);
  host->DetectCollisions(false);
  if (engine::CharacterMover* mover = host->GetCharacterMovement()) mover->ClearAccumulatedForces();
  host->SetMovementMode(MovementMode::None, 0);

  engine::Transform& container = Container();
  _containerParent = container.GetParent();
  container.SetParent(ladder->GetLadderParent(), true);
  _cachedSceneObjectsLayers.clear();
  for (const auto& object : _sceneObjectsToLayerChange) {
    _cachedSceneObjectsLayers.push_back(object ? object->GetLayer() : 0);
    if (object) object->SetLayer(_climbLayer);
  }

  if (AnimationMonitor* monitor = host->GetAnimationMonitor(); monitor && _startClimbAnimation.IsExist())
    monitor->PlayAnimation(_startClimbAnimation, engine::Bind(this, &LadderClimbAbility::PlayClimbUpPaused));

  if (_snapToLadderInstantly) {
    Attach();
    return;
  }
  const engine::Vector3 local = ladder->GetLocalClosestPointOnLadder(host->GetPosition());
  const float speed = std::max(1e-3f, _snapToLadderSpeed.GetValue());
  const float duration = glm::length(local - container.GetLocalPosition()) / speed;
  engine::Tweens::MoveLocal(container, local, duration)
      .SetEase(engine::Ease::Linear)
      .SetId(_ladderSnapTweenID)
      .OnComplete(engine::Bind(this, &LadderClimbAbility::Attach));
  engine::Ref<engine::Transform> frame(ladder->GetLadderParent());
  engine::Ref<engine::Transform> moved(&container);
  engine::Tweens::To(
      &container, [moved] { return moved->GetRotation(); },
      [moved](engine::Quaternion q) { moved->SetRotation(q); }, frame->GetRotation(), duration)
      .SetEase(engine::Ease::Linear)
      .SetId(_ladderSnapTweenID);
}

void LadderClimbAbility::Attach() {
  AbilityController* host = GetAbilityController();
  Ladder* ladder = _ladder.Get();
  if (!host || !ladder || !_isStartClimbing) return;
  host->SetPosition(ladder->GetClosestPointOnLadder(host->GetPosition()), false);
  host->SetRotation(ladder->GetLadderParent()->GetRotation());
  _isStartClimbing = false;
  _isClimbing = true;
  if (_jumpOnClimbStop) _needToJump = true;
  if (!_startClimbAnimation.IsExist()) PlayClimbUpPaused();
  OnStartClimb.Invoke();
}

}  // namespace characters
