#include "game/behaviours/destroyer.h"

#include "core/timers/timers_controller.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tweening/tweens.h"

namespace game {

namespace {
constexpr double kShortestBlink = 0.1;  // seconds
}  // namespace

void Destroyer::Describe(engine::TypeBuilder<Destroyer>& type) {
  using D = Destroyer;
  type.Base<engine::Component>()
      .Field("_destroyImmediate", &D::_destroyImmediate)
      .Field("_doDestroyOnCreation", &D::_doDestroyOnCreation)
      .Field("_doDestroyOnDestruction", &D::_doDestroyOnDestruction)
      .Field("_delayTimer", &D::_delayTimer)
      .Field("_destroySelf", &D::_destroySelf)
      .Field("_componentsToDestroy", &D::_componentsToDestroy)
      .Field("_sceneObjectsToDestroy", &D::_sceneObjectsToDestroy)
      .Field("_actionBeforeDestroy", &D::_actionBeforeDestroy)
      .Field("_fadeOutTime", &D::_fadeOutTime)
      .Field("_fadeOutUpdateType", &D::_fadeOutUpdateType)
      .Field("_fadeOutEase", &D::_fadeOutEase)
      .Field("_blinkType", &D::_blinkType)
      .Field("_blinkDuration", &D::_blinkDuration)
      .Field("_timeBetweenBlink", &D::_timeBetweenBlink)
      .Field("_eachTimeDecreaseBlinkTimeBy", &D::_eachTimeDecreaseBlinkTimeBy)
      .Field("_targetScale", &D::_targetScale)
      .Field("_scaleTime", &D::_scaleTime)
      .Field("_findChildrenRenderersOnDestroying", &D::_findChildrenRenderersOnDestroying)
      .Field("_findChildrenMeshRenderersOnDestroying", &D::_findChildrenMeshRenderersOnDestroying)
      .Field("_findChildrenSkinnedMeshRenderersOnDestroying",
             &D::_findChildrenSkinnedMeshRenderersOnDestroying)
      .Field("_renderers", &D::_renderers)
      .Field("_findChildren", &D::_findChildren)
      .Field("_transforms", &D::_transforms)
      .Property("DoDestroyOnCreation", &D::GetDoDestroyOnCreation, &D::SetDoDestroyOnCreation)
      .Property("DestroySelf", &D::GetDestroySelf, &D::SetDestroySelf)
      .Property("DelayTimer", &D::GetDelayTimer, &D::SetDelayTimer)
      .Property("ComponentsToDestroy", &D::GetComponentsToDestroy, &D::SetComponentsToDestroy)
      .Property("SceneObjectsToDestroy", &D::GetSceneObjectsToDestroy, &D::SetSceneObjectsToDestroy)
      .Operation("StartDestroying", &D::StartDestroying)
      .Operation("DestroyComponent", &D::DestroyComponent)
      .Operation("DestroySceneObject", &D::DestroySceneObject);
}

void Destroyer::OnAwake() {
  if (_doDestroyOnCreation) StartDestroying();
}

void Destroyer::OnOnDestroy() {
  // The delayed step runs only while this component exists, so this starts nothing that follows.
  if (_doDestroyOnDestruction) StartDestroying();
}

void Destroyer::StartDestroying() {
  core::TimersController* timers = core::TimersController::Instance();
  if (!timers) return;  // quitting
  const engine::SceneObject& self = GetSceneObject();
  for (bool flag : {_findChildrenRenderersOnDestroying, _findChildrenMeshRenderersOnDestroying,
                    _findChildrenSkinnedMeshRenderersOnDestroying}) {
    if (!flag) continue;
    std::vector<engine::MeshRenderer*> found;
    self.GetComponentsInChildren(found, true);
    for (engine::MeshRenderer* renderer : found) _renderers.emplace_back(renderer);
  }
  if (_findChildren) {
    std::vector<engine::Transform*> found;
    self.GetComponentsInChildren(found, true);
    for (engine::Transform* transform : found) _transforms.emplace_back(transform);
  }
  timers->StartTimer(_delayTimer, 0, engine::Bind(this, &Destroyer::RunExitEffect));
}

void Destroyer::RunExitEffect() {
  switch (_actionBeforeDestroy) {
    case ActionBeforeDestroyTypes::Fade:
      Fade();
      break;
    case ActionBeforeDestroyTypes::Blink:
      core::TimersController::Instance()->StartTimer(_blinkDuration, 0,
                                                     engine::Bind(this, &Destroyer::DestroyStep));
      BlinkStep();
      break;
    case ActionBeforeDestroyTypes::Scale:
      Scale();
      break;
    default:
      DestroyStep();
      break;
  }
}

void Destroyer::Fade() {
  for (const auto& ref : _renderers) {
    engine::MeshRenderer* renderer = ref.Get();
    if (!renderer) continue;
    // A material of its own, so that other renderers of the shared one stay as they are.
    engine::Material* material = renderer->GetOwnMaterial();
    material->SetTransparent(true);
    engine::Tweens::To(
        this, [material] { return material->GetColor().a; },
        [material](float a) {
          engine::Color color = material->GetColor();
          color.a = a;
          material->SetColor(color);
        },
        0.0f, _fadeOutTime)
        .SetEase(_fadeOutEase)
        .SetUpdate(_fadeOutUpdateType)
        .OnComplete(engine::Bind(this, &Destroyer::DestroyStep));
  }
}

void Destroyer::BlinkStep() {
  _hidden = !_hidden;
  if (_blinkType == BlinkTypes::ByRendererActivate) {
    for (const auto& renderer : _renderers)
      if (renderer) renderer->SetEnabled(!_hidden);
  } else {
    for (const auto& transform : _transforms)
      if (transform) transform->GetSceneObject().SetActive(!_hidden);
  }
  if (!_hidden) {
    const double next =
        std::max(kShortestBlink, _timeBetweenBlink.Time.GetValue() - _eachTimeDecreaseBlinkTimeBy);
    _timeBetweenBlink.Time.SetValue(next);
  }
  core::TimersController::Instance()->StartTimer(_timeBetweenBlink, 0,
                                                 engine::Bind(this, &Destroyer::BlinkStep));
}

void Destroyer::Scale() {
  for (const auto& transform : _transforms)
    if (transform)
      engine::Tweens::Scale(*transform, _targetScale, _scaleTime)
          .SetEase(engine::Ease::Linear)
          .OnComplete(engine::Bind(this, &Destroyer::DestroyStep));
}

void Destroyer::DestroyStep() {
  // The first completion does the work; later ones find nothing left to do.
  if (_destroyed) return;
  _destroyed = true;
  for (const auto& component : _componentsToDestroy) DestroyComponent(component);
  if (_destroySelf) core::HelpersAndExtensions::Release(&GetSceneObject(), _destroyImmediate);
  for (const auto& object : _sceneObjectsToDestroy) DestroySceneObject(object);
}

void Destroyer::DestroyComponent(engine::Ref<engine::Component> component) {
  if (component) GetWorld().Destroy(component.Get(), _destroyImmediate);
}

void Destroyer::DestroySceneObject(engine::Ref<engine::SceneObject> object) {
  if (object) core::HelpersAndExtensions::Release(object.Get(), _destroyImmediate);
}

void ComponentAdder::Describe(engine::TypeBuilder<ComponentAdder>& type) {
  type.Base<engine::Component>()
      .Field("_addOnStart", &ComponentAdder::_addOnStart)
      .Field("_componentName", &ComponentAdder::_componentName)
      .Operation("AddComponent", &ComponentAdder::AddComponent);
}

void ComponentAdder::OnStart() {
  if (_addOnStart) AddComponent(_componentName);
}

void ComponentAdder::AddComponent(std::string componentName) {
  const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(componentName);
  const engine::TypeInfo* component = &engine::TypeOf<engine::Component>();
  const engine::TypeInfo* base = type;
  while (base && base != component) base = base->base;
  if (!base || type == component) {
    engine::Log::Error("[ComponentAdder]: {}: no component type named \"{}\"", GetSceneObject().GetPath(),
                       componentName);
    return;
  }
  GetSceneObject().AddComponent(*type);
}

}  // namespace game
