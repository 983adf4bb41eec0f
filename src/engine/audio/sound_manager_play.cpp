// SoundManagerBase: playing, stopping, fading and muting.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_follow.h"
#include "engine/audio/sound_manager_base.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

Ref<AudioSource> SoundManagerBase::PlaySound(Ref<AudioClip> clip, const SoundPlayOptions& options) {
  return PlaySound(clip, options.track, options.location, options.loop, options.volume, options.id,
                   options.fade, options.fadeInitialVolume, options.fadeDuration, options.fadeTween,
                   options.persistent, options.recycleAudioSource, options.audioGroup, options.pitch,
                   options.panStereo, options.spatialBlend, options.soloSingleTrack, options.soloAllTracks,
                   options.autoUnSoloOnEnd, options.bypassEffects, options.bypassListenerEffects,
                   options.bypassReverbZones, options.priority, options.reverbZoneMix, options.dopplerLevel,
                   options.spread, options.rolloffMode, options.minDistance, options.maxDistance,
                   options.doNotAutoRecycleIfNotDonePlaying, options.playbackTime, options.playbackDuration,
                   options.attachToTransform, options.useSpreadCurve, options.spreadCurve,
                   options.useCustomRolloffCurve, options.customRolloffCurve, options.useSpatialBlendCurve,
                   options.spatialBlendCurve, options.useReverbZoneMixCurve, options.reverbZoneMixCurve);
}

SoundPlayOptions SoundManagerBase::GatherOptions(
    SoundTrack track, Vector3 location, bool loop, float volume, int32_t ID, bool fade,
    float fadeInitialVolume, float fadeDuration, SoundCurve fadeTween, bool persistent,
    Ref<AudioSource> recycleAudioSource, Ref<AudioMixerGroup> audioGroup, float pitch, float panStereo,
    float spatialBlend, bool soloSingleTrack, bool soloAllTracks, bool autoUnSoloOnEnd, bool bypassEffects,
    bool bypassListenerEffects, bool bypassReverbZones, int32_t priority, float reverbZoneMix,
    float dopplerLevel, float spread, AudioRolloffMode rolloffMode, float minDistance, float maxDistance,
    bool doNotAutoRecycleIfNotDonePlaying, float playbackTime, float playbackDuration,
    Ref<Transform> attachToTransform, bool useSpreadCurve, const Curve& spreadCurve,
    bool useCustomRolloffCurve, const Curve& customRolloffCurve, bool useSpatialBlendCurve,
    const Curve& spatialBlendCurve, bool useReverbZoneMixCurve, const Curve& reverbZoneMixCurve) {
  SoundPlayOptions o;
  o.track = track;
  o.location = location;
  o.loop = loop;
  o.volume = volume;
  o.id = ID;
  o.fade = fade;
  o.fadeInitialVolume = fadeInitialVolume;
  o.fadeDuration = fadeDuration;
  o.fadeTween = fadeTween;
  o.persistent = persistent;
  o.recycleAudioSource = recycleAudioSource;
  o.audioGroup = audioGroup;
  o.pitch = pitch;
  o.panStereo = panStereo;
  o.spatialBlend = spatialBlend;
  o.soloSingleTrack = soloSingleTrack;
  o.soloAllTracks = soloAllTracks;
  o.autoUnSoloOnEnd = autoUnSoloOnEnd;
  o.bypassEffects = bypassEffects;
  o.bypassListenerEffects = bypassListenerEffects;
  o.bypassReverbZones = bypassReverbZones;
  o.priority = priority;
  o.reverbZoneMix = reverbZoneMix;
  o.dopplerLevel = dopplerLevel;
  o.spread = spread;
  o.rolloffMode = rolloffMode;
  o.minDistance = minDistance;
  o.maxDistance = maxDistance;
  o.doNotAutoRecycleIfNotDonePlaying = doNotAutoRecycleIfNotDonePlaying;
  o.playbackTime = playbackTime;
  o.playbackDuration = playbackDuration;
  o.attachToTransform = attachToTransform;
  o.useSpreadCurve = useSpreadCurve;
  o.spreadCurve = spreadCurve;
  o.useCustomRolloffCurve = useCustomRolloffCurve;
  o.customRolloffCurve = customRolloffCurve;
  o.useSpatialBlendCurve = useSpatialBlendCurve;
  o.spatialBlendCurve = spatialBlendCurve;
  o.useReverbZoneMixCurve = useReverbZoneMixCurve;
  o.reverbZoneMixCurve = reverbZoneMixCurve;
  return o;
}

