// Fingers, keys and action maps across frames, fed the way the device layer feeds them.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/errors.h"
#include "engine/base/serde.h"
#include "engine/input/input_mapping.h"
#include "engine/input/player_input.h"
#include "engine/register.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// At this length a run of 21 frames lasts 0.35 s, which is how the tap test below holds a button
// past the tap time.
constexpr double kFrame = 1.0 / 60;

// Shared by the device tests and, through ActionMapTest, by the action map tests. Feed calls hand
// device events to the input system, and the results are read after a frame has run. The listeners
// turn finger events into short strings, so one comparison checks which events came, for which
// finger and in what order.
struct InputTest : ::testing::Test {
  // The members below are built before this body runs, so world and input exist by the time the
  // listeners are added. The lambdas capture the fixture itself, which owns both the world and the
  // list they write to.
  InputTest() {
    RegisterEngineTypes();
    input.OnFingerDown.AddListener(Unowned([this](const Finger& f) { Note("down", f); }));
    input.OnFingerUpdate.AddListener(Unowned([this](const Finger& f) { Note("update", f); }));
    input.OnFingerUp.AddListener(Unowned([this](const Finger& f) { Note("up", f); }));
    input.OnFingerTap.AddListener(Unowned([this](const Finger& f) { Note("tap", f); }));
  }
  // Gives entries such as "down 0". The number is the finger's index, not the id the device fed
  // for it.
  void Note(const char* what, const Finger& finger) {
    seen.push_back(std::string(what) + " " + std::to_string(finger.index));
  }
  // Clears the list before the frame, so what comes back was raised by this frame alone. An event
  // raised directly by a Feed call would be wiped here and missing from the result, which ties the
  // expected events to the frame and not to the feeding.
  std::vector<std::string> Frame() {
    seen.clear();
    world.RunFrame(kFrame);
    return seen;
  }

  World world;
  // A reference into world, so world must stay declared above it: members are initialised in the
  // order of their declaration.
  Input& input = world.Get<Input>();
  std::vector<std::string> seen;
};

using Seen = std::vector<std::string>;

TEST_F(InputTest, TheMouseIsFingerZeroFromPressToTheFrameAfterItLifts) {
  input.FeedMouseMove({100, 200});
  input.FeedMouseButton(MouseButton::Left, true);
  // The frame of the press raises an update as well as the down, because the finger is still held
  // when the frame ends.
  EXPECT_EQ(Frame(), (Seen{"down 0", "update 0"}));
  const Finger* finger = input.FindFinger(0);
  ASSERT_NE(finger, nullptr);
  EXPECT_TRUE(finger->isMouse && finger->wentDown);
  EXPECT_EQ(finger->screenPosition, Vector2(100, 200));

  input.FeedMouseMove({130, 160});
  EXPECT_EQ(Frame(), (Seen{"update 0"}));
  finger = input.FindFinger(0);
  EXPECT_FALSE(finger->wentDown);
  // From (100, 200) to (130, 160) is (30, -40). The swipe delta is the same here because the
  // finger has moved in just one frame since it went down.
  EXPECT_EQ(finger->GetScreenDelta(), Vector2(30, -40));
  EXPECT_EQ(finger->GetSwipeScreenDelta(), Vector2(30, -40));

  // A held finger is updated in a frame with no input too, and its delta falls back to zero
  // instead of repeating the last move.
  EXPECT_EQ(Frame(), (Seen{"update 0"}));
  EXPECT_EQ(input.FindFinger(0)->GetScreenDelta(), Vector2(0, 0));

  input.FeedMouseButton(MouseButton::Left, false);
  EXPECT_EQ(Frame(), (Seen{"up 0"}));  // it moved: no tap
  // The lifted finger can still be looked up during the frame of its "up", so game code polling
  // that frame sees wentUp. One frame later the lookup gives null.
  EXPECT_TRUE(input.FindFinger(0)->wentUp);
  EXPECT_EQ(Frame(), Seen{});
  EXPECT_EQ(input.FindFinger(0), nullptr);
}

