#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
  type.Base<Component>()
      .Field("_clip", &AudioSource::_clip)
      .Field("_outputAudioMixerGroup", &AudioSource::_outputAudioMixerGroup)
      .Field("_volume", &AudioSource::_volume)
      .Field("_pitch", &AudioSource::_pitch)
      .Field("_loop", &AudioSource::_loop)
      .Field("_mute", &AudioSource::_mute)
      .Field("_playOnAwake", &AudioSource::_playOnAwake)
      .Field("_spatialBlend", &AudioSource::_spatialBlend)
      .Field("_panStereo", &AudioSource::_panStereo)
      .Field("_minDistance", &AudioSource::_minDistance)
      .Field("_maxDistance", &AudioSource::_maxDistance)
      .Property("isPlaying", &AudioSource::IsPlaying)
      .Property("time", &AudioSource::GetTime, &AudioSource::SetTime)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop)
      .Operation("Pause", &AudioSource::Pause)
      .Operation("UnPause", &AudioSource::UnPause)
      .Operation("PlayOneShot", &AudioSource::PlayOneShotClip)
      .Operation("PlayOneShot", &AudioSource::PlayOneShot);
}

AudioDevice& AudioSource::Device() const {
  return GetWorld().Get<AudioDevice>();
}

void AudioSource::Play() {
  AudioDevice& device = Device();
  if (!_voice) _voice = device.CreateVoice();
  Push();
  device.Play(_voice, _clip, _startTime);
  _startTime = 0;
}

void AudioSource::Stop() {
  AudioDevice& device = Device();
  device.Stop(_voice);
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
  DropEndedOneShots();
  OneShot shot{device.CreateVoice(), volumeScale};
  _oneShots.push_back(shot);
  AudioDevice::VoiceSettings settings = CurrentSettings();
  settings.gain *= volumeScale;
  settings.loop = false;
  device.Configure(shot.voice, settings);
  device.Play(shot.voice, clip, 0);
}

bool AudioSource::IsPlaying() const {
  AudioDevice& device = Device();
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
  _maxDistance = std::max(0.0f, metres);
  Push();
}

AudioDevice::VoiceSettings AudioSource::CurrentSettings() const {
  AudioDevice::VoiceSettings settings;
  settings.pitch = _pitch;
  settings.loop = _loop;
  Vector3 flat(std::sin(_panStereo * 1.5707963f), 0, std::cos(_panStereo * 1.5707963f));
  if (_panStereo == 0) flat = Vector3(0);
  Vector3 relative = Device().ListenerRelative(GetTransform().GetPosition());
  float distance = glm::length(relative);
  Vector3 direction = distance > 1e-5f ? relative / distance : Vector3(0);
  float clamped = std::min(distance, std::max(_maxDistance, _minDistance));
  float attenuation = clamped > _minDistance && clamped > 0 ? _minDistance / clamped : 1.0f;
  float group = _outputAudioMixerGroup ? _outputAudioMixerGroup->GetEffectiveVolume() : 1.0f;
  settings.gain = _mute ? 0 : group * _volume * (1 - _spatialBlend + _spatialBlend * attenuation);
  settings.position = flat * (1 - _spatialBlend) + direction * _spatialBlend;
  return settings;
}

void AudioSource::Push() {
  if (!_voice && _oneShots.empty()) return;
  AudioDevice& device = Device();
  AudioDevice::VoiceSettings settings = CurrentSettings();
  device.Configure(_voice, settings);
  for (const OneShot& shot : _oneShots) {
    AudioDevice::VoiceSettings once = settings;
    once.gain *= shot.scale;
    once.loop = false;
    device.Configure(shot.voice, once);
  }
}

void AudioSource::DropEndedOneShots() {
  AudioDevice& device = Device();
  std::erase_if(_oneShots, [&](const OneShot& shot) {
    if (device.IsPlaying(shot.voice)) return false;
    device.DestroyVoice(shot.voice);
    return true;
  });
}

void AudioSource::ReleaseVoices() {
  AudioDevice& device = Device();
  device.DestroyVoice(_voice);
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
  DropEndedOneShots();
  Push();
}

}  // namespace engine
