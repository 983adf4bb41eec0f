// AnimationSystem: the per-world list of mixers, IK solvers and ragdoll rigs, run once a frame in
// FramePhase::Animate: rigs and solvers put back the animated pose, mixers evaluate, solvers bend
// the pose, then rigs read their targets and map the ragdoll onto the skeleton. Holds references only;
// components add and remove themselves when enabled and disabled.
#pragma once

#include <vector>

#include "engine/base/ref.h"

namespace engine {

class World;
class AnimationMixer;
class RagdollRig;
class IKSolver;

class AnimationSystem {
 public:
  /// The world's system, its frame hook installed on first use.
  static AnimationSystem& Of(World& world);
  void Add(AnimationMixer* mixer);
  void Remove(AnimationMixer* mixer);
  void Add(RagdollRig* rig);
  void Remove(RagdollRig* rig);
  void Add(IKSolver* solver);
  void Remove(IKSolver* solver);
  void Run(float deltaTime);

 private:
  bool _installed = false;
  std::vector<Ref<AnimationMixer>> _mixers;
  std::vector<Ref<RagdollRig>> _rigs;
  std::vector<Ref<IKSolver>> _solvers;
  // The lists as a run began (hooks may change the lists while they are walked), kept for their
  // storage.
  std::vector<Ref<AnimationMixer>> _mixersNow;
  std::vector<Ref<RagdollRig>> _rigsNow;
  std::vector<Ref<IKSolver>> _solversNow;
};

}  // namespace engine