TEST_F(InputTest, APressAndLiftBetweenTwoFramesIsDownUpAndTapInOneFrame) {
  input.FeedMouseButton(MouseButton::Left, true);
  input.FeedMouseButton(MouseButton::Left, false);
  // Both changes survive although the button ends the frame released. There is no "update 0"
  // because the finger is not held at the end of the frame.
  EXPECT_EQ(Frame(), (Seen{"down 0", "up 0", "tap 0"}));
  EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
  EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
  // Down and up report that a change took place during the frame, while GetMouseButton reports the
  // state it ended in, so the three can differ like this.
  EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
  // Held past the tap time it is no tap.
  input.FeedMouseButton(MouseButton::Left, true);
  Frame();
  // With the frame above this makes 21 frames, or 0.35 s of holding. The finger has not moved, so
  // time alone is what rules out the tap.
  for (int i = 0; i < 20; ++i) Frame();
  input.FeedMouseButton(MouseButton::Left, false);
  EXPECT_EQ(Frame(), (Seen{"up 0"}));
}

TEST_F(InputTest, RealTouchesTakeTheLowestFreeIndexAndRetireTheMouse) {
  input.FeedMouseButton(MouseButton::Left, true);
  Frame();
  // 9001 and 42 are the device's ids. They pick out a touch when feeding, while the game sees the
  // small indices 1 and 2, given in order of arrival.
  input.FeedFinger(9001, FingerPhase::Began, {10, 10});
  input.FeedFinger(42, FingerPhase::Began, {20, 20});
  // The mouse finger ends, canceled (no tap); touches number from 1.
  EXPECT_EQ(Frame(), (Seen{"down 1", "down 2", "update 1", "update 2", "up 0"}));
  input.FeedFinger(9001, FingerPhase::Ended, {12, 10});
  input.FeedFinger(42, FingerPhase::Moved, {25, 20});
  // Events are grouped by kind, not by feeding order: the end of finger 1 was fed first, yet the
  // update of finger 2 comes before it. The lift 2 units away from the press, from (10, 10) to
  // (12, 10), still counts as a tap.
  EXPECT_EQ(Frame(), (Seen{"update 2", "up 1", "tap 1"}));
  EXPECT_EQ(input.FindFinger(2)->screenPosition, Vector2(25, 20));
  // Index 1 was freed by the lift in the frame before, so the new touch takes it although finger 2
  // is still down.
  input.FeedFinger(7, FingerPhase::Began, {0, 0});
  EXPECT_EQ(Frame(), (Seen{"down 1", "update 1", "update 2"}));
  // From now on the mouse is only a mouse.
  input.FeedMouseButton(MouseButton::Left, false);
  input.FeedMouseButton(MouseButton::Left, true);
  // The second feed is a fresh press of the left button, and still no finger 0 appears.
  EXPECT_EQ(Frame(), (Seen{"update 1", "update 2"}));
}

TEST_F(InputTest, TheGuiHitTestMarksFingersOverTheInterface) {
  // The interface covers the points with y below 100: (50, 50) is over it and (50, 500) is not.
  input.AddGuiHitTest([](Vector2 p) { return p.y < 100; });
  input.FeedMouseMove({50, 50});
  input.FeedMouseButton(MouseButton::Left, true);
  Frame();
  input.FeedMouseMove({50, 500});
  Frame();
  const Finger* finger = input.FindFinger(0);
  // Where the press began is remembered for the finger's whole life, while isOverGui follows its
  // present position. That lets a drag that began on the interface be told apart after it has left
  // it.
  EXPECT_TRUE(finger->startedOverGui);
  EXPECT_FALSE(finger->isOverGui);
}

