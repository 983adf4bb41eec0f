/*
 * Drives tween descriptions and the component that holds them, and checks movement, ids, events,
 * stopping and completion. A description creates its tweens directly through CreateTween, or is
 * added to a Tweener and started there by index; in the second case the Tweener also tracks the
 * running tweens. Adding copies the description, so later changes have to go through the Tweener's
 * own list. Tests set up a description, start it, advance frames and compare positions and event
 * counts. The later tests do the same for interface components, for properties found by name and
 * for text counters.
 */
#include "core/tweens/tweener.h"

#include "core/core_fixture.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tweening/tweens.h"

namespace core::test {
namespace {

using engine::Vector3;

struct TweenerTest : CoreTest {
  // Both objects belong to the fixture's world and exist before a test body runs.
  engine::SceneObject* box = world.CreateSceneObject("Box");
  engine::SceneObject* crate = world.CreateSceneObject("Crate");

  // Builds a linear move to a world position. With no targets given it moves the box, and the box
  // stays the owner even when other objects are moved.
  TweenInfo MoveInfo(float time, Vector3 to, std::vector<engine::SceneObject*> targets = {}) {
    TweenInfo info;
    info._time = time;
    info._targetVector = to;
    if (targets.empty()) targets = {box};
    for (engine::SceneObject* target : targets) info._transformObjects.emplace_back(&target->GetTransform());
    info._owner = box;
    info._easeType = engine::Ease::Linear;
    return info;
  }
  Vector3 BoxAt() const { return box->GetTransform().GetPosition(); }
};

TEST_F(TweenerTest, StopTweenByIdFindsTheTweenByItsText) {
  auto* tweener = box->AddComponent<Tweener>();
  TweenInfo info = MoveInfo(1, Vector3(10, 0, 0));
  info._tweenId = "door";
  tweener->AddTweenInfo(info);
  tweener->StartTween(0);
  Frames(5);
  tweener->StopTweenById("door");
  // The position is taken after the stop, so five more frames without change show that the tween
  // has let go of the box.
  float stoppedAt = BoxAt().x;
  Frames(5);
  EXPECT_GT(stoppedAt, 0);
  EXPECT_FLOAT_EQ(BoxAt().x, stoppedAt);
  EXPECT_TRUE(tweener->GetActiveTweens().empty());

  tweener->StartTween(0);
  Frames(2);
  // Stopping with completion puts the box at the end point 10 although only two frames of the
  // one-second move have run.
  tweener->StopTweenByIdWithComplete("door");
  EXPECT_FLOAT_EQ(BoxAt().x, 10);
}

// The first, short tween completes while its replacement still runs; the replacement goes on.
TEST_F(TweenerTest, AnOlderTweenCompletingLeavesItsReplacementRunning) {
  // Both ways of starting are covered: by the description itself, and by the Tweener, which also
  // keeps a list of active tweens.
  for (bool throughTweener : {false, true}) {
    box->GetTransform().SetPosition(Vector3(0));
    TweenInfo info = MoveInfo(0.1f, Vector3(10, 0, 0));
    // Without this, starting again could end the first tween, and the two would not overlap.
    info._killWithSameId = false;
    auto* tweener = box->AddComponent<Tweener>();
    tweener->AddTweenInfo(info);
    // The events and the new time must go to the Tweener's copy, as changing the local info has no
    // effect on it. The reference holds while nothing is added to the list.
    TweenInfo& held = tweener->GetTweenInfos()[0];
    int completions = 0;
    held._onComplete.AddListener(engine::Unowned([&](float) { ++completions; }));
    // The cast to void gives both arms of the conditional the same type, since CreateTween returns
    // a tween.
    auto start = [&] { throughTweener ? tweener->StartTween(0) : void(held.CreateTween()); };
    start();
    Frames(2);
    // The new time counts for the next tween only; the one already running keeps its 0.1 s and so
    // finishes first.
    held.SetTime(1);
    start();
    // The handle is taken now to follow the second tween, whatever the description does when the
    // first one completes.
    engine::Tween replacement = held.GetTween();
    Frames(5);
    EXPECT_EQ(completions, 1) << throughTweener;
    EXPECT_TRUE(replacement.IsPlaying()) << throughTweener;
    Frames(60);
    EXPECT_EQ(completions, 2) << throughTweener;
    EXPECT_FLOAT_EQ(BoxAt().x, 10);
    // The component goes at once, so the next pass starts with a fresh Tweener and a fresh list.
    engine::World::Current().Destroy(tweener, true);
  }
}

TEST_F(TweenerTest, SeveralTargetsShareOptionsAndStopTogether) {
  TweenInfo info = MoveInfo(0.2f, Vector3(0, 5, 0), {box, crate});
  info._startDelay = 0.1f;
  info._tweenId = "lift";
  int updates = 0, completions = 0;
  info._onUpdate.AddListener(engine::Unowned([&](float) { ++updates; }));
  info._onComplete.AddListener(engine::Unowned([&](float) { ++completions; }));
  // One tween is made for each target, and the returned handle is the last of them.
  engine::Tween last = info.CreateTween();
  ASSERT_EQ(info.GetTweens().size(), 2u);
  EXPECT_EQ(last, info.GetTweens().back());
  Frames(4);  // inside the delay: neither has moved
  EXPECT_FLOAT_EQ(BoxAt().y, 0);
  EXPECT_FLOAT_EQ(crate->GetTransform().GetPosition().y, 0);
  Frames(3);
  EXPECT_GT(BoxAt().y, 0);
  // Both tweens carry the id of their description, so one call ends the two and reports 2.
  EXPECT_EQ(engine::Tweens::KillById("lift"), 2);
  Frames(20);
  // Killing is not completing: twenty more frames would have covered the rest of the move, yet no
  // completion is raised and the box stays short of 5.
  EXPECT_EQ(completions, 0);
  EXPECT_LT(BoxAt().y, 5);
  EXPECT_GT(updates, 0);
}

// A body moved in local space goes to the end point given in its own frame, not its parent's.
TEST_F(TweenerTest, RigidbodyMoveInLocalSpaceEndsInTheBodysOwnFrame) {
  for (bool local : {false, true}) {
    engine::SceneObject* lift = world.CreateSceneObject("Lift");
    lift->GetTransform().SetPosition(Vector3(5, 0, 0));
    // In local space the point (0, 2, 1) is turned by this yaw to (1, 2, 0) and added to the start
    // (5, 0, 0), giving (6, 2, 0). In world space it is the end point itself.
    lift->GetTransform().SetRotation(engine::math::Euler({0, 90, 0}));
    auto* body = lift->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    TweenInfo info = MoveInfo(0.1f, Vector3(0, 2, 1), {lift});
    info._isRigidbody = true;
    info._tweenInLocalSpace = local;
    info.CreateTween();
    Frames(20);
    // A positive yaw of 90 turns the body's +Z toward the world's +X.
    Vector3 expected = local ? Vector3(6, 2, 0) : Vector3(0, 2, 1);
    Vector3 at = body->GetPosition();
    // The turned end point goes through floating-point rotation, so it is compared with a small
    // tolerance.
    EXPECT_NEAR(at.x, expected.x, 1e-4f) << local;
    EXPECT_NEAR(at.y, expected.y, 1e-4f) << local;
    EXPECT_NEAR(at.z, expected.z, 1e-4f) << local;
    // The lift is destroyed at once so that its body is not in the world during the second pass.
    world.Destroy(lift, true);
  }
}

TEST_F(TweenerTest, MakingAgainKillsTheTweenWithTheSameId) {
  for (bool complete : {false, true}) {
    box->GetTransform().SetPosition(Vector3(0));
    TweenInfo info = MoveInfo(1, Vector3(10, 0, 0));
    // The id comes from the object and the kind of tween, so making the same move again finds the
    // first tween by it.
    info._objectAndTweenTypeBasedId = true;
    info._killWithComplete = complete;
    int completions = 0;
    info._onComplete.AddListener(engine::Unowned([&](float) { ++completions; }));
    engine::Tween first = info.CreateTween();
    Frames(3);
    // The opposite direction tells the tweens apart: only the first one can bring the box to 10,
    // and only the second to -10.
    info._targetVector = Vector3(-10, 0, 0);
    info.CreateTween();
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(completions, complete ? 1 : 0);
    // No frame has run since the second tween was made, so the box still stands where completing
    // the first one put it.
    if (complete) EXPECT_FLOAT_EQ(BoxAt().x, 10);
    Frames(60);
    EXPECT_FLOAT_EQ(BoxAt().x, -10);
    // The world and its objects are shared by both passes, so leftover tweens are cleared before
    // the next one.
    engine::Tweens::KillAll();
  }
}

TEST_F(TweenerTest, DifferentKindsOnOneObjectDoNotKillEachOther) {
  TweenInfo move = MoveInfo(1, Vector3(1, 0, 0));
  TweenInfo scale = MoveInfo(1, Vector3(2));
  // Both descriptions have the same owner and target, so the kind of tween is what keeps their
  // derived ids apart.
  move._objectAndTweenTypeBasedId = scale._objectAndTweenTypeBasedId = true;
  scale._tweenType = TweenInfo::TweenerTypes::Scale;
  engine::Tween a = move.CreateTween(), b = scale.CreateTween();
  EXPECT_NE(move.DeriveId(), scale.DeriveId());
  EXPECT_TRUE(a.IsActive() && b.IsActive());
}

TEST_F(TweenerTest, EventsCarryTheDurationAndEndlessLoopsNeverComplete) {
  auto* tweener = box->AddComponent<Tweener>();
  TweenInfo endless = MoveInfo(0.5f, Vector3(1, 0, 0));
  // A loop count of -1 repeats without end, so the callback for the whole group must still be
  // waiting after 100 frames.
  endless._loops = -1;
  std::vector<float> args;
  endless._onStart.AddListener(engine::Unowned([&](float t) { args.push_back(t); }));
  endless._onUpdate.AddListener(engine::Unowned([&](float t) { args.push_back(t); }));
  tweener->AddTweenInfo(endless);
  bool all = false;
  tweener->StartTweens({0}, engine::Unowned([&] { all = true; }));
  Frames(100);
  EXPECT_FALSE(all);
  EXPECT_EQ(tweener->GetActiveTweens().size(), 1u);
  ASSERT_GT(args.size(), 2u);
  // The argument is the tween's duration, 0.5, in the start event as well as in the updates; it is
  // not the time elapsed.
  for (float t : args) EXPECT_FLOAT_EQ(t, 0.5f);

  bool empty = false;
  tweener->StartTweens({}, engine::Unowned([&] { empty = true; }));
  // With nothing to wait for, the callback still does not run inside the call but on the next
  // frame, so a caller can finish its own work first.
  EXPECT_FALSE(empty);
  Frames(1);
  EXPECT_TRUE(empty);
}

TEST_F(TweenerTest, AMissingMoveEntryLeavesTheDescriptionUninitialized) {
  TweenInfo info = MoveInfo(1, Vector3(1, 0, 0));
  // The list now holds the box and a null entry. The null is passed over when tweens are made,
  // leaving one, but it keeps the description from counting as initialized.
  info._transformObjects.emplace_back(nullptr);
  info._tweenFromInitial = true;
  info.CreateTween();
  EXPECT_FALSE(info.GetIsInitialized());
  EXPECT_EQ(info.GetTweens().size(), 1u);
}

TEST_F(TweenerTest, StopTweensCompletesEveryTrackedTween) {
  auto* tweener = box->AddComponent<Tweener>();
  int completions = 0;
  for (auto* target : {box, crate}) {
    TweenInfo info = MoveInfo(1, Vector3(3, 0, 0), {target});
    info._onComplete.AddListener(engine::Unowned([&](float) { ++completions; }));
    tweener->AddTweenInfo(info);
  }
  // The time given here replaces the 1 s of each description, and it stays in them after the
  // start.
  tweener->StartTweensWithTimeSet(2);
  for (TweenInfo& info : tweener->GetTweenInfos()) EXPECT_FLOAT_EQ(info.GetTime(), 2);
  Frames(2);
  // Two frames are far from the end of a 2 s move, so both completions, and the crate's arrival at
  // 3, come from this call.
  tweener->StopTweens(true);
  EXPECT_TRUE(tweener->GetActiveTweens().empty());
  EXPECT_EQ(completions, 2);
  EXPECT_FLOAT_EQ(crate->GetTransform().GetPosition().x, 3);
}

TEST_F(TweenerTest, PastTheEndIndexes) {
  auto* tweener = box->AddComponent<Tweener>();
  // The capture has to exist before the calls whose message it is to hold.
  engine::LogCapture log;
  tweener->StartTween(3);
  tweener->StartTween(3, engine::Unowned([] {}));
  EXPECT_TRUE(log.Contains("[Tweener]: No tween with such index [3]"));
  engine::Task<> wait = tweener->StartTweenAsync(3);
  // A bad index gives a task that is already done, so code that awaits it does not hang.
  EXPECT_TRUE(wait.IsDone());

  tweener->AddTweenInfo(MoveInfo(0.1f, Vector3(1, 0, 0)));
  engine::Task<> played = tweener->StartTweenAsync(0);
  Frames(2);
  // Two frames fall inside the 0.1 s move and ten go past it, so the task must change from pending
  // to done between the checks.
  EXPECT_FALSE(played.IsDone());
  Frames(8);
  EXPECT_TRUE(played.IsDone());
}

}  // namespace
}  // namespace core::test

