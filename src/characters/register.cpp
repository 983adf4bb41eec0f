#include "characters/register.h"

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/aim_ability.h"
#include "characters/abilities/auto_abilities.h"
#include "characters/abilities/climb_ability.h"
#include "characters/abilities/cover.h"
#include "characters/abilities/crouch_ability.h"
#include "characters/abilities/damagable_muscle.h"
#include "characters/abilities/damage_ability.h"
#include "characters/abilities/dash_ability.h"
#include "characters/abilities/drivable.h"
#include "characters/abilities/drivable_ability.h"
#include "characters/abilities/first_person_body.h"
#include "characters/abilities/footstep_ability.h"
#include "characters/abilities/full_body_ik_damage_reaction.h"
#include "characters/abilities/inventory_ability.h"
#include "characters/abilities/inventory_throw_ability.h"
#include "characters/abilities/jump_ability.h"
#include "characters/abilities/jump_pad.h"
#include "characters/abilities/ladder.h"
#include "characters/abilities/ladder_climb_ability.h"
#include "characters/abilities/look_at_ability.h"
#include "characters/abilities/nav_mesh_agent_ability.h"
#include "characters/abilities/puppet_ability.h"
#include "characters/abilities/puppet_jump_ability.h"
#include "characters/abilities/speed_abilities.h"
#include "characters/abilities/take_cover_ability.h"
#include "characters/ai/go_to_destination_attack_state_machine.h"
#include "characters/ai/patrol_follow_attack_state_machine.h"
#include "characters/ai/state_machine.h"
#include "characters/animation_monitor.h"
#include "characters/animation_players.h"
#include "characters/character_look.h"
#include "characters/character_settings.h"
#include "characters/ik_helpers.h"
#include "core/animation/animation_info.h"
#include "engine/base/type_registry.h"

namespace characters {

namespace {
void RegisterMovementTypes() {
  engine::Register<WalkAbility>();
  engine::Register<SprintAbility>();
  engine::Register<CrouchAbility>();
  engine::Register<DashAbility>();
  engine::Register<JumpAbility>();
  engine::Register<AutoJumpAbility>();
  engine::Register<AutoRunAbility>();
  engine::RegisterEnum<JumpPad::TriggerTypes>({{"TriggerEnterExit", 0}, {"CollisionEnterExit", 1}});
  engine::Register<JumpPad>();
  engine::RegisterEnum<FootstepAbility::AudioClipType>({{"Random", 0}, {"Tagged", 1}});
  engine::Register<TaggedAudioClip>();
  engine::Register<FootstepAbility>();
  engine::Register<NavMeshAgentAbility>();
  engine::Register<ClimbPointAnimation>();
  engine::Register<ClimbAbility>();
  engine::Register<Ladder>();
  engine::Register<LadderClimbAbility>();
  engine::Register<PuppetJumpAbility>();
  engine::Register<CharacterLook>();
  engine::Register<FirstPersonBody>();
}

void RegisterCombatTypes() {
  engine::Register<EquipmentSlotInputInfo>();
  engine::Register<EquipmentSlotHolder>();
  engine::Register<InventoryAbility>();
  engine::RegisterEnum<AimTargetTypes>(
      {{"None", 0}, {"TopDownAimInput", 1}, {"CameraForward", 2}, {"MousePoint", 3}});
  engine::Register<EquipmentSlotAim>();
  engine::Register<EquipmentSlotAimTargetType>();
  engine::Register<core::TagPair<items::EquipmentSlots>>();
  engine::Register<AimAbility>();
  engine::Register<LookAtAbility>();
  engine::Register<InventoryThrowAbility>();
  engine::Register<FullBodyIKDamageReaction>();
  engine::Register<Cover>();
  engine::RegisterEnum<TakeCoverAbility::CoverTypes>({{"CoverClass", 0}});
  engine::Register<TakeCoverAbility>();
  engine::Register<IDrivable>();
  engine::Register<SeatEvent>();
  engine::Register<ThrowOutPointsObject>();
  engine::Register<BaseDrivable>();
  engine::Register<VehicleAbilityInputInfo>();
  engine::Register<VehicleSeatInputInfo>();
  engine::Register<VehicleSeatAnimationInfo>();
  engine::Register<DrivableAbility>();
  using Patrol = PatrolFollowAttackStateMachine;
  engine::RegisterEnum<EnemyStateMachine::TargetTypes>({{"Damagable", 0}, {"SOTag", 1}});
  engine::RegisterEnum<Patrol::BehaviourStates>({{"PATROL", 0}, {"FOLLOW", 1}, {"ATTACK", 2}});
  engine::RegisterEnum<Patrol::VisionTypes>({{"None", 0},
                                             {"ColliderRaycastObjectsContainer", 1},
                                             {"ColliderTriggerObjectsContainer", 2},
                                             {"ConeOfView", 3}});
  engine::RegisterEnum<Patrol::FollowTypes>(
      {{"FollowNearestVisibleTarget", 0}, {"FollowFirstVisibleTarget", 1}});
  engine::Register<Patrol>();
  engine::RegisterEnum<GoToDestinationAttackStateMachine::BehaviourStates>(
      {{"GO_TO_DESTINATION", 0}, {"ATTACK", 1}});
  engine::Register<GoToDestinationAttackStateMachine>();
}
}  // namespace

void RegisterCharactersTypes() {
  // The one-shot description is the framework's; registering again is harmless.
  engine::Register<core::ClipTransition>();
  engine::Register<core::AnimationInfo>();

  engine::Register<StateEvent>();
  engine::Register<AbstractFiniteStateMachine>();

  engine::RegisterEnum<MovementMode>({{"None", 0}, {"Walking", 1}, {"Falling", 2}, {"OnlyRootMotion", 3}});
  engine::RegisterEnum<RotationMode>({{"None", 0},
                                      {"OrientToMovement", 1},
                                      {"OrientToCameraViewDirection", 2},
                                      {"OrientWithRootMotion", 3}});
  engine::Register<CharacterTuning>();
  engine::Register<CharacterSettings>();
  engine::Register<CharacterBody>();
  engine::Register<AbilityBase>();
  engine::Register<AbilityController>();
  engine::Register<AbilityControllerLink>();

  engine::Register<MixerTransition2DInfo>();
  engine::Register<AnimationMonitor>();
  engine::Register<AnimatedObject>();
  engine::Register<AnimationInfoPlayer>();
  engine::Register<IKWeightSetter>();
  engine::Register<PostIKUpdate>();

  engine::Register<core::TagPair<core::AnimationInfo>>();
  engine::Register<DamagePositionAnimationInfo>();
  engine::Register<DamageAbility>();
  engine::RegisterEnum<DamagableLink::EventType>({{"PreDamage", 0}, {"PostDamage", 1}});
  engine::Register<DamagableLink>();

  engine::RegisterEnum<PuppetStates>({{"Normal", 0}, {"Unpinned", 1}, {"GetUp", 2}, {"Dead", 3}});
  engine::RegisterEnum<WeightTypes>({{"Pinning", 0}, {"Mapping", 1}, {"Muscle", 2}});
  engine::Register<WeightState>();
  engine::Register<WeightBehaviour>();
  engine::Register<PuppetStateIndex>();
  engine::Register<PuppetAbility>();
  engine::Register<DamagableMuscle>();
  RegisterMovementTypes();
  RegisterCombatTypes();
}

}  // namespace characters