TEST_F(InputTest, KeysAreDownAndUpForOneFrameAndLosingFocusLetsGo) {
  // One row is one frame: the key events fed before it, then what GetKey, GetKeyDown and GetKeyUp
  // must answer after it.
  struct Step {
    std::vector<std::pair<KeyCode, bool>> feed;
    bool held, down, up;
  };
  // Rows depend on the state left by the row above, so their order matters. In the sixth, a press
  // and a release share one frame: the key ends up released, yet both the down and the up are
  // reported. The last row leaves A held so that the loss of focus below has a key to let go.
  const Step steps[] = {
      {{{KeyCode::A, true}}, true, true, false},
      {{}, true, false, false},
      {{{KeyCode::A, true}}, true, false, false},  // a repeat is no new press
      {{{KeyCode::A, false}}, false, false, true},
      {{}, false, false, false},
      {{{KeyCode::A, true}, {KeyCode::A, false}}, false, true, true},
      {{{KeyCode::A, true}}, true, true, false},
  };
  // Printed with a failure to tell which row went wrong, counting from 0.
  int frame = 0;
  for (const Step& step : steps) {
    for (auto [key, down] : step.feed) input.FeedKey(key, down);
    Frame();
    EXPECT_EQ(input.GetKey(KeyCode::A), step.held) << "frame " << frame;
    EXPECT_EQ(input.GetKeyDown(KeyCode::A), step.down) << "frame " << frame;
    EXPECT_EQ(input.GetKeyUp(KeyCode::A), step.up) << "frame " << frame;
    // B is fed in no row, so its staying released shows that A's events do not leak into other
    // keys.
    EXPECT_FALSE(input.GetKey(KeyCode::B));
    ++frame;
  }
  input.FeedFocus(false);
  Frame();
  EXPECT_FALSE(input.GetKey(KeyCode::A));
  // The key is let go as if it had been lifted, with a GetKeyUp frame, so code that waits for the
  // release is not left hanging.
  EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
  EXPECT_FALSE(input.GetKey(KeyCode::Count));  // out of range reads as released
}

TEST_F(InputTest, LosingFocusCancelsEveryFingerAndNoneGoesDownUntilItIsBack) {
  input.FeedMouseMove({100, 200});
  input.FeedMouseButton(MouseButton::Left, true);
  Frame();
  input.FeedFocus(false);
  input.FeedMouseButton(MouseButton::Left, false);  // lifted while away
  // Losing focus already ended the finger, so the real lift fed after it adds no second "up". No
  // "tap" follows either, though the press was short and did not move.
  EXPECT_EQ(Frame(), (Seen{"up 0"}));
  const Finger* finger = input.FindFinger(0);
  ASSERT_NE(finger, nullptr);
  // The canceled finger stays readable for this frame like a normally lifted one, and isCanceled
  // is what tells the two apart.
  EXPECT_TRUE(finger->isCanceled);
  EXPECT_FALSE(finger->isTap);

  // A press on the window without its focus, by the mouse or a touch, is no finger.
  input.FeedMouseButton(MouseButton::Left, true);
  input.FeedFinger(5, FingerPhase::Began, {300, 300});
  // Neither press is kept for later: the next two frames show that the return of focus brings no
  // "down" for them.
  EXPECT_EQ(Frame(), Seen{});
  input.FeedFocus(true);
  EXPECT_EQ(Frame(), Seen{}) << "the button held since then is still no finger";
  // Both presses must end before the mouse can start afresh. Their lifts raise nothing, since no
  // finger was ever begun for them.
  input.FeedMouseButton(MouseButton::Left, false);
  input.FeedFinger(5, FingerPhase::Ended, {300, 300});
  EXPECT_EQ(Frame(), Seen{});

  input.FeedMouseButton(MouseButton::Left, true);
  input.FeedMouseButton(MouseButton::Left, false);
  EXPECT_EQ(Frame(), (Seen{"down 0", "up 0", "tap 0"}));
  // The new press gets a finger 0 without the canceled mark that the earlier one carried.
  EXPECT_FALSE(input.FindFinger(0)->isCanceled);
}

