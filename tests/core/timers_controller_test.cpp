/*
 * Tests the timer controller by starting timers and waits under different schedulers, running
 * frames and comparing the frame numbers or counts that callbacks leave behind. Most tests name a
 * timer by its tag and use that tag to restart, query or remove it. A new timer takes its first
 * step inside StartTimer, which explains many of the expected numbers. Later tests cover timer
 * settings read from data, text formatting, and callbacks bound to objects that die before the
 * timer ends.
 */
#include "core/timers/timers_controller.h"

#include "core/routines/routine_controller.h"
#include "core/timers/timer_info.h"
#include "core_fixture.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"

namespace core::test {
namespace {

using Scheduler = TimersController::Scheduler;

struct TimersTest : CoreTest {
  TimersController& timers = *TimersController::Instance();
  // Runs `start` once, after the update hooks of the next frame, so "this frame" is well defined.
  void StartInNextFrame(std::function<void()> start) {
    // The system stays installed and is called in later frames too, so the function is swapped for
    // null as it is taken out and runs only once. It sits behind a shared pointer so that the
    // lambda remains copyable.
    auto pending = std::make_shared<std::function<void()>>(std::move(start));
    world.AddSystem(engine::FramePhase::AfterUpdate, [pending] {
      if (*pending) std::exchange(*pending, nullptr)();
    });
  }
  // Keeps a reference to `frames`, so the vector must outlive every timer that holds this
  // delegate.
  engine::Delegate<> MarkFrame(std::vector<int64_t>& frames) {
    return engine::Unowned([this, &frames] { frames.push_back(FrameCount()); });
  }
};

// Gives callbacks an object to be bound to, so that tests can end its life before the timer's.
struct Owner final : engine::Component {
  int calls = 0;
};

// Reads plain records only: nothing in them refers to objects or assets.
struct RecordsOnly final : engine::LoadContext {
  // Any reference to an object, asset or event in the data is an error here, so a record that
  // needs one cannot be read by accident.
  void ResolveObject(const engine::DataNode& where, std::function<void(engine::SceneObject*)>) override {
    where.Fail("no objects here");
  }
  engine::Object* LoadAsset(const engine::DataNode& where, const engine::TypeInfo*) override {
    where.Fail("no assets here");
  }
  void WireEvent(const engine::DataNode& where, std::vector<const engine::TypeInfo*>,
                 std::function<void(std::vector<engine::WiredCall>)>) override {
    where.Fail("no events here");
  }
  engine::Object* ResolveCopiedRef(const engine::DataNode& where) override { where.Fail("no copies here"); }
};

TimerInfo ReadTimerInfo(std::string_view json) {
  auto document = engine::DataNode::Parse(json, "timer.json");
  TimerInfo info;
  RecordsOnly context;
  engine::TypeOf<TimerInfo>().readValue(&info, engine::DataNode::Root(document), context);
  return info;
}

struct Ticker final : engine::Component {
  // Shared, so that a test can still read the count after the component has been destroyed.
  std::shared_ptr<int> steps = std::make_shared<int>(0);
  engine::Routine Tick() {
    while (true) {
      ++*steps;
      co_yield nullptr;
    }
  }
};

struct TextBox final : engine::Component, ITextField {
  std::string text;
  void SetText(std::string value) override { text = std::move(value); }
};

// Notes the frame in which the awaiting code resumes, which can be later than the frame of the
// timer's callback. Both parameters are taken by value so that they live in the coroutine across
// its suspension.
engine::Task<> MarkWhenDone(engine::Task<> task, std::shared_ptr<int64_t> frame) {
  co_await task;
  *frame = engine::World::Current().Time().frameCount;
}

TEST_F(TimersTest, SchedulersCallBackAtTheirFrame) {
  struct Case {
    Scheduler scheduler;
    double length;
    int64_t frame;  // started in frame 1, after its update hooks
  };
  // The expected frames follow from a start in frame 1. A Frame timer of length 3 steps in frames
  // 1, 2 and 3 and calls back in frame 4. LateFrame still gets its turn in the starting frame, so
  // length 1 ends in frame 1.
  const Case cases[] = {
      {Scheduler::Frame, 1, 2},        {Scheduler::Frame, 3, 4},
      {Scheduler::LateFrame, 1, 1},    {Scheduler::LateFrame, 2, 2},
      {Scheduler::FixedFrame, 2, 3},   {Scheduler::FixedTimeScale, 0.04, 3},
      {Scheduler::TimeScale, 0.05, 4}, {Scheduler::IgnoreTimeScale, 0.05, 4},
  };
  std::vector<std::vector<int64_t>> ends(std::size(cases));
  StartInNextFrame([&] {
    for (size_t i = 0; i < std::size(cases); ++i)
      timers.StartTimer(cases[i].length, 0, cases[i].scheduler, MarkFrame(ends[i]));
  });
  Frames(6);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ends[i], std::vector<int64_t>{cases[i].frame}) << "case " << i;
}

TEST_F(TimersTest, UnscaledTimersRunWhileTimeStands) {
  world.Time().timeScale = 0;
  std::vector<int64_t> unscaled, scaled;
  timers.StartTimer(0.03, 1, Scheduler::IgnoreTimeScale, MarkFrame(unscaled));
  timers.StartTimer(0.03, 2, Scheduler::TimeScale, MarkFrame(scaled));
  Frames(5);
  EXPECT_EQ(unscaled.size(), 1u);
  EXPECT_TRUE(scaled.empty());
  // The scaled timer has not moved at all: with a time scale of 0 its steps take nothing off the
  // 0.03.
  EXPECT_DOUBLE_EQ(timers.GetTimeLeftByTag(2), 0.03);
}

TEST_F(TimersTest, AZeroLengthTimerEndsInsideItsStart) {
  int calls = 0;
  TimerObject timer = timers.StartTimer(0, 5, Scheduler::TimeScale, engine::Unowned([&] { ++calls; }));
  // The callback has already run when StartTimer returns. The returned object stays usable and
  // reports 0, although the tag is gone.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(timers.HasTimer(5));
  EXPECT_EQ(timer.GetTimeLeft(), 0);
}

TEST_F(TimersTest, TheDrawnTagComesFromTheSharedGenerator) {
  // This is a copy of the generator, taken before the start, so it yields the same next number
  // that the controller draws. Passing tag 0 asks for such a drawn tag.
  engine::Random expected = world.GetRandom();
  TimerObject timer = timers.StartTimer(1, 0, Scheduler::Frame);
  EXPECT_EQ(timer.GetTimerTag(), expected.Range(0, 999999));
  EXPECT_EQ(timer.GetTimeLeft(), 0);  // one frame, stepped once inside the start
  EXPECT_TRUE(timers.HasTimer(timer.GetTimerTag()));
}

TEST_F(TimersTest, RestartingATagKeepsOneRoutineAndAccumulatesCallbacks) {
  std::vector<std::string> calls;
  timers.StartTimer(5, 5, Scheduler::Frame, engine::Unowned([&] { calls.push_back("A"); }));
  Frames(1);
  // The restart replaces the remaining time but keeps callback A and adds B. The 2 becomes 1
  // inside the start and 0 after one frame; a second routine on the same tag would take off more.
  timers.StartTimer(2, 5, Scheduler::Frame, engine::Unowned([&] { calls.push_back("B"); }));
  Frames(1);
  EXPECT_DOUBLE_EQ(timers.GetTimeLeftByTag(5), 0);  // stepped once per frame, not twice
  EXPECT_TRUE(calls.empty());
  Frames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
}

TEST_F(TimersTest, ATimerRestartedFromItsOwnCallbackKeepsExactlyOneRoutine) {
  int ends = 0;
  engine::Delegate<> restart = engine::Unowned([&] {
    // Restarts only on the first end, since the accumulated callback would otherwise start the
    // timer again each time.
    if (++ends == 1) timers.StartTimer(1, 9, Scheduler::Frame);
  });
  timers.StartTimer(1, 9, Scheduler::Frame, restart);
  Frames(1);
  ASSERT_EQ(ends, 1);
  EXPECT_TRUE(RoutineController::Instance()->IsRegistered("[TimersController]: Timer 9"));
  timers.StartTimer(10, 9, Scheduler::Frame);
  Frames(3);
  // 10 less one step inside the start and three frames leaves 6. A leftover routine from the
  // earlier start would lower it further.
  EXPECT_DOUBLE_EQ(timers.GetTimeLeftByTag(9), 6);
}

TEST_F(TimersTest, StopwatchesGrowUntilRemoved) {
  int calls = 0;
  // The final true makes this a stopwatch: it counts up from 0 and does not end at once, as an
  // ordinary timer of length 0 does.
  timers.StartTimer(0, 3, Scheduler::Frame, engine::Unowned([&] { ++calls; }), true);
  timers.StartTimer(0, 4, Scheduler::Frame, engine::Unowned([&] { ++calls; }), true);
  Frames(3);
  // One step inside the start plus three frames gives 4.
  EXPECT_DOUBLE_EQ(timers.GetTimeLeftByTag(3), 4);
  timers.RemoveTimer(3, true);
  // Removing a tag that is already gone does nothing, so its callback is counted once.
  timers.RemoveTimer(3, true);
  EXPECT_EQ(calls, 1);
  timers.RemoveTimer(4, false);
  Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(timers.GetTimeLeftByTag(4), 0);
}

TEST_F(TimersTest, CallbacksNeedAnExistingTimer) {
  engine::LogCapture log;
  int calls = 0;
  // No timer has tag 6 yet, so this callback is dropped with an error and not kept for later. That
  // is why the final count is 10 and not 11.
  timers.AddOnTimerEndAction(6, engine::Unowned([&] { ++calls; }));
  EXPECT_TRUE(
      log.Contains("[TimersController]: First create a timer with the same tag", engine::LogLevel::Error));
  timers.StartTimer(1, 6, Scheduler::Frame);
  timers.AddOnTimerEndAction(6, engine::Unowned([&] { calls += 10; }));
  Frames(2);
  EXPECT_EQ(calls, 10);
}

TEST_F(TimersTest, AThrowingCallbackIsLoggedAndSkipsTheRest) {
  engine::LogCapture log;
  bool second = false;
  timers.StartTimer(1, 7, Scheduler::Frame, engine::Unowned([] { throw std::runtime_error("boom"); }));
  timers.AddOnTimerEndAction(7, engine::Unowned([&] { second = true; }));
  // The exception is turned into one warning. It ends the remaining callbacks of this timer, but
  // the timer itself is still removed.
  Frames(1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.Lines()[0].text, "[TimersController]: Timer Tag = 7 | Invocation error = boom");
  EXPECT_FALSE(second);
  EXPECT_FALSE(timers.HasTimer(7));
}

TEST_F(TimersTest, ShortWaitsCompleteAtTheirFrames) {
  // Started in frame 1 after its update hooks; each frame holds one physics step.
  std::vector<int64_t> oneFrame, fixed, endOfFrame, oneFrameAsyncCallback;
  auto oneFrameAsync = std::make_shared<int64_t>(0), fixedAsync = std::make_shared<int64_t>(0),
       endOfFrameAsync = std::make_shared<int64_t>(0);
  // Holds the tasks until the frames have run, so that they are not dropped while still waiting.
  std::vector<engine::Task<>> tasks;
  StartInNextFrame([&] {
    timers.WaitForOneFrame(MarkFrame(oneFrame));
    timers.WaitForFixedUpdate(MarkFrame(fixed));
    timers.WaitForEndOfFrame(MarkFrame(endOfFrame));
    tasks.push_back(
        MarkWhenDone(timers.WaitForOneFrameAsync(MarkFrame(oneFrameAsyncCallback)), oneFrameAsync));
    tasks.push_back(MarkWhenDone(timers.WaitForFixedUpdateAsync(), fixedAsync));
    tasks.push_back(MarkWhenDone(timers.WaitForEndOfFrameAsync(), endOfFrameAsync));
  });
  Frames(4);
  EXPECT_EQ(oneFrame, std::vector<int64_t>{2});
  EXPECT_EQ(fixed, std::vector<int64_t>{3});  // two physics steps
  EXPECT_EQ(endOfFrame, std::vector<int64_t>{1});
  EXPECT_EQ(oneFrameAsyncCallback, std::vector<int64_t>{2});
  // The callback of the same wait ran in frame 2, but the awaiting task resumes only in frame 3.
  EXPECT_EQ(*oneFrameAsync, 3);
  EXPECT_EQ(*fixedAsync, 2);  // one physics step
  EXPECT_EQ(*endOfFrameAsync, 2);
}

TEST_F(TimersTest, RemovalCallbacksThrowToTheCallerAndUnknownSchedulersAreRefused) {
  timers.StartTimer(5, 12, Scheduler::Frame, engine::Unowned([] { throw std::runtime_error("boom"); }));
  // An exception from a callback run by RemoveTimer reaches the caller, while one from a timer
  // that ends by itself is logged. The timer is gone in both cases.
  EXPECT_THROW(timers.RemoveTimer(12, true), std::runtime_error);
  EXPECT_FALSE(timers.HasTimer(12));
  EXPECT_THROW(timers.StartTimer(1, 13, static_cast<Scheduler>(5)), engine::ArgumentError);
  // The refused start must leave no half-made timer behind under its tag.
  EXPECT_FALSE(timers.HasTimer(13));
}

TEST_F(TimersTest, TimerInfoReadsItsLengthWhenStarting) {
  TimerInfo info;
  info.Time.SetValue(2);
  info.Scheduler = Scheduler::Frame;
  auto done = std::make_shared<int64_t>(0);
  engine::Task<> task = MarkWhenDone(timers.StartTimerAsync(info, 11), done);
  Frames(4);
  // The length 2 drops to 1 inside the start and to 0 in frame 1.
  EXPECT_EQ(*done, 3);  // ends in frame 2's routines, seen at frame 3's task point
}

TEST_F(TimersTest, TimerInfoIsReadFromData) {
  // Equal limits of 3 make the random value predictable.
  TimerInfo info = ReadTimerInfo(R"({"Time": {"_valueType": "Random", "_minValue": 3, "_maxValue": 3},
                                     "Scheduler": "LateFrame"})");
  EXPECT_EQ(info.Scheduler, Scheduler::LateFrame);
  EXPECT_DOUBLE_EQ(info.Time.GetValue(), 3);
  try {
    ReadTimerInfo(R"({"Time": {"_speed": 1}})");
    ADD_FAILURE() << "an unknown field was accepted";
  } catch (const engine::DataError& error) {
    // The error has to name both the file and the offending field, so that bad data can be
    // located.
    EXPECT_NE(std::string(error.what()).find("timer.json"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("_speed"), std::string::npos) << error.what();
  }
}

TEST_F(TimersTest, TextFormatting) {
  struct Case {
    double seconds;
    bool onlySeconds;
    const char* text;
  };
  // Hours and days appear only when needed: 3725 is 1 h, 2 min and 5 s, while 90000 is 1 day and 1
  // h. 0.9996 shows as 1 second and is not cut to 0. With seconds only, halves go to the even
  // number, so 2.5 gives 2 and 3.5 gives 4, and 60 is not turned into a minute.
  const Case cases[] = {{3725, false, "01:02:05"},
                        {59, false, "00:59"},
                        {90000, false, "01:01:00:00"},
                        {0.9996, false, "00:01"},
                        {2.5, true, "2"},
                        {3.5, true, "4"},
                        {60, true, "60"},
                        {1209600, false, "14:00:00:00"}};
  for (const Case& c : cases)
    EXPECT_EQ(TimersController::GetTextTimeFormat(c.seconds, c.onlySeconds), c.text);
}

TEST_F(TimersTest, ABoundTextFollowsTheTimerUntilItsWidgetDies) {
  TextBox* box = world.CreateSceneObject("Text")->AddComponent<TextBox>();
  engine::Ref<TextBox> ref(box);
  timers.StartTimer(61, 1, Scheduler::IgnoreTimeScale);
  timers.BindTextFieldToFormattedTimer(1, engine::Ref<ITextField>(box), false);
  // Binding writes the text at once, before any frame has run.
  EXPECT_EQ(box->text, "01:01");
  // Four frames of 0.25 add up to one second, taking 61 down to 60.
  for (int i = 0; i < 4; ++i) world.RunFrame(0.25);
  EXPECT_EQ(box->text, "01:00");
  world.Destroy(&box->GetSceneObject());
  // The timer still has about a minute to go, so these frames run it with its text field already
  // destroyed.
  Frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(TimersTest, AnObjectDestroyedInItsOwnCallbackMissesItsLaterCallbacks) {
  Owner* owner = world.CreateSceneObject("Owner")->AddComponent<Owner>();
  auto calls = std::make_shared<int>(0);
  // The callback is bound to the object that it destroys. The counter is shared, so it outlives
  // that object, and the second callback bound to the same owner must be skipped, leaving the
  // count at 1.
  timers.StartTimer(1, 8, Scheduler::Frame, engine::Bind(owner, [owner, calls] {
                      ++*calls;
                      owner->GetWorld().Destroy(&owner->GetSceneObject(), true);
                    }));
  timers.AddOnTimerEndAction(8, engine::Bind(owner, [calls] { ++*calls; }));
  Frames(3);
  EXPECT_EQ(*calls, 1);
  EXPECT_FALSE(timers.HasTimer(8));
}

TEST_F(TimersTest, UnloadingTheSceneWithPendingTimersRunsNoDeadCallback) {
  int calls = 0;
  for (int i = 0; i < 3; ++i) {
    Owner* owner = world.CreateSceneObject("Owner")->AddComponent<Owner>();
    timers.StartTimer(2 + i, 0, Scheduler::Frame, engine::Bind(owner, [&calls] { ++calls; }));
    // A stopwatch does not end by itself, so this one is still running when the scene goes.
    timers.StartTimer(0, 0, Scheduler::FixedFrame, engine::Bind(owner, [&calls] { ++calls; }), true);
  }
  Ticker* ticker = world.CreateSceneObject("Ticker")->AddComponent<Ticker>();
  // Taken while the ticker is alive, because the component is destroyed together with its scene.
  std::shared_ptr<int> steps = ticker->steps;
  RoutineController::Instance()->RoutineStart(ticker->Tick(), "tick");
  calls = 0;
  Frames(1);
  world.ReplaceActiveScene("Next");
  Frames(6);
  EXPECT_EQ(calls, 0);
  // One step came from starting the routine and one from the single frame before the scene was
  // replaced. The six frames afterwards add none.
  EXPECT_EQ(*steps, 2);
  // The controller is not part of the replaced scene and stays the same instance.
  EXPECT_EQ(TimersController::Instance(), &timers);
}

}  // namespace
}  // namespace core::test
