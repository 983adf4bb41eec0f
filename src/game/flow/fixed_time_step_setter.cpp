/*
 * Applies one stored number as both the physics step and the longest frame step, and passes it to
 * the time manager. OnAwake applies it when `_setOnCreation` is on; later changes take two calls,
 * the overload that stores a value and then the one without arguments.
 */
#include "game/flow/fixed_time_step_setter.h"

#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/feedback/time_scale.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

void FixedTimeStepSetter::Describe(engine::TypeBuilder<FixedTimeStepSetter>& type) {
  // The casts choose between the two SetFixedTimeStep overloads, which need separate registered
  // names.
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
  // Written as a negated comparison so that NaN is refused too: NaN > 0 is false, just as for 0
  // and -1.
  if (!(_fixedTimeStep > 0)) {
    engine::Log::Error("[FixedTimeStepSetter]: SetFixedTimeStep | The step must be above 0 | {} = {}",
                       GetSceneObject().GetPath(), _fixedTimeStep);
    return;
  }
  if (engine::TimeManager* time = engine::TimeManager::GetInstance())
    time->UpdateInitialFixedDeltaTime(_fixedTimeStep);
  // Done with or without a time manager. With 0.02 the longest frame step holds exactly one
  // physics step.
  GetWorld().Time().fixedDeltaTime = _fixedTimeStep;
  GetWorld().Time().maximumDeltaTime = _fixedTimeStep;
}

}  // namespace game
