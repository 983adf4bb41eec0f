/*
 * Registers the enumerations of controls and action maps in one call, so that data can give their
 * members by name.
 */
#include "engine/input/input_codes.h"

#include "engine/base/type_registry.h"
#include "engine/input/input_action_map.h"

namespace engine {

void RegisterInputCodes() {
  RegisterEnum<KeyCode>();
  RegisterEnum<MouseButton>();
  RegisterEnum<GamepadButton>();
  RegisterEnum<GamepadAxis>();
  RegisterEnum<GamepadStick>();
  RegisterEnum<CursorLockMode>();
  RegisterEnum<InputActionType>();
  RegisterEnum<InputBindingSource>();
}

}  // namespace engine