TEST_F(InputTest, TheMouseDeltaSumsTheFramesMovesAndLockedMotion) {
  // The first known position has nothing before it to differ from, so it gives a delta of zero and
  // not a jump of (10, 10).
  input.FeedMouseMove({10, 10});
  Frame();
  EXPECT_EQ(input.GetMouseDelta(), Vector2(0, 0));
  input.FeedMouseMove({15, 12});
  input.FeedMouseMove({20, 8});
  input.FeedMouseMotion({1, 1});
  Frame();
  // In x the moves add 5 and 5 and the motion 1, making 11. In y they add 2, -4 and 1, making -1.
  EXPECT_EQ(input.GetMouseDelta(), Vector2(11, -1));
  // The position is the last one fed. Motion adds to the delta but leaves the pointer where it is.
  EXPECT_EQ(input.GetMousePosition(), Vector2(20, 8));
  Frame();
  EXPECT_EQ(input.GetMouseDelta(), Vector2(0, 0));
}

TEST_F(InputTest, GamepadsClampTheirAxesAndForgetEverythingWhenUnplugged) {
  input.FeedGamepadConnected(1, true);
  // Axes have different ranges: the stick's -3 is held to -1, while the trigger's -0.5 is held to
  // 0 because a trigger has no negative side.
  input.FeedGamepadAxis(1, GamepadAxis::LeftX, -3.0f);
  input.FeedGamepadAxis(1, GamepadAxis::LeftTrigger, -0.5f);
  input.FeedGamepadButton(1, GamepadButton::South, true);
  input.FeedGamepadButton(99, GamepadButton::South, true);  // no such pad: ignored
  Frame();
  EXPECT_TRUE(input.IsGamepadConnected(1));
  EXPECT_FLOAT_EQ(input.GetGamepadAxis(1, GamepadAxis::LeftX), -1.0f);
  EXPECT_FLOAT_EQ(input.GetGamepadAxis(1, GamepadAxis::LeftTrigger), 0.0f);
  EXPECT_TRUE(input.GetGamepadButtonDown(1, GamepadButton::South));
  // Asking about a pad index out of range reads as released, just as feeding one is ignored.
  EXPECT_FALSE(input.GetGamepadButton(99, GamepadButton::South));
  input.FeedGamepadConnected(1, false);
  Frame();
  // No release and no centred axis were fed. Unplugging alone resets the pad, so a button held at
  // that moment cannot stay stuck.
  EXPECT_FALSE(input.GetGamepadButton(1, GamepadButton::South));
  EXPECT_FLOAT_EQ(input.GetGamepadAxis(1, GamepadAxis::LeftX), 0.0f);
}

// Action maps

struct OneAsset final : LoadContext {
  // Left null while a map itself is read; MakePlayer sets it to the map its player should get.
  Object* asset = nullptr;
  void ResolveObject(const DataNode& where, std::function<void(SceneObject*)>) override {
    where.Fail("no objects");
  }
  // Gives the same asset whatever path the data names, which is why "input/gameplay" and "m" both
  // lead to the fixture's map in the tests below.
  Object* LoadAsset(const DataNode&, const TypeInfo*) override { return asset; }
  void WireEvent(const DataNode& where, std::vector<const TypeInfo*>,
                 std::function<void(std::vector<WiredCall>)>) override {
    where.Fail("no events");
  }
  // There is no return statement here, so the function relies on Fail not coming back.
  Object* ResolveCopiedRef(const DataNode& where) override { where.Fail("no copies"); }
};

// The tests address these actions by their id: 0 is Move, 1 is Fire and 2 is Steer. Fire gives no
// type and is read as a button. Its two bindings, and the two of Move, feed one action together.
constexpr const char* kGameplay = R"({ "_name": "Gameplay", "_actions": [
  { "id": 0, "name": "Move", "type": "Vector2", "bindings": [
      { "source": "Composite", "up": "W", "down": "S", "left": "A", "right": "D" },
      { "source": "GamepadStick", "stick": "Left" } ] },
  { "id": 1, "name": "Fire", "bindings": [
      { "source": "Key", "key": "Space" }, { "source": "MouseButton", "mouseButton": "Left" } ] },
  { "id": 2, "name": "Steer", "type": "Value", "bindings": [
      { "source": "GamepadAxis", "gamepadAxis": "LeftX", "scale": -1 } ] } ] })";

