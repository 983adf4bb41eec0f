#include "core/animation/animation_info.h"

#include <limits>

#include "engine/scene/scene_object.h"

namespace core {

void ClipTransition::Describe(engine::TypeBuilder<ClipTransition>& type) {
  type.Field("Clip", &ClipTransition::Clip)
      .Field("Speed", &ClipTransition::Speed)
      .Field("FadeDuration", &ClipTransition::FadeDuration)
      .Field("MaximumDuration", &ClipTransition::MaximumDuration);
}

void AnimationInfo::Describe(engine::TypeBuilder<AnimationInfo>& type) {
  type.Field("ClipTransition", &AnimationInfo::ClipTransition)
      .Field("BodyMask", &AnimationInfo::BodyMask)
      .Field("LayerIndex", &AnimationInfo::LayerIndex)
      .Field("UseRootMotion", &AnimationInfo::UseRootMotion)
      .Field("StopLocomotionAnimation", &AnimationInfo::StopLocomotionAnimation)
      .Field("StopNonLocomotionAnimations", &AnimationInfo::StopNonLocomotionAnimations)
      .Field("NonLocomotionWeightChangeSpeed", &AnimationInfo::NonLocomotionWeightChangeSpeed)
      .Field("ReplaceSameAnimation", &AnimationInfo::ReplaceSameAnimation)
      .Field("OnStartFadeTime", &AnimationInfo::OnStartFadeTime)
      .Field("OnEndFadeTime", &AnimationInfo::OnEndFadeTime)
      .Field("FadeOutOnAnimationEnd", &AnimationInfo::FadeOutOnAnimationEnd);
}

float ClipTransition::GetMaximumDuration() const {
  if (MaximumDuration > 0) return MaximumDuration;
  return Clip ? Clip->GetLength() : 0.0f;
}

float AnimationInfo::RealDuration() const {
  if (ClipTransition.Speed == 0) return std::numeric_limits<float>::infinity();
  return ClipTransition.GetMaximumDuration() / ClipTransition.Speed;
}

}  // namespace core
