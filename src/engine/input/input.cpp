/*
 * Queues what the device layer feeds and turns it, once per frame, into state the getters read.
 * Advance first clears the last frame's edges, then applies the queued records in feed order,
 * sorts the fingers and raises their events. Mouse and touch meet in one finger list, where a
 * finger that lifts stays until the next StartFrame, so its lift can be seen for one frame. Button
 * edges live in Buttons, which the keyboard, mouse and pads share.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace engine {

// Only a change counts: a repeated press while held returns early and sets no second down edge. A
// press and release in one frame leave held false, with down and up both true. The range check
// comes first because bitset indexing does not check.
template <size_t N>
void Input::Buttons<N>::Set(size_t which, bool pressed) {
  if (which >= N || held[which] == pressed) return;
  held[which] = pressed;
  (pressed ? down : up)[which] = true;
}

template <size_t N>
void Input::Buttons<N>::ReleaseAll() {
  // Must run before the reset, since held tells which buttons get an up edge. The down bits stay,
  // so a button pressed and let go by a focus loss in one frame still reads as down.
  up |= held;
  held.reset();
}

Input::Input() {
  // The system keeps a raw pointer to this object, which must stay at its address while the world
  // can run the phase.
  World::Current().AddSystem(FramePhase::Input, [self = this] { self->Advance(); });
}

void Input::FeedFinger(int64_t touchId, FingerPhase phase, Vector2 positionPixels) {
  _fed.push_back({FedKind::Finger, touchId, static_cast<int>(phase), false, positionPixels, {}});
}
void Input::FeedMouseMove(Vector2 positionPixels) {
  _fed.push_back({FedKind::MouseMove, 0, 0, false, positionPixels, {}});
}
void Input::FeedMouseMotion(Vector2 deltaPixels) {
  _fed.push_back({FedKind::MouseMotion, 0, 0, false, deltaPixels, {}});
}
void Input::FeedMouseButton(MouseButton button, bool down) {
  _fed.push_back({FedKind::MouseButton, 0, static_cast<int>(button), down, {}, {}});
}
void Input::FeedMouseWheel(Vector2 delta) {
  _fed.push_back({FedKind::Wheel, 0, 0, false, delta, {}});
}
void Input::FeedKey(KeyCode key, bool down) {
  _fed.push_back({FedKind::Key, 0, static_cast<int>(key), down, {}, {}});
}
void Input::FeedText(std::string_view text) {
  _fed.push_back({FedKind::Text, 0, 0, false, {}, std::string(text)});
}
void Input::FeedGamepadConnected(int index, bool connected) {
  _fed.push_back({FedKind::PadConnect, index, 0, connected, {}, {}});
}
void Input::FeedGamepadButton(int index, GamepadButton button, bool down) {
  _fed.push_back({FedKind::PadButton, index, static_cast<int>(button), down, {}, {}});
}
void Input::FeedGamepadAxis(int index, GamepadAxis axis, float value) {
  // The value travels in position.x; Apply reads it back from there and clamps it.
  _fed.push_back({FedKind::PadAxis, index, static_cast<int>(axis), false, Vector2(value, 0.0f), {}});
}
void Input::FeedFocus(bool focused) {
  _fed.push_back({FedKind::Focus, 0, 0, focused, {}, {}});
}

void Input::Advance() {
  StartFrame();
  // Handlers may feed more (a playtest script does); that waits for the next frame.
  std::vector<Fed> fed;
  fed.swap(_fed);
  for (const Fed& each : fed) Apply(each);
  // BeginFinger appends, so a reused low index can land behind a higher one: 2, 1 becomes 1, 2.
  std::sort(_fingers.begin(), _fingers.end(),
            [](const Finger& a, const Finger& b) { return a.index < b.index; });
  RaiseFingerEvents();
}

void Input::StartFrame() {
  // Dropping lifted fingers here is also why wentUp needs no reset below: EndFinger sets it only
  // together with clearing isDown.
  std::erase_if(_fingers, [](const Finger& finger) { return !finger.isDown; });
  // Unscaled, so slowed or paused game time does not stretch the tap limit.
  const double delta = World::Current().Time().unscaledDeltaTime;
  for (Finger& finger : _fingers) {
    // Taken before the new records are applied, so several moves in one frame add up to a single
    // step from here.
    finger.lastScreenPosition = finger.screenPosition;
    finger.age += delta;
    finger.wentDown = false;
  }
  _keys.NewFrame();
  _mouse.NewFrame();
  for (Gamepad& pad : _pads) pad.buttons.NewFrame();
  _mouseDelta = Vector2(0.0f);
  _mouseWheel = Vector2(0.0f);
  _typedText.clear();
}

void Input::Apply(const Fed& fed) {
  switch (fed.kind) {
    case FedKind::Finger:
      ApplyTouch(fed.id, static_cast<FingerPhase>(fed.code), fed.position);
      break;
    case FedKind::MouseMotion:
      _mouseDelta += fed.position;
      break;
    case FedKind::MouseMove:
      // The first position comes from nowhere: it is no move.
      if (_mouseSeen) _mouseDelta += fed.position - _mousePosition;
      _mouseSeen = true;
      _mousePosition = fed.position;
      // Only a moved position drags the mouse finger along; MouseMotion changes the delta alone.
      for (Finger& finger : _fingers)
        if (finger.isMouse && finger.isDown) MoveFinger(finger, fed.position);
      break;
    case FedKind::MouseButton:
      ApplyMouseButton(static_cast<MouseButton>(fed.code), fed.down);
      break;
    case FedKind::Wheel:
      _mouseWheel += fed.position;
      break;
    case FedKind::Key:
      _keys.Set(static_cast<size_t>(fed.code), fed.down);
      break;
    case FedKind::Text:
      _typedText += fed.text;
      break;
    case FedKind::PadConnect:
    case FedKind::PadButton:
    case FedKind::PadAxis: {
      if (fed.id < 0 || fed.id >= kMaxGamepads) break;
      Gamepad& pad = _pads[static_cast<size_t>(fed.id)];
      if (fed.kind == FedKind::PadConnect) {
        // The button and axis getters do not look at connected, so a pad that goes away must be
        // let go and centred here, or its last readings would stay.
        pad.connected = fed.down;
        if (!fed.down) {
          pad.buttons.ReleaseAll();
          pad.axes.fill(0.0f);
        }
      } else if (fed.kind == FedKind::PadButton) {
        pad.buttons.Set(static_cast<size_t>(fed.code), fed.down);
      } else if (static_cast<size_t>(fed.code) < pad.axes.size()) {
        // Relies on the triggers coming last in GamepadAxis. A value of -0.3 becomes 0 on
        // LeftTrigger but stays -0.3 on LeftX.
        const bool trigger = fed.code >= static_cast<int>(GamepadAxis::LeftTrigger);
        pad.axes[static_cast<size_t>(fed.code)] = std::clamp(fed.position.x, trigger ? 0.0f : -1.0f, 1.0f);
      }
      break;
    }
    case FedKind::Focus:
      _focused = fed.down;
      if (!_focused) ReleaseEverything();
      break;
  }
}

// Translates the device's touch id into a small finger index through _touches, then begins, moves
// or ends that finger.
void Input::ApplyTouch(int64_t touchId, FingerPhase phase, Vector2 position) {
  auto touch =
      std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.touchId == touchId; });
  // Points into _fingers, so it must not be used after BeginFinger, which erases and appends
  // there.
  Finger* finger = nullptr;
  if (touch != _touches.end())
    for (Finger& f : _fingers)
      if (f.index == touch->index && f.isDown) finger = &f;
  if (phase == FingerPhase::Began) {
    // Returning before _touchSeen is set means such a touch does not end the mouse's role as a
    // finger either.
    if (!_focused) return;  // a touch on a window without focus is no gesture
    if (!_touchSeen) {
      // From the first real touch on, the mouse no longer stands in for a finger.
      _touchSeen = true;
      for (Finger& f : _fingers)
        if (f.isMouse && f.isDown) EndFinger(f, true);
    }
    if (finger) {
      MoveFinger(*finger, position);
      return;
    }
    // Takes the lowest free index from 1, as 0 belongs to the mouse. A finger lifted this frame
    // still occupies its index: with 1 and 2 present and 1 just lifted, a new touch gets 3.
    int index = 1;
    while (std::any_of(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.index == index; }))
      ++index;
    if (touch != _touches.end()) _touches.erase(touch);
    _touches.push_back({touchId, index});
    BeginFinger(index, false, position);
    return;
  }
  if (!finger) return;
  // The final position goes in before EndFinger, so the tap test measures up to the point of
  // lifting.
  MoveFinger(*finger, position);
  if (phase == FingerPhase::Ended || phase == FingerPhase::Canceled) {
    EndFinger(*finger, phase == FingerPhase::Canceled);
    _touches.erase(touch);
  }
}

// The button bits are set before the finger checks, so mouse buttons keep reading after touches
// have taken over. A new finger starts at the last fed pointer position.
void Input::ApplyMouseButton(MouseButton button, bool down) {
  _mouse.Set(static_cast<size_t>(button), down);
  if (button != MouseButton::Left || _touchSeen) return;
  auto mouse =
      std::find_if(_fingers.begin(), _fingers.end(), [](const Finger& f) { return f.isMouse && f.isDown; });
  if (down && mouse == _fingers.end() && _focused)
    BeginFinger(0, true, _mousePosition);
  else if (!down && mouse != _fingers.end())
    EndFinger(*mouse, false);
}

// Start, last and current position are all equal at first, so a new finger shows no movement. The
// returned reference holds only until _fingers changes again.
Finger& Input::BeginFinger(int index, bool isMouse, Vector2 position) {
  // A finger that lifted this frame keeps its record until the next; a new press replaces it.
  std::erase_if(_fingers, [&](const Finger& f) { return f.index == index; });
  Finger& finger = _fingers.emplace_back();
  finger.index = index;
  finger.isMouse = isMouse;
  finger.screenPosition = finger.lastScreenPosition = finger.startScreenPosition = position;
  finger.isDown = finger.wentDown = true;
  finger.isOverGui = finger.startedOverGui = IsOverGui(position);
  return finger;
}

// Leaves startedOverGui as it was at the press; only isOverGui follows the finger.
void Input::MoveFinger(Finger& finger, Vector2 position) {
  finger.screenPosition = position;
  finger.isOverGui = IsOverGui(position);
}

// Marks the record but leaves it in the list. Both tap limits are inclusive. Age grows by one
// delta per later frame: at 0.1 s a frame, a lift two frames after the press adds 0.2 and can be a
// tap, while three add 0.3 and cannot.
void Input::EndFinger(Finger& finger, bool canceled) {
  finger.isDown = false;
  finger.wentUp = true;
  finger.isCanceled = canceled;
  finger.isTap =
      !canceled && finger.age <= kTapSeconds && glm::length(finger.GetSwipeScreenDelta()) <= kTapPixels;
}

void Input::ReleaseEverything() {
  _keys.ReleaseAll();
  _mouse.ReleaseAll();
  for (Gamepad& pad : _pads) pad.buttons.ReleaseAll();
  for (Finger& finger : _fingers)
    if (finger.isDown) EndFinger(finger, true);
  // Later moves or lifts of these touch ids find no record and are ignored; a new Began is needed.
  _touches.clear();
}

// Separate passes put every down before any update, and every update before any lift. A finger
// pressed and lifted within one frame gets down and up but no update.
void Input::RaiseFingerEvents() {
  // Handlers get a copy: one may feed or read input, and the list must not move under them.
  const std::vector<Finger> fingers = _fingers;
  for (const Finger& finger : fingers)
    if (finger.wentDown) OnFingerDown.Invoke(finger);
  for (const Finger& finger : fingers)
    if (finger.isDown) OnFingerUpdate.Invoke(finger);
  for (const Finger& finger : fingers) {
    if (!finger.wentUp) continue;
    OnFingerUp.Invoke(finger);
    if (finger.isTap) OnFingerTap.Invoke(finger);
  }
}

// The finger may have lifted this frame, so check isDown. The pointer goes stale once the list
// next changes.
const Finger* Input::FindFinger(int index) const {
  for (const Finger& finger : _fingers)
    if (finger.index == index) return &finger;
  return nullptr;
}

// A pad that is not connected still gives a pointer; only a bad index gives null.
const Input::Gamepad* Input::FindPad(int index) const {
  return index >= 0 && index < kMaxGamepads ? &_pads[static_cast<size_t>(index)] : nullptr;
}
bool Input::IsGamepadConnected(int index) const {
  const Gamepad* pad = FindPad(index);
  return pad && pad->connected;
}
bool Input::GetGamepadButton(int index, GamepadButton button) const {
  const Gamepad* pad = FindPad(index);
  return pad && Test(pad->buttons.held, button);
}
bool Input::GetGamepadButtonDown(int index, GamepadButton button) const {
  const Gamepad* pad = FindPad(index);
  return pad && Test(pad->buttons.down, button);
}
float Input::GetGamepadAxis(int index, GamepadAxis axis) const {
  const Gamepad* pad = FindPad(index);
  size_t i = static_cast<size_t>(axis);
  return pad && i < pad->axes.size() ? pad->axes[i] : 0.0f;
}

}  // namespace engine
