/*
 * Enters the animation module's enums, plain data types, assets and components in the type
 * registry, in one function that takes no input and keeps no state of its own.
 */
#include "engine/animation/aim_ik.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_mixer.h"
#include "engine/animation/blend_assets.h"
#include "engine/animation/full_body_ik.h"
#include "engine/animation/ik_solver.h"
#include "engine/animation/limb_ik.h"
#include "engine/animation/look_at_ik.h"
#include "engine/animation/ragdoll_preset.h"
#include "engine/animation/ragdoll_rig.h"
#include "engine/animation/recoil.h"
#include "engine/animation/skeleton.h"
#include "engine/base/type_registry.h"
#include "engine/register.h"

namespace engine {

void RegisterAnimationTypes() {
  RegisterEnum<RagdollRig::Mode>();
  RegisterEnum<RagdollRig::State>();
  RegisterEnum<RagdollMuscle::DisconnectMode>();
  Register<BoneCurve>();
  Register<ClipEvent>();
  Register<AnimationClip>();
  Register<AvatarMask>();
  Register<BlendPoint>();
  Register<MixerTransition2D>();
  Register<MuscleWeights>();
  Register<RagdollPreset>();
  Register<Skeleton>();
  Register<AnimationMixer>();
  Register<RagdollMuscle>();
  Register<RagdollRig>();
  RegisterEnum<FullBodyIK::Limb>();
  Register<IKBone>();
  Register<IKEffector>();
  Register<IKLimb>();
  // Recoil's two row types and its base, IKSolver, are entered ahead of Recoil, whose description
  // has fields made of those rows and names that base. A new row type or base fits the same
  // pattern when it goes above the type that uses it.
  Register<Recoil::EffectorOffset>();
  Register<Recoil::BoneKick>();
  Register<IKSolver>();
  Register<AimIK>();
  Register<LookAtIK>();
  Register<LimbIK>();
  Register<FullBodyIK>();
  Register<Recoil>();
}

}  // namespace engine
