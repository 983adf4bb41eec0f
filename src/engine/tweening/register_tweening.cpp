/*
 * Registers the tweening enums and the Curve type with the type registry.
 */
#include "engine/base/type_registry.h"
#include "engine/register.h"
#include "engine/tweening/tween.h"

namespace engine {

void RegisterTweeningTypes() {
  RegisterEnum<Ease>();
  RegisterEnum<LoopType>();
  RegisterEnum<UpdateType>();
  Register<Curve>();
}

}  // namespace engine
