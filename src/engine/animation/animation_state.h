// AnimationState: one clip or one 2D blend space playing on a mixer layer, with its own time,
// speed and fade weight. Owned by its layer.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/blend_assets.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace engine {

class Skeleton;

class AnimationState {
 public:
  AnimationState(AnimationClip* clip, const Skeleton& skeleton);
  AnimationState(MixerTransition2D* mixer, const Skeleton& skeleton);

  AnimationClip* GetClip() const { return _clip.Get(); }
  MixerTransition2D* GetMixer() const { return _mixer.Get(); }
  /// Seconds since the state began (not wrapped), scaled by its speeds.
  float GetTime() const { return _time; }
  void SetTime(float seconds);
  /// Time over length: past 1 once a one-shot clip has ended.
  float GetNormalizedTime() const;
  /// The clip's length, or the blend's weighted length; 0 when empty.
  float GetDuration() const;
  float GetSpeed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  bool IsPaused() const { return _paused; }
  void SetPaused(bool paused) { _paused = paused; }
  float GetWeight() const { return _weight; }
  float GetTargetWeight() const { return _targetWeight; }
  /// The 2D blend parameter (unused for single clips).
  Vector2 GetParameter() const { return _parameter; }
  void SetParameter(Vector2 parameter) { _parameter = parameter; }
  /// A one-shot clip that has reached its end (and every looping clip) reports false.
  bool HasEnded() const;

 private:
  friend class AnimationMixer;
  struct Sample {
    AnimationClip* clip;
    float weight;
    std::vector<int> curveOfBone;  // per skeleton bone: curve index in the clip, or -1
    int rootCurve = -1;
  };
  void Bind(const Skeleton& skeleton);
  void UpdateWeights();

  Ref<AnimationClip> _clip;
  Ref<MixerTransition2D> _mixer;
  std::vector<Sample> _samples;
  float _time = 0, _previousTime = 0;
  float _speed = 1;
  bool _paused = false;
  float _weight = 0, _targetWeight = 1, _fadeSpeed = 0;
  Vector2 _parameter{0};
};

}  // namespace engine
