// ClimbAbility: climbs onto a ledge in front of the character. Each physics step a cast looks
// for a surface top that is flat enough, has room above it for the capsule and nothing between
// the character and the cast; a climb animation is chosen by the ledge's height (the first row
// whose climb point is at that height or higher), the character is snapped against the wall and
// the animation plays with root motion, then the container glides onto the top. A top with a
// rigid body carries the character until the glide ends; then the container gets back the parent
// it had before the climb (a body inside its character's root stays in it).
//
// The markers, casts and ledges are the scene's. The body's own movement, collisions and ground
// constraint are off while climbing; the glide is a speed-based tween (`_tweenToClimbPointID`,
// m/s). A climb stopped before its animation ends does nothing more when the animation ends.
#pragma once

#include <vector>

#include "characters/abilities/ability_base.h"
#include "characters/abilities/ability_input.h"
#include "core/animation/animation_info.h"
#include "core/detection/collider_checker.h"
#include "core/detection/raycaster.h"
#include "engine/base/task.h"

namespace characters {

struct ClimbPointAnimation {
  static void Describe(engine::TypeBuilder<ClimbPointAnimation>& type);
  engine::Transform* GetClimbPoint() const { return _climbPoint.Get(); }
  const core::AnimationInfo& GetClimbAnimation() const { return _climbAnimation; }
  engine::Vector3 GetRelativeCharacterPositionToClimbPoint() const {
    return _relativeCharacterPositionToClimbPoint;
  }
  bool IsEmpty() const { return !_climbAnimation.IsExist(); }

  engine::Ref<engine::Transform> _climbPoint;
  core::AnimationInfo _climbAnimation;
  engine::Vector3 _relativeCharacterPositionToClimbPoint{0};
};

class ClimbAbility : public AbilityBase {
 public:
  static void Describe(engine::TypeBuilder<ClimbAbility>& type);
  void SetActive(bool isActive) override;

  void CheckClimbPoints();
  void StartClimb(const ClimbPointAnimation& row, const engine::RaycastHit& surfaceTop);
  void StopClimb();
  bool IsClimbing() const { return _isClimbing; }

  std::vector<ClimbPointAnimation> _climbPointAnimations;
  core::Raycaster _climbPointRaycaster;
  core::ColliderChecker _climbPointColliderChecker;
  float _tweenToClimbPointSpeed = 10;
  float _climbPointNormalMaxDeviation = 45;
  bool _climbOnlyWhileInAir = false;
  bool _climbOnlyWhileMoveForward = false;
  core::Raycaster _obstacleRaycaster;
  core::ColliderChecker _obstacleColliderChecker;
  engine::Event<> OnStartClimb;
  engine::Event<> OnStopClimb;

 protected:
  void OnAbilityAwake() override;
  void OnAbilityFixedUpdate() override;
  void OnAbilityUpdate() override;

 private:
  // Where the glide goes: a point on the top, in its own frame when it moves.
  struct GlideTarget {
    engine::Ref<engine::Transform> frame;
    engine::Vector3 point{0};
  };
  bool ObstacleBetween(engine::Vector3 from, engine::Vector3 to);
  engine::Task<> PlaceAfterStep(engine::Vector3 position, int climb);
  void Glide(GlideTarget target, int climb);
  engine::Transform& Container() const;

  int _tweenToClimbPointID = 0;
  ImpartPlatformSettings _cachedImpartPlatform;
  bool _isClimbing = false;
  engine::Ref<engine::Transform> _containerParent;  // given back when the climb ends
  int _climbNumber = 0;                             // tells a climb's late callbacks from a later climb's
  // The climb animation whose end starts the glide; another clip on its layer may take the callback.
  core::AnimationInfo _playingClimbAnimation;
  GlideTarget _pendingGlide;
  bool _waitingForAnimation = false;
};

}  // namespace characters