Ref<AudioSource> SoundManagerBase::PlaySound(
    Ref<AudioClip> clip, SoundTrack track, Vector3 location, bool loop, float volume, int32_t ID, bool fade,
    float fadeInitialVolume, float fadeDuration, SoundCurve fadeTween, bool persistent,
    Ref<AudioSource> recycleAudioSource, Ref<AudioMixerGroup> audioGroup, float pitch, float panStereo,
    float spatialBlend, bool soloSingleTrack, bool soloAllTracks, bool autoUnSoloOnEnd, bool bypassEffects,
    bool bypassListenerEffects, bool bypassReverbZones, int32_t priority, float reverbZoneMix,
    float dopplerLevel, float spread, AudioRolloffMode rolloffMode, float minDistance, float maxDistance,
    bool doNotAutoRecycleIfNotDonePlaying, float playbackTime, float playbackDuration,
    Ref<Transform> attachToTransform, bool useSpreadCurve, const Curve& spreadCurve,
    bool useCustomRolloffCurve, const Curve& customRolloffCurve, bool useSpatialBlendCurve,
    const Curve& spatialBlendCurve, bool useReverbZoneMixCurve, const Curve& reverbZoneMixCurve) {
  if (!clip) return nullptr;
  const SoundPlayOptions options = GatherOptions(
      track, location, loop, volume, ID, fade, fadeInitialVolume, fadeDuration, fadeTween, persistent,
      recycleAudioSource, audioGroup, pitch, panStereo, spatialBlend, soloSingleTrack, soloAllTracks,
      autoUnSoloOnEnd, bypassEffects, bypassListenerEffects, bypassReverbZones, priority, reverbZoneMix,
      dopplerLevel, spread, rolloffMode, minDistance, maxDistance, doNotAutoRecycleIfNotDonePlaying,
      playbackTime, playbackDuration, attachToTransform, useSpreadCurve, spreadCurve, useCustomRolloffCurve,
      customRolloffCurve, useSpatialBlendCurve, spatialBlendCurve, useReverbZoneMixCurve, reverbZoneMixCurve);
  float length = options.playbackDuration > 0 ? options.playbackDuration : ReleaseTime(*clip, options.pitch);
  Ref<AudioSource> source = options.recycleAudioSource;
  if (!source) {
    source = TakeFromPool();
    if (source && !options.loop) ReleaseToPoolAfter(source, length, options.doNotAutoRecycleIfNotDonePlaying);
  }
  if (!source) source = CreateTemporarySource(*clip, options.loop ? -1.0f : length);

  ConfigureSource(*source, clip, options);
  source->Play();
  if (options.fade)
    FadeSound(source, options.fadeDuration, options.fadeInitialVolume, options.volume, options.fadeTween);
  if (options.soloSingleTrack) {
    MuteTrack(options.track, true);
    source->SetMute(false);
    if (options.autoUnSoloOnEnd) MuteTrack(options.track, false, clip->GetLength());
  } else if (options.soloAllTracks) {
    MuteTrack(SoundTrack::Master, true);
    source->SetMute(false);
    if (options.autoUnSoloOnEnd)
      MuteTrack(SoundTrack::Master, false, clip->GetLength() - options.playbackTime);
  }

  TrackedSound record{options.id,         options.track,        source,
                      options.persistent, options.playbackTime, options.playbackDuration};
  bool replaced = false;
  for (TrackedSound& sound : TrackedSounds()) {
    if (sound.source != source) continue;
    sound = record;
    replaced = true;
  }
  if (!replaced) _sounds.push_back(record);
  return source;
}

