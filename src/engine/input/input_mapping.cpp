/*
 * Keeps the players, action maps and custom controllers of a world and ticks each player in three
 * frame phases. The mapping owns the list of maps, and every player keeps slots matched to it by
 * position, with an enabled flag and the action states. Getters on a player look a number up
 * through the maps to reach the state in the matching slot. Callbacks sit in a shared list that is
 * replaced, not edited, when one is added or removed.
 */
#include "engine/input/input_mapping.h"

#include <algorithm>

#include "engine/base/type_registry.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace engine {

void InputController::Describe(TypeBuilder<InputController>& type) {
  type.Field("type", &InputController::type)
      .Note("The controller's kind: Keyboard, Mouse, Joystick (a gamepad) or Custom.")
      .Field("id", &InputController::id)
      .Note("The gamepad's index or the custom controller's number; 0 for the keyboard and the mouse.");
}

// Players

void ActionPlayer::SetMapEnabled(const InputActionMap& map, bool enabled) {
  // IndexOf gives the list's size for a map that was never added, and the call then does nothing.
  size_t index = _mapping.IndexOf(map);
  if (index < _mapping._maps.size()) Slot(index).enabled = enabled;
}

bool ActionPlayer::HasController(const InputController& controller) const {
  return std::find(_controllers.begin(), _controllers.end(), controller) != _controllers.end();
}

// A controller already held returns at once, without touching other players. Otherwise the others
// give it up first, raising their removal events, and the added event comes last, when
// HasController is already true here.
void ActionPlayer::AddController(const InputController& controller, bool removeFromOtherPlayers) {
  if (HasController(controller)) return;
  if (removeFromOtherPlayers)
    for (const auto& other : _mapping._players)
      if (other.get() != this) other->RemoveController(controller);
  _controllers.push_back(controller);
  OnControllerAdded.Invoke({_id, controller});
}

void ActionPlayer::RemoveController(const InputController& controller) {
  auto it = std::find(_controllers.begin(), _controllers.end(), controller);
  if (it == _controllers.end()) return;
  // Erased before the event, so a handler that asks HasController gets false.
  _controllers.erase(it);
  OnControllerRemoved.Invoke({_id, controller});
}

// A registration equal in all five parts is dropped, so adding it twice still calls it once. The
// same callback with other arguments counts as a separate one.
void ActionPlayer::AddInputEventDelegate(Callback callback, UpdateLoopType loop, InputEventType type,
                                         int actionId, std::vector<float> arguments) {
  if (_registrations)
    for (const auto& existing : *_registrations)
      if (existing->callback == callback && existing->loop == loop && existing->type == type &&
          existing->actionId == actionId && existing->arguments == arguments)
        return;
  // Copy on write: a tick in progress keeps calling the list it started with.
  auto next = std::make_shared<Registrations>(_registrations ? *_registrations : Registrations{});
  // Held by shared pointer so that old and new lists share the same Registration, and its removed
  // flag is visible through both.
  next->push_back(std::make_shared<Registration>(
      Registration{std::move(callback), loop, type, actionId, std::move(arguments), false}));
  _registrations = std::move(next);
}

// Arguments are not compared, and one call takes out only the first match. A callback added with
// two different argument lists needs two calls. The flag is set as well as erasing, because a tick
// may still be walking the older list that holds it.
void ActionPlayer::RemoveInputEventDelegate(const Callback& callback, UpdateLoopType loop,
                                            InputEventType type, int actionId) {
  if (!_registrations) return;
  auto next = std::make_shared<Registrations>(*_registrations);
  auto it = std::find_if(next->begin(), next->end(), [&](const std::shared_ptr<Registration>& r) {
    return r->callback == callback && r->loop == loop && r->type == type && r->actionId == actionId;
  });
  if (it == next->end()) return;
  (*it)->removed = true;
  next->erase(it);
  // An empty list is stored as null, which the methods here treat as no registrations.
  _registrations = next->empty() ? nullptr : std::move(next);
}

// Slots and their state lists can be shorter than the maps and actions they match, hence both
// bounds in each loop. Null means no state yet, which the getters turn into not pressed or zero.
const ActionPlayer::ActionState* ActionPlayer::FindState(int actionId) const {
  for (size_t m = 0; m < _mapping._maps.size() && m < _slots.size(); ++m) {
    const InputActionMap* map = _mapping._maps[m].Get();
    if (!map) continue;
    const auto& actions = map->GetActions();
    for (size_t a = 0; a < actions.size() && a < _slots[m].actions.size(); ++a)
      if (actions[a].id == actionId) return &_slots[m].actions[a];
  }
  return nullptr;
}

// Maps refuse numbers below 0, so the -1 for an unknown name matches no action and reads as not
// pressed.
int ActionPlayer::IdOf(std::string_view actionName) const {
  const InputAction* action = _mapping.FindAction(actionName);
  return action ? action->id : -1;
}

