/*
 * Checks how EventController keeps listeners by key and calls them: order, duplicates, changes
 * during a raise, argument conversion and error reports. Each test creates Listener components in
 * the fixture's world, binds their methods to keys and raises those keys. The listeners append to
 * one trace, and LogCapture collects the reported errors. Subscriptions are made through static
 * functions, so they are not held by the fixture itself.
 */
#include "core/events/event_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/events/names.h"
#include "core/register.h"
#include "engine/base/log.h"
#include "engine/register.h"
#include "engine/scene/world.h"

namespace core {
namespace {

using engine::Bind;
using engine::LogLevel;
using ::testing::ElementsAre;

// Target component with one method per signature under test. The trace pointer must be set before
// any call, which Make does.
struct Listener : engine::Component {
  std::vector<std::string>* trace = nullptr;
  std::string label;
  std::function<void()> during;  // runs inside the call, after tracing
  void Call() {
    // Written before the hook runs, so a listener whose hook throws still shows up in the trace.
    trace->push_back(label);
    if (during) during();
  }
  void Text(std::string value) { trace->push_back(label + ":" + value); }
  // std::to_string prints a float with six decimals, so 0.5 becomes "0.500000".
  void Number(float value) { trace->push_back(label + ":" + std::to_string(value)); }
  void Integer(int32_t value) { trace->push_back(label + ":" + std::to_string(value)); }
  void Object(engine::Ref<engine::SceneObject> value) { trace->push_back(label + ":" + value->GetName()); }
  void Point(engine::Ref<engine::Transform> value) {
    trace->push_back(label + ":" + value->GetSceneObject().GetName());
  }
  void Five(std::string text, bool flag, float number, int32_t integer, BusArguments arguments) {
    // The list contributes its size, not its elements. For "t", false, 1.5, 2 and a list of one,
    // label A gives "A:tfalse1.521".
    trace->push_back(fmt::format("{}:{}{}{}{}{}", label, text, flag, number, integer, arguments.size()));
  }
  void Currency(CurrencyTypes currency, int32_t value, bool animate) {
    trace->push_back(label + ":" + engine::EnumToString(currency) + std::to_string(value) +
                     (animate ? "!" : ""));
  }
};

struct EventControllerTest : ::testing::Test {
  // GoogleTest builds a new fixture for every test, so both registrations run repeatedly in one
  // process and must tolerate that.
  EventControllerTest() {
    engine::RegisterEngineTypes();
    RegisterCoreTypes();
  }
  Listener* Make(const std::string& label) {
    // Every listener gets its own scene object, so one can be destroyed without touching the
    // others.
    auto* listener = world.CreateSceneObject("Listener")->AddComponent<Listener>();
    listener->trace = &trace;
    listener->label = label;
    return listener;
  }
  // Builds a new delegate on each use. Removal therefore has to match on the bound object and
  // method, not on one particular delegate instance.
  static engine::Delegate<> Call(Listener* l) { return Bind(l, &Listener::Call); }

