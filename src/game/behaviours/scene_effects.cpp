#include "game/behaviours/scene_effects.h"

#include <cmath>

#include "core/values/helpers_and_extensions.h"
#include "engine/assets/scenes.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/base/serde.h"
#include "engine/generation/model_builder.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

using engine::Color;
using engine::Light;

void FogSetter::Describe(engine::TypeBuilder<FogSetter>& type) {
  using T = FogSetter;
  type.Base<engine::Component>()
      .Field("_setOnStart", &T::_setOnStart)
      .Field("_fogColor", &T::_fogColor)
      .Field("_fogMode", &T::_fogMode)
      .Field("_startDistance", &T::_startDistance)
      .Field("_endDistance", &T::_endDistance)
      .Field("_density", &T::_density)
      .Field("_fogEnabledCached", &T::_fogEnabledCached)
      .Field("_fogColorCached", &T::_fogColorCached)
      .Field("_fogModeCached", &T::_fogModeCached)
      .Field("_startCached", &T::_startCached)
      .Field("_endCached", &T::_endCached)
      .Field("_densityCached", &T::_densityCached)
      .Operation("SetFog", &T::SetFog)
      .Operation("ResetFog", &T::ResetFog)
      .Operation("CacheFogValues", &T::CacheFogValues);
}

void FogSetter::OnStart() {
  if (_setOnStart) SetFog();
}

void FogSetter::SetFog() {
  Light& lighting = Light::GetLighting();
  lighting.fog = true;
  lighting.SetFogColor(_fogColor);
  lighting.fogMode = _fogMode;
  lighting.fogStart = _startDistance;
  lighting.fogEnd = _endDistance;
  lighting.fogDensity = _density;
}

void FogSetter::CacheFogValues() {
  const Light& lighting = Light::GetLighting();
  _fogEnabledCached = lighting.fog;
  _fogColorCached = lighting.GetFogColor();
  _fogModeCached = lighting.fogMode;
  _startCached = lighting.fogStart;
  _endCached = lighting.fogEnd;
  _densityCached = lighting.fogDensity;
  _hasCache = true;
}

void FogSetter::ResetFog() {
  // Nothing saved yet: the zeroed fields would wipe the scene's own fog.
  if (!_hasCache) return;
  Light& lighting = Light::GetLighting();
  lighting.fog = _fogEnabledCached;
  lighting.SetFogColor(_fogColorCached);
  lighting.fogMode = _fogModeCached;
  lighting.fogStart = _startCached;
  lighting.fogEnd = _endCached;
  lighting.fogDensity = _densityCached;
}

void LightningSetter::Describe(engine::TypeBuilder<LightningSetter>& type) {
  using T = LightningSetter;
  type.Base<engine::Component>()
      .Field("_setOnStart", &T::_setOnStart)
      .Field("_realtimeShadowColor", &T::_realtimeShadowColor)
      .Field("_ambientLight", &T::_ambientLight)
      .Field("_setCameraBackgroundColor", &T::_setCameraBackgroundColor)
      .Field("_cameraBackgroundColor", &T::_cameraBackgroundColor)
      .Field("_camera", &T::_camera)
      .Field("_findMainCamera", &T::_findMainCamera)
      .Field("_cachedRealtimeShadowColor", &T::_cachedRealtimeShadowColor)
      .Field("_cachedAmbientLight", &T::_cachedAmbientLight)
      .Field("_cachedCameraBackgroundColor", &T::_cachedCameraBackgroundColor)
      .Operation("SetLightning", &T::SetLightning)
      .Operation("CacheLightningValues", &T::CacheLightningValues)
      .Operation("ResetLightning", &T::ResetLightning);
}

void LightningSetter::OnStart() {
  if (_setOnStart) SetLightning();
}

engine::Camera* LightningSetter::FindCamera() {
  if (!_camera && _findMainCamera) _camera = engine::Camera::GetMain();
  return _camera.Get();
}

void LightningSetter::SetLightning() {
  CacheLightningValues();
  Light& lighting = Light::GetLighting();
  lighting.shadowColor = _realtimeShadowColor;
  lighting.ambientSkyColor = _ambientLight;
  engine::Camera* camera = FindCamera();
  if (camera && _setCameraBackgroundColor) camera->SetBackgroundColor(_cameraBackgroundColor);
}

void LightningSetter::CacheLightningValues() {
  const Light& lighting = Light::GetLighting();
  _cachedRealtimeShadowColor = lighting.shadowColor;
  _cachedAmbientLight = lighting.ambientSkyColor;
  if (engine::Camera* camera = FindCamera()) _cachedCameraBackgroundColor = camera->GetBackgroundColor();
}

void LightningSetter::ResetLightning() {
  Light& lighting = Light::GetLighting();
  lighting.shadowColor = _cachedRealtimeShadowColor;
  lighting.ambientSkyColor = _cachedAmbientLight;
  if (engine::Camera* camera = _camera.Get()) camera->SetBackgroundColor(_cachedCameraBackgroundColor);
}

void SimpleLightFlickering::Describe(engine::TypeBuilder<SimpleLightFlickering>& type) {
  using T = SimpleLightFlickering;
  type.Base<engine::Component>()
      .Field("light", &T::light)
      .Field("minIntensity", &T::minIntensity)
      .Field("maxIntensity", &T::maxIntensity)
      .Field("smoothing", &T::smoothing)
      .Operation("Reset", &T::Reset);
}

