/*
 * Drives a level's look from scene components that work independently of one another. The fog and
 * lighting setters write to the shared object returned by Light::GetLighting and keep saved copies
 * in their own fields, so what a reset restores depends on when the last save ran. The flicker and
 * the texture scroll carry a small state from frame to frame, a running sum and an offset. The
 * text spawner fills its pool in OnAwake and afterwards only reuses those entries, with an
 * object's active flag marking it as taken. The mesh builder does its work once, at start.
 */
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
      .Note("Whether the fog is switched on with these settings when the component starts.")
      .Field("_fogColor", &T::_fogColor)
      .Note("The fog's colour.")
      .Field("_fogMode", &T::_fogMode)
      .Note(
          "How the fog thickens with distance: linearly from `_startDistance` to `_endDistance`, or "
          "exponentially with `_density`.")
      .Field("_startDistance", &T::_startDistance)
      .Note("Where linear fog begins, in metres from the camera.")
      .Field("_endDistance", &T::_endDistance)
      .Note("Where linear fog is full, in metres from the camera.")
      .Field("_density", &T::_density)
      .Note("The thickness of exponential fog, per metre; 0 is no fog.")
      .Field("_fogEnabledCached", &T::_fogEnabledCached)
      .Note("Whether fog was on when CacheFogValues last ran; ResetFog writes it back.")
      .Field("_fogColorCached", &T::_fogColorCached)
      .Note("The fog colour CacheFogValues saved.")
      .Field("_fogModeCached", &T::_fogModeCached)
      .Note("The fog mode CacheFogValues saved.")
      .Field("_startCached", &T::_startCached)
      .Note("The linear fog start CacheFogValues saved, in metres.")
      .Field("_endCached", &T::_endCached)
      .Note("The linear fog end CacheFogValues saved, in metres.")
      .Field("_densityCached", &T::_densityCached)
      .Note("The fog density CacheFogValues saved, per metre.")
      .Operation("SetFog", &T::SetFog)
      .Note("Switches the fog on with this component's colour, mode, distances and density.")
      .Operation("ResetFog", &T::ResetFog)
      .Note("Writes back the fog CacheFogValues saved; before any save it changes nothing.")
      .Operation("CacheFogValues", &T::CacheFogValues)
      .Note("Saves the world's fog settings as they are now, for ResetFog.");
}

void FogSetter::OnStart() {
  if (_setOnStart) SetFog();
}

// Does not save anything itself: for ResetFog to bring back the earlier fog, CacheFogValues has to
// run before this. The distances and the density are all written whatever the mode, so no value
// from the previous fog is left behind.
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
  // Set by a save and not cleared again, so ResetFog can be called repeatedly and returns to the
  // same saved fog each time.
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
      .Note("Whether the lighting is set when the component starts.")
      .Field("_realtimeShadowColor", &T::_realtimeShadowColor)
      .Note("The colour that fills the sun's shadows.")
      .Field("_ambientLight", &T::_ambientLight)
      .Note("The ambient light, as the sky-side ambient colour.")
      .Field("_setCameraBackgroundColor", &T::_setCameraBackgroundColor)
      .Note("Whether the camera's background colour is set too.")
      .Field("_cameraBackgroundColor", &T::_cameraBackgroundColor)
      .Note("The camera's background colour, with `_setCameraBackgroundColor`.")
      .Field("_camera", &T::_camera)
      .Note("The camera whose background is set; none with `_findMainCamera` takes the main camera.")
      .Field("_findMainCamera", &T::_findMainCamera)
      .Note("Whether the main camera is used when `_camera` is none.")
      .Field("_cachedRealtimeShadowColor", &T::_cachedRealtimeShadowColor)
      .Note("The shadow colour saved before the last change.")
      .Field("_cachedAmbientLight", &T::_cachedAmbientLight)
      .Note("The ambient colour saved before the last change.")
      .Field("_cachedCameraBackgroundColor", &T::_cachedCameraBackgroundColor)
      .Note("The camera's background colour saved before the last change.")
      .Operation("SetLightning", &T::SetLightning)
      .Note("Saves the current shadow, ambient and background colours, then sets this component's.")
      .Operation("CacheLightningValues", &T::CacheLightningValues)
      .Note("Saves the current shadow and ambient colours and the camera's background.")
      .Operation("ResetLightning", &T::ResetLightning)
      .Note("Writes back the colours saved last; one step back, not to the scene's first look.");
}

void LightningSetter::OnStart() {
  if (_setOnStart) SetLightning();
}

// Stores the main camera in _camera when it finds one, so later calls, and ResetLightning, work on
// that same camera even if another becomes the main one. An assigned camera takes precedence, and
// the result is null when there is neither.
engine::Camera* LightningSetter::FindCamera() {
  if (!_camera && _findMainCamera) _camera = engine::Camera::GetMain();
  return _camera.Get();
}

