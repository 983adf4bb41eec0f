// SoundManagerBase: the world's one persistent sound manager, its pool of sources, its tracked
// sounds, fades and track mutes. Game managers derive from it and override its virtual calls.
//
// The first one to wake becomes the instance, is kept across scene loads and runs
// InitializeSoundManager(); any later one destroys its own object. It owns the pooled sources
// (children named "AudioSource_N") and the temporary objects ("MMAudio_" + clip name) it makes
// when the pool is empty; a temporary object dies after its clip's length. Tracked sounds whose
// source was destroyed are dropped from the list before every use. Fades and delayed mutes
// advance once per frame on the unscaled clock; a fade of length 0 or less lands at once.
#pragma once

#include <vector>

#include "engine/audio/sound_track.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

// The full PlaySound's parameters after the clip, in their order, as X(type, parameter, field of
// SoundPlayOptions): the one list from which the full form, its overrides, the forwarding of play
// options and the gathering of them back are spelled.
#define ENGINE_SOUND_PLAY_PARAMETERS(X)                                           \
  X(::engine::SoundTrack, track, track)                                           \
  X(::engine::Vector3, location, location)                                        \
  X(bool, loop, loop)                                                             \
  X(float, volume, volume)                                                        \
  X(int32_t, ID, id)                                                              \
  X(bool, fade, fade)                                                             \
  X(float, fadeInitialVolume, fadeInitialVolume)                                  \
  X(float, fadeDuration, fadeDuration)                                            \
  X(::engine::SoundCurve, fadeTween, fadeTween)                                   \
  X(bool, persistent, persistent)                                                 \
  X(::engine::Ref<::engine::AudioSource>, recycleAudioSource, recycleAudioSource) \
  X(::engine::Ref<::engine::AudioMixerGroup>, audioGroup, audioGroup)             \
  X(float, pitch, pitch)                                                          \
  X(float, panStereo, panStereo)                                                  \
  X(float, spatialBlend, spatialBlend)                                            \
  X(bool, soloSingleTrack, soloSingleTrack)                                       \
  X(bool, soloAllTracks, soloAllTracks)                                           \
  X(bool, autoUnSoloOnEnd, autoUnSoloOnEnd)                                       \
  X(bool, bypassEffects, bypassEffects)                                           \
  X(bool, bypassListenerEffects, bypassListenerEffects)                           \
  X(bool, bypassReverbZones, bypassReverbZones)                                   \
  X(int32_t, priority, priority)                                                  \
  X(float, reverbZoneMix, reverbZoneMix)                                          \
  X(float, dopplerLevel, dopplerLevel)                                            \
  X(float, spread, spread)                                                        \
  X(::engine::AudioRolloffMode, rolloffMode, rolloffMode)                         \
  X(float, minDistance, minDistance)                                              \
  X(float, maxDistance, maxDistance)                                              \
  X(bool, doNotAutoRecycleIfNotDonePlaying, doNotAutoRecycleIfNotDonePlaying)     \
  X(float, playbackTime, playbackTime)                                            \
  X(float, playbackDuration, playbackDuration)                                    \
  X(::engine::Ref<::engine::Transform>, attachToTransform, attachToTransform)     \
  X(bool, useSpreadCurve, useSpreadCurve)                                         \
  X(const ::engine::Curve&, spreadCurve, spreadCurve)                             \
  X(bool, useCustomRolloffCurve, useCustomRolloffCurve)                           \
  X(const ::engine::Curve&, customRolloffCurve, customRolloffCurve)               \
  X(bool, useSpatialBlendCurve, useSpatialBlendCurve)                             \
  X(const ::engine::Curve&, spatialBlendCurve, spatialBlendCurve)                 \
  X(bool, useReverbZoneMixCurve, useReverbZoneMixCurve)                           \
  X(const ::engine::Curve&, reverbZoneMixCurve, reverbZoneMixCurve)
#define ENGINE_SOUND_PARAMETER(type, parameter, field) , type parameter
#define ENGINE_SOUND_OPTION_ARGUMENT(type, parameter, field) , options.field
#define ENGINE_SOUND_GATHER_OPTION(type, parameter, field) options.field = parameter;

namespace engine {

class AudioClip;
class AudioSource;

class SoundManagerBase : public Component {
 public:
  static void Describe(TypeBuilder<SoundManagerBase>& type);

  /// The world's instance, or null before one woke.
  static SoundManagerBase* Instance();

