// AudioListener: the ears of the scene, and the global volume and pause of all sound.
//
// Spatial sources are heard from the pose of the most recently enabled listener (none: from the
// world's origin, facing +Z). The volume (0..1) and pause belong to the world's AudioDevice, so
// they hold with or without a listener object; the static calls reach the current world's.
#pragma once

#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace engine {

class AudioListener final : public Component {
 public:
  static void Describe(TypeBuilder<AudioListener>& type);

  static float GetVolume();
  static void SetVolume(float volume);
  static bool GetPause();
  static void SetPause(bool paused);

 protected:
  void OnOnEnable() override;
  void OnOnDisable() override;

 private:
  float VolumeProperty() const { return GetVolume(); }
  void SetVolumeProperty(float volume) { SetVolume(volume); }
  bool PauseProperty() const { return GetPause(); }
  void SetPauseProperty(bool paused) { SetPause(paused); }
};

}  // namespace engine
