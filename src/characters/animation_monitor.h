// AnimationMonitor: a character's animation layer over the AnimationMixer on its skeleton.
//
// Keeps a locomotion blend space playing on a base layer and drives its 2D parameter each frame
// from the body's movement and speed; plays, stops and pauses one-shot clips on any layer for the
// abilities, with one end timer per layer (TimersController, time-scaled, under
// GetAnimationTimerID) that can fade the clip out, return layer 0 to locomotion and call back.
// Sits on the character's object beside its AbilityController; refers to the mixer and the host.
// Absent descriptions, clips and layers beyond the mixer's count are ignored without a message.
#pragma once

#include <vector>

#include "characters/clip_playback.h"
#include "core/animation/animation_info.h"
#include "engine/animation/animation_mixer.h"
#include "engine/base/delegate.h"
#include "engine/scene/component.h"

namespace characters {

class AbilityController;

/// A locomotion blend space and how to play it.
struct MixerTransition2DInfo {
  static void Describe(engine::TypeBuilder<MixerTransition2DInfo>& type);
  bool IsExist() const;

  engine::Ref<engine::MixerTransition2D> MixerTransition2D;
  engine::Ref<engine::AvatarMask> AvatarMask;
  int LayerIndex = 0;
  bool UseRootMotion = false;
  bool StopLocomotionAnimation = false;
  bool StopNonLocomotionAnimations = false;
  float NonLocomotionWeightChangeSpeed = 0.1f;  // fade seconds given to the other layers
  float OnStartFadeTime = 0.25f;
};

class AnimationMonitor final : public engine::Component, public ClipPlaybackForms<AnimationMonitor> {
 public:
  static void Describe(engine::TypeBuilder<AnimationMonitor>& type);

  engine::AnimationMixer* GetAnimationComponent() const { return _animationComponent.Get(); }
  const MixerTransition2DInfo& GetLocomotionInfo() const { return _locomotionInfo; }
  float GetLocomotionAnimationClampMagnitude() const { return _locomotionAnimationClampMagnitude; }
  void SetLocomotionAnimationClampMagnitude(float value) { _locomotionAnimationClampMagnitude = value; }
  float GetAnimationsSpeedMultiplier() const { return _animationsSpeedMultiplier; }
  void SetAnimationsSpeedMultiplier(float value);
  engine::Vector2 GetMovementParameter() const;
  void SetMovementParameter(engine::Vector2 value);

  engine::AnimationState* PlayLocomotion(const MixerTransition2DInfo& info);
  engine::AnimationState* PlayLocomotion(engine::MixerTransition2D* transition, float onStartFadeTime,
                                         engine::AvatarMask* mask, int layerIndex, bool useRootMotion,
                                         bool stopLocomotionAnimation, bool stopNonLocomotionAnimations,
                                         float stopNonLocomotionFadeSpeed);
  void ResetLocomotionAnimation();
  void StopLocomotionAnimation();
  void StopNonLocomotionAnimations(float fadeSpeed);

  engine::AnimationState* PlayAnimation(const core::AnimationInfo& info, engine::Delegate<> callback = {});
  engine::AnimationState* PlayAnimation(const core::ClipTransition& transition, float onStartFadeTime,
                                        engine::AvatarMask* mask, int layerIndex, bool useRootMotion,
                                        bool stopLocomotionAnimation, bool stopNonLocomotionAnimations,
                                        float stopNonLocomotionFadeSpeed, float onEndFadeTime,
                                        bool fadeOutOnEnd, engine::Delegate<> callback,
                                        bool replaceSameAnimation);
  using ClipPlaybackForms<AnimationMonitor>::StopAnimation;
  void StopAnimation(const engine::AnimationClip* clip, int layerIndex, float fadeTime);
  using ClipPlaybackForms<AnimationMonitor>::PauseAnimation;
  void PauseAnimation(const engine::AnimationClip* clip, int layerIndex, bool pause);
  void PauseAnimation(int layerIndex, bool pause);
  void UpdateAnimationsSpeedMultiplier();

  engine::Ref<engine::AnimationMixer> _animationComponent;
  bool _playLocomotionOnStart = true;
  MixerTransition2DInfo _locomotionInfo;
  float _blendSpeed = 0;  // parameter units per second
  float _locomotionAnimationClampMagnitude = 1;
  bool _showPlayLocomotionAnimationInfo = false;
  bool _showPlayAnimationInfo = false;
  bool _showStopAnimationInfo = false;
  bool _showPauseAnimationInfo = false;
  bool ApplyAnimationsSpeedMultiplier = false;

 private:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnAnimationEnd(engine::Ref<engine::AnimationClip> clip, int layer, float onEndFadeTime,
                      bool fadeOutOnEnd, engine::Delegate<> callback);
  engine::AnimationLayer* LayerIfAny(int index) const;

  engine::Ref<AbilityController> _abilityController;
  engine::Vector2 _movementDirection{0};
  bool _resetedToDefaultLocomotion = false;
  bool _locomotionAnimationStopped = true;
  float _animationsSpeedMultiplier = 1;
};

}  // namespace characters
