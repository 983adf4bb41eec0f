// Input actions in data: named, numbered actions and the controls bound to them.
//
// An action map is a data asset; the input mapping (input_mapping.h) looks actions up by number
// across every map it was given, and each player reads the bindings of the maps enabled for it
// against the controllers it holds. A map's file names actions and controls by name:
//
//   { "_name": "Gameplay", "_actions": [
//       { "id": 0, "name": "Move", "type": "Vector2", "bindings": [
//           { "source": "Composite", "up": "W", "down": "S", "left": "A", "right": "D" },
//           { "source": "GamepadStick", "stick": "Left" } ] },
//       { "id": 1, "name": "Fire", "bindings": [ { "source": "Key", "key": "Space" } ] } ] }
//
// Two actions of one map with the same number, or a number below 0, are refused with the place
// in the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/data_asset.h"
#include "engine/base/math.h"
#include "engine/base/type_slot.h"
#include "engine/input/input_codes.h"

namespace engine {

/// Button: pressed at 0.5 and beyond. Value: one axis. Vector2: two axes, at most 1 long.
enum class InputActionType : uint8_t { Button = 0, Value = 1, Vector2 = 2 };

/// Which control a binding reads. Keys, buttons and fingers read 0 or 1.
enum class InputBindingSource : uint8_t {
  Key = 0,
  MouseButton = 1,
  GamepadButton = 2,
  GamepadAxis = 3,
  GamepadStick = 4,  // a vector2
  Finger = 5,        // any finger down; as a vector2, the first finger's position in pixels
  Composite = 6,     // four keys making a vector2: up, down, left, right
  CustomButton = 7,  // element `element` of a custom controller
  CustomAxis = 8,
  // The mouse's move over the frame, in pixels, and the wheel's turn: vector2s, whose x is their
  // one-axis value, or y for `element` 1.
  MouseDelta = 9,
  MouseWheel = 10,
};

struct InputBinding {
  static void Describe(TypeBuilder<InputBinding>& type);

  InputBindingSource source = InputBindingSource::Key;
  KeyCode key = KeyCode::None;
  MouseButton mouseButton = MouseButton::Left;
  GamepadButton gamepadButton = GamepadButton::South;
  GamepadAxis gamepadAxis = GamepadAxis::LeftX;
  GamepadStick stick = GamepadStick::Left;
  KeyCode up = KeyCode::None;
  KeyCode down = KeyCode::None;
  KeyCode left = KeyCode::None;
  KeyCode right = KeyCode::None;
  int element = 0;
  /// Multiplies what the control reads (-1 turns an axis round).
  float scale = 1.0f;
};

struct InputAction {
  static void Describe(TypeBuilder<InputAction>& type);

  int id = -1;
  std::string name;
  InputActionType type = InputActionType::Button;
  std::vector<InputBinding> bindings;
};

class InputActionMap final : public DataAsset {
 public:
  static void Describe(TypeBuilder<InputActionMap>& type);

  const std::string& GetMapName() const { return _name; }
  const std::vector<InputAction>& GetActions() const { return _actions.actions; }
  /// Whether a player that is given this map starts with it enabled.
  bool IsEnabledByDefault() const { return _enabledByDefault; }
  const InputAction* FindAction(int id) const;
  const InputAction* FindAction(std::string_view name) const;

  /// For maps built in code; a number already taken or below 0 throws ArgumentError.
  void AddAction(InputAction action);

  /// The action list, read through its own check of the numbers.
  struct ActionList {
    std::vector<InputAction> actions;
  };

 private:
  std::string _name;
  ActionList _actions;
  bool _enabledByDefault = true;
};

}  // namespace engine
