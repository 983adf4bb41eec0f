// FeedbackPlayer: plays a list of feedbacks together: sounds, particle bursts, camera shakes,
// time-scale requests and scale punches.
//
// Sounds and bursts go to the world's FeedbackOutputs; shakes to every enabled CameraShaker and, on
// channel 0, as a camera-shake event (CameraShakeEvents) to the rigs that listen;
// time-scale requests to TimeScaleRequests; punches tween the scale of their target (the
// player's own transform when none). Intensity scales volume, particle count, shake amplitude
// and punch size. Stop ends the punches (scale back), the shakes and the time requests the
// player started.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/tweening/tween.h"

namespace engine {

class Transform;

struct Feedback {
  enum class Kind : int32_t { Sound, Particles, Shake, TimeScale, ScalePunch };

  static void Describe(TypeBuilder<Feedback>& type);

  Kind _kind = Kind::Sound;
  bool _active = true;
  std::string _clip;  // Sound: resource path
  float _volume = 1;
  float _pitch = 1;
  std::string _effect;  // Particles: effect name
  int _count = 12;
  Color _color{1, 1, 1, 1};
  float _amplitude = 0.2f;  // Shake: metres
  float _frequency = 20;    // Shake, ScalePunch: oscillations per second
  float _duration = 0.3f;   // Shake, TimeScale, ScalePunch: seconds (TimeScale: 0 holds)
  float _timeScale = 0.2f;  // TimeScale
  float _lerpSpeed = 0;     // TimeScale: easing in and out; 0: at once
  Ref<Transform> _punchTarget;
  Vector3 _punch{0.2f};          // ScalePunch: added to the scale at the peak
  bool _ignoreTimeScale = true;  // ScalePunch
};

class FeedbackPlayer : public Component {
 public:
  static void Describe(TypeBuilder<FeedbackPlayer>& type);

  void PlayFeedbacks();
  void PlayFeedbacks(Vector3 position);
  void PlayFeedbacks(Vector3 position, float intensity);
  void StopFeedbacks();
  /// Whether something this player started still runs: a punch, a held time-scale request or a
  /// shake within its duration (sounds and bursts are handed off and do not count).
  bool IsPlaying() const;

  std::vector<Feedback>& GetFeedbacks() { return _feedbacks; }
  /// The first feedback of that kind, or null.
  Feedback* FindFeedback(Feedback::Kind kind);
  /// Sets the clip of the first sound feedback.
  void SetSoundClip(std::string clip);

 protected:
  void OnOnDestroy() override;

 private:
  void Play(const Feedback& feedback, const Vector3* position, float intensity);
  void Punch(const Feedback& feedback, float intensity);

  std::vector<Feedback> _feedbacks;
  struct Punching {
    Tween tween;
    Ref<Transform> target;
  };
  std::vector<Punching> _punches;
  std::vector<int> _timeRequests;
  double _shakingUntil = 0;  // unscaled seconds
};

}  // namespace engine
