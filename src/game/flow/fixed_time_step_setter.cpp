#include "game/flow/fixed_time_step_setter.h"

#include "engine/base/log.h"
#include "engine/feedback/time_scale.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace game {

void FixedTimeStepSetter::Describe(engine::TypeBuilder<FixedTimeStepSetter>& type) {
  type.Base<engine::Component>()
      .Field("_setOnCreation", &FixedTimeStepSetter::_setOnCreation)
      .Field("_fixedTimeStep", &FixedTimeStepSetter::_fixedTimeStep)
      .Operation("SetFixedTimeStep",
                 static_cast<void (FixedTimeStepSetter::*)()>(&FixedTimeStepSetter::SetFixedTimeStep))
      .Operation("SetFixedTimeStepValue",
                 static_cast<void (FixedTimeStepSetter::*)(float)>(&FixedTimeStepSetter::SetFixedTimeStep));
}

void FixedTimeStepSetter::OnAwake() {
  if (_setOnCreation) SetFixedTimeStep();
}

void FixedTimeStepSetter::SetFixedTimeStep() {
  if (!(_fixedTimeStep > 0)) {
    engine::Log::Error("[FixedTimeStepSetter]: SetFixedTimeStep | The step must be above 0 | {} = {}",
                       GetSceneObject().GetPath(), _fixedTimeStep);
    return;
  }
  if (engine::TimeManager* time = engine::TimeManager::GetInstance())
    time->UpdateInitialFixedDeltaTime(_fixedTimeStep);
  GetWorld().Time().fixedDeltaTime = _fixedTimeStep;
  GetWorld().Time().maximumDeltaTime = _fixedTimeStep;
}

}  // namespace game
