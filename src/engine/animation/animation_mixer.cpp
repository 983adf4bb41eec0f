/*
 * Decides which states play on each layer and sets the weights they head for; Evaluate then moves
 * the weights, advances time and poses the bones. Play returns the current state if it already
 * plays what was asked, and otherwise FadeInOnly adds a new state and sends the rest toward zero.
 * A layer's `_states` owns its states, while `_current` only points into that list. Enabling the
 * component registers it with the world's AnimationSystem, which drives Evaluate.
 */
#include "engine/animation/animation_mixer.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/blend_assets.h"
#include "engine/animation/skeleton.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

void AnimationLayer::SetWeight(float weight) {
  // Setting the target as well ends a fade in progress.
  _weight = _targetWeight = weight;
  _fadeSpeed = 0;
}

void AnimationLayer::StartFade(float target, float duration) {
  _targetWeight = target;
  if (duration <= 0) {
    _weight = target;
    _fadeSpeed = 0;
  } else {
    // The speed comes from the distance left: going from 0.2 to 1 in 0.5 s gives 1.6 per second.
    _fadeSpeed = std::abs(target - _weight) / duration;
  }
}

void AnimationLayer::SetMask(AvatarMask* mask) {
  _mask = mask;
  // The per-bone weights need the skeleton, so BlendLayer rebuilds them at its next run.
  _maskDirty = true;
}

void AnimationMixer::Describe(TypeBuilder<AnimationMixer>& type) {
  type.Base<Component>()
      .Field("_skeleton", &AnimationMixer::_skeleton)
      .Note("The skeleton whose bones the mixer poses.")
      .Field("_applyRootMotion", &AnimationMixer::_applyRootMotion)
      .Note("Takes the root bone's horizontal motion and yaw out of the pose as root motion.")
      .Field("_moveObjectByRootMotion", &AnimationMixer::_moveObjectByRootMotion)
      .Note(
          "With root motion on, moves the mixer's object by it; off, the motion is only gathered for whoever "
          "consumes it.")
      .Field("OnAnimationEvent", &AnimationMixer::OnAnimationEvent)
      .Note("Raised with a clip event's name as playback passes it.");
}

void AnimationMixer::OnAwake() {
  // A skeleton set beforehand is kept. If none is found, Play returns null and Evaluate does
  // nothing.
  if (!_skeleton) _skeleton = GetSceneObject().GetComponentInChildren<Skeleton>();
}
void AnimationMixer::OnOnEnable() {
  AnimationSystem::Of(GetWorld()).Add(this);
}
void AnimationMixer::OnOnDisable() {
  AnimationSystem::Of(GetWorld()).Remove(this);
}

AnimationLayer& AnimationMixer::GetLayer(int index) {
  // Negative indices mean layer 0. Asking for layer 2 on an empty mixer creates layers 0 to 2;
  // since each is allocated separately, earlier references survive the vector's growth.
  if (index < 0) index = 0;
  while (static_cast<int>(_layers.size()) <= index) _layers.push_back(std::make_unique<AnimationLayer>());
  return *_layers[static_cast<size_t>(index)];
}

namespace {
AnimationState* Begin(std::vector<std::unique_ptr<AnimationState>>& states,
                      std::unique_ptr<AnimationState> state) {
  // States that have faded out completely are dropped to keep the layer small.
  std::erase_if(states, [](const auto& s) { return s->GetWeight() <= 0 && s->GetTargetWeight() <= 0; });
  states.push_back(std::move(state));
  return states.back().get();
}
}  // namespace

AnimationState* AnimationMixer::FadeInOnly(AnimationLayer& layer, std::unique_ptr<AnimationState> state,
                                           float fadeTime) {
  AnimationState* made = Begin(layer._states, std::move(state));
  for (auto& other : layer._states) {
    other->_targetWeight = other.get() == made ? 1.0f : 0.0f;
    // This is the speed of a full 0 to 1 trip, so with a 0.4 s fade a state at weight 0.5 is gone
    // after 0.2 s. The huge value finishes the fade in the next frame that has time.
    other->_fadeSpeed = fadeTime > 0 ? 1.0f / fadeTime : 1e9f;
  }
  // A state alone on its layer starts at full weight, as there is nothing to cross-fade from.
  if (fadeTime <= 0 || layer._states.size() == 1) made->_weight = 1;
  layer._current = made;
  return made;
}

AnimationState* AnimationMixer::Play(AnimationClip* clip, float fadeTime, int layerIndex, bool restart) {
  if (!clip || !_skeleton) return nullptr;
  AnimationLayer& layer = GetLayer(layerIndex);
  // Lets callers ask for the same clip every frame without restarting it. Only the current state
  // is compared: a clip still fading out from earlier gets a second, new state.
  if (layer._current && layer._current->GetClip() == clip && layer._current->_targetWeight > 0) {
    if (restart) layer._current->SetTime(0);
    return layer._current;
  }
  return FadeInOnly(layer, std::make_unique<AnimationState>(clip, *_skeleton), fadeTime);
}

AnimationState* AnimationMixer::Play(MixerTransition2D* mixer, float fadeTime, int layerIndex) {
  if (!mixer || !mixer->IsValid() || !_skeleton) return nullptr;
  AnimationLayer& layer = GetLayer(layerIndex);
  if (layer._current && layer._current->GetMixer() == mixer && layer._current->_targetWeight > 0)
    return layer._current;
  return FadeInOnly(layer, std::make_unique<AnimationState>(mixer, *_skeleton), fadeTime);
}

void AnimationMixer::Stop(int layerIndex, float fadeTime) {
  AnimationLayer& layer = GetLayer(layerIndex);
  for (auto& state : layer._states) {
    state->_targetWeight = 0;
    state->_fadeSpeed = fadeTime > 0 ? 1.0f / fadeTime : 1e9f;
  }
  // Clearing this lets Evaluate drop the state once faded, and makes a later Play of the same clip
  // begin anew instead of returning the fading one.
  layer._current = nullptr;
}

// Reading clears the sums, so motion is counted once; with two consumers, the second gets only
// what came in between.
void AnimationMixer::ConsumeRootMotion(Vector3& deltaPosition, Quaternion& deltaRotation) {
  deltaPosition = _rootDelta;
  deltaRotation = _rootRotationDelta;
  _rootDelta = Vector3(0);
  _rootRotationDelta = math::Identity();
}

}  // namespace engine