#include "core/text_fields/canvas_text_field.h"
#include "core/tweens/text_count_tweener.h"
#include "engine/base/hash.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"

namespace core::test {
namespace {

TEST_F(TweenerTest, InterfaceKindsTweenGroupsImagesGraphicsAndRectangles) {
  engine::SceneObject* panel = world.CreateSceneObject("Panel");
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  auto* image = panel->AddComponent<engine::Image>();
  // No rectangle was added by hand; it came with the interface components, and the test cannot go
  // on without it.
  auto* rect = panel->GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  auto* tweener = panel->AddComponent<Tweener>();

  TweenInfo fade;
  fade._tweenType = TweenInfo::TweenerTypes::Fade;
  fade._fadeObjectType = TweenInfo::FadeObjects::CanvasGroup;
  fade._findSelectedComponentsInChildren = true;  // finds the group from the owner
  fade._fromCustom = true;
  fade._fromValue = 1;
  fade._targetValue = 0;
  // Fill and tint start as copies of the fade, so they inherit the search from the owner and the
  // custom start value; only what differs is set again.
  TweenInfo fill = fade;
  fill._tweenType = TweenInfo::TweenerTypes::FillAmount;
  fill._targetValue = 0.25f;
  TweenInfo tint = fade;
  tint._tweenType = TweenInfo::TweenerTypes::ColorChange;
  tint._colorChangeObjectType = TweenInfo::ColorChangeObjects::UIGraphic;
  tint._fromColor = {1, 1, 1, 1};
  tint._targetColor = {1, 0, 0, 1};
  // The time of 0 is a placeholder, since the loop below gives each description 0.5 s.
  TweenInfo slide = MoveInfo(0, Vector3(100, 50, 0), {panel});
  slide._isRectTransform = true;
  for (TweenInfo* info : {&fade, &fill, &tint, &slide}) {
    info->_owner = nullptr;
    info->_time = 0.5f;
    info->_easeType = engine::Ease::Linear;
    tweener->AddTweenInfo(*info);
  }
  for (TweenInfo& info : tweener->GetTweenInfos()) {
    // These are the Tweener's copies, whose owner was cleared before they were added. The owner
    // must be set before Initialize, because the search for the group and the image begins there.
    info.SetOwner(panel);
    info.Initialize();
  }
  tweener->StartTweens();
  EXPECT_EQ(tweener->GetActiveTweens().size(), 4u);
  Frames(13);
  // About half the time has passed: alpha from 1 to 0 is near 0.5, fill from 1 to 0.25 is near
  // 0.625, and x from 0 to 100 is near 50.
  EXPECT_NEAR(group->GetAlpha(), 0.5f, 0.05f);
  EXPECT_NEAR(image->GetFillAmount(), 0.625f, 0.05f);
  EXPECT_NEAR(rect->GetAnchoredPosition().x, 50, 5);
  Frames(20);
  EXPECT_FLOAT_EQ(group->GetAlpha(), 0);
  EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.25f);
  EXPECT_EQ(image->GetColor(), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(rect->GetAnchoredPosition(), engine::Vector2(100, 50));
  EXPECT_TRUE(tweener->GetActiveTweens().empty());
}

struct Glow final : engine::Component {
  static void Describe(engine::TypeBuilder<Glow>& type) {
    // Registering the field under its name is what lets a tween reach it from the text in
    // _propertyName.
    type.Base<engine::Component>().Field("_intensity", &Glow::_intensity);
  }
  float _intensity = 2;
};

// The receiver's level goes 0 to 1; the property follows from the captured start to the target.
TEST_F(TweenerTest, PropertyTweensDriveAReceiversLevel) {
  // Registration comes first, before a component of this type is added or its registered name is
  // used.
  engine::Register<Glow>();
  auto* glow = box->AddComponent<Glow>();
  TweenInfo info;
  info._owner = box;
  info._tweenType = TweenInfo::TweenerTypes::Property;
  info._tweenFromInitial = true;
  info._targetValue = 6;
  info._time = 0.4f;
  info._easeType = engine::Ease::Linear;
  info._objectAndTweenTypeBasedId = true;
  engine::PropertyReceiver receiver;
  receiver._componentType = engine::TypeOf<Glow>().name;
  receiver._propertyName = "_intensity";
  info._propertyReceivers.push_back(receiver);
  engine::Tween tween = info.CreateTween();
  ASSERT_TRUE(tween);
  EXPECT_FLOAT_EQ(info.InitialValue, 2);
  // The id is a hash of the instance id written as text with the kind's name after it: an object
  // with id 42 would hash "42Property".
  EXPECT_EQ(info.DeriveId(), engine::StableHash(std::to_string(box->GetInstanceID()) + "Property"));
  Frames(10);
  // Near the middle of the 0.4 s the level is about 0.5, and 2 + (6 - 2) * 0.5 = 4.
  EXPECT_NEAR(glow->_intensity, 4, 0.25f);
  Frames(15);
  EXPECT_FLOAT_EQ(glow->_intensity, 6);
}

TEST_F(TweenerTest, CountersWriteToCanvasTexts) {
  engine::SceneObject* label = world.CreateSceneObject("Label");
  auto* text = label->AddComponent<engine::Text>();
  text->SetText("12");
  auto* field = label->AddComponent<CanvasTextField>();
  auto* counter = label->AddComponent<TextCountTweener>();
  TextCountAnimatorInfo info;
  // The counter knows the target only as a text field, and CanvasTextField passes the string on to
  // the Text on the same object.
  info.Text = static_cast<ITextField*>(field);
  info.CountToType = TextCountAnimatorInfo::CountTypes::SetValue;
  info.CountTo = FloatValue(1500);
  info.Duration = FloatValue(0.2f);
  counter->_textCountAnimatorInfos.push_back(info);
  counter->StartTextTween(0);
  Frames(15);
  // The start was read from the 12 in the label; the easing is left at its default, so only the
  // final text is checked.
  EXPECT_EQ(text->GetText(), "1,500");
}

}  // namespace
}  // namespace core::test
