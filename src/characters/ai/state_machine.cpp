/*
 * Moves a machine between numbered states and runs the hooks of the state it is in. A request goes
 * through Transition, which leaves the old state, checks the new number, switches and then calls
 * Enter, while frame and physics calls go straight to the current state. A state's own hook runs
 * before the wired event of its row. The OnAnyState methods are gates: a false result skips both
 * the hook and the event, but does not stop a switch.
 */
#include "characters/ai/state_machine.h"

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"

namespace characters {

void StateEvent::Describe(engine::TypeBuilder<StateEvent>& type) {
  type.Field("_stateName", &StateEvent::_stateName)
      .Note("A label for the row; nothing reads it.")
      .Field("_stateID", &StateEvent::_stateID)
      .Note("The state that the events belong to, by its number in the machine's list of states.")
      .Field("_onStateEnter", &StateEvent::_onStateEnter)
      .Note("Raised when the machine enters the state.")
      .Field("_onStateUpdate", &StateEvent::_onStateUpdate)
      .Note("Raised every frame while the machine is in the state.")
      .Field("_onStateFixedUpdate", &StateEvent::_onStateFixedUpdate)
      .Note("Raised every physics step while the machine is in the state.")
      .Field("_onStateExit", &StateEvent::_onStateExit)
      .Note("Raised when the machine leaves the state.");
}

void AbstractFiniteStateMachine::Describe(engine::TypeBuilder<AbstractFiniteStateMachine>& type) {
  type.Base<engine::Component>()
      .Field("_debugStates", &AbstractFiniteStateMachine::_debugStates)
      .Note("Logs each state the machine enters and leaves.")
      .Field("_canTransitionToTheSameState", &AbstractFiniteStateMachine::_canTransitionToTheSameState)
      .Note("Lets a transition to the current state leave and enter it again; off ignores it.")
      .Field("_stateEvents", &AbstractFiniteStateMachine::_stateEvents)
      .Note("The wired events of the states.")
      .Field("_defaultState", &AbstractFiniteStateMachine::_defaultState)
      .Note(
          "The state, by its number, that the machine starts in and returns to on an exit; the machine's own "
          "setup replaces it.")
      .Field("_currentState", &AbstractFiniteStateMachine::_currentState)
      .Note("The state, by its number, that the machine is in.");
}

// Null both for a number outside the table and for an empty slot, so callers must test the result;
// StateAt throws in the same cases.
AbstractState* AbstractFiniteStateMachine::GetCurrentState() const {
  if (_currentState < 0 || _currentState >= static_cast<int>(_states.size())) return nullptr;
  return _states[static_cast<size_t>(_currentState)].get();
}

std::string AbstractFiniteStateMachine::GetCurrentStateName() const {
  AbstractState* state = GetCurrentState();
  return state ? state->GetName() : std::string();
}

// The first row with the number wins, so a second row for the same state is not found. The pointer
// goes into _stateEvents and holds only until that vector is changed.
bool AbstractFiniteStateMachine::TryGetStateEvent(int stateID, StateEvent*& stateEvent) {
  for (StateEvent& row : _stateEvents) {
    if (row._stateID == stateID) {
      stateEvent = &row;
      return true;
    }
  }
  stateEvent = nullptr;
  return false;
}

AbstractState& AbstractFiniteStateMachine::StateAt(int index) const {
  if (index < 0 || index >= static_cast<int>(_states.size()) || !_states[static_cast<size_t>(index)])
    throw std::out_of_range("[FSM]: no state " + std::to_string(index) + " in the table of " +
                            GetSceneObject().GetName());
  return *_states[static_cast<size_t>(index)];
}

void AbstractFiniteStateMachine::Transition(int requested, const std::function<std::string(int)>& describe) {
  if (!_canTransitionToTheSameState && requested == _currentState) return;
  // Leaving runs while _currentState still holds the old number, so the exit hook and event see
  // the state being left.
  if (_currentState >= 0 && OnAnyStateExit()) {
    AbstractState& leaving = StateAt(_currentState);
    if (_debugStates)
      engine::Log::Info("[FSM]: Name = {0} | OnExit | CurrentState = {1}", GetSceneObject().GetName(),
                        describe(_currentState));
    leaving.OnExit();
    StateEvent* row = nullptr;
    if (TryGetStateEvent(_currentState, row)) row->GetOnStateExit().Invoke();
  }
  // EXIT puts the machine back on its default number without calling Enter: from state 2 with
  // default 0, state 2's OnExit runs and _currentState becomes 0, but state 0's OnEnter does not
  // run.
  if (requested == AbstractState::EXIT) {
    _currentState = _defaultState;
    return;
  }
  // Checked before the switch, so a bad request leaves the machine on a state it has.
  StateAt(requested);
  _currentState = requested;
  if (OnAnyStateEnter()) Enter(describe);
}

void AbstractFiniteStateMachine::Enter(const std::function<std::string(int)>& describe) {
  if (describe && _debugStates)
    engine::Log::Info("[FSM]: Name = {0} | OnEnter | CurrentState = {1}", GetSceneObject().GetName(),
                      describe(_currentState));
  StateAt(_currentState).OnEnter();
  StateEvent* row = nullptr;
  if (TryGetStateEvent(_currentState, row)) row->GetOnStateEnter().Invoke();
}

// With default 0 and _currentState still 0, Initialize's request is ignored as a transition to the
// same state (unless those are allowed), so this call gives state 0 its first OnEnter. The empty
// describe leaves out the log line.
void AbstractFiniteStateMachine::OnStart() {
  if (_states.empty() || !OnAnyStateEnter()) return;
  Enter({});
}

void AbstractFiniteStateMachine::OnUpdate() {
  if (_states.empty() || !OnAnyStateUpdate()) return;
  StateAt(_currentState).OnUpdate();
  // Looked up after the hook, which may have switched: if state 0 moves to 1 in its OnUpdate, row
  // 1's update event is raised this frame.
  StateEvent* row = nullptr;
  if (TryGetStateEvent(_currentState, row)) row->GetOnStateUpdate().Invoke();
}

void AbstractFiniteStateMachine::OnFixedUpdate() {
  if (_states.empty() || !OnAnyStateFixedUpdate()) return;
  StateAt(_currentState).OnFixedUpdate();
  StateEvent* row = nullptr;
  if (TryGetStateEvent(_currentState, row)) row->GetOnStateFixedUpdate().Invoke();
}

}  // namespace characters
