// AbstractFiniteStateMachine, AbstractState and StateEvent: a small state machine component.
//
// A machine owns a table of states, one per value 0 to n-1 of an enumeration its subclass
// declares, and forwards start, frames and physics steps to the current state, raising the
// wired events of that state's row. It holds no timers and no routines. States are owned by the
// table; a state refers back to its machine by reference. A request for a state outside the
// table throws std::out_of_range after the old state's exit has run.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/errors.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace characters {

class AbstractFiniteStateMachine;

/// The wired events of one state, edited beside the machine.
struct StateEvent {
  static void Describe(engine::TypeBuilder<StateEvent>& type);
  engine::Event<>& GetOnStateEnter() { return _onStateEnter; }
  engine::Event<>& GetOnStateUpdate() { return _onStateUpdate; }
  engine::Event<>& GetOnStateFixedUpdate() { return _onStateFixedUpdate; }
  engine::Event<>& GetOnStateExit() { return _onStateExit; }

  std::string _stateName;  // a label only
  int _stateID = 0;
  engine::Event<> _onStateEnter;
  engine::Event<> _onStateUpdate;
  engine::Event<> _onStateFixedUpdate;
  engine::Event<> _onStateExit;
};

class AbstractState {
 public:
  static constexpr int EXIT = -1;
  virtual ~AbstractState() = default;

  template <class TState, class TEnum>
  static std::unique_ptr<AbstractState> Create(TEnum enumValue,
                                               AbstractFiniteStateMachine* parentStateMachine);

  const std::string& GetName() const { return _name; }
  int GetIndex() const { return _index; }
  /// The owning machine as T; null without one; engine::InvalidCast when it is not a T.
  template <class T>
  T* GetStateMachine() const;
  template <class T>
  void TransitionToState(T newStateEnum);
  template <class T>
  T GetEnumValue() const {
    return static_cast<T>(_index);
  }

  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnExit() {}

 protected:
  engine::Ref<AbstractFiniteStateMachine> _parentStateMachine;
  std::string _name;
  int _index = -1;
};

class AbstractFiniteStateMachine : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AbstractFiniteStateMachine>& type);

  /// Builds the table (each state in the slot of its own index) and requests the default.
  template <class T>
  void Initialize(T defaultStateIndex, std::vector<std::unique_ptr<AbstractState>> states) {
    _states.clear();
    _states.resize(states.size());
    for (auto& state : states) {
      const int index = state->GetIndex();
      if (index < 0 || index >= static_cast<int>(_states.size()))
        throw std::out_of_range("[FSM]: state index " + std::to_string(index) + " is outside the table");
      _states[static_cast<size_t>(index)] = std::move(state);
    }
    _defaultState = static_cast<int>(defaultStateIndex);
    TransitionToState(static_cast<int>(defaultStateIndex));
  }

  template <class T>
  void TransitionToState(T newStateEnum) {
    Transition(static_cast<int>(newStateEnum), [](int value) { return Render(static_cast<T>(value)); });
  }

  AbstractState* GetCurrentState() const;
  int GetCurrentStateEnumIndex() const { return _currentState; }
  template <class T>
  T GetCurrentStateEnumValue() const {
    return static_cast<T>(_currentState);
  }
  std::string GetCurrentStateName() const;
  bool TryGetStateEvent(int stateID, StateEvent*& stateEvent);

  bool _debugStates = false;
  bool _canTransitionToTheSameState = false;
  std::vector<StateEvent> _stateEvents;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  virtual bool OnAnyStateEnter() { return true; }
  virtual bool OnAnyStateUpdate() { return true; }
  virtual bool OnAnyStateFixedUpdate() { return true; }
  virtual bool OnAnyStateExit() { return true; }

  std::vector<std::unique_ptr<AbstractState>> _states;
  int _defaultState = 0;
  int _currentState = 0;

 private:
  template <class T>
  static std::string Render(T value) {
    if constexpr (std::is_enum_v<T>)
      return engine::EnumToString(value);
    else
      return std::to_string(value);
  }
  void Transition(int requested, const std::function<std::string(int)>& describe);
  AbstractState& StateAt(int index) const;
  void Enter(const std::function<std::string(int)>& describe);
};

template <class TState, class TEnum>
std::unique_ptr<AbstractState> AbstractState::Create(TEnum enumValue,
                                                     AbstractFiniteStateMachine* parentStateMachine) {
  auto state = std::make_unique<TState>();
  state->_name = engine::EnumToString(enumValue);
  state->_parentStateMachine = engine::Ref<AbstractFiniteStateMachine>(parentStateMachine);
  state->_index = static_cast<int>(enumValue);
  return state;
}

template <class T>
T* AbstractState::GetStateMachine() const {
  AbstractFiniteStateMachine* machine = _parentStateMachine.Get();
  if (!machine) return nullptr;
  T* typed = dynamic_cast<T*>(machine);
  if (!typed) throw engine::InvalidCast("[FSM]: the state's machine is not of the asked type");
  return typed;
}

template <class T>
void AbstractState::TransitionToState(T newStateEnum) {
  if (AbstractFiniteStateMachine* machine = _parentStateMachine.Get())
    machine->TransitionToState(newStateEnum);
}

}  // namespace characters
