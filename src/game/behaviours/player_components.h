// Components that react to the player's ball or to the level's progress.
//
// PlayMusicOnTargetCompleted: on every "OnTargetCompleted" plays a clip through the sound manager,
// unless that clip already plays on its track. The clip is loaded once by its reference.
// IgnorePlayerCollider: makes the capsule mover on its own object ignore every collider of the
// player (the object held by a variable asset), in its tests and for its own capsule.
#pragma once

#include "core/assets/fast_asset_reference.h"
#include "core/variables/variable.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_track.h"
#include "engine/physics/character_mover.h"
#include "engine/scene/component.h"

namespace game {

class PlayMusicOnTargetCompleted final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayMusicOnTargetCompleted>& type);
  void OnTargetCompleted();

  core::FastAssetReference<engine::AudioClip> _musicAssetReference;
  engine::SoundPlayOptions _playOptions;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void Play(engine::AudioClip* clip);
};

class IgnorePlayerCollider final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<IgnorePlayerCollider>& type);

  engine::Ref<core::VariableSceneObject> _playerVariable;

 private:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnPlayerChanged(engine::Ref<engine::SceneObject> player);

  engine::Ref<engine::CharacterMover> _characterMover;
  engine::Ref<core::VariableSceneObject> _subscribed;
};

}  // namespace game
