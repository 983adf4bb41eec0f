// One loop of one player: read its actions, raise their phases, call its callbacks.
#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/input_mapping.h"

namespace engine {

namespace {

// Cuts small values to 0 without rescaling the rest, so the output jumps from 0 to the dead zone's
// edge; a value exactly on the edge passes.
float DeadZoned(float value) {
  return std::abs(value) < ActionPlayer::kStickDeadZone ? 0.0f : value;
}

}  // namespace

// Works in two passes: first it refreshes the actions of every map, then it runs the registered
// callbacks, which therefore see finished states. Activity is kept per loop, so each loop finds
// its own presses and releases. The phase events are raised during the first pass, and only in the
// Update loop.
void ActionPlayer::Tick(UpdateLoopType loop, double now, const Input& input) {
  const size_t l = static_cast<size_t>(loop);
  for (size_t m = 0; m < _mapping._maps.size(); ++m) {
    const InputActionMap* map = _mapping._maps[m].Get();
    if (!map) continue;
    MapSlot& slot = Slot(m);
    const auto& actions = map->GetActions();
    // States are matched to actions by position, so the slot follows the map's action count.
    slot.actions.resize(actions.size());
    for (size_t a = 0; a < actions.size(); ++a) {
      ActionState& state = slot.actions[a];
      const Vector2 previous = state.value;
      // A disabled map still goes through the steps below with a zero value, so an action that was
      // held ends with a normal release and Canceled.
      state.value = slot.enabled ? Read(actions[a], input) : Vector2(0.0f);
      const float magnitude = glm::length(state.value);
      const bool active =
          actions[a].type == InputActionType::Button ? magnitude >= kButtonPressPoint : magnitude > 0.0f;
      // Must come before the overwrite: the pair of old and new is what shows an edge.
      state.wasActive[l] = state.active[l];
      state.active[l] = active;
      // Stamped only on the edge, so it keeps the start of the hold.
      if (active && !state.wasActive[l]) state.activeSince[l] = now;
      if (loop == UpdateLoopType::Update) RaisePhases(actions[a], state, active, previous);
    }
  }
  if (!_registrations) return;
  // Walks the list through a local copy, so a callback that replaces `_registrations` does not
  // switch lists in mid-loop. `removed` is read on each turn, so an entry flagged by an earlier
  // callback is passed over.
  const auto registrations = _registrations;
  for (const auto& registration : *registrations) {
    if (registration->removed || registration->loop != loop) continue;
    const ActionState* state = FindState(registration->actionId);
    if (!state || !Fires(*registration, *state, now)) continue;
    InputActionEventData data;
    data.playerId = _id;
    data.actionId = registration->actionId;
    data.eventType = registration->type;
    data.updateLoop = loop;
    data.axis = state->value.x;
    data.axis2D = state->value;
    data.arguments = registration->arguments;
    registration->callback.Invoke(data);
  }
}

// Judges by the activity of the registration's own loop. The Just types hold for one tick of that
// loop, the others for as long as their condition lasts.
bool ActionPlayer::Fires(const Registration& registration, const ActionState& state, double now) const {
  const size_t l = static_cast<size_t>(registration.loop);
  const bool active = state.active[l];
  switch (registration.type) {
    case InputEventType::Update:
      return true;
    case InputEventType::ButtonJustPressed:
      return active && !state.wasActive[l];
    case InputEventType::ButtonJustReleased:
      return !active && state.wasActive[l];
    case InputEventType::ButtonPressed:
    case InputEventType::AxisActive:
      return active;
    case InputEventType::AxisInactive:
      return !active;
    case InputEventType::ButtonPressedForTime: {
      // Without an argument the time is 0 and this acts like ButtonPressed. With 0.5 and a press
      // at 10.0, it fires on each tick from 10.5 until release.
      const double seconds = registration.arguments.empty() ? 0.0 : registration.arguments[0];
      return active && now - state.activeSince[l] >= seconds;
    }
  }
  return false;
}

// `started` pairs each Started with one Canceled. An axis reading 0, 0.4, 0.4, 0.6, 0 raises
// Started and Performed, then nothing, then Performed, then Canceled. A button gets a single
// Performed per press, however its value moves.
void ActionPlayer::RaisePhases(const InputAction& action, ActionState& state, bool active, Vector2 previous) {
  InputActionContext context{_id, &action, InputActionPhase::Started, state.value};
  if (active && !state.started) {
    state.started = true;
    OnActionStarted.Invoke(context);
    context.phase = InputActionPhase::Performed;
    OnActionPerformed.Invoke(context);
  } else if (active && action.type != InputActionType::Button && state.value != previous) {
    context.phase = InputActionPhase::Performed;
    OnActionPerformed.Invoke(context);
  } else if (!active && state.started) {
    state.started = false;
    context.phase = InputActionPhase::Canceled;
    OnActionCanceled.Invoke(context);
  }
}

// The strongest binding wins; they are not added up. Readings of 0.3 and -0.8 give -0.8 with its
// sign, and on a tie the earlier binding stays.
Vector2 ActionPlayer::Read(const InputAction& action, const Input& input) const {
  Vector2 best(0.0f);
  for (const InputBinding& binding : action.bindings) {
    Vector2 vector(0.0f);
    const float value = ReadBinding(binding, input, vector);
    if (action.type == InputActionType::Vector2) {
      if (glm::length(vector) > glm::length(best)) best = vector;
    } else if (std::abs(value) > std::abs(best.x)) {
      best = Vector2(value, 0.0f);
    }
  }
  return best;
}

// Gives the binding in two forms, a single axis as the result and a pair in `vector`, both scaled.
// Devices the player does not hold read as 0.
float ActionPlayer::ReadBinding(const InputBinding& binding, const Input& input, Vector2& vector) const {
  const bool keyboard = HasController({ControllerType::Keyboard, 0});
  const bool pointer = HasController({ControllerType::Mouse, 0});
  auto key = [&](KeyCode code) {
    // Asking for the press as well as the hold catches a key that is no longer held when it is
    // read.
    return keyboard && (input.GetKey(code) || input.GetKeyDown(code)) ? 1.0f : 0.0f;
  };
  // Several pads of one player: the one pushed furthest counts.
  auto pads = [&](auto read) {
    float best = 0.0f;
    for (const InputController& c : _controllers)
      if (c.type == ControllerType::Joystick) {
        float v = read(c.id);
        if (std::abs(v) > std::abs(best)) best = v;
      }
    return best;
  };
  auto customs = [&](int element) {
    float best = 0.0f;
    for (const InputController& c : _controllers)
      if (c.type == ControllerType::Custom) {
        float v = _mapping.GetCustomElement(c.id, element);
        if (std::abs(v) > std::abs(best)) best = v;
      }
    return best;
  };
  float value = 0.0f;
  switch (binding.source) {
    case InputBindingSource::Key:
      value = key(binding.key);
      break;
    case InputBindingSource::MouseButton:
      value = pointer &&
              (input.GetMouseButton(binding.mouseButton) || input.GetMouseButtonDown(binding.mouseButton));
      break;
    case InputBindingSource::GamepadButton:
      value = pads([&](int pad) {
        return input.GetGamepadButton(pad, binding.gamepadButton) ||
                       input.GetGamepadButtonDown(pad, binding.gamepadButton)
                   ? 1.0f
                   : 0.0f;
      });
      break;
    case InputBindingSource::GamepadAxis:
      // The dead zone is applied to each pad before they are compared.
      value = pads([&](int pad) { return DeadZoned(input.GetGamepadAxis(pad, binding.gamepadAxis)); });
      break;
    case InputBindingSource::GamepadStick: {
      const bool left = binding.stick == GamepadStick::Left;
      const GamepadAxis x = left ? GamepadAxis::LeftX : GamepadAxis::RightX;
      const GamepadAxis y = left ? GamepadAxis::LeftY : GamepadAxis::RightY;
      for (const InputController& c : _controllers) {
        if (c.type != ControllerType::Joystick) continue;
        Vector2 stick(input.GetGamepadAxis(c.id, x), input.GetGamepadAxis(c.id, y));
        // Tested on the stick's length rather than per axis, so a stick pushed far up keeps its
        // small x.
        if (glm::length(stick) < kStickDeadZone) stick = Vector2(0.0f);
        if (glm::length(stick) > glm::length(vector)) vector = stick;
      }
      value = vector.x;
      break;
    }
    case InputBindingSource::Finger: {
      const auto& fingers = input.GetFingers();
      // Takes the first finger in the list that is down or went down this frame, so a touch that
      // also lifted within the frame still counts.
      auto down = std::find_if(fingers.begin(), fingers.end(),
                               [](const Finger& f) { return f.isDown || f.wentDown; });
      // Fingers belong to whoever holds the mouse. The single-axis value is 1, while the pair is
      // the position in pixels.
      if (pointer && down != fingers.end()) {
        value = 1.0f;
        vector = down->screenPosition;
      }
      break;
    }
    case InputBindingSource::Composite:
      vector = Vector2(key(binding.right) - key(binding.left), key(binding.up) - key(binding.down));
      // Keeps diagonals no faster than straight moves: right and up give (1, 1), cut to about
      // (0.71, 0.71). Opposite keys cancel to 0.
      if (glm::length(vector) > 1.0f) vector = glm::normalize(vector);
      value = vector.x;
      break;
    case InputBindingSource::MouseDelta:
    case InputBindingSource::MouseWheel:
      if (pointer)
        vector =
            binding.source == InputBindingSource::MouseDelta ? input.GetMouseDelta() : input.GetMouseWheel();
      value = binding.element == 1 ? vector.y : vector.x;  // one axis: the component `element` names
      break;
    case InputBindingSource::CustomButton:
    case InputBindingSource::CustomAxis:
      value = customs(binding.element);
      break;
  }
  // Sources that filled `vector` have it scaled; the rest build it from the single value, so a
  // held key with scale -1 gives (-1, 0) and returns -1.
  switch (binding.source) {
    case InputBindingSource::GamepadStick:
    case InputBindingSource::Finger:
    case InputBindingSource::Composite:
    case InputBindingSource::MouseDelta:
    case InputBindingSource::MouseWheel:
      vector *= binding.scale;
      break;
    default:  // one axis: a Vector2 action reads it as x
      vector = Vector2(value * binding.scale, 0.0f);
  }
  return value * binding.scale;
}

}  // namespace engine
