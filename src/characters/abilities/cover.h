// Cover: a level component that marks a place to hide. Where a character stands in cover and
// where it stands when it peeks out (positions and rotations of two scene transforms), the
// animation for each, and how aiming behaves there: whether the aim may turn the body and the
// clamp weight every aim solver gets. The transforms and clips are the scene's.
#pragma once

#include "core/animation/animation_info.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace characters {

class Cover final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Cover>& type);

  engine::Transform* GetCoverPoint() const { return _coverPoint.Get(); }
  engine::Transform* GetUncoverPoint() const { return _uncoverPoint.Get(); }
  bool GetCanTurningTowardsAim() const { return _canTurningTowardsAim; }
  float GetAimClampWeight() const { return _aimClampWeight; }
  const core::AnimationInfo& GetCoverAnimationInfo() const { return _coverAnimationInfo; }
  const core::AnimationInfo& GetUncoverAnimationInfo() const { return _uncoverAnimationInfo; }

  engine::Ref<engine::Transform> _coverPoint;
  engine::Ref<engine::Transform> _uncoverPoint;
  bool _canTurningTowardsAim = false;
  float _aimClampWeight = 0;  // 0 to 1
  core::AnimationInfo _coverAnimationInfo;
  core::AnimationInfo _uncoverAnimationInfo;
};

}  // namespace characters
