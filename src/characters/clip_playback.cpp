/*
 * Tells which clip a mixer's layer is playing and ties a timer to each pair of owner and layer.
 * The queries reach the layer through LayerIfAny, so a null mixer or a bad index simply reads as
 * nothing playing. KeepPlaying lets a repeated request join the running clip rather than restart
 * it.
 */
#include "characters/clip_playback.h"

#include <fmt/format.h>

#include "core/timers/timers_controller.h"
#include "engine/base/hash.h"

namespace characters {

engine::AnimationClip* ClipOf(const core::ClipTransition& transition) {
  return transition.Clip.Get();
}

engine::AnimationLayer* LayerIfAny(engine::AnimationMixer* mixer, int index) {
  if (!mixer || index < 0 || index >= mixer->GetLayerCount()) return nullptr;
  return &mixer->GetLayer(index);
}

bool IsClipPlaying(engine::AnimationMixer* mixer, const engine::AnimationClip* clip, int layerIndex) {
  engine::AnimationLayer* layer = LayerIfAny(mixer, layerIndex);
  if (!clip || !layer) return false;
  engine::AnimationState* state = layer->GetCurrentState();
  // Uses the target weight, so a layer that is fading out no longer counts, even while it is still
  // partly visible.
  return state && state->GetClip() == clip && layer->GetTargetWeight() > 0;
}

// Ignores the layer's weight, unlike IsClipPlaying, so it also finds a clip on a layer that is
// faded out.
engine::AnimationLayer* LayerWithClip(engine::AnimationMixer* mixer, const engine::AnimationClip* clip,
                                      int layerIndex) {
  engine::AnimationLayer* layer = LayerIfAny(mixer, layerIndex);
  if (!clip || !layer || !layer->GetCurrentState() || layer->GetCurrentState()->GetClip() != clip)
    return nullptr;
  return layer;
}

bool IsAnyClipPlaying(engine::AnimationMixer* mixer, const std::vector<core::ClipTransition>* transitions,
                      int layerIndex) {
  engine::AnimationLayer* layer = LayerIfAny(mixer, layerIndex);
  // Uses the present weight, so a layer still fading out counts until it reaches 0.
  if (!transitions || !layer || layer->GetWeight() <= 0) return false;
  engine::AnimationState* state = layer->GetCurrentState();
  if (!state) return false;
  for (const core::ClipTransition& transition : *transitions)
    if (ClipOf(transition) && state->GetClip() == ClipOf(transition)) return true;
  return false;
}

// The same owner and layer give the same ID on every call, so a timer can be found again without
// storing its ID.
int AnimationTimerID(const engine::Object& owner, int layerIndex) {
  return engine::StableHash(fmt::format("AnimationTimer_{0}_{1}", owner.GetInstanceID(), layerIndex));
}

void RemoveAnimationTimer(const engine::Object& owner, int layerIndex) {
  if (core::TimersController* timers = core::TimersController::Instance())
    timers->RemoveTimer(AnimationTimerID(owner, layerIndex), false);
}

// A null result means the clip is not playing and the caller has to start it.
engine::AnimationState* KeepPlaying(engine::AnimationMixer& mixer, const engine::AnimationClip* clip,
                                    int layerIndex, int timerId, engine::Delegate<> onEnd) {
  if (!IsClipPlaying(&mixer, clip, layerIndex)) return nullptr;
  core::TimersController* timers = core::TimersController::Instance();
  // The callback joins a timer that still has time left; otherwise it is dropped, and the state is
  // returned all the same.
  if (timers && timers->GetTimeLeftByTag(timerId) > 0) timers->AddOnTimerEndAction(timerId, std::move(onEnd));
  return mixer.GetLayer(layerIndex).GetCurrentState();
}

}  // namespace characters
