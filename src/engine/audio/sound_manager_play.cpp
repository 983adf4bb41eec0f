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

// Expands the options into the long argument list that the overload below takes. The same macro
// list makes the arguments, the parameters and the code that gathers them, so their order agrees.
// An option left out of that list would reach the source with its default value.
Ref<AudioSource> SoundManagerBase::PlaySound(Ref<AudioClip> clip, const SoundPlayOptions& options) {
  return PlaySound(clip ENGINE_SOUND_PLAY_PARAMETERS(ENGINE_SOUND_OPTION_ARGUMENT));
}

// Finds a source in a fixed order: the caller's own, then one from the pool, then a temporary one.
// It then configures, starts, fades, solos and records it. A null clip returns null before
// anything is touched.
Ref<AudioSource> SoundManagerBase::PlaySound(
    Ref<AudioClip> clip ENGINE_SOUND_PLAY_PARAMETERS(ENGINE_SOUND_PARAMETER)) {
  if (!clip) return nullptr;
  SoundPlayOptions options;
  // Packs the parameters back into one struct, so the code from here on is the same for both
  // overloads.
  ENGINE_SOUND_PLAY_PARAMETERS(ENGINE_SOUND_GATHER_OPTION)
  float length = options.playbackDuration > 0 ? options.playbackDuration : ReleaseTime(*clip, options.pitch);
  // A source supplied by the caller skips both branches below, so no timed return is scheduled for
  // it.
  Ref<AudioSource> source = options.recycleAudioSource;
  if (!source) {
    source = TakeFromPool();
    // A loop has no end to time, so only a sound that plays once is booked for return. The length
    // is the playback duration when that is above 0, otherwise the clip's release time at this
    // pitch.
    if (source && !options.loop) ReleaseToPoolAfter(source, length, options.doNotAutoRecycleIfNotDonePlaying);
  }
  if (!source) source = CreateTemporarySource(*clip, options.loop ? -1.0f : length);

  // The clip, start time and volume must be on the source before Play begins.
  ConfigureSource(*source, clip, options);
  source->Play();
  if (options.fade)
    FadeSound(source, options.fadeDuration, options.fadeInitialVolume, options.volume, options.fadeTween);
  // When both solo flags are set, the single-track solo wins.
  if (options.soloSingleTrack) {
    MuteTrack(options.track, true);
    // Comes after the mute because a reused source may already be in the tracked list, and would
    // have just been muted with the rest.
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
  // A source that is played again takes over its old entry, so it is listed once.
  if (!ReplaceTrackedSound(record)) _sounds.push_back(record);
  return source;
}

// Matches by source, not by id, so two sounds that share an id both stay listed. False tells
// PlaySound to append the record instead.
bool SoundManagerBase::ReplaceTrackedSound(const TrackedSound& record) {
  bool replaced = false;
  for (TrackedSound& sound : TrackedSounds()) {
    if (sound.source != record.source) continue;
    sound = record;
    replaced = true;
  }
  return replaced;
}

// Writes the plain settings on every play, because a reused source still carries the values of its
// last sound.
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
  // The curves follow the plain values for the same settings, so a flagged curve is the later
  // write.
  if (options.useSpreadCurve) source.SetSpreadCurve(options.spreadCurve);
  if (options.useCustomRolloffCurve) source.SetCustomRolloffCurve(options.customRolloffCurve);
  if (options.useSpatialBlendCurve) source.SetSpatialBlendCurve(options.spatialBlendCurve);
  if (options.useReverbZoneMixCurve) source.SetReverbZoneMixCurve(options.reverbZoneMixCurve);
  Ref<AudioMixerGroup> group = options.audioGroup ? options.audioGroup : _settings.GroupFor(options.track);
  source.SetOutputAudioMixerGroup(group.Get());
  if (Transform* target = options.attachToTransform.Get()) {
    // Looks for an existing component first, so a source played many times carries one follower
    // that is pointed at the new target.
    SoundFollow* follow = source.GetComponent<SoundFollow>();
    if (!follow) follow = source.AddComponent<SoundFollow>();
    follow->SetTarget(target);
    follow->SetEnabled(true);
  }
  source.SetVolume(options.volume);
}

// Frees the pool entry at once, without waiting for a timed return. A source that is not in the
// pool is just stopped.
void SoundManagerBase::StopSound(Ref<AudioSource> source) {
  if (!source) return;
  source->Stop();
  for (PoolEntry& entry : _pool)
    if (entry.source == source) entry.taken = false;
}

void SoundManagerBase::FadeSound(Ref<AudioSource> source, float duration, float from, float to,
                                 SoundCurve curve, bool stopAtEnd) {
  if (!source) return;
  // Keeps one fade per source, since two would write its volume in turn. Fades whose source is
  // gone are dropped in the same pass, and fades of other live sources stay.
  std::erase_if(_fades, [&](const ActiveFade& fade) {
    if (fade.source != source && fade.source) return false;
    GetWorld().GetScheduler().Stop(fade.routine);
    return true;
  });
  RoutineHandle routine =
      StartRoutine(Fade(source, duration, from, to, curve ? curve : sound_curves::Linear, stopAtEnd));
  if (routine) _fades.push_back({source, routine});
}

// Works the volume out from the elapsed time rather than adding steps, so uneven frames do not
// change the result. From 0 to 0.8 over 2 seconds with the linear curve, 0.5 seconds gives
// progress 0.25 and volume 0.2. The loop ends by itself if the source goes away.
Routine SoundManagerBase::Fade(Ref<AudioSource> source, float duration, float from, float to,
                               SoundCurve curve, bool stopAtEnd) {
  double start = GetWorld().Time().unscaledTime;
  while (source) {
    // A fade of length 0 lands at once instead of dividing by its length.
    double elapsed = GetWorld().Time().unscaledTime - start;
    if (duration <= 0 || elapsed >= duration) {
      // Writes the exact target, so the end does not depend on what the curve returns at 1.
      source->SetVolume(to);
      if (stopAtEnd) StopSound(source);
      co_return;
    }
    source->SetVolume(from + (to - from) * curve(static_cast<float>(elapsed / duration)));
    co_yield nullptr;
  }
}

// Returns copies of the records. The track must match exactly, so Master finds just the sounds
// filed under Master, unlike in SetTrackMute.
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
  // With delay 0, as MuteAllSounds passes, the wait is skipped.
  if (delay > 0) co_yield Wait::RealSeconds(delay);
  SetTrackMute(SoundTrack::Master, mute);
}

// A delay of 0 or below acts within the call, which also covers a solo whose remaining clip time
// comes out at nothing.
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

// Sets both the remembered flag and the sounds already tracked. Music changes flag 1 and the music
// sounds; Master changes all five flags and every tracked sound. The track's number is the array
// index, so the enum must stay within 0 to kSoundTrackCount - 1.
void SoundManagerBase::SetTrackMute(SoundTrack track, bool mute) {
  bool all = track == SoundTrack::Master;
  for (int i = 0; i < kSoundTrackCount; ++i)
    if (all || i == static_cast<int>(track)) _trackMuted[i] = mute;
  for (TrackedSound& sound : TrackedSounds())
    if (all || sound.track == track) sound.source->SetMute(mute);
}

}  // namespace engine