struct ActionMapTest : InputTest {
  // The world takes ownership of the map, so the raw pointer stays usable for as long as the world
  // lives. The second argument of Parse is the name that error messages begin with, which the test
  // of bad action numbers relies on.
  InputActionMap* ReadMap(const char* json) {
    auto* map = world.Adopt(std::make_unique<InputActionMap>(), &TypeOf<InputActionMap>());
    auto document = DataNode::Parse(json, "input/gameplay.json");
    OneAsset context;
    detail::ReadRecord(TypeOf<InputActionMap>(), map, DataNode::Root(document), context);
    return map;
  }
  // Players get whatever map points to at the time of the call, so a test with its own map must
  // assign it first. Settings left out of the JSON keep their defaults.
  std::shared_ptr<ActionPlayer> MakePlayer(const char* json) {
    SceneObject* object = world.CreateSceneObject("Player");
    // The object is inactive while the component is added and its settings are read, so the
    // component first becomes active with its data in place. Activating it earlier would start it
    // without its id and maps.
    object->SetActive(false);
    auto* component = object->AddComponent<PlayerInput>();
    auto document = DataNode::Parse(json, "player.json");
    OneAsset context;
    context.asset = map;
    detail::ReadRecord(TypeOf<PlayerInput>(), component, DataNode::Root(document), context);
    object->SetActive(true);
    return component->GetPlayer();
  }
  // Records phases from this call onward. A test that cares only about later changes calls it
  // after the setup frames.
  void Count(ActionPlayer& player) {
    player.OnActionStarted.AddListener(Unowned([this](const InputActionContext& c) { Phase("started", c); }));
    player.OnActionPerformed.AddListener(
        Unowned([this](const InputActionContext& c) { Phase("performed", c); }));
    player.OnActionCanceled.AddListener(
        Unowned([this](const InputActionContext& c) { Phase("canceled", c); }));
  }
  void Phase(const char* what, const InputActionContext& context) {
    phases.push_back(context.action->name + " " + what);
    // Overwritten by each phase, so after a frame it holds the value that came with the last one.
    lastValue = context.value;
  }
  // Works like Frame, but returns the action phases of this one frame instead of the finger
  // events.
  std::vector<std::string> Step() {
    phases.clear();
    world.RunFrame(kFrame);
    return phases;
  }

  // This initialiser runs after the base fixture's constructor, so the world exists and the engine
  // types are registered when ReadMap needs them.
  InputActionMap* map = ReadMap(kGameplay);
  std::vector<std::string> phases;
  Vector2 lastValue{0.0f};
};

TEST_F(ActionMapTest, ACompositeFiresEachPhaseOncePerChange) {
  auto player = MakePlayer(R"({ "_playerId": 3, "_actionMaps": ["input/gameplay"] })");
  ASSERT_TRUE(player);
  // The player can also be found through the world's mapping by the id in its data, and it is the
  // same object.
  EXPECT_EQ(world.Get<InputMapping>().GetPlayer(3), player);
  Count(*player);

  input.FeedKey(KeyCode::W, true);
  input.FeedKey(KeyCode::A, true);
  EXPECT_EQ(Step(), (Seen{"Move started", "Move performed"}));
  // W and A together give (-1, 1), which is scaled to length 1, so each part is 1 / √2 = 0.7071.
  // Without that, walking diagonally would be faster than walking straight.
  EXPECT_NEAR(lastValue.x, -0.7071f, 1e-4f);
  EXPECT_NEAR(lastValue.y, 0.7071f, 1e-4f);
  EXPECT_EQ(Step(), Seen{});  // held still: nothing new
  input.FeedKey(KeyCode::W, false);
  // The value changes to (-1, 0) without passing through zero, so the action is performed again
  // but neither canceled nor started.
  EXPECT_EQ(Step(), (Seen{"Move performed"}));
  EXPECT_EQ(lastValue, Vector2(-1, 0));
  input.FeedKey(KeyCode::A, false);
  EXPECT_EQ(Step(), (Seen{"Move canceled"}));
  EXPECT_EQ(player->GetAxis2D(0), Vector2(0, 0));

  // Two bindings of one button held together are one press.
  input.FeedKey(KeyCode::Space, true);
  input.FeedMouseButton(MouseButton::Left, true);
  EXPECT_EQ(Step(), (Seen{"Fire started", "Fire performed"}));
  EXPECT_TRUE(player->GetButtonDown(1));
  input.FeedKey(KeyCode::Space, false);
  // The mouse button still holds Fire, so letting go of Space changes nothing. The action is
  // canceled when its last held binding is released.
  EXPECT_EQ(Step(), Seen{});
  EXPECT_TRUE(player->GetButton(1));
  input.FeedMouseButton(MouseButton::Left, false);
  EXPECT_EQ(Step(), (Seen{"Fire canceled"}));
  EXPECT_TRUE(player->GetButtonUp(1));
}

