// The input player and input info over a real mapping: keys and a custom controller fed through
// the engine's input, events wired from data.
#include "core/input/input_player.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "core/input/cursor_locker.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

namespace core::test {
namespace {

using Log = std::vector<std::string>;

// Wires every event of a file to a call that writes its place (and argument) into a log.
struct Wiring final : engine::LoadContext {
  // What one wired call needs when it runs. It is held by shared pointer in the binding, so it
  // stays alive after the Wiring that made it is gone.
  struct Call {
    std::string place;
    const engine::TypeInfo* argument;
    std::shared_ptr<Log> log;  // the world, and its wired calls, outlive the fixture's members
  };
  explicit Wiring(std::shared_ptr<Log> log) : log(std::move(log)) {}
  // The JSON in these tests holds no object or asset references, so the resolvers other than
  // WireEvent fail loudly instead of returning an empty result.
  void ResolveObject(const engine::DataNode& where, std::function<void(engine::SceneObject*)>) override {
    where.Fail("no objects here");
  }
  engine::Object* LoadAsset(const engine::DataNode& where, const engine::TypeInfo*) override {
    where.Fail("no assets here");
  }
  void WireEvent(const engine::DataNode& where, std::vector<const engine::TypeInfo*> arguments,
                 std::function<void(std::vector<engine::WiredCall>)> assign) override {
    // Where() begins with the document's name, which is cut off at the first slash:
    // player.json/OnActivated is logged as /OnActivated. The row index stays in the place, so rows
    // can be told apart.
    std::string place = where.Where().substr(where.Where().find('/'));
    // Only the first argument's type is kept, since Run prints at most one value. An event without
    // arguments stores null.
    auto call = std::make_shared<Call>(Call{place, arguments.empty() ? nullptr : arguments[0], log});
    // Even an empty array in the JSON gets a call here. That is why the tests list events as [],
    // and why an event left out of the JSON logs nothing.
    assign({engine::WiredCall{&Run, call}});
  }
  engine::Object* ResolveCopiedRef(const engine::DataNode& where) override { where.Fail("no copies here"); }

  // The arguments come as untyped pointers, so the type saved while wiring decides the cast. Types
  // are compared by the address of their TypeInfo. An argument of another type is logged by its
  // place alone.
  static void Run(const engine::WiredCall& wired, void* const* arguments, size_t) {
    const Call& call = *static_cast<const Call*>(wired.binding.get());
    std::string text = call.place;
    if (call.argument == &engine::Serde<float>::Type())
      text += fmt::format("={}", *static_cast<const float*>(arguments[0]));
    else if (call.argument == &engine::TypeOf<engine::InputController>()) {
      const auto& controller = *static_cast<const engine::InputController*>(arguments[0]);
      text += fmt::format("={}:{}", engine::EnumToString(controller.type), controller.id);
    }
    call.log->push_back(text);
  }
  std::shared_ptr<Log> log;
};

// The JSON in the tests repeats these ids as bare numbers, so a change here has to be made there
// too.
constexpr int kActivate = 5, kJump = 6, kThrottle = 7;

struct InputPlayerTest : CoreTest {
  // The mapping must hold its actions and players before a test calls Make, because a player with
  // a default id binds as soon as its object is switched on.
  InputPlayerTest() {
    auto* map =
        world.Adopt(std::make_unique<engine::InputActionMap>(), &engine::TypeOf<engine::InputActionMap>());
    using engine::InputBinding, engine::InputBindingSource;
    map->AddAction(
        {kActivate, "Activate", engine::InputActionType::Button, {{.key = engine::KeyCode::Enter}}});
    map->AddAction({kJump, "Jump", engine::InputActionType::Button, {{.key = engine::KeyCode::Space}}});
    // The axis reads element 0 of a custom controller, which lets a test set its value directly
    // without a real device.
    map->AddAction({kThrottle,
                    "Throttle",
                    engine::InputActionType::Value,
                    {{.source = InputBindingSource::CustomAxis, .element = 0}}});
    mapping.AddActionMap(map);
    // Both players get the same keyboard. Passing false leaves it with player 0 when player 1 is
    // added, while true would take it away, as the controller test below shows.
    for (int id : {0, 1}) mapping.AddPlayer(id)->AddController({engine::ControllerType::Keyboard, 0}, false);
  }
  // Builds a player from JSON as a loaded scene would. The object is off while the record is read,
  // so the component starts with all its fields and events set. Events raised during the start are
  // already in the log on return.
  InputPlayer* Make(const char* json) {
    engine::SceneObject* object = world.CreateSceneObject("Player");
    object->SetActive(false);
    auto* player = object->AddComponent<InputPlayer>();
    auto document = engine::DataNode::Parse(json, "player.json");
    Wiring wiring(logs);
    engine::detail::ReadRecord(engine::TypeOf<InputPlayer>(), player, engine::DataNode::Root(document),
                               wiring);
    object->SetActive(true);
    return player;
  }
  // Gives a full press and release, one frame each, so that the next press counts as a new one.
  // The log is cleared first, and the copy returned holds only what these two frames raised.
  Log Press(engine::KeyCode key) {
    log.clear();
    input.FeedKey(key, true);
    Frames(1);
    input.FeedKey(key, false);
    Frames(1);
    return log;
  }
  size_t Registrations(int player) { return mapping.GetPlayer(player)->RegistrationCount(); }

