// The names of keys, mouse buttons and gamepad controls, shared by the device layer that feeds
// them, the input state that keeps them and the action maps that name them in data ("Space", "A",
// "South"). They are registered as enumerations, so data may name them or give their numbers.
#pragma once

#include <cstdint>

#include "engine/base/enum_names.h"

namespace engine {

enum class KeyCode : uint16_t {
  None = 0,
  // clang-format off
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash, Backquote,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  // clang-format on
  Count
};

enum class MouseButton : uint8_t { Left, Right, Middle, Count };

// Count counts the members; it names none of them.
constexpr EnumSpan NamedValues(KeyCode) {
  return {0, static_cast<int64_t>(KeyCode::Count) - 1};
}
constexpr EnumSpan NamedValues(MouseButton) {
  return {0, static_cast<int64_t>(MouseButton::Count) - 1};
}

/// Face buttons by position, so that every make of pad reads alike.
enum class GamepadButton : uint8_t {
  South,
  East,
  West,
  North,
  LeftShoulder,
  RightShoulder,
  Back,
  Start,
  LeftStick,
  RightStick,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};

/// Sticks read -1..1 with +Y up; triggers read 0..1.
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

constexpr EnumSpan NamedValues(GamepadButton) {
  return {0, static_cast<int64_t>(GamepadButton::Count) - 1};
}
constexpr EnumSpan NamedValues(GamepadAxis) {
  return {0, static_cast<int64_t>(GamepadAxis::Count) - 1};
}

enum class GamepadStick : uint8_t { Left, Right };

/// What the device layer does with the system cursor.
enum class CursorLockMode : uint8_t { None = 0, Locked = 1, Confined = 2 };

/// Registers the enumerations above, and those of action maps.
void RegisterInputCodes();

}  // namespace engine
