/*
 * Drives components that turn moments into events: lifecycle, animation, timeline, timer,
 * comparisons, and checks of screen, platform or saved settings. The tests attach listeners that
 * raise local counters, set off the source by advancing frames or by calling the component, and
 * compare the counts. Scenes and timelines come from JSON where the wiring has to be read from
 * data; elsewhere the components are built in code. Where a component acts on activation, its
 * object stays inactive until the listeners are in place.
 */
#include "core/components/animation_event_listener.h"
#include "core/components/check_events.h"
#include "core/components/lifecycle_event_callbacks.h"
#include "core/components/timeline_playback_events.h"
#include "core/components/timer_event.h"
#include "core/data_fixture.h"
#include "engine/animation/animation_mixer.h"
#include "engine/assets/scenes.h"
#include "engine/base/type_registry.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"

namespace core::test {

// Describe registers Hit as an operation, so an event in JSON can name it as its call.
struct Count final : engine::Component {
  static void Describe(engine::TypeBuilder<Count>& type) { type.Operation("Hit", &Count::Hit); }
  void Hit() { ++hits; }
  int hits = 0;
};

namespace {

struct EventComponentsTest : CoreDataTest {
  EventComponentsTest() { engine::Register<Count>(); }
  // The delegate refers to the counter, which therefore has to outlive the last event raised.
  static engine::Delegate<> Counter(int& count) {
    return engine::Unowned([&count] { ++count; });
  }
};

// Which moments are raised is settled at creation, from the events wired in the data. A listener
// added later in code is heard only if its event was among them, as _onFrame is and _onPhysicsStep
// is not.
TEST_F(EventComponentsTest, OnlyMomentsWiredInDataAtCreationAreRaised) {
  Write("scenes/life", R"({"objects": [
    {"name": "C", "components": [{"type": "Count"}]},
    {"name": "L", "components": [{"type": "LifecycleEventCallbacks",
      "_onFrame": [{"target": "/C", "type": "Count", "call": "Hit"}]}]}]})");
  engine::Scene& scene = engine::Scenes::Load(world, "life");
  auto* life = scene.Find("/L")->GetComponent<LifecycleEventCallbacks>();
  int steps = 0, frames = 0;
  life->_onPhysicsStep.AddListener(Counter(steps));
  life->_onFrame.AddListener(Counter(frames));
  Frames(3);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(frames, 3);
  // The call wired in data and the listener added in code are both raised, once in each frame.
  EXPECT_EQ(scene.Find("/C")->GetComponent<Count>()->hits, 3);
}

TEST_F(EventComponentsTest, EveryRowWithTheEventsNameIsRaised) {
  engine::SceneObject* actor = world.CreateSceneObject("A");
  actor->SetActive(false);
  auto* mixer = actor->AddComponent<engine::AnimationMixer>();
  auto* listener = actor->AddComponent<AnimationEventListener>();
  int steps = 0, jumps = 0;
  // Both Step rows feed the same counter, so a single animation event brings it to 2.
  for (const char* name : {"Step", "Jump", "Step"}) {
    listener->_animationEvents.push_back({name, {}});
    listener->_animationEvents.back()._event.AddListener(
        Counter(std::string(name) == "Step" ? steps : jumps));
  }
  actor->SetActive(true);
  mixer->OnAnimationEvent.Invoke("Step");
  // Names are compared with case, so this matches no row.
  mixer->OnAnimationEvent.Invoke("step");
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(jumps, 0);
  listener->SetEnabled(false);
  mixer->OnAnimationEvent.Invoke("Step");
  EXPECT_EQ(steps, 2);
}

// A row fires once when playback passes its time, stays quiet through pause and resume, and is
// armed again by Stop.
TEST_F(EventComponentsTest, TimelineRowsFireOnceUntilTheTimelineStops) {
  Write("timelines/intro", R"({"type": "engine::TimelineAsset",
    "_tracks": [{"_name": "Beats", "_markers": [{"_name": "end", "_time": 5}]}]})");
  Write("scenes/timeline", R"({"objects": [{"name": "P", "components": [
    {"type": "engine::TimelinePlayer", "_asset": "timelines/intro", "_playOnAwake": false},
    {"type": "TimelinePlaybackEvents", "_timelinePlayer": "/P",
     "_timelineEvents": [{"EventName": "one", "Time": 1}, {"EventName": "two", "Time": 2}]}]}]})");
  engine::Scene& scene = engine::Scenes::Load(world, "timeline");
  auto* player = scene.Find("/P")->GetComponent<engine::TimelinePlayer>();
  auto* events = scene.Find("/P")->GetComponent<TimelinePlaybackEvents>();
  int one = 0, two = 0, played = 0, stopped = 0;
  events->GetTimelineEvents()[0].Event.AddListener(Counter(one));
  events->GetTimelineEvents()[1].Event.AddListener(Counter(two));
  events->OnTimelinePlayed.AddListener(Counter(played));
  events->OnTimelineStopped.AddListener(Counter(stopped));
  // Playback is started by hand after the listeners are added, which is why _playOnAwake is false
  // in the data.
  player->Play();
  Frames(75);  // 1.5 s
  EXPECT_EQ(one, 1);
  EXPECT_EQ(two, 0);
  player->Pause();
  Frames(10);
  player->Play();
  // 30 frames are 0.6 s, taking playback from 1.5 s to 2.1 s and past the second row. The paused
  // frames do not count.
  Frames(30);
  EXPECT_EQ(one, 1);
  EXPECT_EQ(two, 1);
  player->Stop();
  player->Play();
  // 110 frames are 2.2 s from the beginning, enough to pass both rows again.
  Frames(110);
  EXPECT_EQ(one, 2);
  EXPECT_EQ(two, 2);
  // Resuming after a pause counts as played, so the three Play calls give 3, while Pause is not
  // reported as a stop.
  EXPECT_EQ(played, 3);
  EXPECT_EQ(stopped, 1);
}

