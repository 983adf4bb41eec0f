/*
 * Starts a music clip when a target is completed. While enabled, the component listens on the
 * event bus; the message asks the asset reference for its clip, and the loaded clip arrives in
 * Play(), which checks the track and hands the clip to the sound manager.
 */
#include "game/behaviours/play_music_on_target_completed.h"

#include "core/assets/fast_asset_reference_serde.h"
#include "core/audio/custom_sound_manager.h"
#include "core/events/event_controller.h"
#include "core/events/names.h"
#include "engine/audio/audio_source.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace game {

void PlayMusicOnTargetCompleted::Describe(engine::TypeBuilder<PlayMusicOnTargetCompleted>& type) {
  using T = PlayMusicOnTargetCompleted;
  type.Base<engine::Component>()
      .Field("_musicAssetReference", &T::_musicAssetReference)
      .Note("The clip played on every \"OnTargetCompleted\", loaded once; an empty reference plays nothing.")
      .Field("_playOptions", &T::_playOptions)
      .Note(
          "How the clip plays on the sound manager; a clip already playing on this track is not started "
          "again.")
      .Operation("OnTargetCompleted", &T::OnTargetCompleted)
      .Note("Plays the clip, unless it already plays on its track.");
}

void PlayMusicOnTargetCompleted::OnOnEnable() {
  core::EventController::AddListener(core::DefaultEventMessage::OnTargetCompleted,
                                     engine::Bind(this, &PlayMusicOnTargetCompleted::OnTargetCompleted));
}

void PlayMusicOnTargetCompleted::OnOnDisable() {
  // Binds the same object and method as OnOnEnable(), so that the listener removed is the one
  // added there.
  core::EventController::RemoveListener(core::DefaultEventMessage::OnTargetCompleted,
                                        engine::Bind(this, &PlayMusicOnTargetCompleted::OnTargetCompleted));
}

void PlayMusicOnTargetCompleted::OnTargetCompleted() {
  // The rest happens in the callback, so what is playing is checked when the clip arrives, not
  // when the message does.
  _musicAssetReference.LoadAsync(engine::Bind(this, &PlayMusicOnTargetCompleted::Play));
}

void PlayMusicOnTargetCompleted::Play(engine::AudioClip* clip) {
  core::CustomSoundManager* sounds = core::CustomSoundManager::CustomInstance();
  if (!clip || !sounds) return;
  // Only sounds on the track in `_playOptions` count: the same clip on another track does not stop
  // this one from starting. Sounds whose source is gone are passed over.
  for (const engine::TrackedSound& sound : sounds->GetSoundsPlaying(_playOptions.track))
    if (engine::AudioSource* source = sound.source.Get(); source && source->GetClip().Get() == clip) return;
  sounds->PlaySound(engine::Ref<engine::AudioClip>(clip), _playOptions);
}

}  // namespace game
