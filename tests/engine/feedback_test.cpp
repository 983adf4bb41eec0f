/*
 * Drives a World frame by frame and checks what the feedback layer leaves behind: the time scale,
 * a camera's offset, a component's fields, and the sounds and bursts handed to callbacks. RunFor
 * supplies the frames, in steps of 0.125 s unless told otherwise. Tests that look components up by
 * name use the FeedbackTest fixture, which registers GlowLamp beside the engine's types; the
 * others work on a bare World. The last test fills players and receivers from JSON through their
 * type descriptions, with a context that resolves no references.
 */
#include <gtest/gtest.h>

#include "engine/base/type_registry.h"
#include "engine/feedback/camera_shaker.h"
#include "engine/feedback/feedback_outputs.h"
#include "engine/feedback/feedback_player.h"
#include "engine/feedback/property_receiver.h"
#include "engine/feedback/time_scale.h"
#include "engine/register.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::feedback_testing {

// A component made to be driven by name. The strings given in Describe are the ones a
// PropertyReceiver looks up, so renaming one breaks the tests that use it. _tint is not described
// itself and is reachable by name only through the Tint getter and setter; _name is described but
// is a string, the kind a receiver has to refuse.
struct GlowLamp : Component {
  static void Describe(TypeBuilder<GlowLamp>& type) {
    type.Base<Component>()
        .Field("_brightness", &GlowLamp::_brightness)
        .Field("_offset", &GlowLamp::_offset)
        .Field("_name", &GlowLamp::_name)
        .Property("Tint", &GlowLamp::GetTint, &GlowLamp::SetTint);
  }
  Color GetTint() const { return _tint; }
  void SetTint(Color tint) { _tint = tint; }
  float _brightness = 0;
  Vector3 _offset{0};
  std::string _name;
  Color _tint;
};

}  // namespace engine::feedback_testing

namespace engine {
namespace {

using feedback_testing::GlowLamp;

// Runs seconds / step frames: 1 s at 0.125 gives 8. The 1e-9 slack keeps a step that binary
// floating point cannot hold exactly from adding one frame too many when the sum ends just short
// of the limit.
void RunFor(World& world, double seconds, double step = 0.125) {
  for (double t = 0; t < seconds - 1e-9; t += step) world.RunFrame(step);
}

TEST(TimeScaleTest, RequestsSetTheScaleAndEndingOnesRestoreIt) {
  World world;
  auto& requests = world.Get<TimeScaleRequests>();
  std::vector<float> changes;
  // Listening starts before the first Push, so the list compared at the end holds each change from
  // the start, in order.
  requests.OnTimeScaleChanged.AddListener(Unowned([&](float scale) { changes.push_back(scale); }));
  int held = requests.Push(0.5f);
  requests.Push(0.25f, 1);  // the most recent one decides
  EXPECT_FLOAT_EQ(world.Time().timeScale, 0.25f);
  // Eight frames make 1 s of real time but at most 0.25 s of scaled time at this scale, so the
  // request's 1 s has to be counted unscaled. When it ends, the older request for 0.5 decides
  // again.
  RunFor(world, 1);
  EXPECT_FLOAT_EQ(world.Time().timeScale, 0.5f);
  requests.Remove(held);
  EXPECT_FLOAT_EQ(world.Time().timeScale, 1);
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 0.25f, 0.5f, 1}));
}

TEST(TimeScaleTest, EasedRequestsMoveTheScaleOverUnscaledTime) {
  World world;
  auto& requests = world.Get<TimeScaleRequests>();
  // With a speed given, Set changes nothing until a frame runs. At speed 4 a frame of 0.125 s
  // covers 4 * 0.125 = 0.5 of the way, so the scale goes from 1 to 0.5.
  requests.Set(0, 4);
  EXPECT_FLOAT_EQ(world.Time().timeScale, 1);
  world.RunFrame(0.125);
  EXPECT_FLOAT_EQ(world.Time().timeScale, 0.5f);
  RunFor(world, 2);
  EXPECT_FLOAT_EQ(world.Time().timeScale, 0);  // it eases on real time, also at scale 0
  requests.Reset(4);
  RunFor(world, 2);
  EXPECT_FLOAT_EQ(world.Time().timeScale, 1);
}

