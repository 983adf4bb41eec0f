/*
 * Runs a timed removal in stages: StartDestroying collects targets and starts the delay,
 * RunExitEffect then plays the chosen effect, and DestroyStep removes the listed things. Timers
 * and tweens carry control from stage to stage through callbacks bound to the component, so each
 * method returns before the next stage runs, except where no effect is chosen. The effects share
 * the renderer and transform lists, and a flag keeps the removal to a single run. The second
 * component here looks up a type by name in the registry and adds it to its own object.
 */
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
// Keeps a positive decrease from bringing the wait between blinks down to zero or below.
constexpr double kShortestBlink = 0.1;  // seconds
}  // namespace

void Destroyer::Describe(engine::TypeBuilder<Destroyer>& type) {
  using D = Destroyer;
  type.Base<engine::Component>()
      .Field("_destroyImmediate", &D::_destroyImmediate)
      .Note("Whether what is destroyed goes at once rather than at the end of the frame.")
      .Field("_doDestroyOnCreation", &D::_doDestroyOnCreation)
      .Note("Whether destroying starts as soon as the object is created.")
      .Field("_doDestroyOnDestruction", &D::_doDestroyOnDestruction)
      .Note(
          "Whether destroying starts when this component is destroyed; what follows the delay needs the "
          "component, so nothing more happens.")
      .Field("_delayTimer", &D::_delayTimer)
      .Note("How long after StartDestroying the exit effect begins.")
      .Field("_destroySelf", &D::_destroySelf)
      .Note("Whether the destroyer's own object is destroyed too, after the listed components.")
      .Field("_componentsToDestroy", &D::_componentsToDestroy)
      .Note("The components destroyed at the end; references whose component is gone are skipped.")
      .Field("_sceneObjectsToDestroy", &D::_sceneObjectsToDestroy)
      .Note(
          "The objects destroyed at the end, after the destroyer's own; references whose object is gone are "
          "skipped.")
      .Field("_actionBeforeDestroy", &D::_actionBeforeDestroy)
      .Note(
          "The exit effect: none, a fade of `_renderers`, blinking, or a shrink of `_transforms`. Fade "
          "without renderers and Scale without transforms never destroy.")
      .Field("_fadeOutTime", &D::_fadeOutTime)
      .Note("How long the renderers take to fade to transparent, in seconds.")
      .Field("_fadeOutUpdateType", &D::_fadeOutUpdateType)
      .Note("Which clock the fade runs on (scaled, unscaled, physics steps).")
      .Field("_fadeOutEase", &D::_fadeOutEase)
      .Note("The fade's easing curve.")
      .Field("_blinkType", &D::_blinkType)
      .Note("Whether blinking switches `_renderers` on and off, or the objects of `_transforms`.")
      .Field("_blinkDuration", &D::_blinkDuration)
      .Note("How long blinking goes on before the destroy step.")
      .Field("_timeBetweenBlink", &D::_timeBetweenBlink)
      .Note(
          "The time between one blink and the next; it shortens after each blink, to no less than 0.1 "
          "second.")
      .Field("_eachTimeDecreaseBlinkTimeBy", &D::_eachTimeDecreaseBlinkTimeBy)
      .Note(
          "How much the time between blinks shortens after each blink, in seconds; 0 keeps it steady, a "
          "negative value lengthens it.")
      .Field("_targetScale", &D::_targetScale)
      .Note("The local scale that each of `_transforms` shrinks to with the Scale effect.")
      .Field("_scaleTime", &D::_scaleTime)
      .Note("How long the shrink takes, in seconds.")
      .Field("_findChildrenRenderersOnDestroying", &D::_findChildrenRenderersOnDestroying)
      .Note(
          "Whether every mesh renderer under the object (inactive ones too) is added to `_renderers` when "
          "destroying starts.")
      .Field("_findChildrenMeshRenderersOnDestroying", &D::_findChildrenMeshRenderersOnDestroying)
      .Note(
          "Whether every mesh renderer under the object (inactive ones too) is added to `_renderers` when "
          "destroying starts.")
      .Field("_findChildrenSkinnedMeshRenderersOnDestroying",
             &D::_findChildrenSkinnedMeshRenderersOnDestroying)
      .Note(
          "Whether every mesh renderer under the object (inactive ones too) is added to `_renderers` when "
          "destroying starts; skinned models are drawn by mesh renderers too.")
      .Field("_renderers", &D::_renderers)
      .Note("The renderers that fade or blink.")
      .Field("_findChildren", &D::_findChildren)
      .Note(
          "Whether every transform under the object (inactive ones too, its own included) is added to "
          "`_transforms` when destroying starts.")
      .Field("_transforms", &D::_transforms)
      .Note("The transforms that shrink, or whose objects blink.")
      .Property("DoDestroyOnCreation", &D::_doDestroyOnCreation)
      .Property("DestroySelf", &D::_destroySelf)
      .Property("DelayTimer", &D::_delayTimer)
      .Property("ComponentsToDestroy", &D::_componentsToDestroy)
      .Property("SceneObjectsToDestroy", &D::_sceneObjectsToDestroy)
      .Operation("StartDestroying", &D::StartDestroying)
      .Note(
          "Collects the children asked for, then starts the delay, after which the exit effect runs and the "
          "listed things are destroyed.")
      .Operation("DestroyComponent", &D::DestroyComponent)
      .Note("Destroys the given component (none: nothing).")
      .Operation("DestroySceneObject", &D::DestroySceneObject)
      .Note("Destroys the given object (none: nothing).");
}