  engine::InputMapping& mapping = world.Get<engine::InputMapping>();
  engine::Input& input = world.Get<engine::Input>();
  // Must stay above log, which binds to the vector it points to; members are initialized in the
  // order they are declared.
  std::shared_ptr<Log> logs = std::make_shared<Log>();
  Log& log = *logs;
};

// Action 5 serves both as the activation input and as the first row, so a test can tell whether
// one press does both.
constexpr const char* kWaitsForEnter = R"({
  "_defaultPlayerId": 0, "_activateByDefault": false,
  "_activateInputInfo": { "InputActionId": 5, "EventType": "ButtonJustPressed" },
  "_inputInfoEvents": [
    { "InputInfo": { "InputActionId": 5, "EventType": "ButtonJustPressed" }, "InputActionType": "Button",
      "InputButtonEvent": [] },
    { "InputInfo": { "InputActionId": 6, "EventType": "ButtonJustPressed" }, "InputActionType": "Button",
      "InputButtonEvent": [] } ],
  "OnActivated": [], "OnDeactivated": [] })";

TEST_F(InputPlayerTest, WaitsForTheActivationInputWhichStaysSubscribedOnlyWhileInactive) {
  InputPlayer* player = Make(kWaitsForEnter);
  EXPECT_TRUE(player->GetInitialized());
  EXPECT_FALSE(player->GetActivated());
  // The single registration is the activation input; the two rows are not subscribed yet.
  EXPECT_EQ(Registrations(0), 1u);

  // The row for Space is unsubscribed while the player is inactive, so the press is lost and not
  // kept for later.
  EXPECT_EQ(Press(engine::KeyCode::Space), Log{});
  // The activating press activates and reaches no row.
  EXPECT_EQ(Press(engine::KeyCode::Enter), Log{"/OnActivated"});
  // Two rows are subscribed and the activation input is gone. Were it still registered, the count
  // would be 3.
  EXPECT_EQ(Registrations(0), 2u);
  EXPECT_EQ(Press(engine::KeyCode::Enter), Log{"/_inputInfoEvents/0/InputButtonEvent"});
  EXPECT_EQ(Press(engine::KeyCode::Space), Log{"/_inputInfoEvents/1/InputButtonEvent"});

  log.clear();
  player->Deactivate();
  EXPECT_EQ(log, Log{"/OnDeactivated"});
  // Deactivating swaps the registrations back: the two rows go and the activation input returns.
  EXPECT_EQ(Registrations(0), 1u);
  EXPECT_EQ(Press(engine::KeyCode::Enter), Log{"/OnActivated"});

  // Destroyed while waiting, it leaves nothing registered.
  player->Deactivate();
  // The count is read after a frame, when the destruction has taken effect.
  world.Destroy(&player->GetSceneObject());
  Frames(1);
  EXPECT_EQ(Registrations(0), 0u);
  EXPECT_EQ(Press(engine::KeyCode::Enter), Log{});
}