void LightningSetter::SetLightning() {
  // Must come before the writes, or the save would hold the new colours. Calling SetLightning
  // twice makes the second save hold this component's own colours, and a reset then returns to
  // those.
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
  // The background is saved whenever there is a camera, even when _setCameraBackgroundColor is
  // off, because ResetLightning writes it back without looking at that flag.
  if (engine::Camera* camera = FindCamera()) _cachedCameraBackgroundColor = camera->GetBackgroundColor();
}

void LightningSetter::ResetLightning() {
  Light& lighting = Light::GetLighting();
  lighting.shadowColor = _cachedRealtimeShadowColor;
  lighting.ambientSkyColor = _cachedAmbientLight;
  // Uses the stored reference and does no new search, so a saved background is not written to a
  // camera it was not taken from.
  if (engine::Camera* camera = _camera.Get()) camera->SetBackgroundColor(_cachedCameraBackgroundColor);
}

void SimpleLightFlickering::Describe(engine::TypeBuilder<SimpleLightFlickering>& type) {
  using T = SimpleLightFlickering;
  type.Base<engine::Component>()
      .Field("light", &T::light)
      .Note("The light that flickers; none takes the light on the same object at start.")
      .Field("minIntensity", &T::minIntensity)
      .Note("The lowest intensity drawn each frame.")
      .Field("maxIntensity", &T::maxIntensity)
      .Note("The highest intensity drawn each frame.")
      .Field("smoothing", &T::smoothing)
      .Note("How many of the latest draws the intensity averages; more is smoother, 0 or less averages one.")
      .Operation("Reset", &T::Reset)
      .Note("Forgets the draws averaged so far.");
}

void SimpleLightFlickering::OnStart() {
  smoothQueue.clear();
  if (!light) light = GetSceneObject().GetComponent<Light>();
}

void SimpleLightFlickering::Reset() {
  smoothQueue.clear();
  // The sum has to be cleared with the queue, since it must equal the total of the queued draws; a
  // remainder would shift every later mean.
  lastSum = 0;
}

void SimpleLightFlickering::OnUpdate() {
  Light* target = light.Get();
  if (!target) return;
  // A window of 0 or less would drain the queue and divide by nothing; it averages one draw.
  const size_t window = static_cast<size_t>(std::max(1, smoothing));
  // Makes room for one new draw by shrinking the queue to window - 1. It is a loop because
  // smoothing can be lowered while running: going from 5 to 2 removes four old draws in one frame.
  while (smoothQueue.size() >= window) {
    lastSum -= smoothQueue.front();
    smoothQueue.pop_front();
  }
  float r = GetWorld().GetRandom().Range(minIntensity, maxIntensity);
  smoothQueue.push_back(r);
  lastSum += r;
  // Divides by the real queue size and not by the window, so the first frames average only the
  // draws made so far. With a window of 3 and draws 0.2, 0.4 and 0.9 the mean is 0.5; a next draw
  // of 0.5 replaces the 0.2, and the sum of 1.8 gives 0.6.
  target->intensity = lastSum / static_cast<float>(smoothQueue.size());
}

void CircuitTextureScroll::Describe(engine::TypeBuilder<CircuitTextureScroll>& type) {
  type.Base<engine::Component>()
      .Field("partTextureScrollSpeed", &CircuitTextureScroll::partTextureScrollSpeed)
      .Note(
          "How fast the texture scrolls along its vertical axis, in texture lengths a second; going down it "
          "wraps at -1 back to 0.");
}

void CircuitTextureScroll::OnStart() {
  ps = GetSceneObject().GetComponent<engine::MeshRenderer>();
  particleMaterial = ps ? ps->GetMaterial() : nullptr;
  // Scrolling starts from the material's own offset, so the texture does not jump on the first
  // frame and its horizontal offset is kept.
  if (engine::Material* material = particleMaterial.Get()) partOffset = material->GetOffset();
}

void CircuitTextureScroll::OnLateUpdate() {
  engine::Material* material = particleMaterial.Get();
  if (!material) return;
  float y = partOffset.y + partTextureScrollSpeed * static_cast<float>(GetWorld().Time().deltaTime);
  // Any overshoot is dropped: from -0.9 at speed -1, a frame of 0.125 s gives -1.025, which
  // becomes 0 and not -0.025.
  if (y <= -1) y = 0;
  partOffset.y = y;
  material->SetOffset({partOffset.x, y});
}

