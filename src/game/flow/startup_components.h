// Small components that scenes place beside the initializer or on kept objects.
//
// TargetFPSSetter: the frame rate the window keeps (engine::ApplicationSettings), at start or on
// call. FixedTimeStepSetter: the physics step and the longest frame step, both set to
// `_fixedTimeStep` seconds at creation or on call, and the scene's time manager's base step. VersionSetter:
// writes the application's version into its text at creation. PersistentSceneObject: keeps its object across
// scene loads, unless another object already bears its name, in which case it releases its own object (a
// store instance through the store) at creation. Debugger: writes a text to the log, for wired events.
#pragma once

#include <string>

#include "core/text_fields/text_field.h"
#include "engine/base/type_registry.h"
#include "engine/scene/component.h"

namespace game {

class TargetFPSSetter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TargetFPSSetter>& type);
  void SetTargetFPS(int32_t targetFPS);

  bool _setOnStart = false;
  int32_t _startTargetFPS = 0;

 private:
  void OnStart() override;
};

class FixedTimeStepSetter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<FixedTimeStepSetter>& type);
  /// Applies the stored step.
  void SetFixedTimeStep();
  /// Only stores a new step.
  void SetFixedTimeStep(float fixedTimeStep) { _fixedTimeStep = fixedTimeStep; }

  bool _setOnCreation = true;
  float _fixedTimeStep = 0.02f;  // seconds

 private:
  void OnAwake() override;
};

class VersionSetter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<VersionSetter>& type);

  engine::Ref<core::ITextField> _text;

 private:
  void OnAwake() override;
};

class PersistentSceneObject final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PersistentSceneObject>& type);

  bool _destroySameSceneObject = true;

 private:
  void OnAwake() override;
};

class Debugger final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Debugger>& type);
  void ShowText(std::string text);
};

}  // namespace game