TEST(TimeScaleTest, TimeManagerSetsScaleAndPhysicsStep) {
  World world;
  auto* manager = world.CreateSceneObject("Time")->AddComponent<TimeManager>();
  EXPECT_EQ(TimeManager::GetInstance(), manager);
  EXPECT_FLOAT_EQ(manager->GetInitialFixedDeltaTime(), 0.02f);
  // Changing the initial step also writes the world's current fixedDeltaTime.
  manager->UpdateInitialFixedDeltaTime(0.01f);
  EXPECT_FLOAT_EQ(static_cast<float>(world.Time().fixedDeltaTime), 0.01f);
  manager->SetTimeScale(0.3f);
  EXPECT_FLOAT_EQ(world.Time().timeScale, 0.3f);
  manager->ResetTimeScale();
  EXPECT_FLOAT_EQ(world.Time().timeScale, 1);
}

TEST(CameraShakerTest, OffsetsItsTransformAndReturns) {
  World world;
  SceneObject* camera = world.CreateSceneObject("Camera");
  camera->GetTransform().SetLocalPosition({0, 1, -10});
  auto* shaker = camera->AddComponent<CameraShaker>();
  // The result counts the shakers reached, here the single one in the world.
  EXPECT_EQ(CameraShaker::ShakeAll(0.5f, 0.5f, 10), 1);
  world.RunFrame(0.125);
  Vector3 offset = camera->GetTransform().GetLocalPosition() - Vector3(0, 1, -10);
  EXPECT_GT(glm::length(offset), 1e-3f);
  EXPECT_LE(std::abs(offset.x), 0.5f);
  EXPECT_EQ(offset.z, 0);  // the default axes keep the camera's distance
  // Moves the camera in the middle of the shake. The end position below is (2, 1, -10), so the
  // shaker has to take back its own offset and not restore a position saved at the start, which
  // would undo this move.
  camera->GetTransform().SetLocalPosition(camera->GetTransform().GetLocalPosition() + Vector3(2, 0, 0));
  world.Time().timeScale = 0;  // shakes run on real time
  // Four more frames bring the total to 0.625 s, past the shake's 0.5 s.
  RunFor(world, 0.5);
  EXPECT_FALSE(shaker->IsShaking());
  EXPECT_EQ(camera->GetTransform().GetLocalPosition(), Vector3(2, 1, -10));
}

// GoogleTest builds a new fixture for each test, so both registrations run again every time and
// have to tolerate repeats. The world member is constructed before this constructor's body runs.
struct FeedbackTest : ::testing::Test {
  FeedbackTest() {
    RegisterEngineTypes();
    Register<GlowLamp>();
  }
  World world;
};