  engine::World world;
  std::vector<std::string> trace;
};

TEST_F(EventControllerTest, CallsInSubscriptionOrderAndRemovesTheMostRecentOccurrence) {
  Listener *a = Make("A"), *b = Make("B"), *c = Make("C");
  const std::string key = "Key";
  // A is subscribed twice and both entries are kept, so one raise calls it twice.
  for (Listener* l : {a, b, c, a}) EventController::AddListener(key, Call(l));
  EventController::Invoke(std::string_view(key));
  EXPECT_THAT(trace, ElementsAre("A", "B", "C", "A"));

  trace.clear();
  // Takes away the later A: A, B, C, A becomes A, B, C, and without B it is A, C. Dropping the
  // first A instead would end as C, A.
  EventController::RemoveListener("Key", Call(a));
  EventController::RemoveListener("Key", Call(b));
  // Same method but another object, so nothing matches and the list stays unchanged.
  EventController::RemoveListener("Key", Bind(Make("stranger"), &Listener::Call));
  EventController::Invoke("Key");
  EXPECT_THAT(trace, ElementsAre("A", "C"));

  engine::LogCapture log;
  EventController::RemoveListener("Key", Call(a));
  EventController::RemoveListener("Key", Call(c));
  EXPECT_TRUE(EventController::Listeners("Key").empty());
  trace.clear();
  EventController::Invoke("Key");
  // With no listeners left there is no signature to disagree with, so even a raise with an
  // argument logs nothing.
  EventController::Invoke("Key", 1);
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EventControllerTest, ARaiseKeepsItsListAndAFailureEndsIt) {
  Listener *a = Make("A"), *b = Make("B"), *c = Make("C"), *d = Make("D");
  for (Listener* l : {a, b, c}) EventController::AddListener("Key", Call(l));
  // Edits the list in the middle of a raise. The running raise still calls C, already removed, and
  // not D, just added; the next raise sees both changes.
  a->during = [&] {
    EventController::RemoveListener("Key", Call(c));
    EventController::AddListener("Key", Call(d));
    a->during = nullptr;
  };
  EventController::Invoke("Key");
  EXPECT_THAT(trace, ElementsAre("A", "B", "C"));
  trace.clear();
  EventController::Invoke("Key");
  EXPECT_THAT(trace, ElementsAre("A", "B", "D"));

  trace.clear();
  // An ordinary exception leaves Invoke and reaches the caller. D comes after B in the list, so it
  // is not called.
  b->during = [] { throw std::runtime_error("broken"); };
  EXPECT_THROW(EventController::Invoke("Key"), std::runtime_error);
  EXPECT_THAT(trace, ElementsAre("A", "B"));
}

TEST_F(EventControllerTest, AKeyEmptiedDuringARaiseFinishesThatRaise) {
  Listener *a = Make("A"), *b = Make("B");
  for (Listener* l : {a, b}) EventController::AddListener("Solo", Call(l));
  a->during = [&] {
    // Empties the key while its first listener is still running. B must be called all the same,
    // because the outer raise works on the list it started with.
    EventController::RemoveListener("Solo", Call(b));
    EventController::RemoveListener("Solo", Call(a));
    EventController::Invoke("Solo");  // a nested raise finds nothing and ends first
  };
  EventController::Invoke("Solo");
  EXPECT_THAT(trace, ElementsAre("A", "B"));
  EXPECT_TRUE(EventController::Listeners("Solo").empty());
}

TEST_F(EventControllerTest, ARaiseFromInsideAListenerRunsAtOnce) {
  Listener *outer = Make("outer"), *inner = Make("inner");
  EventController::AddListener("Outer", Call(outer));
  EventController::AddListener("Inner", Call(inner));
  outer->during = [] { EventController::Invoke("Inner"); };
  EventController::Invoke("Outer");
  // No frame runs before this check, so a nested raise that was queued for later would be missing
  // here.
  EXPECT_THAT(trace, ElementsAre("outer", "inner"));
}

TEST_F(EventControllerTest, MismatchedSignaturesAreLoggedAndChangeNothing) {
  Listener* a = Make("A");
  // The first listener settles the key's signature as void(), and the three calls below each
  // conflict with it.
  EventController::AddListener(DefaultEventMessage::OnLevelStart, Call(a));
  engine::LogCapture log;

  EventController::AddListener("OnLevelStart", Bind(a, &Listener::Number));
  EventController::RemoveListener("OnLevelStart", Bind(a, &Listener::Text));
  EventController::Invoke("OnLevelStart", true);
  // The refused subscribe and remove log one line each, the refused raise two: the conflicting
  // types, then what the listeners take.
  ASSERT_EQ(log.Lines().size(), 4u);
  EXPECT_EQ(log.Lines()[0].text,
            "[EventController]: Subscribe | Signatures do not match: new - void(float) of Listener <> old - "
            "void() of "
            "Listener | e = a listener of (float) cannot join listeners of ()");
  EXPECT_EQ(log.Lines()[1].text,
            "[EventController]: Remove | Signatures do not match: new - void(string) of Listener <> old - "
            "void() of "
            "Listener");
  EXPECT_EQ(log.Lines()[2].text,
            "Invoke message 'OnLevelStart'! Signatures do not match: new - bool <> old - void() of Listener");
  EXPECT_EQ(log.Lines()[3].text, "the listeners take ()");
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(EventController::Listeners("OnLevelStart").size(), 1u);

  log.Clear();
  EventController::AddListener("Sensitivity", Bind(a, &Listener::Number));
  // A raise without arguments has no types to list, so its message lacks the "new -" part. It logs
  // two lines, which puts the next raise's message at index 2.
  EventController::Invoke("Sensitivity");
  EventController::Invoke("Sensitivity", "fast", 2);
  ASSERT_EQ(log.Lines().size(), 4u);
  EXPECT_EQ(log.Lines()[0].text,
            "Invoke message 'Sensitivity'! Signatures do not match: void(float) of Listener");
  EXPECT_EQ(log.Lines()[2].text,
            "Invoke message 'Sensitivity'! Signatures do not match: new - string, int <> old - void(float) "
            "of Listener");
  EXPECT_TRUE(trace.empty());
}

TEST_F(EventControllerTest, ArgumentsTravelAsTheirPayloadTypes) {
  Listener* a = Make("A");
  engine::SceneObject* target = world.CreateSceneObject("Target");
  EventController::AddListener("Text", Bind(a, &Listener::Text));
  EventController::AddListener("Number", Bind(a, &Listener::Number));
  EventController::AddListener("Integer", Bind(a, &Listener::Integer));
  EventController::AddListener("Object", Bind(a, &Listener::Object));
  EventController::AddListener("Point", Bind(a, &Listener::Point));
  EventController::AddListener(DefaultEventMessage::SetCurrencyUI, Bind(a, &Listener::Currency));
  EventController::AddListener("Five", Bind(a, &Listener::Five));
  engine::LogCapture log;

  EventController::Invoke("Text", "literal");
  EventController::Invoke("Text", std::string_view("view"));
  // A double literal is narrowed to the float the listener takes.
  EventController::Invoke("Number", 0.5);
  // Out of range for int32_t, so the value is clamped to 2147483647. Keeping just the low 32 bits
  // of 2^40 would give 0.
  EventController::Invoke("Integer", int64_t{1} << 40);
  EventController::Invoke("Integer", static_cast<short>(7));
  EventController::Invoke("Object", target);
  EventController::Invoke("Object", engine::Ref<engine::SceneObject>(target));
  EventController::Invoke("Point", &target->GetTransform());
  EventController::Invoke("SetCurrencyUI", CurrencyTypes::Soft, 30, true);
  EventController::Invoke("setCurrencyUI", CurrencyTypes::Soft, 30, true);  // keys are case-exact
  // The unsigned 2 arrives as int32_t, and the vector of object references arrives as a
  // BusArguments list with one element.
  EventController::Invoke("Five", "t", false, 1.5, 2u, std::vector<engine::Ref<engine::SceneObject>>{target});

  EXPECT_THAT(trace, ElementsAre("A:literal", "A:view", "A:0.500000", "A:2147483647", "A:7", "A:Target",
                                 "A:Target", "A:Target", "A:Soft30!", "A:tfalse1.521"));
  // A bool cannot stand in for the list, so the whole call is refused although the first four
  // arguments fit. The two lines counted next are the first since capturing began, which shows
  // that the raises above logged nothing.
  EventController::Invoke("Five", "t", false, 1.5, 2, true);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text,
            "Invoke message 'Five'! Signatures do not match: new - string, bool, float, int, bool <> "
            "old - void(string, bool, float, int, List<Ref<Object>>) of Listener");
}

TEST_F(EventControllerTest, AnInvalidConversionInsideAListenerIsReportedNotThrown) {
  Listener *a = Make("A"), *b = Make("B");
  EventController::AddListener("Other", Call(a));
  EventController::AddListener("Other", Call(b));
  // Unlike the runtime_error in the earlier test, InvalidCast is caught by Invoke and logged as a
  // signature mismatch followed by the exception's text. It still ends the raise, so B is not
  // called.
  a->during = [] { throw engine::InvalidCast("Specified cast is not valid."); };
  engine::LogCapture log;
  EXPECT_NO_THROW(EventController::Invoke("Other"));
  EXPECT_THAT(log.Lines(), ::testing::SizeIs(2));
  EXPECT_EQ(log.Lines()[0].text, "Invoke message 'Other'! Signatures do not match: void() of Listener");
  EXPECT_EQ(log.Lines()[1].text, "Specified cast is not valid.");
  EXPECT_THAT(trace, ElementsAre("A"));
}

TEST_F(EventControllerTest, ANullKeyIsRefusedAndADeadOwnerIsSkipped) {
  Listener *a = Make("A"), *b = Make("B");
  // The cast makes the null a const char*, so the overload taking C strings is the one tested.
  EXPECT_THROW(EventController::AddListener(static_cast<const char*>(nullptr), Call(a)),
               engine::ArgumentError);
  EXPECT_THROW(EventController::Invoke(static_cast<const char*>(nullptr)), engine::ArgumentError);

  EventController::AddListener("", Call(a));
  EventController::AddListener("", Call(b));
  // A's object goes away without a RemoveListener call. The raise has to pass over the
  // subscription whose owner is gone and still reach B.
  world.Destroy(&a->GetSceneObject(), true);
  EventController::Invoke("");
  EXPECT_THAT(trace, ElementsAre("B"));
}

}  // namespace
}  // namespace core
