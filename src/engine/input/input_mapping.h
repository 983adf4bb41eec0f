// InputMapping: turns controls into numbered players' actions, a per-world service.
//
// The mapping holds the action maps it is given (actions are looked up by number across them, in
// the order given) and the players, made by number and never removed. Each player holds
// controllers (the keyboard, the mouse, gamepads by index, custom controllers by number; the
// mouse controller stands for the pointer, so it also carries the fingers) and reads every map
// that is enabled for it against them. Players are shared records: hold a shared_ptr.
//
// Every frame, right after Input, each player raises the started / performed / canceled events
// of its actions and calls the callbacks registered for the Update loop; the FixedUpdate loop's
// run at the start of each physics step, the OnGUI loop's in the draw phase. A callback that
// is registered again with the same key is not added twice, so one event reaches it once.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/input/input_action_map.h"

namespace engine {

class Input;
class InputMapping;

/// Which moment of an action a callback wants. ButtonPressedForTime takes the seconds as its
/// first argument (0 without one) and comes every update once the button has been held so long.
enum class InputEventType : uint8_t {
  Update = 0,
  ButtonJustPressed = 1,
  ButtonJustReleased = 2,
  ButtonPressed = 3,
  ButtonPressedForTime = 4,
  AxisActive = 5,
  AxisInactive = 6,
};
enum class UpdateLoopType : uint8_t { Update = 0, FixedUpdate = 1, OnGUI = 2 };
enum class ControllerType : uint8_t { Keyboard = 0, Mouse = 1, Joystick = 2, Custom = 3 };
enum class InputActionPhase : uint8_t { Started = 0, Performed = 1, Canceled = 2 };

/// A controller by kind and number (the gamepad index, the custom controller's number; 0 for the
/// keyboard and the mouse).
struct InputController {
  static void Describe(TypeBuilder<InputController>& type);
  ControllerType type = ControllerType::Keyboard;
  int id = 0;
  friend bool operator==(const InputController&, const InputController&) = default;
};

/// What a registered callback gets; `arguments` are those it was registered with.
struct InputActionEventData {
  int playerId = -1;
  int actionId = -1;
  InputEventType eventType = InputEventType::Update;
  UpdateLoopType updateLoop = UpdateLoopType::Update;
  float axis = 0.0f;  // a Vector2 action's x
  Vector2 axis2D{0.0f};
  std::span<const float> arguments;
};

/// A phase change of one action of one player.
struct InputActionContext {
  int playerId = -1;
  const InputAction* action = nullptr;
  InputActionPhase phase = InputActionPhase::Started;
  Vector2 value{0.0f};  // a Button or Value action in x
};

struct ControllerAssignment {
  int playerId = -1;
  InputController controller;
};

class ActionPlayer {
 public:
  using Callback = Delegate<const InputActionEventData&>;
  /// A Button action is pressed from this far on; sticks and gamepad axes read 0 inside the dead zone.
  static constexpr float kButtonPressPoint = 0.5f;
  static constexpr float kStickDeadZone = 0.125f;

  ActionPlayer(InputMapping& mapping, int id, std::string name)
      : _mapping(mapping), _id(id), _name(std::move(name)) {}

  int GetId() const { return _id; }
  const std::string& GetName() const { return _name; }

  // Maps
  void SetMapEnabled(const InputActionMap& map, bool enabled);

  // Controllers
  bool HasController(const InputController& controller) const;
  bool HasCustomController(int customId) const { return HasController({ControllerType::Custom, customId}); }
  /// Does nothing when the player holds it already; otherwise takes it from every other player
  /// first when asked, then gives it to this one.
  void AddController(const InputController& controller, bool removeFromOtherPlayers);
  void AddCustomController(int customId, bool removeFromOtherPlayers) {
    AddController({ControllerType::Custom, customId}, removeFromOtherPlayers);
  }
  void RemoveController(const InputController& controller);
  Event<const ControllerAssignment&> OnControllerAdded;
  Event<const ControllerAssignment&> OnControllerRemoved;

  // Callbacks by (loop, event type, action number)
  void AddInputEventDelegate(Callback callback, UpdateLoopType loop, InputEventType type, int actionId,
                             std::vector<float> arguments = {});
  /// Removes an equal callback's registration for that key, if any.
  void RemoveInputEventDelegate(const Callback& callback, UpdateLoopType loop, InputEventType type,
                                int actionId);
  size_t RegistrationCount() const { return _registrations ? _registrations->size() : 0; }

