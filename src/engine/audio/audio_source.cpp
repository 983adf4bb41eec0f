/*
 * Turns a source's fields, its place relative to the listener and its mixer group into voice
 * settings, and drives one main voice plus a list of one-shots on the AudioDevice. CurrentSettings
 * computes the settings and Push sends them to the voices, both from the setters and each late
 * update, so moving sources and changing group volumes are followed. The main voice is created at
 * the first Play and kept through Stop, while one-shot voices are destroyed once they end.
 * Disabling or destroying the source releases them all.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

// Both PlayOneShot operations share a name and differ in their parameters; the one without a scale
// goes through PlayOneShotClip, which uses a scale of 1.
void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
  type.Base<Component>()
      .Field("_clip", &AudioSource::_clip)
      .Note("The clip the main voice plays; none plays nothing.")
      .Field("_outputAudioMixerGroup", &AudioSource::_outputAudioMixerGroup)
      .Note(
          "The mixer group whose volume, with its parents', scales this source, read each late update; none: "
          "full volume.")
      .Field("_volume", &AudioSource::_volume)
      .Note("The source's volume, 0 to 1 (its setter clamps), applied to the main voice and the one-shots.")
      .Field("_pitch", &AudioSource::_pitch)
      .Note(
          "The playback rate, 1 normal (its setter clamps to -3 to 3); playing ends after the clip's length "
          "divided by the pitch.")
      .Field("_loop", &AudioSource::_loop)
      .Note("Loops the main clip.")
      .Field("_mute", &AudioSource::_mute)
      .Note("Silences the source without stopping it.")
      .Field("_playOnAwake", &AudioSource::_playOnAwake)
      .Note("Starts the clip whenever the source becomes enabled.")
      .Field("_spatialBlend", &AudioSource::_spatialBlend)
      .Note(
          "0 is heard flat, panned by the stereo pan; 1 from where the source is, fading with distance; "
          "between mixes the two (0 to 1).")
      .Field("_panStereo", &AudioSource::_panStereo)
      .Note("The flat part's pan, -1 left to 1 right, 0 centred.")
      .Field("_minDistance", &AudioSource::_minDistance)
      .Note("The distance in metres within which a spatial source is heard at full level.")
      .Field("_maxDistance", &AudioSource::_maxDistance)
      .Note(
          "The distance in metres beyond which the level falls no further (linear rolloff: reaches 0); "
          "custom curves are read over distance divided by it.")
      .Field("_bypassEffects", &AudioSource::_bypassEffects)
      .Note("Kept for mixes with effects; this engine's mix has none, so it changes nothing heard.")
      .Field("_bypassListenerEffects", &AudioSource::_bypassListenerEffects)
      .Note("Kept for mixes with listener effects; it changes nothing heard here.")
      .Field("_bypassReverbZones", &AudioSource::_bypassReverbZones)
      .Note("Kept for mixes with reverb zones; it changes nothing heard here.")
      .Field("_priority", &AudioSource::_priority)
      .Note("Who is heard when the device runs out of voices: 0 most important to 256 least.")
      .Field("_reverbZoneMix", &AudioSource::_reverbZoneMix)
      .Note("Kept for mixes with reverb zones, 0 to 1.1; it changes nothing heard here.")
      .Field("_dopplerLevel", &AudioSource::_dopplerLevel)
      .Note(
          "How much the rate at which the listener distance changes shifts the pitch, 0 (none) to 5, times "
          "the spatial blend.")
      .Field("_spread", &AudioSource::_spread)
      .Note("How widely the sound spreads around its direction, in degrees 0 to 360, where the device can.")
      .Field("_rolloffMode", &AudioSource::_rolloffMode)
      .Note(
          "How the level falls with distance: Logarithmic (min distance over distance), Linear (1 at the "
          "minimum to 0 at the maximum) or Custom (the rolloff curve).")
      .Field("_customRolloffCurve", &AudioSource::_customRolloffCurve)
      .Note("The level over distance divided by the max distance, for the Custom rolloff; empty: full level.")
      .Field("_spatialBlendCurve", &AudioSource::_spatialBlendCurve)
      .Note(
          "The spatial blend over distance divided by the max distance; empty: the spatial blend field is "
          "used.")
      .Field("_spreadCurve", &AudioSource::_spreadCurve)
      .Note(
          "The spread over distance divided by the max distance, as 0 to 1 of 360 degrees; empty: the spread "
          "field is used.")
      .Field("_reverbZoneMixCurve", &AudioSource::_reverbZoneMixCurve)
      .Note(
          "The reverb zone mix over distance; kept for mixes with reverb zones, it changes nothing heard "
          "here.")
      .Property("isPlaying", &AudioSource::IsPlaying)
      .Note("True while the main clip or a one-shot is playing and not paused.")
      .Property("time", &AudioSource::GetTime, &AudioSource::SetTime)
      .Note(
          "Seconds into the main clip; set while stopped, it is where the next Play starts (negative counts "
          "as 0).")
      .Operation("Play", &AudioSource::Play)
      .Note("Plays the main clip from the start time (0 unless the time was set while stopped).")
      .Operation("Stop", &AudioSource::Stop)
      .Note("Stops the main voice and drops every one-shot.")
      .Operation("Pause", &AudioSource::Pause)
      .Note("Pauses the main voice and every one-shot.")
      .Operation("UnPause", &AudioSource::UnPause)
      .Note("Resumes what Pause paused.")
      .Operation("PlayOneShot", &AudioSource::PlayOneShotClip)
      .Note(
          "Plays the clip once over whatever the source plays, at the source's volume; no clip does nothing.")
      .Operation("PlayOneShot", &AudioSource::PlayOneShot)
      .Note(
          "Plays the clip once over whatever the source plays, at the source's volume times the scale; no "
          "clip does nothing.");
}

AudioDevice& AudioSource::Device() const {
  return GetWorld().Get<AudioDevice>();
}

void AudioSource::Play() {
  AudioDevice& device = Device();
  // A pooled source moved to a new place did not travel there.
  _lastDistance = -1;
  // Together with the negative _lastDistance, this makes the next measurement start afresh, so a
  // jump in position isn't heard as a Doppler shift.
  _recedingSpeed = 0;
  if (!_voice) _voice = device.CreateVoice();
  // Configures the voice before it starts, so that a new voice begins with this source's gain,
  // pitch and position rather than with defaults.
  Push();
  device.Play(_voice, _clip, _startTime);
  // The start time is used once: after SetTime(3) while stopped, the next Play starts at 3 s and
  // the one after it at 0.
  _startTime = 0;
}

void AudioSource::Stop() {
  AudioDevice& device = Device();
  device.Stop(_voice);
  // One-shots can't be restarted, so their voices are given back here, while the main voice keeps
  // its handle for the next Play.
  for (const OneShot& shot : _oneShots) device.DestroyVoice(shot.voice);
  _oneShots.clear();
}

void AudioSource::Pause() {
  AudioDevice& device = Device();
  device.SetPaused(_voice, true);
  for (const OneShot& shot : _oneShots) device.SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
  AudioDevice& device = Device();
  device.SetPaused(_voice, false);
  for (const OneShot& shot : _oneShots) device.SetPaused(shot.voice, false);
}

void AudioSource::PlayOneShot(Ref<AudioClip> clip, float volumeScale) {
  if (!clip) return;
  AudioDevice& device = Device();
  // Clears ended shots here as well as in late update, so a source that fires many times within a
  // frame doesn't hold on to finished voices.
  DropEndedOneShots();
  OneShot shot{device.CreateVoice(), volumeScale};
  _oneShots.push_back(shot);
  AudioDevice::VoiceSettings settings = CurrentSettings();
  settings.gain *= volumeScale;
  // A looping one-shot would never end, and DropEndedOneShots would never release its voice.
  settings.loop = false;
  device.Configure(shot.voice, settings);
  device.Play(shot.voice, clip, 0);
}

bool AudioSource::IsPlaying() const {
  AudioDevice& device = Device();
  // The device still reports a paused voice as playing, so pause has to be tested separately.
  if (device.IsPlaying(_voice) && !device.IsPaused(_voice)) return true;
  return std::any_of(_oneShots.begin(), _oneShots.end(), [&](const OneShot& shot) {
    return device.IsPlaying(shot.voice) && !device.IsPaused(shot.voice);
  });
}

AudioMixerGroup* AudioSource::GetOutputAudioMixerGroup() const {
  return _outputAudioMixerGroup.Get();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
  _outputAudioMixerGroup = group;
  Push();
}

float AudioSource::GetTime() const {
  AudioDevice& device = Device();
  // While stopped there is no playback position to ask for, so the pending start time is returned,
  // matching what SetTime stored.
  return device.IsPlaying(_voice) ? device.GetTime(_voice) : _startTime;
}

void AudioSource::SetTime(float seconds) {
  AudioDevice& device = Device();
  if (device.IsPlaying(_voice))
    device.SetTime(_voice, seconds);
  else
    _startTime = std::max(0.0f, seconds);
}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  Push();
}
void AudioSource::SetPitch(float pitch) {
  _pitch = std::clamp(pitch, -3.0f, 3.0f);
  // Pushing at once lets the change reach the voices without waiting for the next late update.
  Push();
}
void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  Push();
}
void AudioSource::SetMute(bool mute) {
  _mute = mute;
  Push();
}
void AudioSource::SetSpatialBlend(float blend) {
  _spatialBlend = std::clamp(blend, 0.0f, 1.0f);
  Push();
}
void AudioSource::SetPanStereo(float pan) {
  _panStereo = std::clamp(pan, -1.0f, 1.0f);
  Push();
}
void AudioSource::SetMinDistance(float metres) {
  _minDistance = std::max(0.0f, metres);
  Push();
}
void AudioSource::SetMaxDistance(float metres) {
  // The minimum and maximum are not ordered against each other here; Attenuation copes with a
  // maximum below the minimum.
  _maxDistance = std::max(0.0f, metres);
  Push();
}

void AudioSource::SetPriority(int32_t priority) {
  _priority = std::clamp(priority, 0, 256);
  Push();
}
void AudioSource::SetReverbZoneMix(float mix) {
  // Needs no Push, since CurrentSettings does not read this value.
  _reverbZoneMix = std::clamp(mix, 0.0f, 1.1f);
}
void AudioSource::SetDopplerLevel(float level) {
  _dopplerLevel = std::clamp(level, 0.0f, 5.0f);
  Push();
}
void AudioSource::SetSpread(float degrees) {
  _spread = std::clamp(degrees, 0.0f, 360.0f);
  Push();
}
void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
  _rolloffMode = mode;
  Push();
}
void AudioSource::SetCustomRolloffCurve(const Curve& curve) {
  _customRolloffCurve = curve;
  Push();
}
void AudioSource::SetSpatialBlendCurve(const Curve& curve) {
  _spatialBlendCurve = curve;
  Push();
}
void AudioSource::SetSpreadCurve(const Curve& curve) {
  _spreadCurve = curve;
  Push();
}

// Returns the level, 0 to 1, for a distance from the listener. The far limit is never less than
// the minimum distance, so a minimum of 5 with a maximum of 2 behaves as if both were 5.
float AudioSource::Attenuation(float distance) const {
  float far = std::max(_maxDistance, _minDistance);
  switch (_rolloffMode) {
    case AudioRolloffMode::Linear:
      // With no range to fade over, the level is a step at the minimum distance; this also avoids
      // dividing by zero below.
      if (far <= _minDistance) return distance <= _minDistance ? 1.0f : 0.0f;
      // With a minimum of 2 and a maximum of 10, a distance of 4 gives 1 - 2 / 8 = 0.75.
      return std::clamp(1 - (distance - _minDistance) / (far - _minDistance), 0.0f, 1.0f);
    case AudioRolloffMode::Custom:
      if (_customRolloffCurve.IsEmpty() || _maxDistance <= 0) return 1;
      return std::clamp(_customRolloffCurve.Evaluate(distance / _maxDistance), 0.0f, 1.0f);
    default: {
      // Holding the distance at the far limit stops the fall there. With a minimum of 1 and a
      // maximum of 500, 4 m gives 0.25, and anything past 500 m stays at 0.002.
      float clamped = std::min(distance, far);
      return clamped > _minDistance && clamped > 0 ? _minDistance / clamped : 1.0f;
    }
  }
}

// Reads the transform, listener and mixer group afresh but takes the receding speed from the last
// MeasureRecession. It changes no state, so it can be called at any time.
AudioDevice::VoiceSettings AudioSource::CurrentSettings() const {
  AudioDevice::VoiceSettings settings;
  settings.loop = _loop;
  settings.priority = _priority;
  // Maps the pan to a quarter circle on either side of straight ahead: 1 gives +X, -1 gives -X,
  // and 0.5 lies 45 degrees to the right.
  Vector3 flat(std::sin(_panStereo * 1.5707963f), 0, std::cos(_panStereo * 1.5707963f));
  // A centred pan uses the zero vector, which the device takes as centred, instead of a point
  // ahead.
  if (_panStereo == 0) flat = Vector3(0);
  Vector3 relative = Device().ListenerRelative(GetTransform().GetPosition());
  float distance = glm::length(relative);
  // A source practically on top of the listener has no direction. Zero centres it and avoids
  // dividing by a vanishing length.
  Vector3 direction = distance > 1e-5f ? relative / distance : Vector3(0);
  // Shared position for the blend and spread curves: 0 at the listener, 1 at the maximum distance
  // and beyond 1 past it. A maximum of 0 reads the curves at their start.
  float along = _maxDistance > 0 ? distance / _maxDistance : 0;
  float blend = _spatialBlendCurve.IsEmpty() ? _spatialBlend
                                             : std::clamp(_spatialBlendCurve.Evaluate(along), 0.0f, 1.0f);
  float group = _outputAudioMixerGroup ? _outputAudioMixerGroup->GetEffectiveVolume() : 1.0f;
  // Only the spatial share fades with distance. With volume 0.8, no group, blend 0.5 and
  // attenuation 0.25, the gain is 0.8 * (0.5 + 0.125) = 0.5.
  settings.gain = _mute ? 0 : group * _volume * (1 - blend + blend * Attenuation(distance));
  // The direction has unit length, so distance is heard through the gain alone; the blend slides
  // the position from the panned point toward it.
  settings.position = flat * (1 - blend) + direction * blend;
  settings.spread =
      _spreadCurve.IsEmpty() ? _spread : std::clamp(_spreadCurve.Evaluate(along), 0.0f, 1.0f) * 360;
  // A source that moves away at the speed of sound would halve its pitch; the shift is bounded so
  // a jump in position cannot stop or race the sound.
  constexpr float kSpeedOfSound = 343;
  // The limits of -171.5 and 343 keep the factor below between 2 and 0.5. It stays positive, so
  // the sign of _pitch is kept. A source receding at 25 m/s with full blend and level 1 plays at
  // 343 / 368, about 0.93 of its pitch.
  float receding = std::clamp(_recedingSpeed * _dopplerLevel * blend, -kSpeedOfSound / 2, kSpeedOfSound);
  settings.pitch = _pitch * kSpeedOfSound / (kSpeedOfSound + receding);
  return settings;
}

void AudioSource::MeasureRecession() {
  Vector3 relative = Device().ListenerRelative(GetTransform().GetPosition());
  float distance = glm::length(relative);
  double delta = GetWorld().Time().unscaledDeltaTime;
  // Needs an earlier distance and a positive time step; otherwise the speed is 0. Going from 10 m
  // to 10.5 m in 0.02 s gives 25 m/s, and an approaching source gives a negative speed. A moving
  // listener counts just as much, since the distance is relative.
  _recedingSpeed =
      _lastDistance >= 0 && delta > 0 ? static_cast<float>((distance - _lastDistance) / delta) : 0;
  _lastDistance = distance;
}

void AudioSource::Push() {
  // With no voices there is nothing to configure, so setters on an idle source skip the distance
  // and curve work.
  if (!_voice && _oneShots.empty()) return;
  AudioDevice& device = Device();
  AudioDevice::VoiceSettings settings = CurrentSettings();
  device.Configure(_voice, settings);
  for (const OneShot& shot : _oneShots) {
    // Each shot starts from a fresh copy, so one shot's scale doesn't carry over into the next.
    AudioDevice::VoiceSettings once = settings;
    once.gain *= shot.scale;
    once.loop = false;
    device.Configure(shot.voice, once);
  }
}

void AudioSource::DropEndedOneShots() {
  AudioDevice& device = Device();
  std::erase_if(_oneShots, [&](const OneShot& shot) {
    // A paused shot still counts as playing, so it is kept and UnPause can resume it.
    if (device.IsPlaying(shot.voice)) return false;
    device.DestroyVoice(shot.voice);
    return true;
  });
}

void AudioSource::ReleaseVoices() {
  AudioDevice& device = Device();
  device.DestroyVoice(_voice);
  // Clearing the handle and the list means that a destroy after a disable finds no old handles to
  // release a second time, and that a later Play creates a new voice.
  _voice = 0;
  for (const OneShot& shot : _oneShots) device.DestroyVoice(shot.voice);
  _oneShots.clear();
}

void AudioSource::OnOnEnable() {
  if (_playOnAwake && _clip) Play();
}

void AudioSource::OnOnDisable() {
  ReleaseVoices();
}
void AudioSource::OnOnDestroy() {
  ReleaseVoices();
}

void AudioSource::OnLateUpdate() {
  // Must run before Push, which reads the receding speed through CurrentSettings. Ended shots are
  // dropped in between, so that they aren't configured again.
  MeasureRecession();
  DropEndedOneShots();
  Push();
}

}  // namespace engine
