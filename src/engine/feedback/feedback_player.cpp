/*
 * Plays a list of feedbacks at once by handing each to the system that carries it out: sounds and
 * bursts to the world's FeedbackOutputs, shakes to the camera shakers and the shake events, time
 * scales to TimeScaleRequests, and scale punches to tweens. The player remembers what lasts,
 * namely its punches, its time-request handles and the time its latest shake ends. IsPlaying reads
 * those records, and StopFeedbacks ends what they stand for and clears them. Sounds and bursts are
 * sent off and not tracked.
 */
#include "engine/feedback/feedback_player.h"

#include <algorithm>
#include <cmath>

#include "engine/base/type_registry.h"
#include "engine/feedback/camera_shake_events.h"
#include "engine/feedback/camera_shaker.h"
#include "engine/feedback/feedback_outputs.h"
#include "engine/feedback/time_scale.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tweening/tweens.h"

namespace engine {

void Feedback::Describe(TypeBuilder<Feedback>& type) {
  type.Field("_kind", &Feedback::_kind)
      .Note("What the feedback does: Sound, Particles, Shake, TimeScale or ScalePunch.")
      .Field("_active", &Feedback::_active)
      .Note("Off skips the feedback when the player plays.")
      .Field("_clip", &Feedback::_clip)
      .Note("Sound: the clip's resource path.")
      .Field("_volume", &Feedback::_volume)
      .Note("Sound: the volume, 0 to 1, times the intensity.")
      .Field("_pitch", &Feedback::_pitch)
      .Note("Sound: the playback rate, 1 normal.")
      .Field("_effect", &Feedback::_effect)
      .Note("Particles: the effect's name.")
      .Field("_count", &Feedback::_count, AtLeast(0))
      .Note("Particles: how many particles the burst has, times the intensity; 0 or more.")
      .Field("_color", &Feedback::_color)
      .Note("Particles: the burst's colour.")
      .Field("_amplitude", &Feedback::_amplitude)
      .Note("Shake: how far the camera moves at most, in metres, times the intensity.")
      .Field("_frequency", &Feedback::_frequency)
      .Note("Shake and ScalePunch: oscillations a second.")
      .Field("_duration", &Feedback::_duration)
      .Note(
          "Shake, TimeScale and ScalePunch: how long it lasts in seconds; for TimeScale, 0 or less holds "
          "until stopped.")
      .Field("_timeScale", &Feedback::_timeScale)
      .Note("TimeScale: the time scale asked for; 0 pauses, 1 is normal.")
      .Field("_lerpSpeed", &Feedback::_lerpSpeed)
      .Note(
          "TimeScale: the fraction of the gap closed each unscaled second when easing in and out; 0 or less "
          "changes at once.")
      .Field("_punchTarget", &Feedback::_punchTarget)
      .Note("ScalePunch: the transform whose scale is punched; none: the player's own.")
      .Field("_punch", &Feedback::_punch)
      .Note("ScalePunch: what is added to the scale at the peak, times the intensity.")
      .Field("_ignoreTimeScale", &Feedback::_ignoreTimeScale)
      .Note("ScalePunch: runs on unscaled time.");
}

void FeedbackPlayer::Describe(TypeBuilder<FeedbackPlayer>& type) {
  using Self = FeedbackPlayer;
  // PlayFeedbacks is overloaded, so each cast below names the one signature meant; without it the
  // member pointer would be ambiguous.
  type.Base<Component>()
      .Field("_feedbacks", &Self::_feedbacks)
      .Note("The feedbacks played together.")
      .Operation("PlayFeedbacks", static_cast<void (Self::*)()>(&Self::PlayFeedbacks))
      .Note("Plays every active feedback at the player's position, at full intensity.")
      .Operation("PlayFeedbacks", static_cast<void (Self::*)(Vector3)>(&Self::PlayFeedbacks))
      .Note("Plays every active feedback at the given world position, at full intensity.")
      .Operation("PlayFeedbacks", static_cast<void (Self::*)(Vector3, float)>(&Self::PlayFeedbacks))
      .Note("Plays every active feedback at the given world position, scaled by the intensity (1 full).")
      .Operation("StopFeedbacks", &Self::StopFeedbacks)
      .Note("Ends the punches (scale back), the shakes and the time requests this player started.");
}

void FeedbackPlayer::PlayFeedbacks() {
  // The null position means none was given: a sound is then sent without a position, and a burst
  // starts at this object's own position.
  for (const Feedback& feedback : _feedbacks) Play(feedback, nullptr, 1);
}
void FeedbackPlayer::PlayFeedbacks(Vector3 position) {
  PlayFeedbacks(position, 1);
}
void FeedbackPlayer::PlayFeedbacks(Vector3 position, float intensity) {
  for (const Feedback& feedback : _feedbacks) Play(feedback, &position, intensity);
}

// Intensity scales the volume, particle count, shake amplitude and punch; pitch, durations,
// frequencies and time scales stay as set. An inactive feedback is skipped whatever its kind.
void FeedbackPlayer::Play(const Feedback& feedback, const Vector3* position, float intensity) {
  if (!feedback._active) return;
  World& world = GetWorld();
  FeedbackOutputs& outputs = world.Get<FeedbackOutputs>();
  switch (feedback._kind) {
    case Feedback::Kind::Sound:
      // The index is the feedback's distance from the start of the list, so feedback has to be an
      // element of _feedbacks itself, never a copy.
      outputs.playSound.Invoke(FeedbackSound{feedback._clip, feedback._volume * intensity, feedback._pitch,
                                             position != nullptr, position ? *position : Vector3(0),
                                             GetDataPlace(),
                                             static_cast<size_t>(&feedback - _feedbacks.data())});
      break;
    case Feedback::Kind::Particles:
      // The count is rounded to the nearest whole particle: 12 at intensity 0.3 is 3.6, so 4 are
      // sent.
      outputs.burst.Invoke(FeedbackBurst{
          feedback._effect,
          math::SaturatingCast<int>(std::round(static_cast<float>(feedback._count) * intensity)),
          feedback._color, intensity, position ? *position : GetTransform().GetPosition()});
      break;
    case Feedback::Kind::Shake:
      CameraShaker::ShakeAll(feedback._amplitude * intensity, feedback._duration, feedback._frequency);
      // ShakeAll drives the CameraShaker components directly, and this tells those that listen to
      // the events instead. The empty channel data means number 0 in Int mode, the same channel
      // StopFeedbacks sends its stop to.
      CameraShakeEvents::Trigger({feedback._duration,
                                  feedback._amplitude * intensity,
                                  feedback._frequency,
                                  0,
                                  0,
                                  0,
                                  false,
                                  {},
                                  true});
      // Keeps the latest end. A 0.5 s shake played at 10 ends at 10.5, and a 0.2 s one played at
      // 10.1 would end at 10.3, so 10.5 stays.
      _shakingUntil = std::max(_shakingUntil, world.Time().unscaledTime + feedback._duration);
      break;
    case Feedback::Kind::TimeScale: {
      TimeScaleRequests& requests = world.Get<TimeScaleRequests>();
      // Drops the handles of requests that have ended, or the list would grow with every play.
      std::erase_if(_timeRequests, [&](int handle) { return !requests.Contains(handle); });
      _timeRequests.push_back(requests.Push(feedback._timeScale, feedback._duration, feedback._lerpSpeed));
    } break;
    case Feedback::Kind::ScalePunch:
      Punch(feedback, intensity);
      break;
  }
}

void FeedbackPlayer::Punch(const Feedback& feedback, float intensity) {
  Transform* target = feedback._punchTarget ? feedback._punchTarget.Get() : &GetTransform();
  // A punch still running on the target ends first, so the base scale is its rest scale.
  for (Punching& running : _punches)
    if (running.target == Ref<Transform>(target)) running.tween.Kill(true);
  std::erase_if(_punches, [](const Punching& running) { return !running.tween.IsActive(); });
  Vector3 base = target->GetLocalScale();
  Vector3 punch = feedback._punch * intensity;
  float cycles = feedback._frequency * feedback._duration;
  float progress = 0;
  // The tween only carries a progress from 0 to 1. The setter works the scale out afresh from base
  // each time, so nothing adds up from frame to frame.
  Tween tween = Tweens::To(target, std::function<float()>([progress] { return progress; }),
                           std::function<void(float)>([target, base, punch, cycles](float t) {
                             // A sine that fades to zero, so at t = 1 the scale is back at base.
                             // With frequency 4 and duration 0.5 there are 2 cycles; at t = 0.125
                             // the sine is at its peak of 1 and the fade is 0.875, so 87.5% of the
                             // punch is added.
                             float wave = std::sin(t * cycles * 2 * math::kPi) * (1 - t);
                             target->SetLocalScale(base + punch * wave);
                           }),
                           1.0f, feedback._duration);
  // Linear easing keeps the oscillations evenly spaced, since the fade is already in the wave.
  tween.SetEase(Ease::Linear).SetUpdate(UpdateType::Normal, feedback._ignoreTimeScale);
  _punches.push_back({tween, target});
}

void FeedbackPlayer::StopFeedbacks() {
  for (Punching& running : _punches) running.tween.Kill(true);
  _punches.clear();
  TimeScaleRequests& requests = GetWorld().Get<TimeScaleRequests>();
  for (int handle : _timeRequests) requests.Remove(handle);
  _timeRequests.clear();
  // A player with no Shake feedback leaves running shakes alone.
  if (FindFeedback(Feedback::Kind::Shake)) {
    CameraShaker::StopAll();
    CameraShakeEvents::TriggerStop({});
  }
  _shakingUntil = 0;
}

// True while a punch is active, a time request is still held or the latest shake has time left.
// The shake is timed on unscaled time, so a paused game does not stretch it.
bool FeedbackPlayer::IsPlaying() const {
  for (const Punching& running : _punches)
    if (running.tween.IsActive()) return true;
  if (const auto* requests = GetWorld().GetServices().Find<TimeScaleRequests>())
    for (int handle : _timeRequests)
      if (requests->Contains(handle)) return true;
  return GetWorld().Time().unscaledTime < _shakingUntil;
}

// Returns the first feedback of the kind in list order, whether active or not, or null if there is
// none. The pointer goes into _feedbacks, so it holds only until that list changes.
Feedback* FeedbackPlayer::FindFeedback(Feedback::Kind kind) {
  for (Feedback& feedback : _feedbacks)
    if (feedback._kind == kind) return &feedback;
  return nullptr;
}

// Changes the first Sound feedback only, and does nothing when the list has none.
void FeedbackPlayer::SetSoundClip(std::string clip) {
  if (Feedback* sound = FindFeedback(Feedback::Kind::Sound)) sound->_clip = std::move(clip);
}

void FeedbackPlayer::OnOnDestroy() {
  // A held request ends with the player that made it, so a reload never keeps a slow world.
  if (TimeScaleRequests* requests = GetWorld().GetServices().Find<TimeScaleRequests>())
    for (int handle : _timeRequests) requests->Remove(handle);
}

}  // namespace engine
