#include "characters/register.h"

#include "characters/abilities/ability_controller.h"
#include "characters/ai/state_machine.h"
#include "characters/animation_monitor.h"
#include "characters/animation_players.h"
#include "characters/character_settings.h"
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
  engine::RegisterEnum<RotationMode>(
      {{"None", 0}, {"OrientToMovement", 1}, {"OrientToCameraViewDirection", 2}, {"OrientWithRootMotion", 3}});
  engine::Register<CharacterSettings>();
  engine::Register<CharacterBody>();
  engine::Register<AbilityBase>();
  engine::Register<AbilityController>();
  engine::Register<AbilityControllerLink>();

  engine::Register<MixerTransition2DInfo>();
  engine::Register<AnimationMonitor>();
  engine::Register<AnimatedObject>();
  engine::Register<AnimationInfoPlayer>();
}

}  // namespace characters