void Destroyer::OnAwake() {
  if (_doDestroyOnCreation) StartDestroying();
}

void Destroyer::OnOnDestroy() {
  // The delayed step runs only while this component exists, so this starts nothing that follows.
  if (_doDestroyOnDestruction) StartDestroying();
}

// Found items are appended, so entries assigned by hand stay in the lists. Another call collects
// again and starts another delay; only the flag in DestroyStep limits the removal itself to one
// run.
void Destroyer::StartDestroying() {
  core::TimersController* timers = core::TimersController::Instance();
  if (!timers) return;  // quitting
  const engine::SceneObject& self = GetSceneObject();
  // Each flag that is set adds the full set of mesh renderers, so with two flags on a renderer is
  // listed twice. Blinking then merely sets the same state on it twice.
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

// Each effect reaches DestroyStep by its own route: Fade and Scale when a tween completes, Blink
// through a separate timer, and no effect by a direct call.
void Destroyer::RunExitEffect() {
  switch (_actionBeforeDestroy) {
    case ActionBeforeDestroyTypes::Fade:
      Fade();
      break;
    case ActionBeforeDestroyTypes::Blink:
      // This timer runs beside the blink timers and alone decides when blinking leads to removal:
      // with a duration of 2 seconds DestroyStep comes after 2 seconds, whether the targets are
      // shown or hidden at that moment.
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

// Starts one tween for each live renderer, from its current alpha down to 0. They share one
// duration, and the first to complete triggers the removal for all. With a linear ease over 2
// seconds, an alpha of 0.8 is at 0.4 after 1 second.
void Destroyer::Fade() {
  for (const auto& ref : _renderers) {
    engine::MeshRenderer* renderer = ref.Get();
    if (!renderer) continue;
    // A material of its own, so that other renderers of the shared one stay as they are.
    engine::Material* material = renderer->GetOwnMaterial();
    // Transparent drawing has to be on for the falling alpha to show.
    material->SetTransparent(true);
    engine::Tweens::To(
        this, [material] { return material->GetColor().a; },
        [material](float a) {
          // The colour is read afresh at each step and only its alpha replaced, so a change of hue
          // made during the fade is kept.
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

// Flips between hidden and shown, then schedules itself again. The flag starts false, so the first
// call hides the targets.
void Destroyer::BlinkStep() {
  _hidden = !_hidden;
  if (_blinkType == BlinkTypes::ByRendererActivate) {
    for (const auto& renderer : _renderers)
      if (renderer) renderer->SetEnabled(!_hidden);
  } else {
    for (const auto& transform : _transforms)
      if (transform) transform->GetSceneObject().SetActive(!_hidden);
  }
  // The wait shrinks only when the targets reappear, so the hidden and shown halves around it
  // differ. With a wait of 0.5 and a decrease of 0.1, targets hide at 0, show at 0.5, hide at 0.9
  // and show at 1.3 seconds, after which the wait is 0.3. A wait that starts below the floor is
  // raised to it here.
  if (!_hidden) {
    const double next =
        std::max(kShortestBlink, _timeBetweenBlink.Time.GetValue() - _eachTimeDecreaseBlinkTimeBy);
    _timeBetweenBlink.Time.SetValue(next);
  }
  // A new timer is started for each step instead of one repeating timer, so that a changed wait
  // applies from the very next step.
  core::TimersController::Instance()->StartTimer(_timeBetweenBlink, 0,
                                                 engine::Bind(this, &Destroyer::BlinkStep));
}

// Starts one tween per live transform, all of the same length; the first completion triggers the
// removal. The target is a local scale, so nested entries compound: with a target of 0.5, a child
// whose listed parent also shrinks ends at 0.25 in world terms if nothing above them is scaled.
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
  // Set before anything is destroyed, so that a call arriving during the removal returns at once.
  // It is not reset, so one component performs this step once in its life.
  _destroyed = true;
  for (const auto& component : _componentsToDestroy) DestroyComponent(component);
  if (_destroySelf) core::HelpersAndExtensions::Release(&GetSceneObject(), _destroyImmediate);
  for (const auto& object : _sceneObjectsToDestroy) DestroySceneObject(object);
}

void Destroyer::DestroyComponent(engine::Ref<engine::Component> component) {
  if (component) GetWorld().Destroy(component.Get(), _destroyImmediate);
}

// Takes the same Release path as the destroyer's own object, whereas components are destroyed
// directly through the world.
void Destroyer::DestroySceneObject(engine::Ref<engine::SceneObject> object) {
  if (object) core::HelpersAndExtensions::Release(object.Get(), _destroyImmediate);
}

void ComponentAdder::Describe(engine::TypeBuilder<ComponentAdder>& type) {
  type.Base<engine::Component>()
      .Field("_addOnStart", &ComponentAdder::_addOnStart)
      .Note("Whether `_componentName` is added when the component starts.")
      .Field("_componentName", &ComponentAdder::_componentName)
      .Note("The name of the component type added at start, as the registry knows it.")
      .Operation("AddComponent", &ComponentAdder::AddComponent)
      .Note(
          "Adds a component of the type named to the object; a name that is no component type logs an error "
          "naming the object.");
}

void ComponentAdder::OnStart() {
  if (_addOnStart) AddComponent(_componentName);
}

// Accepts only registered types that derive from the component base class, which it checks by
// following the base links upwards until it meets that class or runs out.
void ComponentAdder::AddComponent(std::string componentName) {
  const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(componentName);
  const engine::TypeInfo* component = &engine::TypeOf<engine::Component>();
  const engine::TypeInfo* base = type;
  while (base && base != component) base = base->base;
  // An unknown name leaves both pointers null, and an unrelated type ends the walk at null. The
  // component base class itself matches at once, so it needs the second test to be refused. Past
  // this check the type is known to be non-null.
  if (!base || type == component) {
    engine::Log::Error("[ComponentAdder]: {}: no component type named \"{}\"", GetSceneObject().GetPath(),
                       componentName);
    return;
  }
  GetSceneObject().AddComponent(*type);
}

}  // namespace game