// Reports the seconds left, rounded up, and then completes once. Disabling the component cancels a
// running timer.
TEST_F(EventComponentsTest, TimerEventCountsWholeSecondsThenCompletes) {
  auto* timer = world.CreateSceneObject("T")->AddComponent<TimerEvent>();
  std::vector<int32_t> seconds;
  std::vector<std::string> texts;
  int completed = 0;
  timer->OnEverySecondInt.AddListener(engine::Unowned([&](int32_t s) { seconds.push_back(s); }));
  timer->OnEverySecondString.AddListener(engine::Unowned([&](std::string s) { texts.push_back(s); }));
  timer->OnTimerCompleted.AddListener(Counter(completed));
  timer->SetEnabled(false);  // never started: nothing happens
  timer->SetEnabled(true);
  timer->SetTime(2.5f);
  EXPECT_EQ(timer->_time.Scheduler, TimersController::Scheduler::TimeScale);
  timer->StartTimer();
  // 140 frames are 2.8 s, which outlasts the 2.5 s. The first report is 3 because 2.5 is rounded
  // up, and 0 is not reported.
  Frames(140);
  EXPECT_EQ(seconds, (std::vector<int32_t>{3, 2, 1}));
  EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(completed, 1);

  timer->StartTimer();
  Frames(10);
  timer->SetEnabled(false);
  // These 3 s would have completed the timer if it were still running.
  Frames(150);
  EXPECT_EQ(completed, 1);
  // The second run lasted 0.2 s and added only its opening 3 to the three entries of the first.
  EXPECT_EQ(seconds.size(), 4u);
}

TEST_F(EventComponentsTest, FloatCompareAndStringChecks) {
  FloatCompareEvents compare;
  compare._valueA = 5;
  compare._tolerance = 0.1f;
  int equal = 0, bigger = 0, smaller = 0;
  compare._onValuesEqual.AddListener(Counter(equal));
  compare._onValueABigger.AddListener(Counter(bigger));
  compare._onValueASmaller.AddListener(Counter(smaller));
  // Compared with 5 at a tolerance of 0.1, 5.05 counts as equal, 4.8 makes A bigger, 5.3 makes A
  // smaller, and NaN raises nothing.
  for (float b : {5.05f, 4.8f, 5.3f, std::nanf("")}) compare.InvokeCompare(b);
  // Each counter has a decimal digit of its own, so 111 means that each event fired exactly once.
  EXPECT_EQ(equal + bigger * 10 + smaller * 100, 111);

  auto* checker = world.CreateSceneObject("S")->AddComponent<StringChecker>();
  int matches = 0, fallback = 0;
  // Two rows hold the same string, and both must be raised. The default event is for a value that
  // matches no row.
  for (const char* value : {"a", "b", "a"}) {
    checker->_stringEvents.emplace_back(value);
    if (std::string(value) == "a") checker->_stringEvents.back().GetEvent().AddListener(Counter(matches));
  }
  checker->_defaultEvent.AddListener(Counter(fallback));
  checker->CheckWithStringEvents("a");
  EXPECT_EQ(matches, 2);
  EXPECT_EQ(fallback, 0);
  checker->CheckWithStringEvents("c");
  EXPECT_EQ(fallback, 1);
}

TEST_F(EventComponentsTest, ScreenRatioAndSavedControlType) {
  world.Get<engine::Input>().SetScreenSize({1080, 2340});
  engine::SceneObject* object = world.CreateSceneObject("R");
  object->SetActive(false);
  auto* ratio = object->AddComponent<ScreenRatioCheckEvents>();
  // 1080 / 2340 is about 0.46, which is below 0.5 by more than 0.01, so the event for a smaller
  // ratio fires.
  ratio->_ratioCheckers.push_back({0.5f, 0.01f, {}, {}, {}});
  int smaller = 0;
  ratio->_ratioCheckers[0].OnCurrentRatioSmaller.AddListener(Counter(smaller));
  auto* control = object->AddComponent<WEBGLMobileControlChecker>();
  int mobile = 0, notMobile = 0;
  control->OnMobileControlActive.AddListener(Counter(mobile));
  control->OnMobileControlNotActive.AddListener(Counter(notMobile));
  object->SetActive(true);
  Frames(1);
  EXPECT_EQ(smaller, 1);
  // Nothing is stored yet, so this counts as not mobile. The Check after 1 has been stored counts
  // as mobile.
  control->Check();
  engine::Storage::Saves().Set<int32_t>("WEBGLControlType", 1);
  control->Check();
  EXPECT_EQ(notMobile, 1);
  EXPECT_EQ(mobile, 1);

  auto* platform = world.CreateSceneObject("P")->AddComponent<PlatformCheckEvents>();
  // The first row keeps its default platform, which is expected to be the one the test runs on.
  // The second asks for Android and is expected not to match.
  platform->_platformEvents.resize(2);
  platform->_platformEvents[1]._runtimePlatform = engine::RuntimePlatform::Android;
  int here = 0, elsewhere = 0;
  for (auto& row : platform->_platformEvents) {
    row.ThisPlatform.AddListener(Counter(here));
    row.NotThisPlatform.AddListener(Counter(elsewhere));
  }
  platform->Check();
  EXPECT_EQ(here, 1);
  EXPECT_EQ(elsewhere, 1);
}

}  // namespace
}  // namespace core::test
