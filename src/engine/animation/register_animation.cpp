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
  RegisterEnum<RagdollRig::Mode>({{"Active", 0}, {"Kinematic", 1}, {"Disabled", 2}});
  RegisterEnum<RagdollRig::State>({{"Alive", 0}, {"Dead", 1}, {"Frozen", 2}});
  RegisterEnum<RagdollMuscle::DisconnectMode>({{"Sever", 0}, {"Explode", 1}});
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
  RegisterEnum<FullBodyIK::Limb>({{"LeftHand", 0}, {"RightHand", 1}, {"LeftFoot", 2}, {"RightFoot", 3}});
  Register<IKBone>();
  Register<IKEffector>();
  Register<IKLimb>();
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
