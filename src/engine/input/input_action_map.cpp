/*
 * Binds action maps to their data format and looks actions up by number or name. The Describe
 * methods tie the keys used in files to members, while the Serde specialization checks the numbers
 * as a list is read. AddAction holds maps built in code to the same rule: numbers are 0 or more
 * and unique in a map. The string passed to Field is the key that files use, so renaming one
 * breaks the data that has it.
 */
#include "engine/input/input_action_map.h"

#include <fmt/format.h>

#include "engine/base/errors.h"

namespace engine {

/// The action list of a map: a list of actions whose numbers are checked as it is read.
template <>
struct Serde<InputActionMap::ActionList> {
  using List = std::vector<InputAction>;
  // Reports the plain list's type, so the wrapper does not show as a level of its own in the data.
  static const TypeInfo& Type() { return Serde<List>::Type(); }
  // Reads the whole list first, then compares each action with those before it, so a clash is
  // reported at the later one. For numbers 0, 1, 0 the failure is placed at entry 2 and names the
  // action at entry 0.
  static void Read(InputActionMap::ActionList& value, const DataNode& node, LoadContext& context) {
    Serde<List>::Read(value.actions, node, context);
    for (size_t i = 0; i < value.actions.size(); ++i) {
      const int id = value.actions[i].id;
      if (id < 0) node[i].Fail(fmt::format("an action needs a number of 0 or more, found {}", id));
      for (size_t j = 0; j < i; ++j)
        if (value.actions[j].id == id)
          node[i].Fail(fmt::format("action number {} is already \"{}\"", id, value.actions[j].name));
    }
  }
  static void Write(const InputActionMap::ActionList& value, DataWriter& out) {
    Serde<List>::Write(value.actions, out);
  }
};

// A binding is one flat record: the fields for all kinds of control sit side by side, and source
// says which of them count.
void InputBinding::Describe(TypeBuilder<InputBinding>& type) {
  type.Field("source", &InputBinding::source)
      .Note(
          "Which control the binding reads: a key, a mouse button, a gamepad button, axis or stick, a "
          "finger, four keys, a custom controller's element, or the mouse's move or wheel.")
      .Field("key", &InputBinding::key)
      .Note("The key read by a Key binding.")
      .Field("mouseButton", &InputBinding::mouseButton)
      .Note("The mouse button read by a MouseButton binding.")
      .Field("gamepadButton", &InputBinding::gamepadButton)
      .Note("The gamepad button read by a GamepadButton binding.")
      .Field("gamepadAxis", &InputBinding::gamepadAxis)
      .Note("The gamepad axis read by a GamepadAxis binding, 0 inside the dead zone.")
      .Field("stick", &InputBinding::stick)
      .Note("The stick read by a GamepadStick binding, as a 2D vector, 0 inside the dead zone.")
      .Field("up", &InputBinding::up)
      .Note("The key of a Composite binding that reads +y.")
      .Field("down", &InputBinding::down)
      .Note("The key of a Composite binding that reads -y.")
      .Field("left", &InputBinding::left)
      .Note("The key of a Composite binding that reads -x.")
      .Field("right", &InputBinding::right)
      .Note("The key of a Composite binding that reads +x.")
      .Field("element", &InputBinding::element)
      .Note(
          "The element of a custom controller read by CustomButton and CustomAxis; for MouseDelta and "
          "MouseWheel, 1 reads y as the one-axis value instead of x.")
      .Field("scale", &InputBinding::scale)
      .Note("Multiplies what the control reads; -1 turns an axis round, 0 silences it.");
}

// Only id is required. An action without a type is a Button, as that is the member's default.
void InputAction::Describe(TypeBuilder<InputAction>& type) {
  type.Field("id", &InputAction::id, Required)
      .Note("The action's number, unique in its map and 0 or more; required.")
      .Field("name", &InputAction::name)
      .Note("The action's name, by which it can also be read.")
      .Field("type", &InputAction::type)
      .Note("Button (pressed at 0.5 and beyond), Value (one axis) or Vector2 (two axes, at most 1 long).")
      .Field("bindings", &InputAction::bindings)
      .Note("The controls bound to the action; the strongest reading wins.");
}

// _actions is an ActionList and not a bare vector, which is what selects the checking Serde above.
void InputActionMap::Describe(TypeBuilder<InputActionMap>& type) {
  type.Base<DataAsset>()
      .Field("_name", &InputActionMap::_name)
      .Note("The map's name, by which a player enables or disables it.")
      .Field("_actions", &InputActionMap::_actions)
      .Note(
          "The map's actions; two with the same number, or a number below 0, are refused with the place in "
          "the file.")
      .Field("_enabledByDefault", &InputActionMap::_enabledByDefault)
      .Note("Whether a player given this map starts with it enabled.");
}

const InputAction* InputActionMap::FindAction(int id) const {
  for (const InputAction& action : _actions.actions)
    if (action.id == id) return &action;
  return nullptr;
}

// Names are not checked for duplicates, so the first action with the name wins. The pointer leads
// into the map's vector, and a later AddAction may move the actions and leave it dangling.
const InputAction* InputActionMap::FindAction(std::string_view name) const {
  for (const InputAction& action : _actions.actions)
    if (action.name == name) return &action;
  return nullptr;
}

void InputActionMap::AddAction(InputAction action) {
  // Checked before anything changes, so a refused action leaves the map as it was. With number 3
  // present, adding another 3 throws, as does adding -1.
  if (action.id < 0 || FindAction(action.id))
    throw ArgumentError(fmt::format("input action number {} is below 0 or already taken", action.id));
  _actions.actions.push_back(std::move(action));
}

}  // namespace engine