bool ActionPlayer::GetButton(int actionId) const {
  const ActionState* state = FindState(actionId);
  return state && state->active[0];
}
// An edge is active and wasActive differing: down is true now and false before, up is the reverse.
bool ActionPlayer::GetButtonDown(int actionId) const {
  const ActionState* state = FindState(actionId);
  return state && state->active[0] && !state->wasActive[0];
}
bool ActionPlayer::GetButtonUp(int actionId) const {
  const ActionState* state = FindState(actionId);
  return state && !state->active[0] && state->wasActive[0];
}
Vector2 ActionPlayer::GetAxis2D(int actionId) const {
  const ActionState* state = FindState(actionId);
  return state ? state->value : Vector2(0.0f);
}

// Fills every gap up to the index: with one slot present, asking for 3 makes slots 1, 2 and 3,
// each with its own map's default. The index must be below the number of maps. Growth can move the
// slots, so do not keep the reference.
ActionPlayer::MapSlot& ActionPlayer::Slot(size_t mapIndex) {
  while (_slots.size() <= mapIndex) {
    const InputActionMap* map = _mapping._maps[_slots.size()].Get();
    _slots.push_back({map ? map->IsEnabledByDefault() : false, {}});
  }
  return _slots[mapIndex];
}

// The mapping

InputMapping::InputMapping() {
  World& world = World::Current();
  // Input's constructor adds Advance to the same Input phase. Asking for it before adding the
  // ticks matters, since the Update tick should read what Advance has applied for this frame.
  world.Get<Input>();
  world.AddSystem(FramePhase::Input, [self = this] { self->Tick(UpdateLoopType::Update); });
  world.AddSystem(FramePhase::BeforeStep, [self = this] { self->Tick(UpdateLoopType::FixedUpdate); });
  world.AddSystem(FramePhase::Draw, [self = this] { self->Tick(UpdateLoopType::OnGUI); });
}

// Null and repeated maps are ignored. Maps are only appended, because players find their slots by
// position: reordering the list would give a map another one's enabled flag.
void InputMapping::AddActionMap(Ref<InputActionMap> map) {
  if (!map || std::find(_maps.begin(), _maps.end(), map) != _maps.end()) return;
  _maps.push_back(std::move(map));
}

size_t InputMapping::IndexOf(const InputActionMap& map) const {
  for (size_t i = 0; i < _maps.size(); ++i)
    if (_maps[i].Get() == &map) return i;
  return _maps.size();
}

// Numbers are unique only within one map; across maps, the one added first wins.
const InputAction* InputMapping::FindAction(int id) const {
  for (const auto& map : _maps)
    if (const InputAction* action = map ? map->FindAction(id) : nullptr) return action;
  return nullptr;
}

const InputAction* InputMapping::FindAction(std::string_view name) const {
  for (const auto& map : _maps)
    if (const InputAction* action = map ? map->FindAction(name) : nullptr) return action;
  return nullptr;
}

// An id already in use returns that player and ignores the name. An empty name for id 3 becomes
// "Player3".
std::shared_ptr<ActionPlayer> InputMapping::AddPlayer(int id, std::string name) {
  if (auto existing = GetPlayer(id)) return existing;
  if (name.empty()) name = "Player" + std::to_string(id);
  return _players.emplace_back(std::make_shared<ActionPlayer>(*this, id, std::move(name)));
}

std::shared_ptr<ActionPlayer> InputMapping::GetPlayer(int id) const {
  for (const auto& player : _players)
    if (player->GetId() == id) return player;
  return nullptr;
}

// The first write creates the controller, and its list grows to fit. Writing element 3 of a new
// one makes four elements, with 0 to 2 reading 0.
void InputMapping::SetCustomElement(int customId, int element, float value) {
  if (element < 0) return;
  auto it = std::find_if(_customs.begin(), _customs.end(), [&](const Custom& c) { return c.id == customId; });
  if (it == _customs.end()) it = _customs.insert(_customs.end(), Custom{customId, {}});
  if (it->elements.size() <= static_cast<size_t>(element))
    it->elements.resize(static_cast<size_t>(element) + 1);
  it->elements[static_cast<size_t>(element)] = value;
}

// An unknown controller or element reads 0 and creates nothing.
float InputMapping::GetCustomElement(int customId, int element) const {
  for (const Custom& custom : _customs)
    if (custom.id == customId && element >= 0 && static_cast<size_t>(element) < custom.elements.size())
      return custom.elements[static_cast<size_t>(element)];
  return 0.0f;
}

void InputMapping::Tick(UpdateLoopType loop) {
  World& world = World::Current();
  // Fixed steps measure in scaled game time, while the other two loops use unscaled time and so
  // keep counting when the game is slowed.
  const double now = loop == UpdateLoopType::FixedUpdate ? world.Time().time : world.Time().unscaledTime;
  const Input& input = world.Get<Input>();
  // A callback may add a player; those wait for the next tick.
  const auto players = _players;
  // The copied list also shares ownership, so each player lives through its tick whatever a
  // callback does to _players.
  for (const auto& player : players) player->Tick(loop, now, input);
}

// RegisterInputCodes does not cover these enumerations, so using both sets by name takes both
// calls.
void RegisterInputMappingTypes() {
  RegisterEnum<InputEventType>();
  RegisterEnum<UpdateLoopType>();
  RegisterEnum<ControllerType>();
  RegisterEnum<InputActionPhase>();
  Register<InputController>();
}

}  // namespace engine
