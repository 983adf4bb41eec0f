/*
 * Changes IK solver weights through tweens and relays a solver's post-update event. OnStart makes
 * the tween identifier before it may ask SetWeight for the first change, and each later SetWeight
 * finds the running tweens by that identifier. PostIKUpdate listens to its solver from enable to
 * disable, so its own event follows the solver's only in that span.
 */
#include "characters/ik_helpers.h"

#include <fmt/format.h>

#include <functional>

#include "engine/base/hash.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tweening/tweens.h"

namespace characters {

void IKWeightSetter::Describe(engine::TypeBuilder<IKWeightSetter>& type) {
  type.Field("_ikSolvers", &IKWeightSetter::_ikSolvers)
      .Note("The IK solvers whose weights it tweens; empty ones are skipped.")
      .Field("_setWeightOnStart", &IKWeightSetter::_setWeightOnStart)
      .Note("Tweens the solvers to the start weight when the object starts.")
      .Field("_weightOnStart", &IKWeightSetter::_weightOnStart)
      .Note("The weight tweened to at start, from 0 (no IK) to 1 (full IK).")
      .Field("_weightChangeTime", &IKWeightSetter::_weightChangeTime)
      .Note("How long each weight change takes, in seconds; 0 sets it at once.")
      .Operation("SetWeight", &IKWeightSetter::SetWeight)
      .Note(
          "Tweens every solver's weight linearly to the given weight over the change time, stopping a tween "
          "already running.");
}

void IKWeightSetter::OnStart() {
  // Set before the SetWeight call below, which marks its tweens with it. The instance number in
  // the hashed text tells one component's tweens from another's.
  _weightTweenID = static_cast<int32_t>(engine::StableHash(fmt::format("{0}_WeightTween", GetInstanceID())));
  if (_setWeightOnStart) SetWeight(_weightOnStart);
}

void IKWeightSetter::SetWeight(float targetWeight) {
  // Done once, ahead of the loop: the solvers share one identifier, so a kill inside the loop
  // would stop the tween just started for the previous solver.
  engine::Tweens::KillById(_weightTweenID);
  for (const auto& ref : _ikSolvers) {
    engine::IKSolver* solver = ref.Get();
    if (!solver) continue;
    // The start value is read from the solver, so a change to 0 that interrupts another at 0.4
    // runs from 0.4 to 0.
    engine::Tweens::To(solver, std::function<float()>([solver] { return solver->GetWeight(); }),
                       std::function<void(float)>([solver](float weight) { solver->SetWeight(weight); }),
                       targetWeight, _weightChangeTime)
        .SetEase(engine::Ease::Linear)
        .SetId(_weightTweenID);
  }
}

void PostIKUpdate::Describe(engine::TypeBuilder<PostIKUpdate>& type) {
  type.Field("_ik", &PostIKUpdate::_ik)
      .Note("The IK solver whose updates it reports; empty reports nothing.")
      .Field("OnIKPostUpdate", &PostIKUpdate::OnIKPostUpdate)
      .Note("Raised each time the solver has finished an update, while the component is enabled.");
}

void PostIKUpdate::OnOnEnable() {
  if (_ik) _ik->OnPostUpdate.AddListener(engine::Bind(this, &PostIKUpdate::OnPostUpdate));
}

void PostIKUpdate::OnOnDisable() {
  // Names the same object and method as on enable to match that listener; _ik must still hold the
  // solver it held then.
  if (_ik) _ik->OnPostUpdate.RemoveListener(engine::Bind(this, &PostIKUpdate::OnPostUpdate));
}

}  // namespace characters
