/*
 * Moves a playback time forward once per late update and raises an event for each marker it
 * passes. Play, Pause and Stop set the state that OnLateUpdate checks, and a step that reaches the
 * duration is handled by the wrap mode. FireMarkers does the reporting over half-open spans, so
 * consecutive steps meet without reporting a marker twice.
 */
#include "engine/animation/timeline_player.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

void TimelinePlayer::Describe(TypeBuilder<TimelinePlayer>& type) {
  type.Base<Component>()
      .Field("_asset", &TimelinePlayer::_asset)
      .Note("The timeline played; none plays for no time.")
      .Field("_playOnAwake", &TimelinePlayer::_playOnAwake)
      .Note("Starts playing when the object starts.")
      .Field("_wrapMode", &TimelinePlayer::_wrapMode)
      .Note(
          "What happens at the end: Hold stays at the end, Loop wraps (markers fire again each lap), None "
          "stops.")
      .Field("_ignoreTimeScale", &TimelinePlayer::_ignoreTimeScale)
      .Note("Advances on unscaled frame time instead of scaled time.")
      .Field("OnPlayed", &TimelinePlayer::OnPlayed)
      .Note("Raised when playback starts.")
      .Field("OnPaused", &TimelinePlayer::OnPaused)
      .Note("Raised when playback is paused.")
      .Field("OnStopped", &TimelinePlayer::OnStopped)
      .Note("Raised when playback stops, by Stop or at the end in None mode.")
      .Field("OnMarker", &TimelinePlayer::OnMarker)
      .Note("Raised with a marker's name as the time passes it.")
      .Property("Time", &TimelinePlayer::GetTime, &TimelinePlayer::SetTime)
      .Note("Seconds into the timeline; setting it jumps there without firing the markers jumped over.")
      .Operation("Play", &TimelinePlayer::Play)
      .Note("Starts or resumes playback.")
      .Operation("Pause", &TimelinePlayer::Pause)
      .Note("Pauses playback, keeping the time.")
      .Operation("Stop", &TimelinePlayer::Stop)
      .Note("Stops playback and puts the time back to 0.");
}

double TimelinePlayer::GetDuration() const {
  // With no asset the duration is 0, so the first step is already at the end and a None player
  // stops there.
  return _asset ? _asset->GetDuration() : 0.0;
}

void TimelinePlayer::OnStart() {
  if (_playOnAwake) Play();
}

void TimelinePlayer::Play() {
  _state = PlayState::Playing;
  OnPlayed.Invoke();
}

void TimelinePlayer::Pause() {
  _state = PlayState::Paused;
  OnPaused.Invoke();
}

void TimelinePlayer::Stop() {
  // There is no separate stopped state: a stopped player is a paused one at time 0. State and time
  // are set before the event, so listeners see the new values.
  _state = PlayState::Paused;
  _time = 0;
  OnStopped.Invoke();
}

void TimelinePlayer::OnLateUpdate() {
  if (_state != PlayState::Playing) return;
  const FrameTime& clock = GetWorld().Time();
  double step = _ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime;
  double duration = GetDuration();
  double from = _time, to = _time + step;
  if (to < duration) {
    FireMarkers(from, to);
    // Written after the markers fire, so a listener that reads GetTime gets the time from before
    // the step.
    _time = to;
    return;
  }
  // No marker lies beyond the duration, so this reports the ones left before the end, ahead of any
  // wrap or stop.
  FireMarkers(from, duration + 1e-9);
  switch (_wrapMode) {
    case WrapMode::Hold:
      _time = duration;
      break;
    case WrapMode::Loop:
      // With a duration of 10, a step from 9.9 to 10.2 reports the markers after 9.9, sets the
      // time to 0.2 and then reports those from 0 to 0.2. The test keeps fmod from dividing by
      // zero.
      _time = duration > 0 ? std::fmod(to, duration) : 0;
      FireMarkers(-1e-9, _time);
      break;
    case WrapMode::None:
      Stop();
      break;
  }
}

// Markers in (from, to]; the first frame's markers at 0 count from just below 0.
void TimelinePlayer::FireMarkers(double from, double to) {
  if (!_asset) return;
  if (from == 0) from = -1e-9;
  for (const TimelineTrack& track : _asset->GetTracks())
    for (const TimelineMarker& marker : track._markers)
      if (marker._time > from && marker._time <= to) OnMarker.Invoke(marker._name);
}

}  // namespace engine
