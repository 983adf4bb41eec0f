// CustomSoundManager: the game's sound manager. On top of the base it applies a mixer snapshot
// when it initializes, replaces music by fading out what plays, fades and stops one source, mutes
// every tracked sound, and plays non-looping effects and UI sounds as overlapping one-shots.
//
// Its PlaySound tracks fewer sounds than the base: looping sounds from the pool and sounds on
// temporary objects are added; non-looping pooled sounds and sounds on a given source are only
// tracked when their source already was. Mute-all reaches tracked sounds only: untracked
// one-shots and sounds started later keep playing unmuted. Main thread only.
#pragma once

#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_manager_base.h"
#include "engine/base/task.h"

namespace core {

class CustomSoundManager : public engine::SoundManagerBase {
 public:
  static void Describe(engine::TypeBuilder<CustomSoundManager>& type);

  /// The world's sound manager as this class; null before one woke or when it is another kind.
  static CustomSoundManager* CustomInstance();

  using engine::SoundManagerBase::PlaySound;
  engine::Ref<engine::AudioSource> PlaySound(
      engine::Ref<engine::AudioClip> clip ENGINE_SOUND_PLAY_PARAMETERS(ENGINE_SOUND_PARAMETER)) override;
  std::vector<engine::TrackedSound> GetSoundsPlaying(engine::SoundTrack track) override;
  void MuteAllSounds(bool mute) override;
  engine::Routine MuteAllSoundsRoutine(float delay, bool mute) override;
  /// Fades out every playing sound on the options' track and plays `clip` at once; none (and
  /// nothing done) when `clip` already plays there.
  virtual engine::Task<engine::Ref<engine::AudioSource>> ReplaceMusic(engine::Ref<engine::AudioClip> clip,
                                                                      engine::SoundPlayOptions options,
                                                                      float fadeOutDuration,
                                                                      engine::SoundCurve tweenType = nullptr);
  /// Moves the volume from `initialVolume` to 0 along the curve (none: ease in and out, quartic)
  /// over `duration` unscaled seconds, checked once per frame, then stops the source.
  virtual engine::Task<> FadeOutAndStop(engine::Ref<engine::AudioSource> source, float duration,
                                        float initialVolume, engine::SoundCurve tweenType = nullptr);

  bool GetInitialized() const { return _initialized; }
  bool GetIsAllSoundMuted() const { return _isAllSoundMuted; }

 protected:
  void InitializeSoundManager() override;

 private:
  engine::Ref<engine::AudioSource> Play(engine::Ref<engine::AudioClip> clip,
                                        const engine::SoundPlayOptions& options);
  engine::Ref<engine::AudioMixerSnapshot> _startAudioMixerSnapshot;
  bool _initialized = false;
  bool _isAllSoundMuted = false;
  std::vector<engine::Task<>> _fadeOuts;
};

}  // namespace core
