/*
 * Keeps one playing clip or blend space: its time, its fade weight and a sample per clip. Bind
 * resolves bone paths to curve indices once, so the mixer can look curves up by bone number each
 * frame. UpdateWeights then follows the blend parameter, and the durations derive from those
 * weights.
 */
#include "engine/animation/animation_state.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/blend_assets.h"
#include "engine/animation/skeleton.h"

namespace engine {

AnimationState::AnimationState(AnimationClip* clip, const Skeleton& skeleton) : _clip(clip) {
  Bind(skeleton);
}

AnimationState::AnimationState(MixerTransition2D* mixer, const Skeleton& skeleton) : _mixer(mixer) {
  Bind(skeleton);
}

void AnimationState::Bind(const Skeleton& skeleton) {
  std::vector<AnimationClip*> clips;
  if (_clip) clips.push_back(_clip.Get());
  if (_mixer)
    for (const BlendPoint& point : _mixer->points)
      if (point.clip) clips.push_back(point.clip.Get());
  for (AnimationClip* clip : clips) {
    // A lone clip has full weight for good; several start at 0 and get theirs from UpdateWeights.
    Sample sample{clip, clips.size() == 1 ? 1.0f : 0.0f, {}, -1};
    sample.curveOfBone.assign(static_cast<size_t>(skeleton.GetBoneCount()), -1);
    const auto& curves = clip->GetCurves();
    for (size_t c = 0; c < curves.size(); ++c) {
      int bone = skeleton.FindBone(curves[c].bone);
      // Curves for bones the skeleton lacks are ignored, and if two curves name one bone the later
      // one wins.
      if (bone >= 0) sample.curveOfBone[static_cast<size_t>(bone)] = static_cast<int>(c);
      if (!clip->GetRootBone().empty() && curves[c].bone == clip->GetRootBone())
        sample.rootCurve = static_cast<int>(c);
    }
    _samples.push_back(std::move(sample));
  }
  UpdateWeights();
}

void AnimationState::UpdateWeights() {
  // Weights are matched to samples by position, which holds only while there is one sample per
  // point.
  if (!_mixer || _samples.size() != _mixer->points.size()) return;
  // One list for every state: the weights are read into the samples at once.
  static thread_local std::vector<float> weights;
  _mixer->Weights(_parameter, weights);
  for (size_t i = 0; i < _samples.size(); ++i) _samples[i].weight = weights[i];
}

void AnimationState::SetTime(float seconds) {
  // Evaluate measures its step from the new time, so the jump raises no events and adds no root
  // travel.
  _time = seconds;
  _previousTime = seconds;
}

float AnimationState::GetDuration() const {
  float length = 0;
  // Clips of 1 s at weight 0.25 and 2 s at 0.75 give 1.75 s.
  for (const Sample& s : _samples) length += s.weight * s.clip->GetLength();
  return length;
}

float AnimationState::GetNormalizedTime() const {
  float duration = GetDuration();
  return duration > 0 ? _time / duration : 0.0f;
}

bool AnimationState::HasEnded() const {
  if (_samples.empty()) return true;
  // One looping clip is enough to keep a blend from ending, even at zero weight.
  for (const Sample& s : _samples)
    if (s.clip->IsLooping()) return false;
  return GetNormalizedTime() >= 1.0f;
}

}  // namespace engine
