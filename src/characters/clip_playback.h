// Clip playback: the steps the animation monitor and the animation info player share when they
// play one-shot clips on the layers of an AnimationMixer: finding a layer, telling whether a clip
// plays on it, and the per-layer end timer (TimersController, under a tag made from the owner's
// instance number and the layer). Nothing here owns the mixer or the clips.
#pragma once

#include <vector>

#include "core/animation/animation_info.h"
#include "engine/animation/animation_mixer.h"
#include "engine/base/delegate.h"

namespace characters {

/// The clip a transition names, or null.
engine::AnimationClip* ClipOf(const core::ClipTransition& transition);

/// The mixer's layer at `index`, or null without a mixer or beyond its layers.
engine::AnimationLayer* LayerIfAny(engine::AnimationMixer* mixer, int index);

/// Whether `clip` is the current state of the layer and the layer is not fading out to 0.
bool IsClipPlaying(engine::AnimationMixer* mixer, const engine::AnimationClip* clip, int layerIndex);

/// The layer at `layerIndex` whose current state plays `clip`, at any weight; null otherwise or
/// without a clip.
engine::AnimationLayer* LayerWithClip(engine::AnimationMixer* mixer, const engine::AnimationClip* clip,
                                      int layerIndex);

/// Whether the layer is weighted and its current state plays one of the transitions' clips.
bool IsAnyClipPlaying(engine::AnimationMixer* mixer, const std::vector<core::ClipTransition>* transitions,
                      int layerIndex);

/// The tag of the end timer of `owner`'s clip on the layer.
int AnimationTimerID(const engine::Object& owner, int layerIndex);

/// Removes that end timer without running its callbacks.
void RemoveAnimationTimer(const engine::Object& owner, int layerIndex);

/// When `clip` already plays on the layer and is not to be replaced: adds `onEnd` to the end timer
/// still running for it and gives the playing state. Null when the clip is to be played.
engine::AnimationState* KeepPlaying(engine::AnimationMixer& mixer, const engine::AnimationClip* clip,
                                    int layerIndex, int timerId, engine::Delegate<> onEnd);

/// The playback queries and controls that the animation monitor and the animation info player
/// answer alike: the forms naming a clip by its transition or its animation info, which go to
/// `Owner`'s clip forms of StopAnimation and PauseAnimation, the queries on its
/// `_animationComponent` and its end timers. `Owner` derives from it and brings the StopAnimation
/// and PauseAnimation forms here into its own scope.
template <class Owner>
class ClipPlaybackForms {
 public:
  bool IsAnimationPlaying(const core::ClipTransition& transition, int layerIndex) const {
    return IsAnimationPlaying(ClipOf(transition), layerIndex);
  }
  bool IsAnimationPlaying(const engine::AnimationClip* clip, int layerIndex) const {
    return IsClipPlaying(Self()._animationComponent.Get(), clip, layerIndex);
  }
  bool IsAnimationPlaying(const core::AnimationInfo& info) const {
    return IsAnimationPlaying(info.ClipTransition, info.LayerIndex);
  }
  bool IsAnyAnimationPlaying(const std::vector<core::ClipTransition>* transitions, int layerIndex) const {
    return IsAnyClipPlaying(Self()._animationComponent.Get(), transitions, layerIndex);
  }
  void StopAnimation(const core::AnimationInfo& info) {
    Self().StopAnimation(ClipOf(info.ClipTransition), info.LayerIndex, info.OnEndFadeTime);
  }
  void StopAnimation(const core::ClipTransition& transition, int layerIndex, float fadeTime) {
    if (ClipOf(transition)) Self().StopAnimation(ClipOf(transition), layerIndex, fadeTime);
  }
  void PauseAnimation(const core::AnimationInfo& info, bool pause) {
    Self().PauseAnimation(ClipOf(info.ClipTransition), info.LayerIndex, pause);
  }
  void PauseAnimation(const core::ClipTransition& transition, int layerIndex, bool pause) {
    Self().PauseAnimation(ClipOf(transition), layerIndex, pause);
  }
  void RemoveCallback(int layerIndex) { RemoveAnimationTimer(Self(), layerIndex); }
  int GetAnimationTimerID(int layerIndex) const { return AnimationTimerID(Self(), layerIndex); }

 private:
  Owner& Self() { return static_cast<Owner&>(*this); }
  const Owner& Self() const { return static_cast<const Owner&>(*this); }
};

}  // namespace characters
