/*
 * Gives the type system the finger record's fields and gathers the registration of the input
 * module's types behind one call.
 */
#include "engine/base/type_registry.h"
#include "engine/input/finger.h"
#include "engine/input/input_action_map.h"
#include "engine/input/input_codes.h"
#include "engine/input/input_mapping.h"
#include "engine/input/player_input.h"
#include "engine/register.h"

namespace engine {

// The strings are the registered names, separate from the C++ members: renaming a member leaves
// its registered name as it was until the string is changed too.
void Finger::Describe(TypeBuilder<Finger>& type) {
  type.Field("index", &Finger::index)
      .Note("The finger's number: 0 for the mouse; real touches take the lowest free number from 1 up.")
      .Field("isMouse", &Finger::isMouse)
      .Note("Whether the mouse's left button stands in for this finger.")
      .Field("screenPosition", &Finger::screenPosition)
      .Note("Where the finger is, in pixels from the lower left of the window.")
      .Field("startScreenPosition", &Finger::startScreenPosition)
      .Note("Where the finger went down, in pixels from the lower left of the window.")
      .Field("isOverGui", &Finger::isOverGui)
      .Note("Whether the interface covers the finger's position now.")
      .Field("isCanceled", &Finger::isCanceled)
      .Note(
          "Let go by the system rather than lifted (focus lost, the device cancelled the touch, real touches "
          "took over); a cancelled finger is no gesture.");
}

// Calls the two grouped registration functions and registers the remaining types one by one; a
// type added to the module needs a line here or in one of those groups to be covered by this call.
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
