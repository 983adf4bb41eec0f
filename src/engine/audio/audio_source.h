// AudioSource: plays clips from its scene object.
//
// It owns one main voice (Play, Stop, Pause, UnPause) and any number of overlapping one-shots,
// on the world's AudioDevice; they are released when it is disabled or destroyed. Volume, pitch,
// mute and position apply to all of them. Position comes from its transform each late update:
// spatial blend 0 is heard flat (panned by stereo pan), 1 from where it is, fading with distance
// from 1 at `minDistance` to the inverse of the distance (min / d) up to `maxDistance` (metres).
// The rolloff mode picks how the level falls: logarithmic as above, linear from 1 at the minimum
// to 0 at the maximum distance, or custom, along the rolloff curve over distance ÷ max distance.
// The spatial blend and spread curves, when set, replace those values by distance the same way.
// Doppler: the rate at which the distance to the listener changes (per real second, between late
// updates) shifts the pitch, scaled by the doppler level and the blend. Spread widens the sound
// around its direction where the device can (a source radius). Priority decides who is heard when
// the device runs out of voices. The bypass flags and the reverb zone mix are kept for the effects and
// reverb zones a mix may have; this engine's mix has neither, so they change nothing heard.
// Its mixer group's volume is read each late update. With play-on-awake it starts its clip whenever it
// becomes enabled. Everything works without a device: playing ends after the clip's length divided by the
// pitch.
#pragma once

#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/sound_track.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component {
 public:
  static void Describe(TypeBuilder<AudioSource>& type);

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  /// Plays `clip` once over whatever this source plays, at volume × `volumeScale`.
  void PlayOneShot(Ref<AudioClip> clip, float volumeScale = 1);
  void PlayOneShotClip(Ref<AudioClip> clip) { PlayOneShot(clip); }
  /// The main clip or a one-shot is playing (a paused one is not).
  bool IsPlaying() const;

  Ref<AudioClip> GetClip() const { return _clip; }
  void SetClip(Ref<AudioClip> clip) { _clip = clip; }
  float GetVolume() const { return _volume; }
  void SetVolume(float volume);
  float GetPitch() const { return _pitch; }
  void SetPitch(float pitch);
  void SetLoop(bool loop);
  bool GetMute() const { return _mute; }
  void SetMute(bool mute);
  bool GetPlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool value) { _playOnAwake = value; }
  void SetSpatialBlend(float blend);
  void SetPanStereo(float pan);
  void SetMinDistance(float metres);
  float GetMaxDistance() const { return _maxDistance; }
  void SetMaxDistance(float metres);
  bool GetBypassEffects() const { return _bypassEffects; }
  void SetBypassEffects(bool value) { _bypassEffects = value; }
  bool GetBypassListenerEffects() const { return _bypassListenerEffects; }
  void SetBypassListenerEffects(bool value) { _bypassListenerEffects = value; }
  bool GetBypassReverbZones() const { return _bypassReverbZones; }
  void SetBypassReverbZones(bool value) { _bypassReverbZones = value; }
  /// 0 most important .. 256 least (clamped).
  int32_t GetPriority() const { return _priority; }
  void SetPriority(int32_t priority);
  /// 0..1.1 (clamped).
  float GetReverbZoneMix() const { return _reverbZoneMix; }
  void SetReverbZoneMix(float mix);
  /// 0 (none) .. 5 (clamped).
  float GetDopplerLevel() const { return _dopplerLevel; }
  void SetDopplerLevel(float level);
  /// Degrees, 0..360 (clamped).
  float GetSpread() const { return _spread; }
  void SetSpread(float degrees);
  AudioRolloffMode GetRolloffMode() const { return _rolloffMode; }
  void SetRolloffMode(AudioRolloffMode mode);
  /// Curves over distance ÷ max distance; an empty one is not used.
  const Curve& GetCustomRolloffCurve() const { return _customRolloffCurve; }
  void SetCustomRolloffCurve(const Curve& curve);
  const Curve& GetSpatialBlendCurve() const { return _spatialBlendCurve; }
  void SetSpatialBlendCurve(const Curve& curve);
  const Curve& GetSpreadCurve() const { return _spreadCurve; }  // 0..1 of 360 degrees
  void SetSpreadCurve(const Curve& curve);
  const Curve& GetReverbZoneMixCurve() const { return _reverbZoneMixCurve; }
  void SetReverbZoneMixCurve(const Curve& curve) { _reverbZoneMixCurve = curve; }
  /// The mixer group whose volume (with its parents') scales this source; none: full volume.
  AudioMixerGroup* GetOutputAudioMixerGroup() const;
  void SetOutputAudioMixerGroup(AudioMixerGroup* group);
  /// Seconds into the main clip; set while stopped, where the next Play starts.
  float GetTime() const;
  void SetTime(float seconds);
  /// The gain and position its voices get now (volume, mute, distance, listener).
  AudioDevice::VoiceSettings CurrentSettings() const;

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnOnDestroy() override;
  void OnLateUpdate() override;

 private:
  struct OneShot {
    AudioDevice::VoiceId voice;
    float scale;
  };
  AudioDevice& Device() const;
  void Push();
  void ReleaseVoices();
  void DropEndedOneShots();
  float Attenuation(float distance) const;
  void MeasureRecession();

  Ref<AudioClip> _clip;
  Ref<AudioMixerGroup> _outputAudioMixerGroup;
  float _volume = 1;
  float _pitch = 1;
  bool _loop = false;
  bool _mute = false;
  bool _playOnAwake = true;
  float _spatialBlend = 0;  // 0 flat, 1 fully positioned
  float _panStereo = 0;     // -1 left .. 1 right
  float _minDistance = 1;
  float _maxDistance = 500;
  bool _bypassEffects = false;
  bool _bypassListenerEffects = false;
  bool _bypassReverbZones = false;
  int32_t _priority = 128;
  float _reverbZoneMix = 1;
  float _dopplerLevel = 1;
  float _spread = 0;  // degrees
  AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;
  Curve _customRolloffCurve;
  Curve _spatialBlendCurve;
  Curve _spreadCurve;
  Curve _reverbZoneMixCurve;
  float _recedingSpeed = 0;  // metres per real second the distance to the listener grows
  float _lastDistance = -1;  // at the last late update; negative: none yet
  float _startTime = 0;
  AudioDevice::VoiceId _voice = 0;
  std::vector<OneShot> _oneShots;
};

}  // namespace engine
