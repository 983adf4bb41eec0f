// Destroyer: removes listed components and objects (and optionally its own object) after a
// delay, with an exit effect first: the renderers fade out, the object blinks faster and faster,
// or it shrinks to a target scale. The listed objects, renderers and transforms belong to the
// scene. Fade and Scale without renderers or transforms never reach the destroy step. Nothing is
// logged. ComponentAdder: adds a component type, given by name, to its own object; an unknown
// name is a logged error naming the object and the name.
#pragma once

#include <string>
#include <vector>

#include "core/timers/timer_info.h"
#include "engine/base/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/tweening/ease.h"
#include "engine/tweening/tween.h"

namespace game {

class Destroyer final : public engine::Component {
 public:
  enum class ActionBeforeDestroyTypes : int32_t { None = 0, Fade = 1, Blink = 2, Scale = 3 };
  enum class BlinkTypes : int32_t { ByRendererActivate = 0, BySceneObjectActivate = 1 };
  static void Describe(engine::TypeBuilder<Destroyer>& type);

  void StartDestroying();
  void DestroyComponent(engine::Ref<engine::Component> component);
  void DestroySceneObject(engine::Ref<engine::SceneObject> object);

  bool _destroyImmediate = false;
  bool _doDestroyOnCreation = false;
  bool _doDestroyOnDestruction = false;
  core::TimerInfo _delayTimer;
  bool _destroySelf = false;
  std::vector<engine::Ref<engine::Component>> _componentsToDestroy;
  std::vector<engine::Ref<engine::SceneObject>> _sceneObjectsToDestroy;
  ActionBeforeDestroyTypes _actionBeforeDestroy = ActionBeforeDestroyTypes::None;
  float _fadeOutTime = 0;  // seconds
  engine::UpdateType _fadeOutUpdateType = engine::UpdateType::Normal;
  engine::Ease _fadeOutEase = engine::Ease::Linear;
  BlinkTypes _blinkType = BlinkTypes::ByRendererActivate;
  core::TimerInfo _blinkDuration;
  core::TimerInfo _timeBetweenBlink;
  float _eachTimeDecreaseBlinkTimeBy = 0;
  engine::Vector3 _targetScale{0};
  float _scaleTime = 0;  // seconds
  // The engine draws every model with a MeshRenderer, so all three collect those.
  bool _findChildrenRenderersOnDestroying = false;
  bool _findChildrenMeshRenderersOnDestroying = false;
  bool _findChildrenSkinnedMeshRenderersOnDestroying = false;
  std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
  bool _findChildren = false;
  std::vector<engine::Ref<engine::Transform>> _transforms;

 private:
  void OnAwake() override;
  void OnOnDestroy() override;
  void RunExitEffect();
  void Fade();
  void BlinkStep();
  void Scale();
  void DestroyStep();

  bool _hidden = false;
  bool _destroyed = false;
};

class ComponentAdder final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ComponentAdder>& type);
  void AddComponent(std::string componentName);

  bool _addOnStart = false;
  std::string _componentName;

 private:
  void OnStart() override;
};

}  // namespace game
