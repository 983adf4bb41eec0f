/*
 * Applies start-up settings and offers small helpers, each a component that works by itself. The
 * frame rate is applied at start and the physics step at creation, each behind its own flag, and
 * both can be set again later through their operations. The version text is written at creation,
 * and PersistentSceneObject decides then whether its object is released or outlives the scene.
 * Results go to the world's settings and clock, the time manager, a text field or the log.
 */
#include "game/flow/startup_components.h"

#include <functional>

#include "core/values/helpers_and_extensions.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/feedback/time_scale.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "general/application_info.h"

namespace game {

void TargetFPSSetter::Describe(engine::TypeBuilder<TargetFPSSetter>& type) {
  type.Base<engine::Component>()
      .Field("_setOnStart", &TargetFPSSetter::_setOnStart)
      .Note("Whether `_startTargetFPS` is applied when the component starts.")
      .Field("_startTargetFPS", &TargetFPSSetter::_startTargetFPS)
      .Note("The frame rate applied at start, in frames a second; 0 or less leaves the pace to the display.")
      .Operation("SetTargetFPS", &TargetFPSSetter::SetTargetFPS)
      .Note(
          "Sets the frame rate the window keeps, in frames a second; 0 or less leaves the pace to the "
          "display.");
}

void TargetFPSSetter::OnStart() {
  if (_setOnStart) SetTargetFPS(_startTargetFPS);
}

// The value is passed on unchecked, because 0 and negative numbers have a meaning of their own
// here.
void TargetFPSSetter::SetTargetFPS(int32_t targetFPS) {
  GetWorld().Get<engine::ApplicationSettings>().targetFrameRate = targetFPS;
}

void FixedTimeStepSetter::Describe(engine::TypeBuilder<FixedTimeStepSetter>& type) {
  type.Base<engine::Component>()
      .Field("_setOnCreation", &FixedTimeStepSetter::_setOnCreation)
      .Note("Whether the step is applied when the object is created.")
      .Field("_fixedTimeStep", &FixedTimeStepSetter::_fixedTimeStep)
      .Note(
          "The physics step and the longest frame step, in seconds; 0 or less is refused with a logged "
          "error.")
      .Operation("SetFixedTimeStep",
                 static_cast<void (FixedTimeStepSetter::*)()>(&FixedTimeStepSetter::SetFixedTimeStep))
      .Note(
          "Applies the stored step to the physics step, the longest frame step and the time manager's base "
          "step.")
      .Operation("SetFixedTimeStepValue",
                 static_cast<void (FixedTimeStepSetter::*)(float)>(&FixedTimeStepSetter::SetFixedTimeStep))
      .Note("Stores a new step, in seconds, without applying it.");
}

void FixedTimeStepSetter::OnAwake() {
  if (_setOnCreation) SetFixedTimeStep();
}

void FixedTimeStepSetter::SetFixedTimeStep() {
  // Written as a negated comparison so that NaN is refused too: NaN > 0 is false, but so is NaN <=
  // 0. A refused step leaves all the time settings as they were.
  if (!(_fixedTimeStep > 0)) {
    engine::Log::Error("[FixedTimeStepSetter]: SetFixedTimeStep | The step must be above 0 | {} = {}",
                       GetSceneObject().GetPath(), _fixedTimeStep);
    return;
  }
  // The time manager is optional; without one the world's clock below is still set.
  if (engine::TimeManager* time = engine::TimeManager::GetInstance())
    time->UpdateInitialFixedDeltaTime(_fixedTimeStep);
  GetWorld().Time().fixedDeltaTime = _fixedTimeStep;
  // The longest frame step equals the physics step, so with 0.02 a frame that took 0.1 seconds
  // counts as 0.02: the game slows down instead of catching up with several steps.
  GetWorld().Time().maximumDeltaTime = _fixedTimeStep;
}

void VersionSetter::Describe(engine::TypeBuilder<VersionSetter>& type) {
  type.Base<engine::Component>()
      .Field("_text", &VersionSetter::_text)
      .Note("The text that shows the application's version, written at creation.");
}

void VersionSetter::OnAwake() {
  // With no text field to write to, the version is simply not shown.
  if (core::ITextField* text = _text.Get()) text->SetText(general::ApplicationInfo::Get().version);
}

namespace {

// An object is tested before its children, and a root's whole subtree before the next root, so
// among several objects of one name the first in that order is returned.
engine::SceneObject* FindByName(engine::World& world, const std::string& name) {
  std::function<engine::SceneObject*(engine::SceneObject&)> find = [&](engine::SceneObject& object) {
    if (object.GetName() == name) return &object;
    for (engine::Transform* child : object.GetTransform().GetChildren())
      if (engine::SceneObject* found = find(child->GetSceneObject())) return found;
    return static_cast<engine::SceneObject*>(nullptr);
  };
  for (engine::SceneObject* root : world.AllRoots())
    if (engine::SceneObject* found = find(*root)) return found;
  return nullptr;
}

}  // namespace

void PersistentSceneObject::Describe(engine::TypeBuilder<PersistentSceneObject>& type) {
  type.Base<engine::Component>()
      .Field("_destroySameSceneObject", &PersistentSceneObject::_destroySameSceneObject)
      .Note(
          "Whether the object releases itself at creation when another object already bears its name; off "
          "always keeps it.");
}

void PersistentSceneObject::OnAwake() {
  engine::SceneObject& self = GetSceneObject();
  if (_destroySameSceneObject) {
    engine::SceneObject* same = FindByName(GetWorld(), self.GetName());
    if (same && same != &self) {
      // The return must follow, or an object just released would still be detached and marked to
      // stay.
      core::HelpersAndExtensions::Release(&self, false);
      return;
    }
  }
  // Detached first, so the object is a root when it is marked and does not hang on a parent that
  // may go with the scene.
  if (self.GetTransform().GetParent()) self.GetTransform().SetParent(nullptr, true);
  GetWorld().DontDestroyOnLoad(self);
}

void Debugger::Describe(engine::TypeBuilder<Debugger>& type) {
  type.Base<engine::Component>()
      .Operation("ShowText", &Debugger::ShowText)
      .Note("Writes the text to the log.");
}

void Debugger::ShowText(std::string text) {
  // The text is an argument, not the format, so braces in it are printed as they stand.
  engine::Log::Info("{}", text);
}

}  // namespace game
