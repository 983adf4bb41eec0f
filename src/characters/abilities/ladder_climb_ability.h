// LadderClimbAbility: finds a Ladder near the character, attaches the character container to it,
// snaps onto the ladder line (a speed-based tween, or at once), climbs up and down by vertical
// input while pausing and resuming the climb animation, and gets off at the bottom, at the top
// (optionally a root-motion exit animation and a glide to the ladder's climb point), sideways or
// with a jump. The body's own movement, ground constraint and collisions are off meanwhile.
//
// The ladder and the objects whose layers change are the scene's; the ladder lists the host
// from a successful start until the stop removes it. After any stop vertical input must return
// to zero before input can start a new climb. Tweens are identified by `_ladderSnapTweenID` and
// `_toClimbPointTweenID`; speeds m/s.
#pragma once

#include <vector>

#include "characters/abilities/ability_base.h"
#include "characters/abilities/ability_input.h"
#include "characters/abilities/ladder.h"
#include "core/animation/animation_info.h"
#include "core/detection/collider_checker.h"
#include "core/detection/raycaster.h"
#include "engine/base/task.h"

namespace characters {

class LadderClimbAbility : public AbilityBase {
 public:
  static void Describe(engine::TypeBuilder<LadderClimbAbility>& type);
  void SetActive(bool isActive) override;

  bool IsAccessibleLadderNearby();
  void StartClimb();
  void StopClimb(bool onLadderTopClimb);
  void StopClimbNow() { StopClimb(false); }
  void SetClimbUp() { _isClimbingUp = true, _isClimbingDown = false; }
  void SetClimbDown() { _isClimbingDown = true, _isClimbingUp = false; }
  void SetClimbPause() { _isClimbingUp = _isClimbingDown = false; }
  void ClimbUp();
  void ClimbDown();
  void ClimbPause();

  bool IsStartClimbing() const { return _isStartClimbing; }
  bool IsStopClimbing() const { return _isStopClimbing; }
  bool IsClimbing() const { return _isClimbing; }
  bool IsClimbingUp() const { return _isClimbingUp; }
  bool IsClimbingDown() const { return _isClimbingDown; }

  core::Raycaster _ladderRaycastCheck;
  core::ColliderChecker _ladderColliderCheck;
  bool _snapToLadderInstantly = false;
  core::FloatValue _snapToLadderSpeed{4};
  core::FloatValue _climbSpeed{2};
  bool _stopClimbOnLadderEnd = false;
  bool _jumpOnClimbStop = false;
  core::FloatValue _jumpImpulse{5};
  float _tweenToTopClimbPointSpeed = 10;
  std::vector<engine::Ref<engine::SceneObject>> _sceneObjectsToLayerChange;
  int _climbLayer = 0;
  core::AnimationInfo _startClimbAnimation;
  core::AnimationInfo _climbUpAnimation;
  core::AnimationInfo _climbDownAnimation;
  core::AnimationInfo _onLadderTopEndClimbAnimation;
  bool _useSpecialButtonStartClimb = false;
  core::InputInfo _startClimbInputInfo;
  bool _useSideMovementToStopClimb = false;
  float _sideMovementSpeed = 0;
  core::InputInfo _stopClimbInputInfo;
  engine::Event<> OnStartClimb;
  engine::Event<> OnStopClimb;

 protected:
  void OnAbilityAwake() override;
  void OnInitPlayerInput() override;
  void OnDeinitPlayerInput() override;
  void OnHandleInput() override;
  void OnAbilityFixedUpdate() override;
  void OnAbilityUpdate() override;
  void OnInputAction(const engine::InputActionEventData& data) override;

 private:
  engine::Transform& Container() const;
  void Attach();
  void PlayClimbUpPaused();
  void ResetBody();
  void FinishTopExit();
  void EndTopExitNow();
  engine::Task<> TopExit();
  void GlideToClimbPoint();
  void LeaveWithJump(float sideInput);

  engine::Ref<Ladder> _ladder;
  bool _isStartClimbing = false, _isStopClimbing = false, _isClimbing = false;
  bool _isClimbingUp = false, _isClimbingDown = false;
  ImpartPlatformSettings _cachedImpartPlatform;
  std::vector<int> _cachedSceneObjectsLayers;
  engine::Ref<engine::Transform> _containerParent;  // given back when the climb ends
  int _ladderSnapTweenID = 0;
  int _toClimbPointTweenID = 0;
  bool _needToJump = false, _justUseSideMovement = false, _justStopClimb = false;
  // The top exit's glide target, in the ladder parent's space, and whether it waits for the exit
  // animation's end (another clip on its layer may take that callback).
  engine::Vector3 _topExitPoint{0};
  bool _waitingForTopExitAnimation = false;
};

}  // namespace characters
