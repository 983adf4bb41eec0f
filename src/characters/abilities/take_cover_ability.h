// TakeCoverAbility: hides the character behind the nearest Cover.
//
// The cover button casts `_coverClassRaycaster` for the nearest collider that passes the checker
// and carries a Cover; the character container then glides (speed-based, linear; metres and
// degrees per second) to the cover point, the body stands still (movement and rotation modes
// None) and the aim ability takes the cover's turning rule and clamp weight for every solver.
// Holding the peek button glides to the uncover point and back on release. The cover button
// again (or its release, with `_stopCoverOnRelease`) or pushing backwards (below -0.2 along the
// container's forward) leaves cover and puts everything back. The glides share one tween
// identifier, so a new one replaces the running one. The ability blocks its stop list while in
// cover. The covers are the scene's; it refers to the last one found and owns nothing.
#pragma once

#include <vector>

#include "characters/abilities/ability_base.h"
#include "characters/abilities/cover.h"
#include "core/detection/collider_checker.h"
#include "core/detection/raycaster.h"

namespace characters {

class AimAbility;

class TakeCoverAbility : public AbilityBase {
 public:
  enum class CoverTypes : int32_t { CoverClass = 0 };
  static void Describe(engine::TypeBuilder<TakeCoverAbility>& type);

  /// Casts for a cover; false, and no nearest cover, when no passing hit carries one.
  bool CanTakeCover();
  void StartCover();
  void StopCover();
  void StartUncover();
  void StopUncover();

  Cover* GetNearestCover() const { return _nearestCover.Get(); }
  bool InCover() const { return _inCover; }
  bool IsUncover() const { return _isUncover; }

  CoverTypes _coverType = CoverTypes::CoverClass;
  core::Raycaster _coverClassRaycaster;
  core::ColliderChecker _coverClassColliderChecker;
  float _coverMoveTweenSpeed = 0;    // m/s
  float _coverRotateTweenSpeed = 0;  // degrees per second
  core::InputInfo _coverInputInfo;
  bool _stopCoverOnRelease = false;
  bool _stopCoverOnMovementDirectionBack = false;
  core::InputInfo _uncoverInputInfo;
  engine::Event<> OnStartCover;
  engine::Event<> OnStopCover;
  engine::Event<> OnStartUncover;
  engine::Event<> OnStopUncover;

 protected:
  void OnAbilityAwake() override;
  void OnInitPlayerInput() override;
  void OnHandleInput() override;

 private:
  engine::Transform& Container() const;
  void GlideTo(const engine::Transform* point, const core::AnimationInfo& animation);
  bool IsMovingBack() const;

  engine::Ref<Cover> _nearestCover;
  bool _inCover = false, _isUncover = false;
  engine::Ref<AimAbility> _aimAbility;
  int _coverMoveTweenId = 0;
  MovementMode _cachedMovementMode = MovementMode::Walking;
  RotationMode _cachedRotationMode = RotationMode::OrientToMovement;
  bool _cachedCanTurnTowardsAim = true;
  std::vector<float> _cachedAimClampWeights;
};

}  // namespace characters
