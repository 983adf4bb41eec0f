#include "engine/input/input_action_map.h"

#include <fmt/format.h>

#include "engine/base/errors.h"
#include "engine/base/serde.h"

namespace engine {

/// The action list of a map: a list of actions whose numbers are checked as it is read.
template <>
struct Serde<InputActionMap::ActionList> {
  using List = std::vector<InputAction>;
  static const TypeInfo& Type() { return Serde<List>::Type(); }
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

void InputBinding::Describe(TypeBuilder<InputBinding>& type) {
  type.Field("source", &InputBinding::source)
      .Field("key", &InputBinding::key)
      .Field("mouseButton", &InputBinding::mouseButton)
      .Field("gamepadButton", &InputBinding::gamepadButton)
      .Field("gamepadAxis", &InputBinding::gamepadAxis)
      .Field("stick", &InputBinding::stick)
      .Field("up", &InputBinding::up)
      .Field("down", &InputBinding::down)
      .Field("left", &InputBinding::left)
      .Field("right", &InputBinding::right)
      .Field("element", &InputBinding::element)
      .Field("scale", &InputBinding::scale);
}

void InputAction::Describe(TypeBuilder<InputAction>& type) {
  type.Field("id", &InputAction::id, Required)
      .Field("name", &InputAction::name)
      .Field("type", &InputAction::type)
      .Field("bindings", &InputAction::bindings);
}

void InputActionMap::Describe(TypeBuilder<InputActionMap>& type) {
  type.Base<DataAsset>()
      .Field("_name", &InputActionMap::_name)
      .Field("_actions", &InputActionMap::_actions)
      .Field("_enabledByDefault", &InputActionMap::_enabledByDefault);
}

const InputAction* InputActionMap::FindAction(int id) const {
  for (const InputAction& action : _actions.actions)
    if (action.id == id) return &action;
  return nullptr;
}

const InputAction* InputActionMap::FindAction(std::string_view name) const {
  for (const InputAction& action : _actions.actions)
    if (action.name == name) return &action;
  return nullptr;
}

void InputActionMap::AddAction(InputAction action) {
  if (action.id < 0 || FindAction(action.id))
    throw ArgumentError(fmt::format("input action number {} is below 0 or already taken", action.id));
  _actions.actions.push_back(std::move(action));
}

}  // namespace engine