  // Reading actions (the Update loop's view; an unknown number reads as released and zero)
  bool GetButton(int actionId) const;
  bool GetButtonDown(int actionId) const;
  bool GetButtonUp(int actionId) const;
  float GetAxis(int actionId) const { return GetAxis2D(actionId).x; }
  Vector2 GetAxis2D(int actionId) const;
  /// The same by action name (the first action of that name in the mapping).
  bool GetButton(std::string_view actionName) const { return GetButton(IdOf(actionName)); }
  bool GetButtonDown(std::string_view actionName) const { return GetButtonDown(IdOf(actionName)); }
  bool GetButtonUp(std::string_view actionName) const { return GetButtonUp(IdOf(actionName)); }
  float GetAxis(std::string_view actionName) const { return GetAxis(IdOf(actionName)); }
  Vector2 GetAxis2D(std::string_view actionName) const { return GetAxis2D(IdOf(actionName)); }

  Event<const InputActionContext&> OnActionStarted;
  Event<const InputActionContext&> OnActionPerformed;
  Event<const InputActionContext&> OnActionCanceled;

 private:
  friend class InputMapping;
  static constexpr size_t kLoops = 3;
  struct ActionState {
    Vector2 value{0.0f};
    bool active[kLoops] = {};
    bool wasActive[kLoops] = {};
    double activeSince[kLoops] = {};
    bool started = false;
  };
  struct MapSlot {
    bool enabled = true;
    std::vector<ActionState> actions;
  };
  struct Registration {
    Callback callback;
    UpdateLoopType loop;
    InputEventType type;
    int actionId;
    std::vector<float> arguments;
    bool removed = false;
  };
  using Registrations = std::vector<std::shared_ptr<Registration>>;

  void Tick(UpdateLoopType loop, double now, const Input& input);
  Vector2 Read(const InputAction& action, const Input& input) const;
  float ReadBinding(const InputBinding& binding, const Input& input, Vector2& vector) const;
  void RaisePhases(const InputAction& action, ActionState& state, bool active, Vector2 previous);
  bool Fires(const Registration& registration, const ActionState& state, double now) const;
  const ActionState* FindState(int actionId) const;
  int IdOf(std::string_view actionName) const;
  MapSlot& Slot(size_t mapIndex);

  InputMapping& _mapping;
  int _id;
  std::string _name;
  std::vector<InputController> _controllers;
  std::vector<MapSlot> _slots;  // by the mapping's map index
  std::shared_ptr<const Registrations> _registrations;
};

class InputMapping {
 public:
  /// Adds its steps to the current world's frame, after Input's.
  InputMapping();

  /// Running once it has an action map.
  bool IsRunning() const { return !_maps.empty(); }
  /// Adds a map (again: nothing); every player gets it, enabled as the map says.
  void AddActionMap(Ref<InputActionMap> map);
  /// The first action with that number or name in the maps, in the order added; null when none.
  const InputAction* FindAction(int id) const;
  const InputAction* FindAction(std::string_view name) const;

  /// The player with that number, made when there is none.
  std::shared_ptr<ActionPlayer> AddPlayer(int id, std::string name = {});
  /// The player with that number, or null.
  std::shared_ptr<ActionPlayer> GetPlayer(int id) const;

  /// A custom controller's element, set by code (a touch stick, a script); unset ones read 0.
  void SetCustomElement(int customId, int element, float value);
  float GetCustomElement(int customId, int element) const;

  /// Runs one loop for every player; the world calls it.
  void Tick(UpdateLoopType loop);

 private:
  friend class ActionPlayer;
  struct Custom {
    int id;
    std::vector<float> elements;
  };
  /// The map's index, or the number of maps when it is not there.
  size_t IndexOf(const InputActionMap& map) const;

  std::vector<Ref<InputActionMap>> _maps;
  std::vector<std::shared_ptr<ActionPlayer>> _players;
  std::vector<Custom> _customs;
};

/// Registers the mapping's records and enumerations.
void RegisterInputMappingTypes();

}  // namespace engine