  /// Plays `clip` as `options` say, passing them field by field to the full form.
  virtual Ref<AudioSource> PlaySound(Ref<AudioClip> clip, const SoundPlayOptions& options);
  /// Plays `clip`; returns its source, or null without a clip. The parameters are the fields of
  /// SoundPlayOptions (`ID` is its `id`); a curve is given to the source only when its flag is set.
  virtual Ref<AudioSource> PlaySound(
      Ref<AudioClip> clip ENGINE_SOUND_PLAY_PARAMETERS(ENGINE_SOUND_PARAMETER));
  /// The tracked sounds on `track` whose source is playing, in list order.
  virtual std::vector<TrackedSound> GetSoundsPlaying(SoundTrack track);
  /// Mutes or unmutes every tracked sound's source, on every track, now.
  virtual void MuteAllSounds(bool mute);
  /// The same after `delay` unscaled seconds (at once when 0 or less).
  virtual Routine MuteAllSoundsRoutine(float delay, bool mute);
  /// Stops a source; a pooled one returns to the pool.
  virtual void StopSound(Ref<AudioSource> source);
  /// Moves a source's volume from `from` to `to` over `duration` unscaled seconds along `curve`
  /// (none: linear), replacing any fade it had; with `stopAtEnd` it then stops.
  void FadeSound(Ref<AudioSource> source, float duration, float from, float to, SoundCurve curve = nullptr,
                 bool stopAtEnd = false);
  /// Sets the mute of every tracked sound's source on `track` (Master: on every track), now or
  /// after `delay` unscaled seconds.
  void MuteTrack(SoundTrack track, bool mute, float delay = 0);
  bool IsTrackMuted(SoundTrack track) const { return _trackMuted[static_cast<int>(track)]; }
  /// The mixer and the tracks' output groups, set in data.
  SoundManagerSettings& GetSettings() { return _settings; }

  /// The tracked sounds, in the order they were added, without those whose source is gone.
  std::vector<TrackedSound>& TrackedSounds();
  /// Puts `record` in place of every tracked sound on its source; false when none was on it.
  bool ReplaceTrackedSound(const TrackedSound& record);
  /// A pooled source that is free (growing the pool when allowed), marked taken; null if none.
  Ref<AudioSource> TakeFromPool();
  /// Returns a pooled source to the pool after `seconds` of real time; with
  /// `waitUntilDone` it also waits while the source still plays.
  void ReleaseToPoolAfter(Ref<AudioSource> source, float seconds, bool waitUntilDone);
  bool IsPooled(const AudioSource& source) const;
  /// A new source on a temporary object named "MMAudio_" + the clip's name in this manager's
  /// scene; its object is destroyed after `lifetime` seconds (none when negative).
  Ref<AudioSource> CreateTemporarySource(const AudioClip& clip, float lifetime);
  /// Seconds a clip plays at `pitch`: its length ÷ |pitch|, its length at pitch 0.
  static float ReleaseTime(const AudioClip& clip, float pitch);
  /// Sets position, clip, pitch, blend, pan, loop, the bypass flags, priority, reverb zone mix,
  /// doppler level, spread, rolloff mode, distances, start time, the curves whose flags are set,
  /// output group (the options' group, else the track's), volume and attachment.
  void ConfigureSource(AudioSource& source, Ref<AudioClip> clip, const SoundPlayOptions& options);

 protected:
  /// Runs once, when the instance wakes: fills the pool.
  virtual void InitializeSoundManager();
  void OnAwake() override;
  void OnOnDestroy() override;

 private:
  struct PoolEntry {
    Ref<AudioSource> source;
    bool taken = false;
  };
  Ref<AudioSource> AddPooledSource();
  void SetTrackMute(SoundTrack track, bool mute);
  Routine Fade(Ref<AudioSource> source, float duration, float from, float to, SoundCurve curve,
               bool stopAtEnd);
  Routine MuteLater(SoundTrack track, bool mute, float delay);
  Routine Release(Ref<AudioSource> source, float seconds, bool waitUntilDone);
  Routine DestroyLater(Ref<SceneObject> object, float seconds);

  SoundManagerSettings _settings;
  int32_t _audioSourcePoolSize = 10;
  bool _poolCanExpand = true;
  std::vector<PoolEntry> _pool;
  std::vector<TrackedSound> _sounds;
  struct ActiveFade {
    Ref<AudioSource> source;
    RoutineHandle routine;
  };
  std::vector<ActiveFade> _fades;
  bool _trackMuted[kSoundTrackCount] = {};
};

}  // namespace engine