TEST_F(FeedbackTest, PropertyReceiverDrivesAFieldOrPropertyByName) {
  SceneObject* object = world.CreateSceneObject("GlowLamp");
  auto* lamp = object->AddComponent<GlowLamp>();
  lamp->_brightness = 3;

  PropertyReceiver brightness;
  brightness._componentType = "GlowLamp";
  brightness._propertyName = "_brightness";
  brightness._levelZeroFloat = 2;
  brightness._levelOneFloat = 4;
  // Looks up the component and the property but writes nothing: the lamp still has its own 3
  // afterwards, although the levels span 2 to 4.
  brightness.Initialize(object);
  ASSERT_TRUE(brightness.IsFound());
  EXPECT_EQ(brightness.GetTarget(), object);
  EXPECT_FLOAT_EQ(brightness.GetFloatValue(), 3);
  // SetLevel only stores the level and ApplyLevel writes the value: 2 + 0.25 * (4 - 2) = 2.5.
  brightness.SetLevel(0.25f);
  brightness.ApplyLevel();
  EXPECT_FLOAT_EQ(lamp->_brightness, 2.5f);
  // The curve remaps the level before the two ends are mixed: 0.25 becomes 0.75, and 2 + 0.75 * 2
  // = 3.5.
  brightness._remapCurve._keys = {{0, 1}, {1, 0}};  // reversed
  brightness.ApplyLevel();
  EXPECT_FLOAT_EQ(lamp->_brightness, 3.5f);

  PropertyReceiver tint;
  tint._componentType = "GlowLamp";
  tint._propertyName = "Tint";
  // Only the upper end is set. The expected (0.5, 0, 0, 1) at half level relies on the default
  // lower end being opaque black.
  tint._levelOneColor = {1, 0, 0, 1};
  tint.Initialize(object);
  tint.SetLevel(0.5f);
  tint.ApplyLevel();
  EXPECT_EQ(lamp->GetTint(), (Color{0.5f, 0, 0, 1}));

  // Two ways to fail the lookup: _name exists but is a string, and Missing does not exist.
  // ApplyLevel on such a receiver has to do nothing.
  for (const char* name : {"_name", "Missing"}) {
    PropertyReceiver wrong;
    wrong._componentType = "GlowLamp";
    wrong._propertyName = name;
    wrong.Initialize(object);
    EXPECT_FALSE(wrong.IsFound()) << name;
    wrong.ApplyLevel();
  }
  // Initialize found this lamp earlier, so the receiver has to notice that its component is
  // destroyed instead of writing through an old pointer.
  world.Destroy(lamp, true);
  brightness.ApplyLevel();  // its component is gone: nothing happens
  EXPECT_FALSE(brightness.IsFound());
}

TEST_F(FeedbackTest, PlayerSendsEveryKindOfFeedback) {
  std::vector<FeedbackSound> sounds;
  std::vector<FeedbackBurst> bursts;
  auto& outputs = world.Get<FeedbackOutputs>();
  outputs.playSound = Unowned([&](const FeedbackSound& sound) { sounds.push_back(sound); });
  outputs.burst = Unowned([&](const FeedbackBurst& burst) { bursts.push_back(burst); });
  SceneObject* camera = world.CreateSceneObject("Camera");
  auto* shaker = camera->AddComponent<CameraShaker>();
  SceneObject* object = world.CreateSceneObject("Hit");
  object->GetTransform().SetPosition({1, 2, 3});
  auto* player = object->AddComponent<FeedbackPlayer>();
  auto& list = player->GetFeedbacks();
  list.resize(5);
  list[0]._kind = Feedback::Kind::Sound;
  list[0]._clip = "sounds/hit";
  list[0]._volume = 0.8f;
  list[1]._kind = Feedback::Kind::Particles;
  list[1]._count = 10;
  list[2]._kind = Feedback::Kind::Shake;
  list[3]._kind = Feedback::Kind::TimeScale;
  list[3]._timeScale = 0.1f;
  list[3]._duration = 0;  // holds until stopped
  list[4]._kind = Feedback::Kind::ScalePunch;
  list[4]._duration = 0.5f;

  // Overrides the clip set on the Sound feedback above, so the callback gets sounds/thud and not
  // sounds/hit.
  player->SetSoundClip("sounds/thud");
  // The second argument scales the strength: volume 0.8 * 0.5 = 0.4 and count 10 * 0.5 = 5. The
  // time scale is not weakened by it and goes to the full 0.1.
  player->PlayFeedbacks({5, 0, 0}, 0.5f);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].clip, "sounds/thud");
  EXPECT_FLOAT_EQ(sounds[0].volume, 0.4f);
  EXPECT_TRUE(sounds[0].hasPosition);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0].count, 5);
  EXPECT_EQ(bursts[0].position, Vector3(5, 0, 0));
  EXPECT_TRUE(shaker->IsShaking());
  EXPECT_FLOAT_EQ(world.Time().timeScale, 0.1f);
  world.RunFrame(0.125);
  EXPECT_NE(object->GetTransform().GetLocalScale(), Vector3(1));
  // Stopping in the middle of the punch has to restore the object's scale at once, with no further
  // frame, and also end the time scale that would otherwise hold and the camera's shake.
  player->StopFeedbacks();
  EXPECT_EQ(object->GetTransform().GetLocalScale(), Vector3(1));
  EXPECT_FLOAT_EQ(world.Time().timeScale, 1);
  EXPECT_FALSE(shaker->IsShaking());

  player->PlayFeedbacks();
  EXPECT_EQ(bursts.back().position, Vector3(1, 2, 3));  // no position: the player's own
  EXPECT_FALSE(sounds.back().hasPosition);
  // Time is slowed to 0.1 again, so these four frames are only 0.05 s of scaled time; the 0.5 s
  // punch is over because it runs on unscaled time.
  RunFor(world, 0.5);
  EXPECT_EQ(object->GetTransform().GetLocalScale(), Vector3(1));
  // PlayFeedbacks taking a single Vector3 has to be in the type description too, where it is found
  // by name and argument types.
  const TypeInfo* type = TypeRegistry::Get().Find("FeedbackPlayer");
  ASSERT_NE(type, nullptr);
  EXPECT_NE(type->FindOperation("PlayFeedbacks", {&Serde<Vector3>::Type()}), nullptr);
}

