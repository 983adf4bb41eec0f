/*
 * Sets up event listener and invoker components on scene objects, raises messages through
 * EventController and compares what the handlers wrote into a shared trace. Most tests configure a
 * component on an inactive object and then activate it, because subscribing reads the key and the
 * options from the component's fields. Raises come from EventController directly or from an
 * invoker's Raise, and the handlers run before the raise returns. The last test looks the
 * components up by name in the type registry and makes a call through it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "core/events/event_invoker.h"
#include "core/events/event_listener.h"
#include "core/tags/tags_component.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"

namespace core::test {
namespace {

using engine::Ref;
using engine::SceneObject;
using ::testing::ElementsAre;

struct BusComponentsTest : CoreTest {
  template <class C>
  C* Add(SceneObject* object) {
    return object->AddComponent<C>();
  }
  // Deactivated at once, so components added afterwards can have their fields set before
  // SetActive(true) makes them subscribe.
  SceneObject* Inactive(const std::string& name, engine::Transform* parent = nullptr) {
    SceneObject* object = world.CreateSceneObject(name, parent);
    object->SetActive(false);
    return object;
  }
  // A listener on `object` recording "<label>" and "<label>+<sender>".
  EventListener* Listening(SceneObject* object, const std::string& label, DefaultEventMessage message) {
    auto* listener = Add<EventListener>(object);
    listener->_defaultEventMessage = message;
    // The label is captured by copy because the parameter reference ends with this call, while the
    // handler runs later. The captured fixture has to outlive the listener's last raise.
    listener->_event.AddListener(engine::Unowned([this, label] { trace.push_back(label); }));
    // Sender form: the object is dereferenced for its name, so a raise reaching it must carry a
    // live sender.
    listener->_eventWithOwner.AddListener(engine::Unowned(
        [this, label](Ref<SceneObject> sender) { trace.push_back(label + "+" + sender->GetName()); }));
    return listener;
  }
  std::vector<std::string> trace;
};

TEST_F(BusComponentsTest, PlainListenersIgnoreTheOwnerFlagAndUnsubscribeWhenDisabled) {
  SceneObject* object = Inactive("Listener");
  auto* listener = Listening(object, "plain", DefaultEventMessage::OnLevelFinish);
  // The owner flag asks for a sender, but the raises below carry none. The entry must therefore be
  // "plain", from _event, and not a "plain+..." one.
  listener->_getEventWithOwner = true;
  object->SetActive(true);
  EventController::Invoke(DefaultEventMessage::OnLevelFinish);
  listener->SetEnabled(false);
  EventController::Invoke(DefaultEventMessage::OnLevelFinish);
  EXPECT_THAT(trace, ElementsAre("plain"));
  // The enum value and its name as text lead to the same key, so this looks at the list the
  // component had joined.
  EXPECT_TRUE(EventController::Listeners("OnLevelFinish").empty());
}

TEST_F(BusComponentsTest, SenderFiltersPassParentChildrenAndTaggedSenders) {
  SceneObject* root = world.CreateSceneObject("Root");
  SceneObject* child = world.CreateSceneObject("Child", &root->GetTransform());
  SceneObject* sibling = world.CreateSceneObject("Sibling");
  // The world takes ownership, so the raw pointer stays usable by both the tags component and the
  // listeners.
  auto* tag = world.Adopt(std::make_unique<Tag>(), &engine::TypeOf<Tag>());
  auto* tags = child->AddComponent<TagsComponent>();
  tags->Initialize();
  tags->AddTag(tag);

  // One filter setup and the trace it should give. With owner set, an entry is "l+" and the
  // sender's name, otherwise just "l", so the count alone shows how many senders passed.
  struct Case {
    SceneObject* listenerObject;
    bool parent, children, tagged, owner;
    std::vector<std::string> expected;  // for senders Root, Child, Sibling
  };
  // Filters that are switched on must all pass. In the fourth row Root passes the children filter
  // but has no tag, Child passes both and Sibling passes neither, which leaves a single "l".
  for (const Case& c : std::vector<Case>{
           {root, true, false, false, false, {"l"}},                  // the sender itself
           {child, true, false, false, true, {"l+Root", "l+Child"}},  // a parent and itself, not a sibling
           {root, false, true, false, false, {"l", "l"}},             // Root and below it
           {root, false, true, true, false, {"l"}},                   // below Root and tagged: Child
           {sibling, false, false, true, true, {"l+Child"}},          // tagged anywhere
       }) {
    // These objects are already active, so the listener is enabled before its filters and owner
    // flag are set. That is why it is switched off and on again further down.
    auto* listener = Listening(c.listenerObject, "l", DefaultEventMessage::OnTargetCompleted);
    listener->_listenEventsOnlyFromParent = c.parent;
    listener->_listenEventsOnlyFromChildren = c.children;
    listener->_listenEventsOnlyFromTag = c.tagged;
    listener->_tag = tag;
    listener->_getEventWithOwner = c.owner;
    listener->SetEnabled(false);  // subscribe again in the sender form
    listener->SetEnabled(true);
    trace.clear();
    for (SceneObject* sender : {root, child, sibling})
      EventController::Invoke(DefaultEventMessage::OnTargetCompleted, Ref<SceneObject>(sender));
    // The loop shares one assertion, so the message identifies the row: the second one would print
    // "Childtruefalsefalse".
    EXPECT_EQ(trace, c.expected) << c.listenerObject->GetName() << c.parent << c.children << c.tagged;
    // Without this the listener would stay subscribed to the same message and add its entries to
    // the next row's trace.
    world.Destroy(listener, true);
  }
}

TEST_F(BusComponentsTest, UnsubscribesTheKeyItSubscribedEvenAfterTheVariableChanged) {
  auto* key = world.Adopt(std::make_unique<VariableString>(), &engine::TypeOf<VariableString>());
  key->SetValue("Alarm");
  SceneObject* object = Inactive("Listener");
  auto* listener = Add<EventListenerFloat>(object);
  listener->_eventMessageType = EventMessageType::VariableString;
  listener->_variableStringEventMessage = key;
  listener->_event.AddListener(engine::Unowned([this](float v) { trace.push_back(fmt::format("{}", v)); }));
  object->SetActive(true);
  // The variable changes while the listener is subscribed under "Alarm". Unsubscribing by the
  // variable's current text would look under "Other" and leave the "Alarm" entry behind, so 2.5
  // would be traced too.
  key->SetValue("Other");
  EventController::Invoke("Alarm", 1.5);
  listener->SetEnabled(false);
  EventController::Invoke("Alarm", 2.5);
  EXPECT_THAT(trace, ElementsAre("1.5"));
  EXPECT_TRUE(EventController::Listeners("Alarm").empty());
  EXPECT_TRUE(EventController::Listeners("Other").empty());

  // A variable that holds no text gives no key: nothing is subscribed, and the error says where.
  engine::LogCapture log;
  auto* blank = world.Adopt(std::make_unique<VariableString>(), &engine::TypeOf<VariableString>());
  listener->_variableStringEventMessage = blank;
  // The listener was disabled above, so enabling it is a new subscription attempt that reads the
  // blank variable.
  listener->SetEnabled(true);
  EXPECT_TRUE(log.Contains("/Listener: the message key variable", engine::LogLevel::Error));
  EXPECT_TRUE(EventController::Listeners("").empty());
}

TEST_F(BusComponentsTest, InvokersRaiseOnceAtStartAndSendTheirObjectWhenAsked) {
  SceneObject* listening = Inactive("Listener");
  auto* numbers = Add<EventListenerWithParameterFloatFloat>(listening);
  numbers->_eventMessageType = EventMessageType::String;
  numbers->_stringEventMessage = "Pair";
  numbers->_event.AddListener(
      engine::Unowned([this](float a, float b) { trace.push_back(fmt::format("{},{}", a, b)); }));
  auto* plain = Listening(listening, "plain", DefaultEventMessage::OnLevelStart);
  (void)plain;
  // Listeners go live before the invoker does, since a raise that finds no subscriber is simply
  // lost.
  listening->SetActive(true);

  SceneObject* invoking = Inactive("Invoker");
  auto* pair = Add<EventInvokerFloatFloat>(invoking);
  pair->_invokeOnStart = true;
  pair->_eventMessageType = EventMessageType::String;
  pair->_stringEventMessage = "Pair";
  pair->_onStartParameter0 = 1;
  pair->_onStartParameter1 = 2;
  auto* owner = Add<EventInvokerBase>(invoking);
  owner->_defaultEventMessage = DefaultEventMessage::OnLevelStart;
  owner->_sendEventMessageSceneObjectOwner = true;
  invoking->SetActive(true);
  // Several frames pass, yet "1,2" may appear just once: the start raise must not repeat on later
  // frames.
  Frames(3);
  pair->Raise(3, 4);
  EXPECT_THAT(trace, ElementsAre("1,2", "3,4"));

  // Capturing begins here, so the log covers the owner's raise and not the earlier ones.
  engine::LogCapture log;
  // This raise carries the invoker's scene object, while the plain listener subscribed without
  // parameters. The mismatch is logged and the trace stays as it was.
  owner->Raise();
  EXPECT_THAT(trace, ElementsAre("1,2", "3,4"));
  EXPECT_TRUE(log.Contains("Invoke message 'OnLevelStart'! Signatures do not match: new - Ref<SceneObject>",
                           engine::LogLevel::Error));
}

TEST_F(BusComponentsTest, TransformArraysTravelAsArgumentListsAndComeBackTyped) {
  SceneObject* a = world.CreateSceneObject("A");
  SceneObject* b = world.CreateSceneObject("B");
  SceneObject* object = Inactive("Both");
  auto* listener = Add<EventListenerTransformArray>(object);
  listener->_eventMessageType = EventMessageType::String;
  listener->_stringEventMessage = "Points";
  listener->_event.AddListener(engine::Unowned([this](std::vector<Ref<engine::Transform>> points) {
    for (const auto& point : points) trace.push_back(point->GetSceneObject().GetName());
  }));
  auto* invoker = Add<EventInvokerTransformArray>(object);
  invoker->_eventMessageType = EventMessageType::String;
  invoker->_stringEventMessage = "Points";
  object->SetActive(true);
  // Both transforms have to reach the handler in the order given. No frame is needed between
  // activation and this raise.
  invoker->Raise({&a->GetTransform(), &b->GetTransform()});
  EXPECT_THAT(trace, ElementsAre("A", "B"));
}

TEST_F(BusComponentsTest, EveryBusComponentIsRegisteredUnderItsOwnName) {
  for (const char* name : {"EventListener",
                           "EventListenerBoolean",
                           "EventListenerFloat",
                           "EventListenerWithParameterFloatFloat",
                           "EventListenerSceneObject",
                           "EventListenerObject",
                           "EventListenerString",
                           "EventListenerTransform",
                           "EventListenerTransformArray",
                           "EventListenerVariableString",
                           "EventListenerVector2",
                           "EventListenerVector3",
                           "EventInvokerBase",
                           "EventInvokerBool",
                           "EventInvokerFloat",
                           "EventInvokerFloatFloat",
                           "EventInvokerSceneObject",
                           "EventInvokerInt",
                           "EventInvokerString",
                           "EventInvokerTransform",
                           "EventInvokerTransformArray",
                           "EventInvokerVariableString",
                           "EventInvokerVector2",
                           "EventInvokerVector3"}) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(name);
    // A fatal assertion, because the next line dereferences the pointer.
    ASSERT_NE(type, nullptr) << name;
    EXPECT_TRUE(type->create) << name;
  }
  // Dereferenced without a check because the loop above has already asserted that this name is
  // registered.
  const engine::TypeInfo& invoker = *engine::TypeRegistry::Get().Find("EventInvokerFloat");
  EXPECT_NE(invoker.FindField("_onStartParameter"), nullptr);
  EXPECT_NE(invoker.FindField("_sendEventMessageSceneObjectOwner"), nullptr);
  // Raise has two overloads, so the name alone does not pick one; the lookup further down passes
  // the parameter types as well.
  EXPECT_EQ(invoker.FindOperations("Raise").size(), 2u);

  // A wired call reaches the typed Raise through the registry.
  engine::SceneObject* object = Inactive("Wired");
  auto* listener = Add<EventListenerFloat>(object);
  // Neither component sets _stringEventMessage, so the two meet on that field's default key.
  listener->_eventMessageType = EventMessageType::String;
  listener->_event.AddListener(engine::Unowned([this](float v) { trace.push_back(fmt::format("{}", v)); }));
  auto* raiser = Add<EventInvokerFloat>(object);
  raiser->_eventMessageType = EventMessageType::String;
  object->SetActive(true);
  const engine::OperationInfo* raise = invoker.FindOperation("Raise", {&engine::Serde<float>::Type()});
  ASSERT_NE(raise, nullptr);
  float argument = 0.5f;
  // Arguments go in as untyped pointers, one per parameter. The compiler cannot check them, so the
  // variable must really be a float to match the overload chosen above, and it must live until the
  // call returns.
  void* arguments[] = {&argument};
  raise->invoke(invoker.fromObject(raiser), arguments);
  EXPECT_THAT(trace, ElementsAre("0.5"));
}

}  // namespace
}  // namespace core::test
