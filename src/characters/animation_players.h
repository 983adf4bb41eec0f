// AnimatedObject and AnimationInfoPlayer: animations on scene objects that are not characters,
// through the AnimationMixer they name.
//
// AnimatedObject loops a main clip at a randomised speed, turns the mixer's named events into
// the events wired at the same position, and now and then plays a random extra clip before
// returning to the main one (the gap counts physics step lengths per rendered frame).
// AnimationInfoPlayer plays one-shot descriptions with the monitor's layer and end-timer rules
// but without locomotion, and raises OnAnimationCompleted after each described end. Both refer to
// their mixer; the scene owns it.
#pragma once

#include <string>
#include <vector>

#include "characters/clip_playback.h"
#include "core/animation/animation_info.h"
#include "core/values/base_value.h"
#include "engine/animation/animation_mixer.h"
#include "engine/base/delegate.h"
#include "engine/base/event.h"
#include "engine/base/routine.h"
#include "engine/scene/component.h"

namespace characters {

class AnimatedObject final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AnimatedObject>& type);
  void StartAnimation();

  engine::Ref<engine::AnimationMixer> _animationComponent;
  bool _playOnStart = false;
  core::ClipTransition _mainAnimation;
  std::vector<core::ClipTransition> _randomAnimations;
  float _animationSpeedRandomize = 0;
  float _minTimeBetweenRandomAnimations = 0;  // seconds
  float _maxTimeBetweenRandomAnimations = 0;
  std::vector<std::string> _eventNames;
  std::vector<engine::Event<>> _events;

 private:
  void OnStart() override;
  void OnOnDestroy() override;
  void OnMixerEvent(std::string name);
  engine::AnimationState* PlayMain(float fade);
  engine::Routine RandomAnimationsRoutine();

  bool _listening = false;
  engine::RoutineHandle _routine;
};

class AnimationInfoPlayer final : public engine::Component, public ClipPlaybackForms<AnimationInfoPlayer> {
 public:
  static void Describe(engine::TypeBuilder<AnimationInfoPlayer>& type);

  void PlayStartAnimation();
  engine::AnimationState* PlayAnimation(const core::AnimationInfo& info, engine::Delegate<> callback = {});
  engine::AnimationState* PlayAnimation(const core::ClipTransition& transition, float onStartFadeTime,
                                        engine::AvatarMask* mask, int layerIndex, bool useRootMotion,
                                        bool stopLocomotionAnimation, bool stopNonLocomotionAnimations,
                                        float onEndFadeTime, bool fadeOutOnEnd, engine::Delegate<> callback,
                                        bool replaceSameAnimation);
  using ClipPlaybackForms<AnimationInfoPlayer>::StopAnimation;
  void StopAnimation(const engine::AnimationClip* clip, int layerIndex, float fadeTime);
  using ClipPlaybackForms<AnimationInfoPlayer>::PauseAnimation;
  void PauseAnimation(const engine::AnimationClip* clip, int layerIndex, bool pause);
  void PauseAnimation(int layerIndex, bool pause);
  /// Stops every layer, layer 0 included, at once.
  void StopNonLocomotionAnimations();

  engine::Ref<engine::AnimationMixer> _animationComponent;
  bool _playOnStart = false;
  bool _randomAnimation = false;
  core::FloatValue _animationSpeed{1};
  core::AnimationInfo _animationInfo;
  std::vector<core::AnimationInfo> _randomAnimationInfos;
  engine::Event<> OnAnimationCompleted;

 private:
  void OnStart() override;
  void OnAnimationEnd(engine::Ref<engine::AnimationClip> clip, int layer, float onEndFadeTime,
                      bool fadeOutOnEnd, engine::Delegate<> callback);
  engine::AnimationLayer* LayerIfAny(int index) const;
};

}  // namespace characters
