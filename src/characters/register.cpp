/*
 * Enters the module's data-described types and enums in the engine's type registry, through one
 * public function and two file-local lists. RegisterCharactersTypes enters the shared types first,
 * such as the animation descriptions, the state machine base, the character body and AbilityBase,
 * then calls the movement list and the combat list. Nothing is kept here between calls; the
 * registry holds the result. The lists are written by hand, so a new type needs both its header
 * above and a line in one of them.
 */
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
// Called near the end of RegisterCharactersTypes, so AbilityBase, AnimationInfo and PuppetAbility
// are already registered when these abilities and their helper types are entered.
void RegisterMovementTypes() {
  engine::Register<WalkAbility>();
  engine::Register<SprintAbility>();
  engine::Register<CrouchAbility>();
  engine::Register<DashAbility>();
  engine::Register<JumpAbility>();
  engine::Register<AutoJumpAbility>();
  engine::Register<AutoRunAbility>();
  // An enum takes RegisterEnum and an entry of its own, even when it is nested in a class. Where
  // that class is listed too, the enum stands ahead of it; keep this order when adding one.
  engine::RegisterEnum<JumpPad::TriggerTypes>();
  engine::Register<JumpPad>();
  engine::RegisterEnum<FootstepAbility::AudioClipType>();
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

// Covers inventory, aiming, cover, vehicles and the enemy state machines. It runs last of all,
// after the shared types and the movement list.
void RegisterCombatTypes() {
  engine::Register<EquipmentSlotInputInfo>();
  engine::Register<EquipmentSlotHolder>();
  engine::Register<InventoryAbility>();
  engine::RegisterEnum<AimTargetTypes>();
  engine::Register<EquipmentSlotAim>();
  engine::Register<EquipmentSlotAimTargetType>();
  // A template has no entry as a whole: each instance is a separate type, so this pair and the
  // AnimationInfo pair in RegisterCharactersTypes are registered separately. Its element type,
  // items::EquipmentSlots, is not entered by this module, which is one reason the items'
  // registration has to come first.
  engine::Register<core::TagPair<items::EquipmentSlots>>();
  engine::Register<AimAbility>();
  engine::Register<LookAtAbility>();
  engine::Register<InventoryThrowAbility>();
  engine::Register<FullBodyIKDamageReaction>();
  engine::Register<Cover>();
  engine::RegisterEnum<TakeCoverAbility::CoverTypes>();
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
  // For EnemyStateMachine only the nested enum is entered here. The concrete machines, Patrol and
  // GoToDestinationAttackStateMachine, get full entries after their own enums.
  engine::RegisterEnum<EnemyStateMachine::TargetTypes>();
  engine::RegisterEnum<Patrol::BehaviourStates>();
  engine::RegisterEnum<Patrol::VisionTypes>();
  engine::RegisterEnum<Patrol::FollowTypes>();
  engine::Register<Patrol>();
  engine::RegisterEnum<GoToDestinationAttackStateMachine::BehaviourStates>();
  engine::Register<GoToDestinationAttackStateMachine>();
}
}  // namespace

// Works from the general to the specific: descriptions and base types, then the types that build
// on them, then the two lists above. When adding a type, place it after the types it holds by
// value and after its enums, as the existing entries do.
void RegisterCharactersTypes() {
  // The one-shot description is the framework's; registering again is harmless.
  engine::Register<core::ClipTransition>();
  // Follows ClipTransition because it holds one by value as its first field.
  engine::Register<core::AnimationInfo>();

  // AbstractFiniteStateMachine goes in here, well before the concrete state machines that the
  // combat list enters.
  engine::Register<StateEvent>();
  engine::Register<AbstractFiniteStateMachine>();

  engine::RegisterEnum<MovementMode>();
  engine::RegisterEnum<RotationMode>();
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

  // Needs AnimationInfo, its element type, which was entered at the top of this function.
  engine::Register<core::TagPair<core::AnimationInfo>>();
  engine::Register<DamagePositionAnimationInfo>();
  engine::Register<DamageAbility>();
  engine::RegisterEnum<DamagableLink::EventType>();
  engine::Register<DamagableLink>();

  // The puppet enums precede the weight types and PuppetAbility; the movement list later adds
  // PuppetJumpAbility, so this group stays ahead of that call.
  engine::RegisterEnum<PuppetStates>();
  engine::RegisterEnum<WeightTypes>();
  engine::Register<WeightState>();
  engine::Register<WeightBehaviour>();
  engine::Register<PuppetStateIndex>();
  engine::Register<PuppetAbility>();
  engine::Register<DamagableMuscle>();
  RegisterMovementTypes();
  RegisterCombatTypes();
}

}  // namespace characters
