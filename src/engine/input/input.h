// Input: the state of fingers, keyboard, mouse and gamepads in one world, a per-world service.
//
// The device layer feeds what it hears through the Feed calls at any time between frames; the
// world's input phase applies it all, in order, at the start of the next frame. So "down this
// frame" and "up this frame" hold for exactly one frame, and a key pressed and released between
// two frames reads as down and up in the same frame without ever being held. Positions are in
// pixels from the lower left of the window. The mouse's left button is finger 0 until the first
// real touch arrives; from then on only touches make fingers. Losing focus lets go of everything
// (fingers end cancelled), and no finger goes down until the focus is back.
#pragma once

#include <array>
#include <bitset>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/input/finger.h"
#include "engine/input/input_codes.h"

namespace engine {

class Input {
 public:
  static constexpr int kMaxGamepads = 8;
  /// A tap lifts within this many unscaled seconds of going down...
  static constexpr double kTapSeconds = 0.25;
  /// ...having moved no more than this many pixels.
  static constexpr float kTapPixels = 10.0f;

  /// Adds its frame step to the current world's input phase.
  Input();

  // Fed by the device layer.
  /// A touch by the device's own id: Began for a live id only moves it; Moved, Ended and Canceled
  /// for an unknown id do nothing. Canceled lifts without a tap.
  void FeedFinger(int64_t touchId, FingerPhase phase, Vector2 positionPixels);
  /// The pointer moved to a position; the move also counts toward the frame's mouse delta.
  void FeedMouseMove(Vector2 positionPixels);
  /// A move without a position (a locked cursor): only the mouse delta.
  void FeedMouseMotion(Vector2 deltaPixels);
  void FeedMouseButton(MouseButton button, bool down);
  void FeedMouseWheel(Vector2 delta);
  void FeedKey(KeyCode key, bool down);
  /// Text typed, in UTF-8 (separate from keys: one key may type several characters or none).
  void FeedText(std::string_view text);
  void FeedGamepadConnected(int index, bool connected);
  void FeedGamepadButton(int index, GamepadButton button, bool down);
  /// Sticks -1..1 with +Y up, triggers 0..1; values beyond are clamped.
  void FeedGamepadAxis(int index, GamepadAxis axis, float value);
  void FeedFocus(bool focused);
  void SetScreenSize(Vector2 pixels) { _screenSize = pixels; }

  /// Applies what was fed since the last frame and raises the finger events. The world calls it.
  void Advance();

  // Fingers
  /// Every finger down now or lifted this frame, by index.
  const std::vector<Finger>& GetFingers() const { return _fingers; }
  /// The finger with that index, or null.
  const Finger* FindFinger(int index) const;
  /// Raised in the input phase: once when a finger goes down, every frame while it is down
  /// (the first included), once when it lifts, and on a tap after the lift; by kind of event,
  /// then by finger index.
  Event<const Finger&> OnFingerDown;
  Event<const Finger&> OnFingerUpdate;
  Event<const Finger&> OnFingerUp;
  Event<const Finger&> OnFingerTap;
  /// Adds a test of whether a point lies over an interface (the canvas, the console's windows).
  void AddGuiHitTest(std::function<bool(Vector2)> test) { _guiHitTests.push_back(std::move(test)); }
  bool IsOverGui(Vector2 positionPixels) const {
    for (const auto& test : _guiHitTests)
      if (test(positionPixels)) return true;
    return false;
  }

  // Keyboard
  bool GetKey(KeyCode key) const { return Test(_keys.held, key); }
  bool GetKeyDown(KeyCode key) const { return Test(_keys.down, key); }
  bool GetKeyUp(KeyCode key) const { return Test(_keys.up, key); }
  const std::string& GetTypedText() const { return _typedText; }

  // Mouse
  Vector2 GetMousePosition() const { return _mousePosition; }
  /// How far the mouse moved during the last frame, in pixels (+Y up).
  Vector2 GetMouseDelta() const { return _mouseDelta; }
  Vector2 GetMouseWheel() const { return _mouseWheel; }
  bool GetMouseButton(MouseButton button) const { return Test(_mouse.held, button); }
  bool GetMouseButtonDown(MouseButton button) const { return Test(_mouse.down, button); }
  bool GetMouseButtonUp(MouseButton button) const { return Test(_mouse.up, button); }
  /// What the device layer should do with the cursor; read by it every frame.
  CursorLockMode GetCursorLockMode() const { return _cursorLockMode; }
  void SetCursorLockMode(CursorLockMode mode) { _cursorLockMode = mode; }
  /// Whether the pointer is drawn; read by the device layer every frame like the lock mode.
  bool GetCursorVisible() const { return _cursorVisible; }
  void SetCursorVisible(bool visible) { _cursorVisible = visible; }

  // Gamepads (an index outside 0..kMaxGamepads-1 reads as a pad that is not there)
  bool IsGamepadConnected(int index) const;
  bool GetGamepadButton(int index, GamepadButton button) const;
  bool GetGamepadButtonDown(int index, GamepadButton button) const;
  float GetGamepadAxis(int index, GamepadAxis axis) const;

  Vector2 GetScreenSize() const { return _screenSize; }

 private:
  template <size_t N>
  struct Buttons {
    std::bitset<N> held, down, up;
    void Set(size_t which, bool pressed);
    void NewFrame() { down.reset(), up.reset(); }
    void ReleaseAll();
  };
  struct Gamepad {
    bool connected = false;
    Buttons<static_cast<size_t>(GamepadButton::Count)> buttons;
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
  };
  struct Touch {
    int64_t touchId;
    int index;
  };
  enum class FedKind : uint8_t {
    Finger,
    MouseMove,
    MouseMotion,
    MouseButton,
    Wheel,
    Key,
    Text,
    PadConnect,
    PadButton,
    PadAxis,
    Focus
  };
  struct Fed {
    FedKind kind;
    int64_t id = 0;  // touch id, gamepad index
    int code = 0;    // key, button, axis, finger phase
    bool down = false;
    Vector2 position{0.0f};
    std::string text;
  };

  template <class B, class E>
  static bool Test(const B& bits, E code) {
    size_t i = static_cast<size_t>(code);
    return i < bits.size() && bits[i];
  }
  const Gamepad* FindPad(int index) const;
  void StartFrame();
  void Apply(const Fed& fed);
  void ApplyTouch(int64_t touchId, FingerPhase phase, Vector2 position);
  void ApplyMouseButton(MouseButton button, bool down);
  Finger& BeginFinger(int index, bool isMouse, Vector2 position);
  void MoveFinger(Finger& finger, Vector2 position);
  void EndFinger(Finger& finger, bool canceled);
  void ReleaseEverything();
  void RaiseFingerEvents();

  std::vector<Fed> _fed;
  std::vector<Finger> _fingers;
  std::vector<Touch> _touches;
  bool _touchSeen = false;
  bool _mouseSeen = false;
  Buttons<static_cast<size_t>(KeyCode::Count)> _keys;
  Buttons<static_cast<size_t>(MouseButton::Count)> _mouse;
  std::array<Gamepad, kMaxGamepads> _pads;
  Vector2 _mousePosition{0.0f};
  Vector2 _mouseDelta{0.0f};
  Vector2 _mouseWheel{0.0f};
  Vector2 _screenSize{0.0f};
  std::string _typedText;
  std::vector<std::function<bool(Vector2)>> _guiHitTests;
  CursorLockMode _cursorLockMode = CursorLockMode::None;
  bool _cursorVisible = true;
  bool _focused = true;
};

}  // namespace engine
