// FogSetter: switches the fog of whatever lights the world (engine::Light::GetLighting) on with its
// settings. ResetFog() writes back what CacheFogValues() saved; before any save it changes nothing.
// The lighting belongs to the scene.
#pragma once

#include "engine/base/math.h"
#include "engine/render/light.h"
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

}  // namespace game