void SoundManagerBase::ConfigureSource(AudioSource& source, Ref<AudioClip> clip,
                                       const SoundPlayOptions& options) {
  source.GetTransform().SetPosition(options.location);
  source.SetClip(clip);
  source.SetPitch(options.pitch);
  source.SetSpatialBlend(options.spatialBlend);
  source.SetPanStereo(options.panStereo);
  source.SetLoop(options.loop);
  source.SetBypassEffects(options.bypassEffects);
  source.SetBypassListenerEffects(options.bypassListenerEffects);
  source.SetBypassReverbZones(options.bypassReverbZones);
  source.SetPriority(options.priority);
  source.SetReverbZoneMix(options.reverbZoneMix);
  source.SetDopplerLevel(options.dopplerLevel);
  source.SetSpread(options.spread);
  source.SetRolloffMode(options.rolloffMode);
  source.SetMinDistance(options.minDistance);
  source.SetMaxDistance(options.maxDistance);
  source.SetTime(options.playbackTime);
  if (options.useSpreadCurve) source.SetSpreadCurve(options.spreadCurve);
  if (options.useCustomRolloffCurve) source.SetCustomRolloffCurve(options.customRolloffCurve);
  if (options.useSpatialBlendCurve) source.SetSpatialBlendCurve(options.spatialBlendCurve);
  if (options.useReverbZoneMixCurve) source.SetReverbZoneMixCurve(options.reverbZoneMixCurve);
  Ref<AudioMixerGroup> group = options.audioGroup ? options.audioGroup : _settings.GroupFor(options.track);
  source.SetOutputAudioMixerGroup(group.Get());
  if (Transform* target = options.attachToTransform.Get()) {
    SoundFollow* follow = source.GetComponent<SoundFollow>();
    if (!follow) follow = source.AddComponent<SoundFollow>();
    follow->SetTarget(target);
    follow->SetEnabled(true);
  }
  source.SetVolume(options.volume);
}

void SoundManagerBase::StopSound(Ref<AudioSource> source) {
  if (!source) return;
  source->Stop();
  for (PoolEntry& entry : _pool)
    if (entry.source == source) entry.taken = false;
}

void SoundManagerBase::FadeSound(Ref<AudioSource> source, float duration, float from, float to,
                                 SoundCurve curve, bool stopAtEnd) {
  if (!source) return;
  std::erase_if(_fades, [&](const ActiveFade& fade) {
    if (fade.source != source && fade.source) return false;
    GetWorld().GetScheduler().Stop(fade.routine);
    return true;
  });
  RoutineHandle routine =
      StartRoutine(Fade(source, duration, from, to, curve ? curve : sound_curves::Linear, stopAtEnd));
  if (routine) _fades.push_back({source, routine});
}

Routine SoundManagerBase::Fade(Ref<AudioSource> source, float duration, float from, float to,
                               SoundCurve curve, bool stopAtEnd) {
  double start = GetWorld().Time().unscaledTime;
  while (source) {
    // A fade of length 0 lands at once instead of dividing by its length.
    double elapsed = GetWorld().Time().unscaledTime - start;
    if (duration <= 0 || elapsed >= duration) {
      source->SetVolume(to);
      if (stopAtEnd) StopSound(source);
      co_return;
    }
    source->SetVolume(from + (to - from) * curve(static_cast<float>(elapsed / duration)));
    co_yield nullptr;
  }
}

std::vector<TrackedSound> SoundManagerBase::GetSoundsPlaying(SoundTrack track) {
  std::vector<TrackedSound> playing;
  for (const TrackedSound& sound : TrackedSounds())
    if (sound.track == track && sound.source->IsPlaying()) playing.push_back(sound);
  return playing;
}

void SoundManagerBase::MuteAllSounds(bool mute) {
  StartRoutine(MuteAllSoundsRoutine(0, mute));
}

Routine SoundManagerBase::MuteAllSoundsRoutine(float delay, bool mute) {
  if (delay > 0) co_yield Wait::RealSeconds(delay);
  SetTrackMute(SoundTrack::Master, mute);
}

void SoundManagerBase::MuteTrack(SoundTrack track, bool mute, float delay) {
  if (delay > 0)
    StartRoutine(MuteLater(track, mute, delay));
  else
    SetTrackMute(track, mute);
}

Routine SoundManagerBase::MuteLater(SoundTrack track, bool mute, float delay) {
  co_yield Wait::RealSeconds(delay);
  SetTrackMute(track, mute);
}

void SoundManagerBase::SetTrackMute(SoundTrack track, bool mute) {
  bool all = track == SoundTrack::Master;
  for (int i = 0; i < kSoundTrackCount; ++i)
    if (all || i == static_cast<int>(track)) _trackMuted[i] = mute;
  for (TrackedSound& sound : TrackedSounds())
    if (all || sound.track == track) sound.source->SetMute(mute);
}

}  // namespace engine