TEST_F(ActionMapTest, PlayersReadOnlyTheControllersAndMapsTheyHold) {
  // This player has gamepad 0 and no keyboard or mouse. The one after it names no controllers and
  // gets the keyboard and mouse by default.
  auto pad = MakePlayer(
      R"({ "_playerId": 1, "_actionMaps": ["m"], "_useKeyboardAndMouse": false, "_gamepadIndex": 0 })");
  auto keys = MakePlayer(R"({ "_playerId": 2, "_actionMaps": ["m"] })");
  input.FeedKey(KeyCode::Space, true);
  input.FeedGamepadConnected(0, true);
  input.FeedGamepadAxis(0, GamepadAxis::LeftX, 0.6f);
  input.FeedGamepadAxis(0, GamepadAxis::LeftY, 0.1f);
  Step();
  EXPECT_FALSE(pad->GetButton(1));
  EXPECT_TRUE(keys->GetButton(1));
  // Outside the dead zone the stick's values come through unchanged, with the small y of 0.1 kept.
  EXPECT_EQ(pad->GetAxis2D(0), Vector2(0.6f, 0.1f));
  EXPECT_FLOAT_EQ(pad->GetAxis(2), -0.6f);  // scaled by -1
  EXPECT_EQ(keys->GetAxis2D(0), Vector2(0, 0));

  EXPECT_TRUE(keys->GetButton("Fire"));
  // An unknown action name reads as released instead of raising an error.
  EXPECT_FALSE(keys->GetButton("NoSuchAction"));

  // Inside the dead zone a stick reads zero.
  input.FeedGamepadAxis(0, GamepadAxis::LeftX, 0.05f);
  input.FeedGamepadAxis(0, GamepadAxis::LeftY, 0.05f);
  // The stick is now at (0.05, 0.05), about 0.07 from its centre.
  Step();
  EXPECT_EQ(pad->GetAxis2D(0), Vector2(0, 0));

  // Taking the keyboard moves it; a disabled map reads nothing and cancels what it held.
  Count(*keys);
  // Space has been held since the start of the test. The true takes the keyboard away from the
  // other player, so that one's Fire is canceled while this one reads the same key as held.
  pad->AddController({ControllerType::Keyboard, 0}, true);
  EXPECT_EQ(Step(), (Seen{"Fire canceled"}));
  EXPECT_TRUE(pad->GetButton(1));
  pad->SetMapEnabled(*map, false);
  Step();
  EXPECT_FALSE(pad->GetButton(1));
}

