// Scene effects: components that set a level's look. FogSetter and LightningSetter change the
// fog and the ambient and shadow light of whatever lights the world (engine::Light::GetLighting)
// and can put back what they saved; SimpleLightFlickering flickers a light; CircuitTextureScroll
// scrolls the texture of its object's effect; JumpTextSpawner shows numbers as jumping texts
// from a pool it owns. Lights, cameras and materials belong to the scene or the asset store.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/render/floating_text.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"

namespace game {

/// Switches the fog on with its settings. ResetFog() writes back what CacheFogValues() saved;
/// before any save it changes nothing.
class FogSetter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<FogSetter>& type);
  void SetFog();
  void ResetFog();
  void CacheFogValues();

 private:
  void OnStart() override;

  bool _setOnStart = false;
  engine::Color _fogColor{0.8f, 0.8f, 0.85f, 1};
  engine::Light::FogMode _fogMode = engine::Light::FogMode::Linear;
  float _startDistance = 0;  // metres
  float _endDistance = 300;
  float _density = 0.01f;  // per metre
  bool _fogEnabledCached = false;
  engine::Color _fogColorCached;
  engine::Light::FogMode _fogModeCached = engine::Light::FogMode::Linear;
  float _startCached = 0;
  float _endCached = 0;
  float _densityCached = 0;
  bool _hasCache = false;
};

/// Sets the colour that fills the sun's shadows, the ambient light (the sky-side ambient colour)
/// and optionally a camera's background, saving the old values first; ResetLightning() returns
/// one step back.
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

/// Each frame the light's intensity becomes the mean of the last `smoothing` random draws in
/// [minIntensity, maxIntensity]. A `smoothing` of 0 or less averages one draw.
class SimpleLightFlickering final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SimpleLightFlickering>& type);
  void Reset();

  engine::Ref<engine::Light> light;
  float minIntensity = 0;
  float maxIntensity = 1;
  int smoothing = 5;

 private:
  void OnStart() override;
  void OnUpdate() override;

  std::deque<float> smoothQueue;
  float lastSum = 0;
};

/// Scrolls the texture of its object's effect (drawn by its mesh renderer's material) along the
/// texture's vertical axis after each frame's updates; going down, it wraps at -1 back to 0.
class CircuitTextureScroll final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CircuitTextureScroll>& type);

  float partTextureScrollSpeed = -1;  // texture lengths a second

 private:
  void OnStart() override;
  void OnLateUpdate() override;

  engine::Ref<engine::MeshRenderer> ps;
  engine::Ref<engine::Material> particleMaterial;
  engine::Vector2 partOffset{0};
};

/// Shows numbers such as "+5" as jumping texts, from a pool of copies of `_textTemplate`. When
/// every pooled text is showing, a new one is not shown.
class JumpTextSpawner final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<JumpTextSpawner>& type);
  void StartJumpText(float value);
  void StartJumpText(int value);
  void StartJumpText(std::string text, engine::Color color);
  const std::vector<engine::Ref<engine::FloatingTextRenderer>>& GetPool() const { return _textsPool; }

 private:
  void OnAwake() override;
  void OnOnDestroy() override;
  void StartJumpFloat(float value) { StartJumpText(value); }
  void StartJumpInt(int value) { StartJumpText(value); }

  int _poolSize = 5;
  engine::Ref<engine::SceneObject> _textTemplate;
  bool _addSignBeforeText = false;
  bool _addPrefix = false;
  std::string _prefix;
  bool _addPostfix = false;
  std::string _postfix;
  engine::Color _negativeValueColor{0.95f, 0.3f, 0.25f, 1};
  engine::Color _positiveValueColor{0.35f, 0.9f, 0.4f, 1};
  std::vector<engine::Ref<engine::FloatingTextRenderer>> _textsPool;
};

/// Builds every model of the model builder on its object or below (inactive ones too) when the
/// scene starts, and gives each model's object a mesh collider (added when missing) of the built
/// mesh. It has no settings.
class MeshBuildOnStart final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<MeshBuildOnStart>& type);

 protected:
  void OnStart() override;
};

}  // namespace game
