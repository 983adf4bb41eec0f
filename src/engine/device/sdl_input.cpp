/*
 * Translates SDL events into calls on an Input. FeedSdlEvent takes one event, turns window points
 * or touch fractions into pixels counted from the lower left, and looks up keys, buttons and axes
 * through the helper functions; what has no counterpart is dropped. Nothing is kept between events
 * here, so each one is translated from its own fields and the scale and size passed with it.
 */
#include "engine/device/sdl_input_private.h"
#include "engine/input/input.h"
#include "engine/input/input_codes.h"

namespace engine {
namespace {

// Scancodes name a key's physical position, not its label: on a French layout the key marked A
// gives KeyCode::Q. The three ranges are mapped by offset, so KeyCode must keep its letters, the
// digits 1 to 9 and F1 to F12 consecutive and in this order; SDL_SCANCODE_C, for example, is 2
// past A and gives the value of KeyCode::A plus 2.
KeyCode ToKeyCode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
  // SDL places 0 after 9, outside this run, so it has its own case in the switch.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_0:
      return KeyCode::Digit0;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
      return KeyCode::Enter;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_DELETE:
      return KeyCode::Delete;
    case SDL_SCANCODE_INSERT:
      return KeyCode::Insert;
    case SDL_SCANCODE_HOME:
      return KeyCode::Home;
    case SDL_SCANCODE_END:
      return KeyCode::End;
    case SDL_SCANCODE_PAGEUP:
      return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return KeyCode::PageDown;
    case SDL_SCANCODE_LEFT:
      return KeyCode::Left;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::Right;
    case SDL_SCANCODE_UP:
      return KeyCode::Up;
    case SDL_SCANCODE_DOWN:
      return KeyCode::Down;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
      return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
      return KeyCode::RightAlt;
    case SDL_SCANCODE_MINUS:
      return KeyCode::Minus;
    case SDL_SCANCODE_EQUALS:
      return KeyCode::Equals;
    case SDL_SCANCODE_LEFTBRACKET:
      return KeyCode::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
      return KeyCode::RightBracket;
    case SDL_SCANCODE_SEMICOLON:
      return KeyCode::Semicolon;
    case SDL_SCANCODE_APOSTROPHE:
      return KeyCode::Quote;
    case SDL_SCANCODE_COMMA:
      return KeyCode::Comma;
    case SDL_SCANCODE_PERIOD:
      return KeyCode::Period;
    case SDL_SCANCODE_SLASH:
      return KeyCode::Slash;
    case SDL_SCANCODE_BACKSLASH:
      return KeyCode::Backslash;
    case SDL_SCANCODE_GRAVE:
      return KeyCode::Backquote;
    default:
      // Keys without a case, the keypad among them, end as None, which FeedSdlEvent takes as a
      // sign to drop the event.
      return KeyCode::None;
  }
}

// Writes `out` only when it returns true. The caller passes an uninitialized variable, so it must
// not read it after false, as happens for the extra side buttons.
bool ToMouseButton(uint8_t button, MouseButton& out) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      out = MouseButton::Left;
      return true;
    case SDL_BUTTON_RIGHT:
      out = MouseButton::Right;
      return true;
    case SDL_BUTTON_MIDDLE:
      out = MouseButton::Middle;
      return true;
    default:
      return false;
  }
}

// The lettered face buttons become compass positions: A is South, B East, X West and Y North.
// Buttons without a case, such as the guide button, return false and leave `out` unset.
bool ToGamepadButton(uint8_t button, GamepadButton& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      out = GamepadButton::South;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      out = GamepadButton::East;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      out = GamepadButton::West;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      out = GamepadButton::North;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      out = GamepadButton::LeftShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      out = GamepadButton::RightShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      out = GamepadButton::Back;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = GamepadButton::Start;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      out = GamepadButton::LeftStick;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      out = GamepadButton::RightStick;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      out = GamepadButton::DPadUp;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      out = GamepadButton::DPadDown;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      out = GamepadButton::DPadLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      out = GamepadButton::DPadRight;
      return true;
    default:
      return false;
  }
}

