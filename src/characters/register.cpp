#include "characters/register.h"

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/damagable_muscle.h"
#include "characters/abilities/damage_ability.h"
#include "characters/abilities/puppet_ability.h"
#include "characters/ai/state_machine.h"
#include "characters/animation_monitor.h"
#include "characters/animation_players.h"
#include "characters/character_settings.h"
#include "characters/ik_helpers.h"
#include "core/timing/animation_info.h"
#include "engine/base/type_registry.h"

namespace characters {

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
}

}  // namespace characters
