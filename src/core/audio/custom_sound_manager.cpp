/*
 * Extends the engine's sound manager with a starting mixer snapshot, muting of all tracked sounds
 * and music replacement. Play finds a source for a clip, configures and starts it, applies fades
 * and solo muting, then records it among the tracked sounds. Those records are what the mute
 * routine walks. ReplaceMusic fades out what plays on a track while the new clip starts.
 */
#include "core/audio/custom_sound_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace core {

using engine::AudioSource;
using engine::Ref;
using engine::SoundTrack;

void CustomSoundManager::Describe(engine::TypeBuilder<CustomSoundManager>& type) {
  type.Base<engine::SoundManagerBase>()
      .Field("_startAudioMixerSnapshot", &CustomSoundManager::_startAudioMixerSnapshot)
      .Note(
          "The mixer snapshot the settings' mixer moves to, at once, when the manager starts; none keeps the "
          "mixer as it is.")
      .Property("Initialized", &CustomSoundManager::GetInitialized)
      .Note("Whether the manager has started; read-only.")
      .Property("IsAllSoundMuted", &CustomSoundManager::GetIsAllSoundMuted)
      .Note("Whether the last `MuteAllSounds` call muted every tracked sound; read-only.")
      .Operation("MuteAllSounds", &CustomSoundManager::MuteAllSounds)
      .Note("Mutes (true) or unmutes (false) every sound the manager tracks.");
}

CustomSoundManager* CustomSoundManager::CustomInstance() {
  // Null when there is no manager or when the current one is of another type.
  return dynamic_cast<CustomSoundManager*>(engine::SoundManagerBase::Instance());
}

void CustomSoundManager::InitializeSoundManager() {
  if (_startAudioMixerSnapshot)
    if (engine::AudioMixer* mixer = GetSettings().targetAudioMixer.Get())
      mixer->TransitionToSnapshots({_startAudioMixerSnapshot}, {1.0f}, 0);
  engine::SoundManagerBase::InitializeSoundManager();
  // Set last, so Initialized reads true only after the base class has finished its own start.
  _initialized = true;
}

Ref<AudioSource> CustomSoundManager::PlaySound(
    engine::Ref<engine::AudioClip> clip ENGINE_SOUND_PLAY_PARAMETERS(ENGINE_SOUND_PARAMETER)) {
  engine::SoundPlayOptions options;
  // The same macro list declares the parameters and fills the options, so a parameter added to the
  // list reaches both.
  ENGINE_SOUND_PLAY_PARAMETERS(ENGINE_SOUND_GATHER_OPTION)
  return Play(clip, options);
}

Ref<AudioSource> CustomSoundManager::Play(Ref<engine::AudioClip> clip,
                                          const engine::SoundPlayOptions& options) {
  if (!clip) return nullptr;
  float length = ReleaseTime(*clip, options.pitch);
  Ref<AudioSource> kept = options.recycleAudioSource;
  Ref<AudioSource> source = kept;
  // A recycled source is used as it is; otherwise the pool is tried, and a temporary source is
  // made only when the pool gives none. A pooled source gets a timed release unless it loops,
  // since a loop has no end to wait for.
  if (!source) {
    source = TakeFromPool();
    if (source && !options.loop) {
      ReleaseToPoolAfter(source, length, options.doNotAutoRecycleIfNotDonePlaying);
      kept = source;
    }
  }
  if (!source) source = CreateTemporarySource(*clip, options.loop ? -1.0f : clip->GetLength());

  ConfigureSource(*source, clip, options);
  bool oneShot = !options.loop && (options.track == SoundTrack::Sfx || options.track == SoundTrack::UI);
  if (oneShot)
    source->PlayOneShot(clip);
  else
    source->Play();
  if (options.fade)
    FadeSound(source, options.fadeDuration, options.fadeInitialVolume, options.volume, options.fadeTween);

  if (options.soloSingleTrack) {
    // The track is muted first and this source unmuted after; the other way round, a source
    // already tracked would be silenced with the rest. When both solo options are set, this one
    // wins.
    MuteTrack(options.track, true);
    source->SetMute(false);
    if (options.autoUnSoloOnEnd) MuteTrack(options.track, false, clip->GetLength());
  } else if (options.soloAllTracks) {
    MuteAllSounds(true);
    source->SetMute(false);
    // A clip of 10 seconds started at 4 lifts the mute after 6 real seconds. A delay of 0 or less
    // lifts it without waiting.
    if (options.autoUnSoloOnEnd)
      StartRoutine(MuteAllSoundsRoutine(clip->GetLength() - options.playbackTime, false));
  }

  engine::TrackedSound record{options.id,         options.track,        source,
                              options.persistent, options.playbackTime, options.playbackDuration};
  // An existing record is replaced whatever the source. Only if there was none is a new one added,
  // and not for a recycled source or one with a timed release to the pool.
  if (!ReplaceTrackedSound(record) && !kept) TrackedSounds().push_back(record);
  return source;
}