bool ToGamepadAxis(uint8_t axis, GamepadAxis& out) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      out = GamepadAxis::LeftX;
      return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
      out = GamepadAxis::LeftY;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      out = GamepadAxis::RightX;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      out = GamepadAxis::RightY;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      out = GamepadAxis::LeftTrigger;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      out = GamepadAxis::RightTrigger;
      return true;
    default:
      return false;
  }
}

}  // namespace

void FeedSdlEvent(Input& input, const SDL_Event& event, float pointScale, Vector2 pixelSize) {
  // SDL counts points from the top left, so y is scaled and then taken from the height in pixels.
  // With a pointScale of 2 and a pixelSize of 1600 by 1200, the point (100, 50) becomes (200,
  // 1100).
  auto toPixels = [&](int x, int y) {
    return Vector2(static_cast<float>(x) * pointScale, pixelSize.y - static_cast<float>(y) * pointScale);
  };
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // The finger events below already report touches; letting their mouse copies through would
      // report each touch twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // made up from a touch
      input.FeedMouseMove(toPixels(event.motion.x, event.motion.y));
      // A movement has no origin, so it is only scaled and its y sign turned: (3, 4) at a scale of
      // 2 gives (6, -8).
      input.FeedMouseMotion(Vector2(static_cast<float>(event.motion.xrel) * pointScale,
                                    -static_cast<float>(event.motion.yrel) * pointScale));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      MouseButton button;
      if (!ToMouseButton(event.button.button, button)) return;
      // The position goes first, so that the button change is fed with the pointer already where
      // the click happened, even if no motion event came before it.
      input.FeedMouseMove(toPixels(event.button.x, event.button.y));
      input.FeedMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      return;
    }
    case SDL_MOUSEWHEEL:
      // The precise fields keep the fractions of a step that smooth wheels and touchpads report.
      input.FeedMouseWheel(Vector2(event.wheel.preciseX, event.wheel.preciseY));
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // SDL repeats SDL_KEYDOWN while a key is held; dropping the repeats leaves one down per
      // press. Repeated characters still arrive as SDL_TEXTINPUT.
      if (event.key.repeat) return;
      if (KeyCode key = ToKeyCode(event.key.keysym.scancode); key != KeyCode::None)
        input.FeedKey(key, event.type == SDL_KEYDOWN);
      return;
    case SDL_TEXTINPUT:
      // This is UTF-8 text with layout and modifiers already applied, fed separately from the key
      // codes.
      input.FeedText(event.text.text);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      FingerPhase phase = event.type == SDL_FINGERDOWN ? FingerPhase::Began
                          : event.type == SDL_FINGERUP ? FingerPhase::Ended
                                                       : FingerPhase::Moved;
      // Finger positions are fractions of the window, so they are multiplied by the pixel size and
      // pointScale plays no part. In 1600 by 1200 pixels, (0.25, 0.25) becomes (400, 900).
      Vector2 position(event.tfinger.x * pixelSize.x, (1.0f - event.tfinger.y) * pixelSize.y);
      input.FeedFinger(static_cast<int64_t>(event.tfinger.fingerId), phase, position);
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // SDL sends button and axis events only for controllers that have been opened.
      SDL_GameControllerOpen(event.cdevice.which);
      input.FeedGamepadConnected(event.cdevice.which, true);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      input.FeedGamepadConnected(event.cdevice.which, false);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton button;
      if (ToGamepadButton(event.cbutton.button, button))
        input.FeedGamepadButton(event.cbutton.which, button, event.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      GamepadAxis axis;
      // Sticks run from -32768 to 32767, so one end gives exactly 1 and the other a hair below -1;
      // triggers run from 0 to 1. The sign stays SDL's, so a stick pushed down is positive here,
      // while mouse y is turned to grow upward.
      if (ToGamepadAxis(event.caxis.axis, axis))
        input.FeedGamepadAxis(event.caxis.which, axis, static_cast<float>(event.caxis.value) / 32767.0f);
      return;
    }
    default:
      return;
  }
}

}  // namespace engine