TEST_F(ActionMapTest, OneAxisOfTheMouseDeltaIsTheComponentItsElementNames) {
  // Replaces the fixture's map before MakePlayer, which hands out the current one.
  map = ReadMap(R"({ "_name": "Look", "_actions": [
    { "id": 0, "name": "Look", "type": "Vector2", "bindings": [{ "source": "MouseDelta", "scale": 0.5 }] },
    { "id": 1, "name": "Yaw", "type": "Value", "bindings": [{ "source": "MouseDelta", "scale": 0.1 }] },
    { "id": 2, "name": "Pitch", "type": "Value", "bindings": [
        { "source": "MouseDelta", "element": 1, "scale": -0.1 }] } ] })");
  auto player = MakePlayer(R"({ "_actionMaps": ["m"] })");
  input.FeedMouseMotion({20, -4});
  Step();
  // The motion (20, -4) times 0.5 is (10, -2). Yaw names no element and takes x: 20 × 0.1 = 2.
  // Pitch takes element 1, which is y: -4 × -0.1 = 0.4.
  EXPECT_EQ(player->GetAxis2D(0), Vector2(10, -2));
  EXPECT_FLOAT_EQ(player->GetAxis(1), 2.0f);
  EXPECT_FLOAT_EQ(player->GetAxis(2), 0.4f);
}

TEST_F(ActionMapTest, CallbacksComeOncePerEventInTheirOwnLoop) {
  auto player = MakePlayer(R"({ "_actionMaps": ["m"] })");
  std::vector<std::string> calls;
  auto callback = Delegate<const InputActionEventData&>(
      Unowned([&](const InputActionEventData& data) { calls.push_back(EnumToString(data.updateLoop)); }));
  // A registration is identified by callback, loop, event type and action together. The second
  // call repeats the first and is dropped, while the third differs in its loop and is kept, hence
  // a count of 2.
  player->AddInputEventDelegate(callback, UpdateLoopType::Update, InputEventType::ButtonJustPressed, 1);
  player->AddInputEventDelegate(callback, UpdateLoopType::Update, InputEventType::ButtonJustPressed, 1);
  player->AddInputEventDelegate(callback, UpdateLoopType::FixedUpdate, InputEventType::ButtonJustPressed, 1);
  EXPECT_EQ(player->RegistrationCount(), 2u);

  input.FeedKey(KeyCode::Space, true);
  world.RunFrame(0.05);  // two physics steps: the fixed loop sees the press at the first
  EXPECT_EQ(calls, (std::vector<std::string>{"Update", "FixedUpdate"}));
  calls.clear();
  // Space is still held but no longer just pressed, so neither loop calls back.
  world.RunFrame(0.05);
  EXPECT_TRUE(calls.empty());

  player->RemoveInputEventDelegate(callback, UpdateLoopType::Update, InputEventType::ButtonJustPressed, 1);
  // The key has to be up for a frame before the next press counts as a new one.
  input.FeedKey(KeyCode::Space, false);
  world.RunFrame(0.05);
  input.FeedKey(KeyCode::Space, true);
  world.RunFrame(0.05);
  // Removing the Update registration leaves the FixedUpdate one of the same callback and action in
  // place.
  EXPECT_EQ(calls, (std::vector<std::string>{"FixedUpdate"}));
}

TEST_F(ActionMapTest, BadActionNumbersNameTheirPlace) {
  struct Case {
    const char* json;
    const char* error;
  };
  // The error is a part of the message, not the whole of it. For a duplicate number it points at
  // the second action and quotes the name of the first. The third case has no id at all, and the
  // last fails deeper down, on an unknown key name.
  const Case cases[] = {
      {R"({"_actions": [{"id": 4, "name": "A"}, {"id": 4, "name": "B"}]})",
       "input/gameplay.json: /_actions/1: action number 4 is already \"A\""},
      {R"({"_actions": [{"id": -2}]})",
       "input/gameplay.json: /_actions/0: an action needs a number of 0 or more"},
      {R"({"_actions": [{"name": "A"}]})", "input/gameplay.json: /_actions/0"},
      {R"({"_actions": [{"id": 0, "bindings": [{"key": "Hyper"}]}]})", "KeyCode has no member \"Hyper\""},
  };
  for (const Case& c : cases) {
    try {
      ReadMap(c.json);
      // Reached only when ReadMap returns without throwing, which would otherwise pass unnoticed.
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
  // The maps read above were not stored, so map is still the fixture's, where Fire already has
  // number 1. The same rule broken from code raises ArgumentError, not DataError.
  EXPECT_THROW(map->AddAction({.id = 1}), ArgumentError);
}

}  // namespace
}  // namespace engine
