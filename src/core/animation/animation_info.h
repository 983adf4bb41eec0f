// AnimationInfo: one one-shot animation as item definitions and abilities describe it. The
// players of these descriptions read the fields; RealDuration is what reload timers wait.
//
// ClipTransition is the clip with its playback speed, fade and the seconds it plays at speed 1
// (its maximum duration: the clip's length unless set above 0); the animation mixer plays it.
// A speed of 0 never ends: RealDuration is then infinity.
#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/animation/blend_assets.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"

namespace core {

struct ClipTransition {
  static void Describe(engine::TypeBuilder<ClipTransition>& type);

  engine::Ref<engine::AnimationClip> Clip;
  float Speed = 1;
  float FadeDuration = 0.25f;  // seconds
  float MaximumDuration = 0;   // seconds at speed 1; 0: the clip's length
  float GetMaximumDuration() const;
};

struct AnimationInfo {
  static void Describe(engine::TypeBuilder<AnimationInfo>& type);

  bool IsExist() const { return static_cast<bool>(ClipTransition.Clip); }
  float RealDuration() const;

  core::ClipTransition ClipTransition;
  engine::Ref<engine::AvatarMask> BodyMask;
  int32_t LayerIndex = 0;
  bool UseRootMotion = false;
  bool StopLocomotionAnimation = false;
  bool StopNonLocomotionAnimations = false;
  float NonLocomotionWeightChangeSpeed = 0.1f;
  bool ReplaceSameAnimation = true;
  float OnStartFadeTime = 0.25f;
  float OnEndFadeTime = 0.25f;
  bool FadeOutOnAnimationEnd = true;
};

}  // namespace core