void SimpleLightFlickering::OnStart() {
  smoothQueue.clear();
  if (!light) light = GetSceneObject().GetComponent<Light>();
}

void SimpleLightFlickering::Reset() {
  smoothQueue.clear();
  lastSum = 0;
}

void SimpleLightFlickering::OnUpdate() {
  Light* target = light.Get();
  if (!target) return;
  // A window of 0 or less would drain the queue and divide by nothing; it averages one draw.
  const size_t window = static_cast<size_t>(std::max(1, smoothing));
  while (smoothQueue.size() >= window) {
    lastSum -= smoothQueue.front();
    smoothQueue.pop_front();
  }
  float r = GetWorld().GetRandom().Range(minIntensity, maxIntensity);
  smoothQueue.push_back(r);
  lastSum += r;
  target->intensity = lastSum / static_cast<float>(smoothQueue.size());
}

void CircuitTextureScroll::Describe(engine::TypeBuilder<CircuitTextureScroll>& type) {
  type.Base<engine::Component>().Field("partTextureScrollSpeed",
                                       &CircuitTextureScroll::partTextureScrollSpeed);
}

void CircuitTextureScroll::OnStart() {
  ps = GetSceneObject().GetComponent<engine::MeshRenderer>();
  particleMaterial = ps ? ps->GetMaterial() : nullptr;
  if (engine::Material* material = particleMaterial.Get()) partOffset = material->GetOffset();
}

void CircuitTextureScroll::OnLateUpdate() {
  engine::Material* material = particleMaterial.Get();
  if (!material) return;
  float y = partOffset.y + partTextureScrollSpeed * static_cast<float>(GetWorld().Time().deltaTime);
  if (y <= -1) y = 0;
  partOffset.y = y;
  material->SetOffset({partOffset.x, y});
}

void JumpTextSpawner::Describe(engine::TypeBuilder<JumpTextSpawner>& type) {
  using T = JumpTextSpawner;
  type.Base<engine::Component>()
      .Field("_poolSize", &T::_poolSize)
      .Field("_textTemplate", &T::_textTemplate)
      .Field("_addSignBeforeText", &T::_addSignBeforeText)
      .Field("_addPrefix", &T::_addPrefix)
      .Field("_prefix", &T::_prefix)
      .Field("_addPostfix", &T::_addPostfix)
      .Field("_postfix", &T::_postfix)
      .Field("_negativeValueColor", &T::_negativeValueColor)
      .Field("_positiveValueColor", &T::_positiveValueColor)
      .Operation("StartJumpText", &T::StartJumpFloat)
      .Operation("StartJumpTextInt", &T::StartJumpInt);
}

void JumpTextSpawner::OnAwake() {
  engine::SceneObject* original = _textTemplate.Get();
  if (!original) return;
  const engine::Scene* scene = original->GetScene();
  const bool inLoadedScene = scene && !scene->Roots().empty();
  for (int i = 0; i < _poolSize; ++i) {
    engine::SceneObject* object =
        i == 0 && inLoadedScene ? original : engine::Instantiate(*original, &GetTransform());
    if (!object) continue;
    _textsPool.push_back(object->GetComponent<engine::FloatingTextRenderer>());
    object->SetActive(false);
  }
}

void JumpTextSpawner::OnOnDestroy() {
  core::HelpersAndExtensions::DestroyAllSceneObjects(_textsPool, false);
}

void JumpTextSpawner::StartJumpText(float value) {
  std::string text = std::to_string(engine::math::SaturatingCast<long long>(std::ceil(std::fabs(value))));
  if (_addSignBeforeText) text = (value > 0 ? "+" : "-") + text;
  StartJumpText(std::move(text), value > 0 ? _positiveValueColor : _negativeValueColor);
}

void JumpTextSpawner::StartJumpText(int value) {
  std::string text = std::to_string(std::llabs(static_cast<long long>(value)));
  if (_addSignBeforeText) text = (value >= 1 ? "+" : "-") + text;
  StartJumpText(std::move(text), value >= 1 ? _positiveValueColor : _negativeValueColor);
}

void JumpTextSpawner::StartJumpText(std::string text, Color color) {
  if (_addPrefix) text = _prefix + text;
  if (_addPostfix) text += _postfix;
  for (const engine::Ref<engine::FloatingTextRenderer>& ref : _textsPool) {
    engine::FloatingTextRenderer* entry = ref.Get();
    if (!entry || entry->GetSceneObject().IsActiveSelf()) continue;
    entry->SetText(text);
    entry->SetColor(color);
    entry->GetSceneObject().SetActive(true);
    return;
  }
}

void MeshBuildOnStart::Describe(engine::TypeBuilder<MeshBuildOnStart>& type) {
  type.Base<engine::Component>();
}

void MeshBuildOnStart::OnStart() {
  std::vector<engine::ModelBuilder*> models;
  GetSceneObject().GetComponentsInChildren<engine::ModelBuilder>(models, true);
  for (engine::ModelBuilder* model : models) {
    model->Build();
    engine::Mesh* mesh = model->GetMesh();
    if (!mesh) continue;
    engine::SceneObject& object = model->GetSceneObject();
    auto* collider = object.GetComponent<engine::MeshCollider>();
    if (!collider) collider = object.AddComponent<engine::MeshCollider>();
    collider->SetMesh(mesh->GetVertices(), mesh->GetTriangles());
  }
}

}  // namespace game
