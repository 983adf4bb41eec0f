#include "game/register.h"

#include "engine/base/type_registry.h"
#include "game/behaviours/sticky.h"

namespace game {

namespace {

void RegisterBehaviourTypes() {
  engine::RegisterEnum<TriggerMagnetObject::MagnetType>({{"Transform", 0}, {"Rigidbody", 1}});
  engine::Register<TriggerMagnetObject>();
  engine::Register<Stickable>();
  engine::Register<OnStickablePuppetGetUpSwitcher>();
}

}  // namespace

void RegisterGameTypes() {
  RegisterBehaviourTypes();
}

}  // namespace game