std::vector<engine::TrackedSound> CustomSoundManager::GetSoundsPlaying(SoundTrack track) {
  return engine::SoundManagerBase::GetSoundsPlaying(track);
}

void CustomSoundManager::MuteAllSounds(bool mute) {
  StartRoutine(MuteAllSoundsRoutine(0, mute));
  // Follows calls to this method only; the delayed unmute after a solo sound does not change it.
  _isAllSoundMuted = mute;
}

engine::Routine CustomSoundManager::MuteAllSoundsRoutine(float delay, bool mute) {
  if (delay > 0) co_yield engine::Wait::RealSeconds(delay);
  // The list is read after the delay, so sounds that were added during the wait are included.
  for (engine::TrackedSound& sound : TrackedSounds()) sound.source->SetMute(mute);
}

engine::Task<Ref<AudioSource>> CustomSoundManager::ReplaceMusic(Ref<engine::AudioClip> clip,
                                                                engine::SoundPlayOptions options,
                                                                float fadeOutDuration,
                                                                engine::SoundCurve tweenType) {
  // Taken before the new clip starts, so the new sound is not among those faded out.
  std::vector<engine::TrackedSound> playing = GetSoundsPlaying(options.track);
  for (const engine::TrackedSound& sound : playing)
    if (sound.source->GetClip() == clip) co_return nullptr;
  std::erase_if(_fadeOuts, [](const engine::Task<>& fade) { return fade.IsDone(); });
  // The fades are not awaited, so old and new music overlap. Keeping the tasks in `_fadeOuts` lets
  // them outlive this call; finished ones are dropped above.
  for (const engine::TrackedSound& sound : playing)
    _fadeOuts.push_back(FadeOutAndStop(sound.source, fadeOutDuration, sound.source->GetVolume(), tweenType));
  co_return PlaySound(clip, options);
}

engine::Task<> CustomSoundManager::FadeOutAndStop(Ref<AudioSource> source, float duration,
                                                  float initialVolume, engine::SoundCurve tweenType) {
  engine::SoundCurve curve = tweenType ? tweenType : engine::sound_curves::EaseInOutQuartic;
  // Unscaled time lets the fade go on while game time is slowed or paused.
  double start = GetWorld().Time().unscaledTime;
  while (source) {
    double elapsed = GetWorld().Time().unscaledTime - start;
    // The duration is tested first, so the division below never sees 0.
    if (duration <= 0 || elapsed > duration) {
      source->SetVolume(0);
      StopSound(source);
      co_return;
    }
    // From a volume of 0.8, one second into a two second fade the default curve gives 0.5, so the
    // volume is 0.4.
    source->SetVolume(initialVolume - initialVolume * curve(static_cast<float>(elapsed / duration)));
    co_await engine::NextFrame();
  }
}

}  // namespace core