// Four rows listen to the throttle. The first takes the value, the second the bare event, the
// third the same in the physics loop. The fourth asks for a button press, which the axis does not
// give here, so it adds no line.
TEST_F(InputPlayerTest, RowsSharingAnActionEachRaiseOncePerEvent) {
  InputPlayer* player = Make(R"({
    "_defaultPlayerId": 0, "_defaultCustomControllerId": 9,
    "_inputInfoEvents": [
      { "InputInfo": { "InputActionId": 7, "EventType": "AxisActive" }, "InputAxisEvent": [] },
      { "InputInfo": { "InputActionId": 7, "EventType": "AxisActive" }, "InputActionType": "Button",
        "InputButtonEvent": [] },
      { "InputInfo": { "InputActionId": 7, "EventType": "AxisActive", "UpdateLoopType": "FixedUpdate" },
        "InputActionType": "Button", "InputButtonEvent": [] },
      { "InputInfo": { "InputActionId": 7, "EventType": "ButtonJustPressed" }, "InputActionType": "Button" } ] })");
  ASSERT_TRUE(player->GetActivated());
  EXPECT_TRUE(player->GetPlayer()->HasCustomController(9));
  // Controller 9 is the one named in the JSON, and element 0 is what the throttle is bound to.
  mapping.SetCustomElement(9, 0, 0.75f);
  log.clear();
  Frames(1);  // one physics step
  // The frame's own loop first, then the physics step's.
  EXPECT_EQ(log, (Log{"/_inputInfoEvents/0/InputAxisEvent=0.75", "/_inputInfoEvents/1/InputButtonEvent",
                      "/_inputInfoEvents/2/InputButtonEvent"}));
}

TEST_F(InputPlayerTest, BindsOnceAndDoesNothingWhileUnbound) {
  InputPlayer* player = Make(R"({ "OnActivated": [], "OnControllerAdded": [] })");
  // Without a default player id the component stays unbound after its start, and its id reads -1.
  EXPECT_FALSE(player->GetInitialized());
  EXPECT_EQ(player->GetPlayerID(), -1);
  // Each of these calls needs a bound player, and without one has to return without raising an
  // event.
  player->Activate();
  player->Deactivate();
  player->AddController({engine::ControllerType::Joystick, 0}, true);
  player->AddCustomController(3, true);
  player->SubscribeToInputEvents();
  player->UnsubscribeFromInputEvents();
  // A failed bind leaves the component unbound, so the later call with a real id still works.
  player->Initialize(42);  // the mapping has no player 42
  EXPECT_FALSE(player->GetInitialized());
  EXPECT_EQ(log, Log{});

  player->Initialize(1);
  // The first successful bind is final: this call neither changes the player nor activates again.
  player->Initialize(0);
  EXPECT_EQ(player->GetPlayerID(), 1);
  EXPECT_EQ(player->GetPlayer(), mapping.GetPlayer(1));
  EXPECT_EQ(log, Log{"/OnActivated"});
}

TEST_F(InputPlayerTest, ReEnablingBindsNothingNewSoThePlayerStaysInactive) {
  InputPlayer* player = Make(R"({ "_defaultPlayerId": 0, "OnActivated": [], "OnDeactivated": [] })");
  // Disabling deactivates the player. Enabling again does not repeat the activation of the first
  // start, so the log ends with the deactivation until Activate is called.
  player->SetEnabled(false);
  player->SetEnabled(true);
  EXPECT_FALSE(player->GetActivated());
  EXPECT_EQ(log, (Log{"/OnActivated", "/OnDeactivated"}));
  player->Activate();
  EXPECT_TRUE(player->GetActivated());
}

TEST_F(InputPlayerTest, ReportsControllersOfItsOwnPlayer) {
  InputPlayer* first =
      Make(R"({ "_defaultPlayerId": 0, "OnControllerAdded": [], "OnControllerRemoved": [] })");
  // A second component on player 1 shares the same log, so events reaching the wrong component
  // would show up too.
  Make(R"({ "_defaultPlayerId": 1, "OnControllerAdded": [] })");
  log.clear();
  const engine::InputController pad{engine::ControllerType::Joystick, 2};
  // The second call changes nothing, so OnControllerAdded is logged once.
  first->AddController(pad, true);
  first->AddController(pad, true);  // held already
  EXPECT_EQ(log, Log{"/OnControllerAdded=Joystick:2"});
  log.clear();
  // With true the pad is taken from player 0 first. The first component reports the removal, then
  // the second the addition.
  mapping.GetPlayer(1)->AddController(pad, true);
  EXPECT_EQ(log, (Log{"/OnControllerRemoved=Joystick:2", "/OnControllerAdded=Joystick:2"}));
  // A deactivated player hears nothing.
  first->Deactivate();
  log.clear();
  mapping.GetPlayer(0)->AddController(pad, false);
  EXPECT_EQ(log, Log{});
}

