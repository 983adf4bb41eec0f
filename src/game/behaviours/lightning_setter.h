// LightningSetter: sets the colour that fills the sun's shadows, the ambient light (the sky-side ambient
// colour) and optionally a camera's background, saving the old values first; ResetLightning() returns one
// step back.
#pragma once

#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace game {

class LightningSetter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<LightningSetter>& type);
  void SetLightning();
  void CacheLightningValues();
  void ResetLightning();

 private:
  void OnStart() override;
  engine::Camera* FindCamera();

  bool _setOnStart = false;
  engine::Color _realtimeShadowColor{0.42f, 0.48f, 0.63f, 1};
  engine::Color _ambientLight{0.21f, 0.23f, 0.26f, 1};
  bool _setCameraBackgroundColor = false;
  engine::Color _cameraBackgroundColor{0.19f, 0.3f, 0.47f, 1};
  engine::Ref<engine::Camera> _camera;
  bool _findMainCamera = false;
  engine::Color _cachedRealtimeShadowColor;
  engine::Color _cachedAmbientLight;
  engine::Color _cachedCameraBackgroundColor;
};

}  // namespace game