// Drops references, assets and event wiring, and never calls the callbacks it is given. That is
// enough for the documents below, which hold plain values.
struct NoContext : LoadContext {
  void ResolveObject(const DataNode&, std::function<void(SceneObject*)>) override {}
  Object* LoadAsset(const DataNode&, const TypeInfo*) override { return nullptr; }
  void WireEvent(const DataNode&, std::vector<const TypeInfo*>,
                 std::function<void(std::vector<WiredCall>)>) override {}
  Object* ResolveCopiedRef(const DataNode&) override { return nullptr; }
};

TEST_F(FeedbackTest, PlayersAndReceiversAreSetUpFromData) {
  auto* player = world.CreateSceneObject("Hit")->AddComponent<FeedbackPlayer>();
  NoContext context;
  auto document = DataNode::Parse(
      R"({"_feedbacks": [{"_kind": "Sound", "_clip": "sounds/pop"}, {"_kind": "TimeScale", "_timeScale": 0.5}]})",
      "hit.json");
  detail::ReadRecord(TypeOf<FeedbackPlayer>(), player, DataNode::Root(document), context);
  ASSERT_EQ(player->GetFeedbacks().size(), 2u);
  EXPECT_EQ(player->FindFeedback(Feedback::Kind::Sound)->_clip, "sounds/pop");
  EXPECT_FLOAT_EQ(player->FindFeedback(Feedback::Kind::TimeScale)->_timeScale, 0.5f);

  PropertyReceiver receiver;
  document = DataNode::Parse(R"({"_componentType": "GlowLamp", "_propertyName": "_offset",
      "_levelOneVector3": [0, 2, 0], "_remapCurve": {"_keys": [[0, 0], [1, 0.5]]}})",
                             "receiver.json");
  detail::ReadRecord(TypeOf<PropertyReceiver>(), &receiver, DataNode::Root(document), context);
  // The lamp is added after the receiver was read but before Initialize, which is the step that
  // searches the object. At level 1 the curve gives 0.5, so half of (0, 2, 0) arrives in _offset.
  auto* lamp = player->GetSceneObject().AddComponent<GlowLamp>();
  receiver.Initialize(&player->GetSceneObject());
  receiver.SetLevel(1);
  receiver.ApplyLevel();
  EXPECT_EQ(lamp->_offset, Vector3(0, 1, 0));
  EXPECT_EQ(receiver.GetKind(), PropertyReceiver::Kind::Vector3);

  // A kind that names no enumerator has to throw, not fall back to some default kind.
  document = DataNode::Parse(R"({"_feedbacks": [{"_kind": "Boom"}]})", "bad.json");
  EXPECT_THROW(detail::ReadRecord(TypeOf<FeedbackPlayer>(), player, DataNode::Root(document), context),
               DataError);
}

}  // namespace
}  // namespace engine