// One callback is used throughout, so calls counts what reaches it from all the subscriptions.
TEST_F(InputPlayerTest, InputInfoSubscribesOnlyToActionsTheMappingHolds) {
  auto player = mapping.GetPlayer(0);
  int calls = 0;
  InputInfo::Callback callback(engine::Unowned([&](const engine::InputActionEventData&) { ++calls; }));
  engine::LogCapture capture;

  // A default info names no action. Subscribing it is silently skipped, which is why the capture
  // later holds one line and not two.
  InputInfo none;
  none.SubscribeToInputEvent(player, callback);
  none.UnsubscribeFromInputEvent(callback);
  InputInfo unknown;
  // An id that the mapping lacks is refused with an error, and the info keeps no action.
  unknown.InputActionId = 99;
  unknown.SubscribeToInputEvent(player, callback);
  EXPECT_EQ(player->RegistrationCount(), 0u);
  EXPECT_EQ(unknown.GetInputAction(), nullptr);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_TRUE(
      capture.Contains("[InputInfo]: There is no such action | action name = 99", engine::LogLevel::Error));

  InputInfo jump;
  jump.InputActionId = kJump;
  jump.EventType = engine::InputEventType::ButtonJustPressed;
  jump.SubscribeToInputEvent(player, callback);
  ASSERT_NE(jump.GetInputAction(), nullptr);
  EXPECT_EQ(jump.GetInputAction()->name, "Jump");
  EXPECT_EQ(jump.GetPlayer(), player);
  Press(engine::KeyCode::Space);
  EXPECT_EQ(calls, 1);
  // A callback made again for the same owner and function removes the registration.
  jump.UnsubscribeFromInputEvent(InputInfo::Callback(callback));
  // Unsubscribing also clears the remembered action, so the info can tell that it is no longer
  // subscribed.
  EXPECT_EQ(jump.GetInputAction(), nullptr);
  EXPECT_EQ(player->RegistrationCount(), 0u);

  engine::InputActionEventData data;
  data.actionId = kJump;
  data.eventType = engine::InputEventType::ButtonPressed;
  // With false both the action and the event type must match. With true a different event type is
  // accepted.
  EXPECT_FALSE(jump.SameInput(data, false));
  EXPECT_TRUE(jump.SameInput(data, true));
  data.eventType = engine::InputEventType::ButtonJustPressed;
  EXPECT_TRUE(jump.SameInput(data, false));
  data.actionId = kThrottle;
  // The flag loosens only the event type; another action never matches this info, even with true.
  EXPECT_FALSE(jump.SameInput(data, true));
}

TEST_F(InputPlayerTest, CursorLockerSetsTheCursorModeAtStartAndWhenAsked) {
  engine::SceneObject* object = world.CreateSceneObject("Cursor");
  object->SetActive(false);
  auto* locker = object->AddComponent<CursorLocker>();
  auto document =
      engine::DataNode::Parse(R"({ "_lockOnStart": true, "_cursorLockMode": "Confined" })", "c.json");
  Wiring wiring(logs);
  engine::detail::ReadRecord(engine::TypeOf<CursorLocker>(), locker, engine::DataNode::Root(document),
                             wiring);
  object->SetActive(true);
  // Switching the object on does not yet touch the cursor. The mode from the data is applied in
  // the frame that follows.
  EXPECT_EQ(input.GetCursorLockMode(), engine::CursorLockMode::None);
  Frames(1);
  EXPECT_EQ(input.GetCursorLockMode(), engine::CursorLockMode::Confined);
  // The explicit call sets Locked, whatever mode the data names; here that was Confined.
  locker->SetCursorLock();
  EXPECT_EQ(input.GetCursorLockMode(), engine::CursorLockMode::Locked);
  locker->SetCursorFree();
  EXPECT_EQ(input.GetCursorLockMode(), engine::CursorLockMode::None);
}

}  // namespace
}  // namespace core::test
