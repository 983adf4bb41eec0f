#include "engine/base/type_registry.h"
#include "engine/input/input_action_map.h"
#include "engine/input/input_codes.h"
#include "engine/input/input_mapping.h"
#include "engine/input/player_input.h"
#include "engine/register.h"

namespace engine {

void RegisterInputTypes() {
  RegisterInputCodes();
  RegisterInputMappingTypes();
  Register<InputBinding>();
  Register<InputAction>();
  Register<InputActionMap>();
  Register<PlayerInput>();
}

}  // namespace engine
