// The game's music and its sound switches.
//
// BackgroundMusicController: plays a music clip from its asset reference on the sound manager,
// fading out what played before; a stop asked while the manager starts up or while the fade runs
// still silences the new music once it starts. AudioSwitcher: the music and sound buttons. The
// player's choices are saved under "MusicEnabled" and "SoundEnabled" (both true when absent) and
// applied to the sound manager's tracks at every start. Both refer to what they drive; the sound
// manager is the world's persistent one.
#pragma once

#include "core/assets/fast_asset_reference.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_track.h"
#include "engine/base/event.h"
#include "engine/base/task.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/component.h"

namespace game {

class BackgroundMusicController final : public engine::Component {
 public:
  /// The fade-out's curve; None is the sound manager's own (ease in and out).
  enum class FadeCurves : int32_t { None = 0, Linear = 1, EaseInOutQuartic = 2 };
  static void Describe(engine::TypeBuilder<BackgroundMusicController>& type);

  void PlayMusic(core::FastAssetReference<engine::AudioClip>& reference);
  void PlayMusic(engine::Ref<engine::AudioClip> clip);
  void StopMusic();
  void StopMusic(engine::Ref<engine::AudioClip> clip);
  bool GetIsMusicStopped() const { return _isMusicStopped; }

  core::FastAssetReference<engine::AudioClip> _musicAssetReference;
  engine::SoundPlayOptions _playOptions;
  float _fadeOutDuration = 1;  // seconds
  FadeCurves _tweenType = FadeCurves::None;
  bool _playOnStart = true;

 private:
  void OnStart() override;
  void PlayLoaded(engine::AudioClip* clip);
  engine::Task<> PlayWhenReady(engine::Ref<engine::AudioClip> clip);

  engine::Ref<engine::AudioClip> _playingAudioClip;
  bool _isMusicStopped = false;
};

class AudioSwitcher final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AudioSwitcher>& type);

  void SwitchMusic(bool enable);
  void SwitchSound(bool enable);
  /// Saves the opposite of the saved choice, then applies it.
  void OnMusicButton();
  void OnSoundButton();

  engine::Ref<engine::Button> _musicButton;
  engine::Ref<engine::Button> _soundButton;
  bool _switchUISfx = true;
  bool _switchAudioListener = false;
  engine::Event<> OnMusicEnabled;
  engine::Event<> OnMusicDisabled;
  engine::Event<> OnSoundEnabled;
  engine::Event<> OnSoundDisabled;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnStart() override;
};

}  // namespace game
