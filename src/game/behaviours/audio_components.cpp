/*
 * Plays background music through the shared sound manager and applies the player's saved music and
 * sound choices to its tracks. A music request passes from asset reference to loaded clip to a
 * task that waits for the manager, swaps the music in and then checks whether a stop came
 * meanwhile. `_isMusicStopped` carries that stop across the waits, and `_playingAudioClip` tells a
 * later stop which clip to look for. The switcher keeps no copy of the choices: a button changes
 * the save, then the same switch methods that run at start apply it and raise the events.
 */
#include "game/behaviours/audio_components.h"

#include "core/audio/custom_sound_manager.h"
#include "core/events/names.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/base/type_registry.h"
#include "engine/storage/storage.h"

namespace game {

namespace {

engine::SoundCurve CurveOf(BackgroundMusicController::FadeCurves curve) {
  switch (curve) {
    case BackgroundMusicController::FadeCurves::Linear:
      return engine::sound_curves::Linear;
    case BackgroundMusicController::FadeCurves::EaseInOutQuartic:
      return engine::sound_curves::EaseInOutQuartic;
    // None ends here; the null curve leaves the choice of easing to the sound manager.
    default:
      return nullptr;
  }
}

// The enumerator's own name is the storage key, so renaming it would make choices already saved
// read as absent.
std::string SaveKey(core::DefaultSaveNames name) {
  return engine::EnumToString(name);
}

}  // namespace

void BackgroundMusicController::Describe(engine::TypeBuilder<BackgroundMusicController>& type) {
  using T = BackgroundMusicController;
  type.Base<engine::Component>()
      .Field("_musicAssetReference", &T::_musicAssetReference)
      .Note("The music clip played at start; an empty reference plays nothing.")
      .Field("_playOptions", &T::_playOptions)
      .Note("How the music plays on the sound manager (volume, pitch, looping and the like).")
      .Field("_fadeOutDuration", &T::_fadeOutDuration)
      .Note("How long the music that played before fades out, in seconds; 0 cuts it at once.")
      .Field("_tweenType", &T::_tweenType)
      .Note("The fade-out's curve; None uses the sound manager's own ease in and out.")
      .Field("_playOnStart", &T::_playOnStart)
      .Note("Whether the music starts when the component starts.")
      .Operation("StopMusic", static_cast<void (T::*)()>(&T::StopMusic))
      .Note(
          "Stops the music this controller played; a stop asked before the music has started still silences "
          "it once it starts.");
}

void BackgroundMusicController::OnStart() {
  if (_playOnStart) PlayMusic(_musicAssetReference);
}

void BackgroundMusicController::PlayMusic(core::FastAssetReference<engine::AudioClip>& reference) {
  if (!reference.IsExist()) return;
  _isMusicStopped = false;
  // Playback goes on in PlayLoaded once the clip has arrived, so this returns before any music is
  // heard.
  reference.LoadAsync(engine::Bind(this, &BackgroundMusicController::PlayLoaded));
}

void BackgroundMusicController::PlayLoaded(engine::AudioClip* clip) {
  // Wrapping the pointer in a Ref selects the clip overload, where a null clip ends the request.
  PlayMusic(engine::Ref<engine::AudioClip>(clip));
}

void BackgroundMusicController::PlayMusic(engine::Ref<engine::AudioClip> clip) {
  if (!clip) return;
  _isMusicStopped = false;
  _playingAudioClip = clip;
  // Nobody awaits the task: the caller goes on at once, while the task may wait for many frames.
  // It holds its own copy of the clip reference, so a later change of `_playingAudioClip` does not
  // affect it.
  PlayWhenReady(clip).Forget();
}

engine::Task<> BackgroundMusicController::PlayWhenReady(engine::Ref<engine::AudioClip> clip) {
  auto ready = [] {
    core::CustomSoundManager* sounds = core::CustomSoundManager::CustomInstance();
    // The manager must both exist and have finished its setup; the test looks the instance up
    // afresh each frame, as it may appear late.
    return sounds && sounds->GetInitialized();
  };
  while (!ready()) co_await engine::NextFrame();
  co_await core::CustomSoundManager::CustomInstance()->ReplaceMusic(clip, _playOptions, _fadeOutDuration,
                                                                    CurveOf(_tweenType));
  // A stop asked during the waits above may have found no source with this clip to silence. The
  // flag remembers it, and the stop is repeated now that the swap is over.
  if (_isMusicStopped) StopMusic(clip);
}

void BackgroundMusicController::StopMusic() {
  StopMusic(_playingAudioClip);
}

void BackgroundMusicController::StopMusic(engine::Ref<engine::AudioClip> clip) {
  // Set before the manager is looked up, so that a stop asked while there is no manager yet is
  // still seen by the waiting PlayWhenReady.
  _isMusicStopped = true;
  core::CustomSoundManager* sounds = core::CustomSoundManager::CustomInstance();
  if (!sounds) return;
  for (const engine::TrackedSound& sound : sounds->GetSoundsPlaying(engine::SoundTrack::Music)) {
    engine::AudioSource* source = sound.source.Get();
    // The source is found by its clip, so other music is left playing. An empty clip matches
    // nothing, and one call stops one source at most.
    if (source && clip && source->GetClip() == clip) {
      sounds->StopSound(sound.source);
      return;
    }
  }
}

void AudioSwitcher::Describe(engine::TypeBuilder<AudioSwitcher>& type) {
  using T = AudioSwitcher;
  type.Base<engine::Component>()
      .Field("_musicButton", &T::_musicButton)
      .Note("The button that flips the saved music choice when clicked; none listens to nothing.")
      .Field("_soundButton", &T::_soundButton)
      .Note("The button that flips the saved sound choice when clicked; none listens to nothing.")
      .Field("_switchUISfx", &T::_switchUISfx)
      .Note(
          "Whether the sound switch also mutes and unmutes the interface's sound track, not only the "
          "effects.")
      .Field("_switchAudioListener", &T::_switchAudioListener)
      .Note("Whether the sound switch also pauses the listener and sets its volume to 0 (off) or 1 (on).")
      .Field("OnMusicEnabled", &T::OnMusicEnabled)
      .Note("Raised each time music is switched on, at start too.")
      .Field("OnMusicDisabled", &T::OnMusicDisabled)
      .Note("Raised each time music is switched off, at start too.")
      .Field("OnSoundEnabled", &T::OnSoundEnabled)
      .Note("Raised each time sound is switched on, at start too.")
      .Field("OnSoundDisabled", &T::OnSoundDisabled)
      .Note("Raised each time sound is switched off, at start too.")
      .Operation("SwitchMusic", &T::SwitchMusic)
      .Note(
          "Unmutes (true) or mutes (false) the music track without saving the choice, then raises the "
          "matching event.")
      .Operation("SwitchSound", &T::SwitchSound)
      .Note(
          "Unmutes (true) or mutes (false) the effects track (and the interface and listener when asked) "
          "without saving the choice, then raises the matching event.")
      .Operation("OnMusicButton", &T::OnMusicButton)
      .Note("Saves the opposite of the saved music choice (\"MusicEnabled\", on when absent) and applies it.")
      .Operation("OnSoundButton", &T::OnSoundButton)
      .Note(
          "Saves the opposite of the saved sound choice (\"SoundEnabled\", on when absent) and applies it.");
}

void AudioSwitcher::OnOnEnable() {
  if (engine::Button* button = _musicButton.Get())
    button->OnClick.AddListener(engine::Bind(this, &AudioSwitcher::OnMusicButton));
  if (engine::Button* button = _soundButton.Get())
    button->OnClick.AddListener(engine::Bind(this, &AudioSwitcher::OnSoundButton));
}

// The bindings name the same object and method as in OnOnEnable, which is how the listeners added
// there are found again. Keep the two methods in step, or a button would fire twice after the
// component is disabled and enabled again.
void AudioSwitcher::OnOnDisable() {
  if (engine::Button* button = _musicButton.Get())
    button->OnClick.RemoveListener(engine::Bind(this, &AudioSwitcher::OnMusicButton));
  if (engine::Button* button = _soundButton.Get())
    button->OnClick.RemoveListener(engine::Bind(this, &AudioSwitcher::OnSoundButton));
}

// Runs the full switch and not just the muting, so the events also bring their listeners in line
// with the saved choice at start.
void AudioSwitcher::OnStart() {
  SwitchMusic(engine::Storage::Saves().Get(SaveKey(core::DefaultSaveNames::MusicEnabled), true));
  SwitchSound(engine::Storage::Saves().Get(SaveKey(core::DefaultSaveNames::SoundEnabled), true));
}

void AudioSwitcher::OnMusicButton() {
  const std::string key = SaveKey(core::DefaultSaveNames::MusicEnabled);
  // An absent choice counts as on, so the first click ever reads true, saves false and mutes the
  // music.
  engine::Storage::Saves().Set(key, !engine::Storage::Saves().Get(key, true));
  SwitchMusic(engine::Storage::Saves().Get(key, true));
}

void AudioSwitcher::OnSoundButton() {
  const std::string key = SaveKey(core::DefaultSaveNames::SoundEnabled);
  engine::Storage::Saves().Set(key, !engine::Storage::Saves().Get(key, true));
  SwitchSound(engine::Storage::Saves().Get(key, true));
}

void AudioSwitcher::SwitchMusic(bool enable) {
  // The track is touched only when its state must change. Muted and `enable` both true means
  // unmute; both false means mute; when they differ, the track is already right. The event below
  // is raised in every case, even without a manager.
  if (core::CustomSoundManager* sounds = core::CustomSoundManager::CustomInstance())
    if (sounds->IsTrackMuted(engine::SoundTrack::Music) == enable)
      sounds->MuteTrack(engine::SoundTrack::Music, !enable);
  (enable ? OnMusicEnabled : OnMusicDisabled).Invoke();
}

void AudioSwitcher::SwitchSound(bool enable) {
  if (core::CustomSoundManager* sounds = core::CustomSoundManager::CustomInstance()) {
    if (sounds->IsTrackMuted(engine::SoundTrack::Sfx) == enable)
      sounds->MuteTrack(engine::SoundTrack::Sfx, !enable);
    // The interface track is compared on its own, since its muting may differ from that of the
    // effects.
    if (_switchUISfx && sounds->IsTrackMuted(engine::SoundTrack::UI) == enable)
      sounds->MuteTrack(engine::SoundTrack::UI, !enable);
  }
  // Outside the manager's block, so the listener follows the switch even when there is no sound
  // manager.
  if (_switchAudioListener) {
    engine::AudioListener::SetPause(!enable);
    engine::AudioListener::SetVolume(enable ? 1.0f : 0.0f);
  }
  (enable ? OnSoundEnabled : OnSoundDisabled).Invoke();
}

}  // namespace game
