#include "engine/base/type_registry.h"
#include "engine/input/finger.h"
#include "engine/input/input_action_map.h"
#include "engine/input/input_codes.h"
#include "engine/input/input_mapping.h"
#include "engine/input/player_input.h"
#include "engine/register.h"

namespace engine {

void Finger::Describe(TypeBuilder<Finger>& type) {
  type.Field("index", &Finger::index)
      .Field("isMouse", &Finger::isMouse)
      .Field("screenPosition", &Finger::screenPosition)
      .Field("startScreenPosition", &Finger::startScreenPosition)
      .Field("isOverGui", &Finger::isOverGui)
      .Field("isCanceled", &Finger::isCanceled);
}

void RegisterInputTypes() {
  Register<Finger>();
  RegisterInputCodes();
  RegisterInputMappingTypes();
  Register<InputBinding>();
  Register<InputAction>();
  Register<InputActionMap>();
  Register<PlayerInput>();
}

}  // namespace engine
