/*
 * Checks easing functions and the tweens built on them: timing, delays, loops, update modes,
 * killing, sequences, jumps and per-frame allocations. Most tests use a fixture whose Float helper
 * animates one shared member, whose Note helper logs callbacks and whose Run helper advances the
 * world by fixed frames. A tween takes effect when frames run, or at once through calls such as
 * ForceInit, Goto or Complete, so each test sets up, runs a known time and then compares.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tweening/tweens.h"
#include "support/allocations.h"

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, NamedEasesAtKnownPoints) {
  // Unset is expected to behave as OutQuad, giving 0.75 at 0.5. In and Out forms mirror each
  // other: InBounce at 0.5 is 1 - 0.765625 = 0.234375.
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},        {Ease::Unset, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},      {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
  };
  for (const EaseCase& c : cases)
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  // The sweep relies on enumerator order: it runs from Unset up to, but not including, Custom, so
  // an ease placed after Custom would go unchecked.
  for (int e = static_cast<int>(Ease::Unset); e < static_cast<int>(Ease::Custom); ++e) {
    EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0), 0, 1e-5f) << e;
    EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1), 1, 1e-5f) << e;
  }
  Curve hump{{{0, 0}, {0.5f, 1}, {1, 0}}};
  // A quarter of the way is half of the rise from 0 to 1, hence 0.5. Beyond the last key, at 2,
  // the curve must still read 0.
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::Custom, 0.25f, &hump), 0.5f);
  EXPECT_FLOAT_EQ(hump.Evaluate(2), 0);
}

struct TweenTest : ::testing::Test {
  World world;
  float value = 0;
  std::vector<std::string> trace;

  // The getter supplies the start value and the setter stores each step, both on the same member,
  // so two of these tweens running together overwrite each other. Linear easing makes expected
  // values plain fractions of the way to the end.
  Tween Float(float end, float duration) {
    return Tweens::To(nullptr, std::function<float()>([this] { return value; }),
                      std::function<void(float)>([this](float v) { value = v; }), end, duration)
        .SetEase(Ease::Linear);
  }
  Delegate<> Note(std::string text) {
    return Unowned([this, text] { trace.push_back(text); });
  }
  // The default step is a power of two, so its sums are exact: 0.5 s is four frames. The 1e-9
  // margin keeps rounding in other steps from adding a frame, and a length that is no multiple of
  // the step is rounded up.
  void Run(double seconds, double step = 0.125) {
    for (double t = 0; t < seconds - 1e-9; t += step) world.RunFrame(step);
  }
};

TEST_F(TweenTest, RunsOverItsDurationAndCompletesOnlyInALaterFrame) {
  Tween instant = Float(5, 0).OnComplete(Note("instant"));
  // Even a tween of zero duration waits for a frame, so callbacks can still be attached after it
  // is created.
  EXPECT_TRUE(instant.IsActive());
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(value, 0);
  world.RunFrame(0.125);
  EXPECT_EQ(value, 5);
  EXPECT_FALSE(instant.IsActive());

  value = 0;
  Tween tween = Float(1, 1).OnStart(Note("start")).OnComplete(Note("done")).OnKill(Note("kill"));
  Run(0.5);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_FLOAT_EQ(tween.ElapsedPercentage(), 0.5f);
  Run(0.5);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(trace, (std::vector<std::string>{"instant", "start", "done", "kill"}));
}

TEST_F(TweenTest, SixtyFramesOfOneSixtiethFinishASecond) {
  Tween tween = Float(1, 1);
  // Sixty additions of 1.0 / 60 need not total exactly 1, so completion has to tolerate the
  // rounding and still land on the exact end value.
  for (int i = 0; i < 60; ++i) world.RunFrame(1.0 / 60);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, DelayWaitsBeforeTheStartValueIsRead) {
  Tween tween = Float(1, 0.5f).SetDelay(0.5f);
  Run(0.25);
  value = 0.5f;  // read at the start, after the delay
  // The first 0.25 s finishes the delay and the other 0.25 s is half of the duration: halfway from
  // 0.5 to 1 is 0.75.
  Run(0.5);
  EXPECT_FLOAT_EQ(value, 0.75f);
  EXPECT_TRUE(tween.IsPlaying());
}

// One row gives the value and the directional percentage after a time. They differ for
// Incremental, where the value keeps growing: at 2.5 s it is 2.5 while the current loop is at 0.5.
// A negative loop count never completes.
struct LoopCase {
  LoopType type;
  int loops;
  double at;
  float expected;
  float directional;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  const LoopCase cases[] = {
      {LoopType::Restart, 3, 1.25, 0.25f, 0.25f},  {LoopType::Restart, 3, 3, 1, 1},
      {LoopType::Yoyo, 2, 1.25, 0.75f, 0.75f},     {LoopType::Yoyo, 2, 2, 0, 0},
      {LoopType::Incremental, 3, 2.5, 2.5f, 0.5f}, {LoopType::Incremental, 2, 2, 2, 1},
      {LoopType::Yoyo, -1, 5.25, 0.75f, 0.75f},
  };
  for (const LoopCase& c : cases) {
    value = 0;
    int steps = 0;
    // Auto-kill is off so that a finished tween can still be asked for its percentage and
    // completion.
    Tween tween = Float(1, 1).SetLoops(c.loops, c.type).SetAutoKill(false).OnStepComplete(Unowned([&steps] {
      ++steps;
    }));
    Run(c.at);
    EXPECT_FLOAT_EQ(value, c.expected) << static_cast<int>(c.type) << " " << c.loops << " at " << c.at;
    EXPECT_FLOAT_EQ(tween.ElapsedDirectionalPercentage(), c.directional);
    // One step is counted for each finished second-long loop: 1.25 s gives 1, 3 s gives 3, and the
    // endless row at 5.25 s gives 5.
    EXPECT_EQ(steps, c.loops < 0 ? 5 : static_cast<int>(c.at));
    EXPECT_EQ(tween.IsComplete(), c.loops > 0 && c.at >= c.loops);
    // The callback refers to this iteration's counter and the tween writes the shared value, so it
    // must end before the next row.
    tween.Kill();
  }
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
  float other = 0;
  // Scaled time now stands still, which holds the first tween at 0; SetUpdate(true) puts the
  // second on unscaled time.
  world.Time().timeScale = 0;
  Float(1, 1);
  Tweens::To(nullptr, std::function<float()>([&] { return other; }),
             std::function<void(float)>([&](float v) { other = v; }), 1.0f, 1)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  Run(0.5);
  EXPECT_EQ(value, 0);
  EXPECT_FLOAT_EQ(other, 0.5f);
}

TEST_F(TweenTest, FixedTweensMoveInPhysicsSteps) {
  Tween tween = Float(1, 0.1f).SetUpdate(UpdateType::Fixed);
  world.RunFrame(0.05);  // two steps of 0.02
  // Two steps cover 0.04 s of the 0.1 s duration, hence 0.4.
  EXPECT_NEAR(value, 0.4f, 1e-5f);
  Tween manual = Float(1, 1).SetUpdate(UpdateType::Manual);
  // The 0.01 s left over joins this 0.05 s to make three more steps, which bring the fixed tween
  // to its end. The manual tween ignores frames.
  world.RunFrame(0.05);
  EXPECT_TRUE(manual.IsActive());
  Tweens::ManualUpdate(0, 1);
  EXPECT_TRUE(manual.IsActive());  // scaled delta 0
  Tweens::ManualUpdate(1, 1);
  EXPECT_FALSE(manual.IsActive());
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillByIdAndByTargetAndWhenTheTargetDies) {
  SceneObject* a = world.CreateSceneObject("A");
  SceneObject* b = world.CreateSceneObject("B");
  Float(1, 1).SetId("fade").OnKill(Note("id killed"));
  Tween move = Tweens::Move(a->GetTransform(), {1, 0, 0}, 1).OnKill(Note("a killed"));
  Tween scale =
      Tweens::Scale(b->GetTransform(), {2, 2, 2}, 1).OnComplete(Note("b done")).OnKill(Note("b killed"));
  EXPECT_TRUE(Tweens::IsTweening("fade"));
  // Passing true completes the tween before killing it, so the value jumps to 1. The result is the
  // number of tweens killed.
  EXPECT_EQ(Tweens::KillById("fade", true), 1);
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(Tweens::IsTweening("fade"));
  EXPECT_EQ(Tweens::KillTarget(&a->GetTransform()), 1);
  EXPECT_FALSE(move.IsActive());
  world.Destroy(b);
  // Destroying the target ends its tween without either callback, which is why no entry for b
  // appears in the trace.
  Run(0.25);
  EXPECT_FALSE(scale.IsActive());
  EXPECT_EQ(trace, (std::vector<std::string>{"id killed", "a killed"}));
}

TEST_F(TweenTest, PauseResumeGotoAndRestart) {
  // Without this, Complete would end the tween and leave nothing for Restart to play again.
  Tween tween = Float(1, 1).SetAutoKill(false);
  Run(0.25);
  tween.Pause();
  Run(0.5);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();
  Run(0.25);
  EXPECT_FLOAT_EQ(value, 0.5f);
  // Goto writes the value at once, without a frame, and leaves the tween paused.
  tween.Goto(0.875f);
  EXPECT_FLOAT_EQ(value, 0.875f);
  EXPECT_FALSE(tween.IsPlaying());
  tween.Complete();
  EXPECT_TRUE(tween.IsComplete());
  tween.Restart();
  EXPECT_FLOAT_EQ(value, 0);
  Run(0.5);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, RelativeFromAndSpeedBased) {
  value = 2;
  // A relative end is an offset from the start: 2 + 1 = 3.
  Tween relative = Float(1, 1).SetRelative();
  Run(1);
  EXPECT_FLOAT_EQ(value, 3);
  // From turns the direction round: the tween starts at 10 and returns to the 3 that the value
  // held. ForceInit applies that start before any frame.
  Tween from = Float(10, 1).From();
  from.ForceInit();
  EXPECT_FLOAT_EQ(value, 10);
  Run(1);
  EXPECT_FLOAT_EQ(value, 3);
  Tween speed = Float(7, 2).SetSpeedBased();  // 4 units at 2 per second
  // The duration depends on the distance from the start value, 3, so it is known only once that
  // value has been read.
  speed.ForceInit();
  EXPECT_FLOAT_EQ(speed.GetDuration(), 2);
  (void)relative;
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
  SceneObject* object = world.CreateSceneObject("R");
  object->GetTransform().SetEulerAngles({0, 350, 0});
  Tweens::Rotate(object->GetTransform(), {0, 10, 0}, 1).SetEase(Ease::Linear);
  // From 350 to 10 the short way is 20 degrees through 360, so halfway lies at 0; the long way
  // would show 180.
  Run(0.5);
  EXPECT_NEAR(object->GetTransform().GetEulerAngles().y, 0, 1e-3f);
  // The first rotation has half a second left and would go on writing to the same transform.
  Tweens::KillAll();
  object->GetTransform().SetEulerAngles({0, 0, 0});
  Tweens::RotateLocal(object->GetTransform(), {0, 90, 0}, 1)
      .SetEase(Ease::Linear)
      .SetLoops(5, LoopType::Incremental);
  // Two and a half loops of 90 degrees add up to 225.
  Run(2.5);
  EXPECT_NEAR(object->GetTransform().GetLocalEulerAngles().y, 225, 1e-2f);
}

TEST_F(TweenTest, SequencePlaysChildrenInTimelineOrder) {
  float y = 0;
  Tween second = Float(3, 1).OnComplete(Note("second"));
  Sequence sequence = Tweens::NewSequence();
  sequence.Append(Float(1, 1).OnStart(Note("first start")).OnComplete(Note("first")))
      .Append(second)
      .Join(Tweens::To(nullptr, std::function<float()>([&] { return y; }),
                       std::function<void(float)>([&](float v) { y = v; }), 1.0f, 0.5f)
                .SetEase(Ease::Linear)
                .OnComplete(Note("joined")))
      .AppendInterval(0.5f)
      .OnComplete(Note("sequence"));
  // Appended parts add 1 + 1 + 0.5; the joined tween runs beside the second child and adds
  // nothing.
  EXPECT_FLOAT_EQ(sequence.GetDuration(), 2.5f);
  Run(0.5);
  EXPECT_FLOAT_EQ(value, 0.5f);
  Run(1);
  EXPECT_FLOAT_EQ(value, 2);  // the second child started from where the first ended
  EXPECT_FLOAT_EQ(y, 1);
  Run(1);
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_FALSE(second.IsActive());
  // The joined tween ends at 1.5 s and the second child at 2 s, so it is logged first although it
  // was added later.
  EXPECT_EQ(trace, (std::vector<std::string>{"first start", "first", "joined", "second", "sequence"}));
}

TEST_F(TweenTest, YoyoSequenceRewindsItsChildren) {
  Sequence sequence = Tweens::NewSequence();
  sequence.Append(Float(1, 1)).Append(Float(2, 1)).SetLoops(2, LoopType::Yoyo);
  Run(2);
  EXPECT_FLOAT_EQ(value, 2);
  // The second pass runs backwards: 1.5 s into it, half a second of the first child remains, hence
  // 0.5.
  Run(1.5);
  EXPECT_FLOAT_EQ(value, 0.5f);
  Run(0.5);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, RunningTweensAllocateNothingPerFrame) {
  SceneObject* object = world.CreateSceneObject("Mover");
  Float(1, 1).SetLoops(-1, LoopType::Yoyo).OnUpdate(Note("update"));
  Tweens::Move(object->GetTransform(), {1, 2, 3}, 1).SetLoops(-1, LoopType::Incremental);
  Sequence sequence = Tweens::NewSequence();
  sequence.Append(Tweens::Scale(object->GetTransform(), {2, 2, 2}, 0.5f)).AppendInterval(0.5f).SetLoops(-1);
  // The callback appends to the trace on each update, so growth of the vector would be counted.
  // The run that follows lets the tweens start before counting begins.
  trace.reserve(100);
  Run(0.5);
  {
    test_support::CountAllocations allocations;
    Run(2);
    EXPECT_EQ(allocations.Count(), 0);
  }
  // 2.5 s in steps of 0.125 s make 20 updates.
  EXPECT_EQ(trace.size(), 20u);
}

TEST(TweenJumpTest, HopsRiseByTheirPowerAtTheirMiddlesAndLandOnTheEnd) {
  World world;
  SceneObject* parent = world.CreateSceneObject("Parent");
  // The raised parent makes local and world heights differ, so mixing up LocalJump and Jump would
  // show.
  parent->GetTransform().SetPosition({0, 10, 0});
  SceneObject* hopper = world.CreateSceneObject("Hopper");
  hopper->GetTransform().SetParent(&parent->GetTransform(), false);
  Tweens::LocalJump(hopper->GetTransform(), {4, 0, 0}, 1.5f, 2, 1).SetEase(Ease::Linear);
  world.RunFrame(0.25);  // the middle of the first hop
  EXPECT_NEAR(hopper->GetTransform().GetLocalPosition().x, 1, 1e-4f);
  EXPECT_NEAR(hopper->GetTransform().GetLocalPosition().y, 1.5f, 1e-4f);
  world.RunFrame(0.25);  // between the hops: on the line
  EXPECT_NEAR(hopper->GetTransform().GetLocalPosition().y, 0, 1e-4f);
  world.RunFrame(0.25);
  world.RunFrame(0.25);
  EXPECT_NEAR(glm::length(hopper->GetTransform().GetLocalPosition() - Vector3(4, 0, 0)), 0, 1e-5f);

  Tweens::Jump(hopper->GetTransform(), {0, 10, 0}, 2, 0, 0.5f).SetEase(Ease::Linear);  // 0 hops: one
  // The middle of the single hop is 2 above the line at world height 10.
  world.RunFrame(0.25);
  EXPECT_NEAR(hopper->GetTransform().GetPosition().y, 12, 1e-4f);
}

}  // namespace
}  // namespace engine
