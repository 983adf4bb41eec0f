/*
 * Follows popup messages from the components that send them to the popup manager and its
 * listeners. Small recorders count the events or keep the descriptors and arguments that arrive.
 * Most tests load a scene with a manager, raise a message and step frames, because opening popups,
 * fetching localized text and waiting for a manager all take time. The rest check relays wired in
 * data, the coroutine that waits for a close, and the anchors for a safe area.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/popups/on_popup_events.h"
#include "core/popups/popup_bus_components.h"
#include "core/popups/popup_fixture.h"
#include "core/popups/popup_helpers.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace core::test {

// Records the popup descriptors that a wired event hands it.
struct PopupRecorder final : engine::Component {
  static void Describe(engine::TypeBuilder<PopupRecorder>& type) {
    // The operation's name is what a scene's "call" entry refers to, so it has to match the data
    // in the relay test.
    type.Operation("Take", &PopupRecorder::Take);
  }
  void Take(engine::Ref<PopupInfo> info) { names.push_back(info ? info->GetPopupName() : "none"); }
  std::vector<std::string> names;
};

// A popup that notes the text of every initialization, in order.
struct SaidPopup final : PopupUI {
  static void Describe(engine::TypeBuilder<SaidPopup>& type) { type.Base<PopupUI>(); }
  void InitializePopup(engine::Ref<PopupInfo> popupInfo, BusArguments args) override {
    PopupUI::InitializePopup(popupInfo, args);
    // The text is expected as the first argument in a boxed string. A missing argument or one of
    // another type is noted as "none", so it shows up in the comparison.
    auto* text = args.empty() ? nullptr : dynamic_cast<BoxedValue<std::string>*>(args[0].Get());
    said.push_back(text ? text->Value : "none");
  }
  // Static because the popups are made by the manager and a test holds no pointer to them. It
  // outlives each scene and has to be cleared between cases.
  static inline std::vector<std::string> said;
};

namespace {

// Copies of the delegate share the count through the pointer, so a listener may outlive the
// Counter that made it.
struct Counter {
  std::shared_ptr<int> count = std::make_shared<int>(0);
  engine::Delegate<> Add() const {
    return engine::Unowned([c = count] { ++*c; });
  }
  int Get() const { return *count; }
};

PopupEvents Row(DefaultPopupNames name) {
  PopupEvents row;
  row._defaultPopupName = name;
  return row;
}

TEST_F(PopupTest, PopupEventsRaiseTheFirstMatchingRowOnceTheManagerExists) {
  engine::SceneObject* holder = world.CreateSceneObject("Events");
  auto* events = holder->AddComponent<OnPopupEvents>();
  // Two rows name the same popup on purpose: only the first match may be raised.
  events->_popupEvents = {Row(DefaultPopupNames::SettingsPopup), Row(DefaultPopupNames::SettingsPopup)};
  Counter firstOpened, firstClosed, secondOpened;
  events->_popupEvents[0].OnPopupOpened.AddListener(firstOpened.Add());
  events->_popupEvents[0].OnPopupClosed.AddListener(firstClosed.Add());
  events->_popupEvents[1].OnPopupOpened.AddListener(secondOpened.Add());
  // LoadManager brings in a scene, which would otherwise take the holder away before it meets the
  // manager.
  world.DontDestroyOnLoad(*holder);
  Frames(3);  // no manager yet: it keeps waiting

  PopupUIManager& manager = LoadManager();
  // Gives the waiting component time to notice the manager and subscribe before the popup is
  // shown.
  Frames(2);
  Show("SettingsPopup");
  ASSERT_TRUE(FramesUntil([&] { return manager.GetPopup("SettingsPopup") != nullptr; }));
  EXPECT_EQ(firstOpened.Get(), 1);
  EXPECT_EQ(secondOpened.Get(), 0);
  Close("SettingsPopup");
  EXPECT_EQ(firstClosed.Get(), 1);
}

TEST_F(PopupTest, DisabledPopupEventsStopWaitingForTheManager) {
  engine::SceneObject* holder = world.CreateSceneObject("Events");
  auto* events = holder->AddComponent<OnPopupEvents>();
  events->_popupEvents = {Row(DefaultPopupNames::SettingsPopup)};
  Counter opened;
  events->_popupEvents[0].OnPopupOpened.AddListener(opened.Add());
  world.DontDestroyOnLoad(*holder);
  Frames(1);
  // The wait has to end with the component. If it went on, the component would subscribe to the
  // manager loaded below.
  events->SetEnabled(false);  // while still waiting
  PopupUIManager& manager = LoadManager();
  Frames(2);
  Show("SettingsPopup");
  ASSERT_TRUE(FramesUntil([&] { return manager.GetPopup("SettingsPopup") != nullptr; }));
  EXPECT_EQ(opened.Get(), 0);
  // Checks the subscription itself, not just that the counter stayed at zero.
  EXPECT_EQ(manager.OnPopupOpened.ListenerCount(), 0u);
}

// Shared pointers let the recording lambda be copied into a delegate while the test still reads
// the results.
struct Payload {
  std::shared_ptr<BusArguments> args = std::make_shared<BusArguments>();
  std::shared_ptr<int> calls = std::make_shared<int>(0);
};

TEST_F(PopupTest, PopupInfoInvokerSendsTheDescriptorAloneOrWithArguments) {
  engine::Scenes::Load(world, "popups");
  PopupInfo* info = PopupInfoList::Get()->GetPopupInfoByName("PausePopup");
  engine::SceneObject* holder = world.CreateSceneObject("Invoker");
  auto* invoker = holder->AddComponent<EventInvokerPopupInfo>();
  engine::SceneObject* a = world.CreateSceneObject("A");
  engine::SceneObject* b = world.CreateSceneObject("B");

  Payload sent;
  // The lambda holds a copy of the Payload, but both pointers still lead to the test's own
  // arguments and count.
  auto record = [sent](engine::Ref<PopupInfo> got, BusArguments args) {
    EXPECT_EQ(got->GetPopupName(), "PausePopup");
    *sent.args = std::move(args);
    ++*sent.calls;
  };
  EventController::AddListener(
      "ShowPopupByInfoWithParams",
      engine::Delegate<engine::Ref<PopupInfo>, BusArguments>(engine::Unowned(record)));
  invoker->_defaultEventMessage = DefaultEventMessage::ShowPopupByInfoWithParams;
  invoker->_parameterTypes = EventInvokerPopupInfo::ParameterTypes::Single;
  invoker->_parameterObject = a;
  invoker->Raise(info);
  // An assertion and not an expectation, since front() on an empty list is undefined.
  ASSERT_EQ(sent.args->size(), 1u);
  EXPECT_EQ(sent.args->front().Get(), a);

  invoker->_parameterTypes = EventInvokerPopupInfo::ParameterTypes::Array;
  invoker->_parameterObjects = {a, b, a};
  invoker->Raise(info);
  // The three objects travel as one argument, an ObjectArray, and not as three. Its items keep
  // their order and the repeated entry.
  ASSERT_EQ(sent.args->size(), 1u);
  auto* array = dynamic_cast<ObjectArray*>(sent.args->front().Get());
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->Items, (BusArguments{a, b, a}));

  invoker->_eventMessageType = EventMessageType::String;
  invoker->_stringEventMessage = "ShowPopupByInfoWithParams";
  invoker->Raise(info);
  // The two calls came from the Single and Array sends. The string key is the same message, yet it
  // raised nothing.
  EXPECT_EQ(*sent.calls, 2);  // only the Default key source raises

  // With None the manager opens the popup from the descriptor alone.
  invoker->_eventMessageType = EventMessageType::Default;
  invoker->_defaultEventMessage = DefaultEventMessage::ShowPopupByInfoInstantly;
  invoker->_parameterTypes = EventInvokerPopupInfo::ParameterTypes::None;
  invoker->Raise(info);
  // The popup exists straight after the call, with no frame in between, because the message used
  // is the instant one.
  EXPECT_NE(PopupUIManager::Instance()->GetPopup("PausePopup"), nullptr);

  // Takes a tracking reference while the array is alive, so that its end can be seen after the
  // holder is destroyed.
  engine::Ref<ObjectArray> kept(array);
  world.Destroy(holder);
  Frames(1);
  EXPECT_FALSE(kept);  // the invoker's array goes with it
}

}  // namespace
}  // namespace core::test

namespace core::test {
namespace {

TEST_F(PopupTest, PopupInfoListenerWiredInDataPassesTheDescriptorOnWhileEnabled) {
  // The type must be known before the scene that names it is loaded.
  engine::Register<PopupRecorder>();
  // Listener and invoker share one object and one message. The listener's event is wired to Take
  // on another object, and the invoker sends the pause descriptor, given by its asset path, at its
  // start.
  Write("scenes/relay", R"({"objects": [
    {"name": "Log", "components": [{"type": "PopupRecorder"}]},
    {"name": "Relay", "components": [
      {"type": "EventListenerPopupInfo", "_defaultEventMessage": "ShowPopupByInfo",
       "_event": [{"target": "/Log", "type": "PopupRecorder", "call": "Take"}]},
      {"type": "EventInvokerPopupInfo", "_defaultEventMessage": "ShowPopupByInfo", "_invokeOnStart": true,
       "_onStartParameter": "popups/pause"}]}]})");
  engine::Scene& scene = engine::Scenes::Load(world, "relay");
  auto* log = scene.Find("/Log")->GetComponent<PopupRecorder>();
  engine::SceneObject* relay = scene.Find("/Relay");
  Frames(1);
  EXPECT_EQ(log->names, std::vector<std::string>{"PausePopup"});

  relay->GetComponent<EventListenerPopupInfo>()->SetEnabled(false);
  relay->GetComponent<EventInvokerPopupInfo>()->Raise(
      PopupInfoList::Get()->GetPopupInfoByName("SettingsPopup"));
  // The second raise adds no name, so the list still holds the one from the start.
  EXPECT_EQ(log->names.size(), 1u);
  // Disabling removes the listener from the controller, rather than leaving it there to ignore the
  // message.
  EXPECT_TRUE(EventController::Listeners("ShowPopupByInfo").empty());
}

TEST_F(PopupTest, MessageInvokerSendsTextColourAndTimeInOrder) {
  // The strings are written before the scene loads and before the invoker looks up its key.
  Write("strings/en", R"({"message.saved": "Saved!"})");
  engine::Scenes::Load(world, "popups");
  auto* invoker = world.CreateSceneObject("Message")->AddComponent<MessagePopupInvoker>();
  invoker->_messagePopupInfo = PopupInfoList::Get()->GetPopupInfoByName("MessagePopup");
  invoker->_messageLocalizedString = "message.saved";
  invoker->_textColor = {1, 0, 0, 1};
  Payload sent;
  auto record = [sent](engine::Ref<PopupInfo> got, BusArguments args) {
    EXPECT_EQ(got->GetPopupName(), "MessagePopup");
    *sent.args = std::move(args);
    ++*sent.calls;
  };
  EventController::AddListener(
      "ShowPopupByInfoWithParams",
      engine::Delegate<engine::Ref<PopupInfo>, BusArguments>(engine::Unowned(record)));
  invoker->InvokeMessagePopup();
  EXPECT_EQ(*sent.calls, 0);  // the text has not arrived yet
  Frames(1);
  ASSERT_EQ(*sent.calls, 1);
  // The order is part of the contract with the popup: text, then colour, then time. The size is
  // asserted first because the lines below index into the list.
  ASSERT_EQ(sent.args->size(), 3u);
  EXPECT_EQ(dynamic_cast<BoxedValue<std::string>*>((*sent.args)[0].Get())->Value, "Saved!");
  EXPECT_EQ(dynamic_cast<BoxedValue<engine::Color>*>((*sent.args)[1].Get())->Value,
            engine::Color(1, 0, 0, 1));
  EXPECT_NE(dynamic_cast<BoxedValue<TimerInfo>*>((*sent.args)[2].Get()), nullptr);
  // The manager opened the stackable message popup from the same message.
  Frames(3);
  // One send makes one popup, although a second listener, the recorder, heard the same message.
  EXPECT_EQ(PopupUIManager::Instance()->GetOverlayCanvas()->GetTransform().GetChildCount(), 1);
}

// Two sends in one frame each carry their own text: both show on a stackable popup, and the
// first one shows on a popup that is not stackable (the second request finds it open). Each
// popup has a template of its own, so both are made on a later frame, after both sends.
TEST_F(PopupTest, EachMessageSendCarriesItsOwnText) {
  engine::Register<SaidPopup>();
  Write("templates/said", R"({"components": [{"type": "SaidPopup"}]})");
  Write("templates/said_once", R"({"components": [{"type": "SaidPopup"}]})");
  // The stackable flag is the one difference in behaviour between the two popups; the other
  // descriptor leaves it out.
  Info("message", "MessagePopup", "templates/said", R"(, "_isStackable": true)");
  Info("settings", "SettingsPopup", "templates/said_once");
  Write("templates/manager", R"({"name": "Popups", "components": [
      {"type": "PopupUIManager", "_initializeOnAwake": true, "_dontDestroyOnLoad": false,
       "_overlayPopupsParent": "Overlay", "_screenSpacePopupsParent": "Screen"}],
    "children": [
      {"name": "Overlay", "components": [{"type": "Canvas"}, {"type": "RectTransform"}]},
      {"name": "Screen", "components": [{"type": "Canvas", "_sortingOrder": 1}, {"type": "RectTransform"}]}]})");
  for (const char* popup : {"popups/message", "popups/settings"}) {
    // The list is static, so the first case's texts would otherwise leak into the second.
    SaidPopup::said.clear();
    // A file is read once, so every case has a scene of its own.
    const std::string scene = std::string("messages_") + (popup + 7);
    Write("scenes/" + scene, std::string(R"({"objects": [{"template": "templates/manager"},
      {"name": "Message", "components": [{"type": "MessagePopupInvoker", "_messagePopupInfo": ")") +
                                 popup + R"("}]}]})");
    auto* invoker = engine::Scenes::Load(world, scene).Find("/Message")->GetComponent<MessagePopupInvoker>();
    // Both sends happen before any frame runs, so a text stored on the invoker and read late would
    // show "Sent" twice.
    invoker->InvokeMessagePopup("Saved");
    invoker->InvokeMessagePopup("Sent");
    Frames(5);
    // For the popup that does not stack, the second request must not initialize the open popup
    // again, so "Sent" is absent.
    std::vector<std::string> expected = std::string(popup) == "popups/message"
                                            ? std::vector<std::string>{"Saved", "Sent"}
                                            : std::vector<std::string>{"Saved"};
    EXPECT_EQ(SaidPopup::said, expected) << popup;
  }
}

// The wait is checked once a frame, from the next one on: even for a popup that never opens it
// does not end inside the call.
TEST_F(PopupTest, WaitForPopupCloseEndsOnALaterFrame) {
  PopupUIManager& manager = LoadManager();
  bool waited = false;
  // The manager and flag are passed as parameters, not captured. The closure is a temporary that
  // dies at the end of this statement, while parameters are kept in the coroutine's frame. The
  // task must be held for as long as the wait is to run.
  engine::Task<> wait = [](PopupUIManager& m, bool& done) -> engine::Task<> {
    co_await m.WaitForPopupClose("SettingsPopup");
    done = true;
  }(manager, waited);
  EXPECT_FALSE(waited);
  Frames(1);
  EXPECT_TRUE(waited);

  Show("SettingsPopup");
  ASSERT_TRUE(FramesUntil([&] { return manager.GetPopup("SettingsPopup") != nullptr; }));
  // The flag is reset before the second wait starts, or the check below would see the first one's
  // result.
  waited = false;
  wait = [](PopupUIManager& m, bool& done) -> engine::Task<> {
    co_await m.WaitForPopupClose("SettingsPopup");
    done = true;
  }(manager, waited);
  // Several frames pass with the popup open, and the wait must last through all of them.
  Frames(3);
  EXPECT_FALSE(waited);
  Close("SettingsPopup");
  ASSERT_TRUE(FramesUntil([&] { return waited; }, 5));
}

TEST(SafeAreaHelperTest, AnchorsFitTheSafeArea) {
  // The first argument is a position and a size, the second the screen. The low edge is 100 / 2340
  // = 0.042735, and the high edge is (100 + 2140) / 2340 = 0.957265. Across, the area fills the
  // width, which gives 0 and 1.
  auto [low, high] = SafeAreaHelper::Anchors({{0, 100}, {1080, 2140}}, {1080, 2340});
  EXPECT_FLOAT_EQ(low.x, 0);
  EXPECT_NEAR(low.y, 0.042735f, 1e-5f);
  EXPECT_FLOAT_EQ(high.x, 1);
  EXPECT_NEAR(high.y, 0.957265f, 1e-5f);
}

}  // namespace
}  // namespace core::test
