// IKWeightSetter and PostIKUpdate: two small helpers beside the character's inverse kinematics.
//
// IKWeightSetter tweens the weight of its solvers (components of the scene, held by Ref) linearly
// to a target, all under one tween identifier, so a new target kills the tweens of the last.
// PostIKUpdate raises OnIKPostUpdate after every update of its solver while it is enabled.
#pragma once

#include <vector>

#include "engine/animation/ik_solver.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace characters {

class IKWeightSetter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<IKWeightSetter>& type);

  /// Tweens every solver's weight from its current value to `targetWeight` over the change time.
  void SetWeight(float targetWeight);

  std::vector<engine::Ref<engine::IKSolver>> _ikSolvers;
  bool _setWeightOnStart = false;
  float _weightOnStart = 0;
  float _weightChangeTime = 0;  // seconds

 private:
  void OnStart() override;

  int32_t _weightTweenID = 0;
};

class PostIKUpdate final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PostIKUpdate>& type);

  engine::Ref<engine::IKSolver> _ik;
  engine::Event<> OnIKPostUpdate;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnPostUpdate() { OnIKPostUpdate.Invoke(); }
};

}  // namespace characters
