/*
 * Runs a world's animation in a fixed order each frame: undo last frame's changes, pose by the
 * mixers, adjust by the IK solvers, then let the ragdoll rigs read the result. Components add and
 * remove themselves through Of, which hooks Run into the Animate phase on first use. The lists
 * hold refs rather than owning the components.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animation_mixer.h"
#include "engine/animation/ik_solver.h"
#include "engine/animation/ragdoll_rig.h"
#include "engine/scene/world.h"

namespace engine {

AnimationSystem& AnimationSystem::Of(World& world) {
  AnimationSystem& system = world.Get<AnimationSystem>();
  // Without the flag each call would add another Run, and mixers would advance several times a
  // frame.
  if (!system._installed) {
    system._installed = true;
    world.AddSystem(FramePhase::Animate, [&world] {
      world.Get<AnimationSystem>().Run(static_cast<float>(world.Time().deltaTime));
    });
  }
  return system;
}

void AnimationSystem::Add(AnimationMixer* mixer) {
  // A mixer listed twice would play at double speed.
  if (std::find(_mixers.begin(), _mixers.end(), Ref<AnimationMixer>(mixer)) == _mixers.end())
    _mixers.emplace_back(mixer);
}
void AnimationSystem::Remove(AnimationMixer* mixer) {
  std::erase(_mixers, Ref<AnimationMixer>(mixer));
}
void AnimationSystem::Add(RagdollRig* rig) {
  if (std::find(_rigs.begin(), _rigs.end(), Ref<RagdollRig>(rig)) == _rigs.end()) _rigs.emplace_back(rig);
}
void AnimationSystem::Remove(RagdollRig* rig) {
  std::erase(_rigs, Ref<RagdollRig>(rig));
}

void AnimationSystem::Add(IKSolver* solver) {
  if (std::find(_solvers.begin(), _solvers.end(), Ref<IKSolver>(solver)) == _solvers.end())
    _solvers.emplace_back(solver);
}
void AnimationSystem::Remove(IKSolver* solver) {
  std::erase(_solvers, Ref<IKSolver>(solver));
}

void AnimationSystem::Run(float deltaTime) {
  std::erase_if(_mixers, [](const auto& m) { return !m; });
  std::erase_if(_rigs, [](const auto& r) { return !r; });
  std::erase_if(_solvers, [](const auto& s) { return !s; });
  // Copies: a hook may enable or disable components while the lists are walked.
  std::vector<Ref<AnimationMixer>>& mixers = _mixersNow;
  std::vector<Ref<RagdollRig>>& rigs = _rigsNow;
  std::vector<Ref<IKSolver>>& solvers = _solversNow;
  // Refilling kept lists reuses their memory. The refs are tested again in each loop because an
  // earlier call may have destroyed a component.
  mixers.assign(_mixers.begin(), _mixers.end());
  rigs.assign(_rigs.begin(), _rigs.end());
  solvers.assign(_solvers.begin(), _solvers.end());
  // Rigs write last in a frame, so they are undone first, before the solvers beneath them.
  for (auto& rig : rigs)
    if (rig) rig->RestoreAnimatedPose();
  // Last solver first: each puts back what it found, so the first restores the animated pose.
  for (auto it = solvers.rbegin(); it != solvers.rend(); ++it)
    if (*it) (*it)->RestorePose();
  // Runs after the restores, so bones no mixer writes do not carry last frame's IK into this one.
  for (auto& mixer : mixers)
    if (mixer) mixer->Evaluate(deltaTime);
  // All solvers prepare before the first one runs, so no Prepare sees bones another solver has
  // moved this frame.
  for (auto& solver : solvers)
    if (solver) solver->Prepare(deltaTime);
  for (auto& solver : solvers)
    if (solver) solver->Run();
  // Comes last so that the rigs' targets include the IK result.
  for (auto& rig : rigs)
    if (rig) rig->ReadTargetsAndMap(deltaTime);
}

}  // namespace engine
