#include "characters/ik_helpers.h"

#include <fmt/format.h>

#include <functional>

#include "engine/base/hash.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/tweening/tweens.h"

namespace characters {

void IKWeightSetter::Describe(engine::TypeBuilder<IKWeightSetter>& type) {
  type.Field("_ikSolvers", &IKWeightSetter::_ikSolvers)
      .Field("_setWeightOnStart", &IKWeightSetter::_setWeightOnStart)
      .Field("_weightOnStart", &IKWeightSetter::_weightOnStart)
      .Field("_weightChangeTime", &IKWeightSetter::_weightChangeTime)
      .Operation("SetWeight", &IKWeightSetter::SetWeight);
}

void IKWeightSetter::OnStart() {
  _weightTweenID = static_cast<int32_t>(engine::StableHash(fmt::format("{0}_WeightTween", GetInstanceID())));
  if (_setWeightOnStart) SetWeight(_weightOnStart);
}

void IKWeightSetter::SetWeight(float targetWeight) {
  engine::Tweens::KillById(_weightTweenID);
  for (const auto& ref : _ikSolvers) {
    engine::IKSolver* solver = ref.Get();
    if (!solver) continue;
    engine::Tweens::To(solver, std::function<float()>([solver] { return solver->GetWeight(); }),
                       std::function<void(float)>([solver](float weight) { solver->SetWeight(weight); }),
                       targetWeight, _weightChangeTime)
        .SetEase(engine::Ease::Linear)
        .SetId(_weightTweenID);
  }
}

void PostIKUpdate::Describe(engine::TypeBuilder<PostIKUpdate>& type) {
  type.Field("_ik", &PostIKUpdate::_ik).Field("OnIKPostUpdate", &PostIKUpdate::OnIKPostUpdate);
}

void PostIKUpdate::OnOnEnable() {
  if (_ik) _ik->OnPostUpdate.AddListener(engine::Bind(this, &PostIKUpdate::OnPostUpdate));
}

void PostIKUpdate::OnOnDisable() {
  if (_ik) _ik->OnPostUpdate.RemoveListener(engine::Bind(this, &PostIKUpdate::OnPostUpdate));
}

}  // namespace characters