// The number operations are bound to StartJumpFloat and StartJumpInt because StartJumpText is
// overloaded, and its bare address would not tell which overload is meant.
void JumpTextSpawner::Describe(engine::TypeBuilder<JumpTextSpawner>& type) {
  using T = JumpTextSpawner;
  type.Base<engine::Component>()
      .Field("_poolSize", &T::_poolSize)
      .Note(
          "How many texts the pool holds, the template included when it sits in a loaded scene; that many "
          "can show at once.")
      .Field("_textTemplate", &T::_textTemplate)
      .Note("The object copied for each pooled text, with a floating text renderer.")
      .Field("_addSignBeforeText", &T::_addSignBeforeText)
      .Note("Whether numbers show a sign: \"+\" above 0 (at least 1 for whole numbers), else \"-\".")
      .Field("_addPrefix", &T::_addPrefix)
      .Note("Whether `_prefix` goes before the text.")
      .Field("_prefix", &T::_prefix)
      .Note("The text put before the number, with `_addPrefix`.")
      .Field("_addPostfix", &T::_addPostfix)
      .Note("Whether `_postfix` goes after the text.")
      .Field("_postfix", &T::_postfix)
      .Note("The text put after the number, with `_addPostfix`.")
      .Field("_negativeValueColor", &T::_negativeValueColor)
      .Note("The colour of texts for values of 0 or less (below 1 for whole numbers).")
      .Field("_positiveValueColor", &T::_positiveValueColor)
      .Note("The colour of texts for values above 0 (at least 1 for whole numbers).")
      .Operation("StartJumpText", &T::StartJumpFloat)
      .Note(
          "Shows a number, rounded up to a whole one, on the first free pooled text; with none free nothing "
          "shows.")
      .Operation("StartJumpTextInt", &T::StartJumpInt)
      .Note("Shows a whole number on the first free pooled text; with none free nothing shows.");
}

void JumpTextSpawner::OnAwake() {
  engine::SceneObject* original = _textTemplate.Get();
  if (!original) return;
  const engine::Scene* scene = original->GetScene();
  // Tells a template placed in a scene from one that is only a source for copies. With a pool size
  // of 5, a placed template becomes the first entry and gets four copies; otherwise five copies
  // are made and the template itself is left alone.
  const bool inLoadedScene = scene && !scene->Roots().empty();
  for (int i = 0; i < _poolSize; ++i) {
    engine::SceneObject* object =
        i == 0 && inLoadedScene ? original : engine::Instantiate(*original, &GetTransform());
    if (!object) continue;
    // The component may be missing on the object, which leaves an empty entry; StartJumpText skips
    // such entries, so fewer texts can then show at once.
    _textsPool.push_back(object->GetComponent<engine::FloatingTextRenderer>());
    // An inactive object is what marks an entry as free, so each one has to start out switched
    // off.
    object->SetActive(false);
  }
}

void JumpTextSpawner::OnOnDestroy() {
  core::HelpersAndExtensions::DestroyAllSceneObjects(_textsPool, false);
}

void JumpTextSpawner::StartJumpText(float value) {
  // The sign is removed before rounding up, so the size of the number grows away from zero: 4.2
  // shows as 5, and -0.3 as 1, or "-1" with signs on. The saturating cast keeps values too large
  // for a long long within its range.
  std::string text = std::to_string(engine::math::SaturatingCast<long long>(std::ceil(std::fabs(value))));
  if (_addSignBeforeText) text = (value > 0 ? "+" : "-") + text;
  StartJumpText(std::move(text), value > 0 ? _positiveValueColor : _negativeValueColor);
}

void JumpTextSpawner::StartJumpText(int value) {
  // Widened before the absolute value is taken, because the lowest int has no positive counterpart
  // in int.
  std::string text = std::to_string(std::llabs(static_cast<long long>(value)));
  if (_addSignBeforeText) text = (value >= 1 ? "+" : "-") + text;
  StartJumpText(std::move(text), value >= 1 ? _positiveValueColor : _negativeValueColor);
}

// The sign is already part of the text when it arrives, so the prefix stands before it: prefix "HP
// " and value 5 with signs on give "HP +5". Callers with ready-made text choose the colour
// themselves, and no sign is added.
void JumpTextSpawner::StartJumpText(std::string text, Color color) {
  if (_addPrefix) text = _prefix + text;
  if (_addPostfix) text += _postfix;
  for (const engine::Ref<engine::FloatingTextRenderer>& ref : _textsPool) {
    engine::FloatingTextRenderer* entry = ref.Get();
    // The object's own flag is tested, not that of its parents, so an entry stays taken until it
    // is itself switched off again.
    if (!entry || entry->GetSceneObject().IsActiveSelf()) continue;
    entry->SetText(text);
    entry->SetColor(color);
    // Activated last, so the object wakes with the new text and colour already in place, and this
    // also marks the entry as taken.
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
    // Build has to run before GetMesh, as the collider takes its vertices and triangles from the
    // mesh this produces. A model that yields no mesh is skipped without stopping the others.
    model->Build();
    engine::Mesh* mesh = model->GetMesh();
    if (!mesh) continue;
    engine::SceneObject& object = model->GetSceneObject();
    auto* collider = object.GetComponent<engine::MeshCollider>();
    // An existing collider is reused and its shape replaced, so an object does not end up with a
    // second one.
    if (!collider) collider = object.AddComponent<engine::MeshCollider>();
    collider->SetMesh(mesh->GetVertices(), mesh->GetTriangles());
  }
}

}  // namespace game
