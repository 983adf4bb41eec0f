/*
 * Drives a small state machine through transitions and compares the order in which its states'
 * callbacks ran with an expected list. The states append their name and callback to one global
 * trace, which the fixture empties before a test, so a test builds the machine first and then
 * reads the trace. Two flags on the machine shut its exit and enter gates, and a log capture
 * checks the debug messages.
 */
#include "characters/ai/state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters_fixture.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"

namespace characters::test {
namespace {

// The values double as state numbers: a test may ask for Green or for 1, and Red, being 0, is the
// state that is current before a default is chosen.
enum class Lights { Red = 0, Green = 1 };

std::vector<std::string> trace;

struct Traced : AbstractState {
  void OnEnter() override { trace.push_back(GetName() + " enter"); }
  void OnUpdate() override { trace.push_back(GetName() + " update"); }
  void OnExit() override { trace.push_back(GetName() + " exit"); }
};

struct Machine : AbstractFiniteStateMachine {
  bool vetoExit = false, vetoEnter = false;
  void Build(Lights first) {
    std::vector<std::unique_ptr<AbstractState>> states;
    // Green goes in first although its number is 1, so finding states by list position instead of
    // by number would swap the two and break the expected traces.
    states.push_back(AbstractState::Create<Traced>(Lights::Green, this));
    states.push_back(AbstractState::Create<Traced>(Lights::Red, this));
    Initialize(first, std::move(states));
  }
  bool OnAnyStateExit() override { return !vetoExit; }
  bool OnAnyStateEnter() override { return !vetoEnter; }
};

struct StateMachineTest : CharactersTest {
  StateMachineTest() {
    engine::RegisterEnum<Lights>();
    trace.clear();
    machine = world.CreateSceneObject("Lights")->AddComponent<Machine>();
  }
  Machine* machine;
};

TEST_F(StateMachineTest, InitializeWithAnotherDefaultLeavesStateZeroAndEntersTwice) {
  machine->Build(Lights::Green);
  EXPECT_EQ(trace, (std::vector<std::string>{"Red exit", "Green enter"}));
  // The first frame enters the default again before its first update, so OnEnter runs twice with
  // no exit between.
  Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"Red exit", "Green enter", "Green enter", "Green update"}));
  EXPECT_EQ(machine->GetCurrentStateName(), "Green");
  EXPECT_EQ(machine->GetCurrentStateEnumValue<Lights>(), Lights::Green);
}

TEST_F(StateMachineTest, SameStateIsIgnoredUnlessAllowed) {
  machine->Build(Lights::Red);
  EXPECT_TRUE(trace.empty());
  machine->TransitionToState(Lights::Red);
  EXPECT_TRUE(trace.empty());
  machine->_canTransitionToTheSameState = true;
  machine->TransitionToState(Lights::Red);
  EXPECT_EQ(trace, (std::vector<std::string>{"Red exit", "Red enter"}));
}

TEST_F(StateMachineTest, ExitMakesTheDefaultCurrentWithoutEnteringIt) {
  machine->Build(Lights::Red);
  machine->TransitionToState(Lights::Green);
  trace.clear();
  machine->TransitionToState(AbstractState::EXIT);
  EXPECT_EQ(trace, (std::vector<std::string>{"Green exit"}));
  EXPECT_EQ(machine->GetCurrentStateEnumIndex(), 0);
  // EXIT has already made Red current, so this is a same-state request and is dropped: Red's enter
  // never runs.
  machine->TransitionToState(Lights::Red);
  EXPECT_EQ(trace.size(), 1u) << "the default is current already";
}

TEST_F(StateMachineTest, GatesVetoExitAndEnterButTheStateStillChanges) {
  machine->Build(Lights::Red);
  machine->vetoExit = true;
  machine->TransitionToState(Lights::Green);
  EXPECT_EQ(trace, (std::vector<std::string>{"Green enter"}));
  machine->vetoEnter = true;
  machine->TransitionToState(Lights::Red);
  EXPECT_EQ(trace.size(), 1u);
  EXPECT_EQ(machine->GetCurrentStateEnumValue<Lights>(), Lights::Red);
}

TEST_F(StateMachineTest, OnlyTheFirstRowOfAStateFiresAndLogsNameOrNumber) {
  int first = 0, second = 0;
  machine->_stateEvents.resize(2);
  machine->_stateEvents[0]._stateID = 1;
  machine->_stateEvents[0]._onStateEnter.AddListener(engine::Unowned([&] { ++first; }));
  machine->_stateEvents[1]._stateID = 1;
  machine->_stateEvents[1]._onStateEnter.AddListener(engine::Unowned([&] { ++second; }));
  machine->_debugStates = true;
  engine::LogCapture log;
  machine->Build(Lights::Red);
  machine->TransitionToState(Lights::Green);
  // A plain number makes the log print numbers for both halves of the transition, leaving 1 and
  // entering 0, while the enum call above logs Green.
  machine->TransitionToState(0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(log.Contains("[FSM]: Name = Lights | OnEnter | CurrentState = Green"));
  EXPECT_TRUE(log.Contains("[FSM]: Name = Lights | OnExit | CurrentState = 1"));
  EXPECT_TRUE(log.Contains("[FSM]: Name = Lights | OnEnter | CurrentState = 0"));
}

TEST_F(StateMachineTest, UnknownStatesFailAfterTheExitAndWrongMachineTypesAreInvalidCasts) {
  machine->Build(Lights::Red);
  // Red's exit runs before the lookup of 7 throws, so a caller that catches the exception is left
  // with a state that was already exited.
  EXPECT_THROW(machine->TransitionToState(7), std::out_of_range);
  EXPECT_EQ(trace, (std::vector<std::string>{"Red exit"}));
  struct Other : AbstractFiniteStateMachine {};
  EXPECT_THROW(machine->GetCurrentState()->GetStateMachine<Other>(), engine::InvalidCast);
  EXPECT_EQ(machine->GetCurrentState()->GetStateMachine<Machine>(), machine);
}

}  // namespace
}  // namespace characters::test
