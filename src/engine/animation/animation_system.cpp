#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animation_mixer.h"
#include "engine/animation/ragdoll_rig.h"
#include "engine/scene/world.h"

namespace engine {

AnimationSystem& AnimationSystem::Of(World& world) {
  AnimationSystem& system = world.Get<AnimationSystem>();
  if (!system._installed) {
    system._installed = true;
    world.AddSystem(FramePhase::Animate, [&world] {
      world.Get<AnimationSystem>().Run(static_cast<float>(world.Time().deltaTime));
    });
  }
  return system;
}

void AnimationSystem::Add(AnimationMixer* mixer) {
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

void AnimationSystem::Run(float deltaTime) {
  std::erase_if(_mixers, [](const auto& m) { return !m; });
  std::erase_if(_rigs, [](const auto& r) { return !r; });
  // Copies: a hook may enable or disable components while the lists are walked.
  std::vector<Ref<AnimationMixer>> mixers = _mixers;
  std::vector<Ref<RagdollRig>> rigs = _rigs;
  for (auto& rig : rigs)
    if (rig) rig->RestoreAnimatedPose();
  for (auto& mixer : mixers)
    if (mixer) mixer->Evaluate(deltaTime);
  for (auto& rig : rigs)
    if (rig) rig->ReadTargetsAndMap(deltaTime);
}

}  // namespace engine
