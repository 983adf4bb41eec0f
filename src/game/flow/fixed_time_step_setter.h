// FixedTimeStepSetter: sets the physics step and the longest frame step, both to `_fixedTimeStep`
// seconds, at creation or on call, and the scene's time manager's base step.
#pragma once

#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace game {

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

}  // namespace game
