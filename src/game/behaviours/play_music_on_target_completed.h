// PlayMusicOnTargetCompleted: on every "OnTargetCompleted" plays a clip through the sound manager,
// unless that clip already plays on its track. The clip is loaded once by its reference.
#pragma once

#include "core/assets/fast_asset_reference.h"
#include "core/variables/variable.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_track.h"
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

}  // namespace game
