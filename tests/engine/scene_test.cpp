/*
 * Runs a World one frame at a time and checks the order and lifetime of what happens inside it.
 * Tracer components and the systems a test adds send lines through Trace to the vector g_trace
 * points at; a test clears it, runs frames and compares. Other tests use counters, Refs and the
 * scheduler's counts to see that routines, tasks and streams end with their owner. g_trace must be
 * aimed before the part to record and nulled before its vector dies.
 */
#include <gtest/gtest.h>

#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/base/task.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

std::vector<std::string>* g_trace = nullptr;
// Lines are dropped while g_trace is null, so a Tracer can pass through frames that a test does
// not record.
void Trace(std::string line) {
  if (g_trace) g_trace->push_back(std::move(line));
}

// Tests set the label after AddComponent returns, when Awake and the first Enable have already
// run, so those two lines still start with "T".
class Tracer : public Component {
 public:
  std::string label = "T";

 protected:
  void OnAwake() override { Trace(label + ".Awake"); }
  void OnOnEnable() override { Trace(label + ".Enable"); }
  void OnStart() override {
    Trace(label + ".Start");
    // Start comes before the frame's physics step, so the routine's first wait can end in this
    // same frame, while the task's NextFrame ends in the following one.
    StartRoutine(Waiting());
    Run().Forget();
  }
  void OnFixedUpdate() override { Trace(label + ".FixedUpdate"); }
  void OnUpdate() override { Trace(label + ".Update"); }
  void OnLateUpdate() override { Trace(label + ".LateUpdate"); }
  void OnOnDisable() override { Trace(label + ".Disable"); }
  void OnOnDestroy() override { Trace(label + ".Destroy"); }

 private:
  Routine Waiting() {
    co_yield Wait::FixedStep();
    Trace(label + ".Routine.FixedStep");
    co_yield nullptr;
    Trace(label + ".Routine.NextFrame");
    co_yield Wait::EndOfFrame();
    Trace(label + ".Routine.EndOfFrame");
  }
  Task<> Run() {
    co_await NextFrame();
    Trace(label + ".Task.NextFrame");
  }
};

// The World is a local of the test body and dies before the fixture, so lines from its teardown
// still find a live vector.
struct SceneTest : ::testing::Test {
  SceneTest() { g_trace = &trace; }
  ~SceneTest() override { g_trace = nullptr; }
  std::vector<std::string> trace;
};

TEST_F(SceneTest, OneFrameRunsHooksAndWaitsInTheFrameOrder) {
  World world;
  world.AddSystem(FramePhase::Simulate, [] { Trace("Simulate"); });
  world.AddSystem(FramePhase::AfterStep, [] { Trace("Reports"); });
  world.AddSystem(FramePhase::AfterUpdate, [] { Trace("Tweens"); });
  world.AddSystem(FramePhase::Animate, [] { Trace("Animate"); });
  world.AddSystem(FramePhase::Draw, [] { Trace("Draw"); });
  SceneObject* object = world.CreateSceneObject("Hero");
  object->AddComponent<Tracer>();
  EXPECT_EQ(trace, (std::vector<std::string>{"T.Awake", "T.Enable"}));

  trace.clear();
  world.RunFrame(0.02);  // exactly one physics step
  EXPECT_EQ(trace, (std::vector<std::string>{"T.Start", "T.FixedUpdate", "Simulate", "Reports",
                                             "T.Routine.FixedStep", "T.Update", "Tweens", "Animate",
                                             "T.LateUpdate", "Draw"}));
  trace.clear();
  world.RunFrame(0.02);
  EXPECT_EQ(trace, (std::vector<std::string>{"T.FixedUpdate", "Simulate", "Reports", "T.Update",
                                             "T.Task.NextFrame", "T.Routine.NextFrame", "Tweens", "Animate",
                                             "T.LateUpdate", "Draw", "T.Routine.EndOfFrame"}));
  trace.clear();
  world.Destroy(object);
  // Without the second argument Destroy waits for the end of the frame: the object still gets
  // Update and LateUpdate, and goes after Draw. A frame of zero length holds no physics step,
  // hence no FixedUpdate, Simulate or Reports.
  world.RunFrame(0.0);
  EXPECT_EQ(trace, (std::vector<std::string>{"T.Update", "Tweens", "Animate", "T.LateUpdate", "Draw",
                                             "T.Disable", "T.Destroy"}));
}

// Destroys its own object from the entry point chosen by where, which OnStart reads, so it must be
// set before the first frame. Die writes a member after Destroy, so the component's memory has to
// outlast that call.
class SelfDestroyer : public Component {
 public:
  Event<> OnPoked;
  int calls = 0;
  enum class Where { Listener, Hook, Routine, Task } where = Where::Listener;

 protected:
  void OnStart() override {
    switch (where) {
      case Where::Listener:
        OnPoked.AddListener(Bind(this, &SelfDestroyer::Die));
        break;
      case Where::Hook:
        break;
      case Where::Routine:
        StartRoutine(DieLater());
        break;
      case Where::Task:
        DieSoon().Forget();
        break;
    }
  }
  void OnUpdate() override {
    ++calls;
    if (where == Where::Hook) Die();
  }

 private:
  void Die() {
    GetWorld().Destroy(&GetSceneObject(), true);
    GetWorld().Destroy(&GetSceneObject(), true);  // repeating is harmless
    ++calls;
  }
  Routine DieLater() {
    co_yield nullptr;
    Die();
    co_yield nullptr;
    ++calls;  // never reached: the routine went with its owner
  }
  // The second wait begins when the owner is already destroyed; the task must not stay parked on
  // it.
  Task<> DieSoon() {
    co_await NextFrame();
    Die();
    co_await NextFrame();
    ++calls;
  }
};

TEST(SceneLifetime, AnObjectDestroyedFromInsideItsOwnCallbacksStopsCleanly) {
  using Where = SelfDestroyer::Where;
  for (Where where : {Where::Listener, Where::Hook, Where::Routine, Where::Task}) {
    World world;
    SceneObject* object = world.CreateSceneObject("Doomed");
    auto* doomed = object->AddComponent<SelfDestroyer>();
    doomed->where = where;
    Ref<SelfDestroyer> ref(doomed);
    // The event is a member of the component that its own listener destroys, so Invoke has to
    // survive losing the event it runs on.
    Event<>* poke = &doomed->OnPoked;
    world.RunFrame(0.02);
    if (where == Where::Listener) poke->Invoke();
    // For the routine and the task, Start is in frame one, Die in frame two, and the wait after
    // Die would end in frame three; the fourth frame leaves a margin.
    world.RunFrame(0.02);
    world.RunFrame(0.02);
    world.RunFrame(0.02);
    EXPECT_FALSE(ref) << static_cast<int>(where);
    EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);
    EXPECT_EQ(world.GetScheduler().ParkedTaskCount(), 0u);
  }
}

TEST(SceneLifetime, ReplacingTheSceneDropsPendingRoutinesAndTasks) {
  World world;
  SceneObject* object = world.CreateSceneObject("Level");
  object->AddComponent<Tracer>()->label = "L";
  std::vector<std::string> trace;
  g_trace = &trace;
  // Half a physics step: Start runs but no step follows, so the routine is still at its first
  // wait.
  world.RunFrame(0.01);  // Start: routine and task wait
  world.ReplaceActiveScene("Next");
  trace.clear();
  for (int i = 0; i < 5; ++i) world.RunFrame(0.02);
  g_trace = nullptr;
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(trace.empty()) << trace.front();
  EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);
  EXPECT_EQ(world.GetScheduler().ParkedTaskCount(), 0u);
}

TEST(SceneLifetime, AnEmptyRefThrowsWhenUsed) {
  World world;
  Ref<SceneObject> empty;
  EXPECT_FALSE(empty);
  EXPECT_THROW(empty->GetName(), NullReference);
  SceneObject* object = world.CreateSceneObject("Gone");
  Ref<SceneObject> ref(object);
  world.Destroy(object, true);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref, Ref<SceneObject>(ref));
  EXPECT_THROW(ref->GetName(), NullReference);
}

TEST(SceneHierarchy, DeactivatingAParentDisablesItsChildrenWhoseRoutinesRestWhileTasksGoOn) {
  World world;
  SceneObject* parent = world.CreateSceneObject("Parent");
  SceneObject* child = world.CreateSceneObject("Child", &parent->GetTransform());
  auto* tracer = child->AddComponent<Tracer>();
  tracer->label = "C";
  world.RunFrame(0.02);
  parent->SetActive(false);
  EXPECT_FALSE(child->IsActiveInHierarchy());
  EXPECT_FALSE(tracer->IsActiveAndEnabled());
  std::vector<std::string> trace;
  g_trace = &trace;
  // The routine passed its fixed-step wait in the first frame and would resume here, but rests
  // with its disabled owner. It continues from that same wait once the parent is active again.
  world.RunFrame(0.02);
  world.RunFrame(0.02);
  EXPECT_EQ(trace, (std::vector<std::string>{"C.Task.NextFrame"}));
  trace.clear();
  parent->SetActive(true);
  world.RunFrame(0.02);
  g_trace = nullptr;
  EXPECT_EQ(trace.front(), "C.Enable");
  EXPECT_NE(std::find(trace.begin(), trace.end(), "C.Routine.NextFrame"), trace.end());
  EXPECT_EQ(parent->GetTransform().Find("Child"), &child->GetTransform());
  EXPECT_EQ(child->GetPath(), "/Parent/Child");
}

TEST(SceneHierarchy, WorldPoseSurvivesReparenting) {
  World world;
  SceneObject* a = world.CreateSceneObject("A");
  a->GetTransform().SetPosition({1, 2, 3});
  a->GetTransform().SetEulerAngles({0, 90, 0});
  SceneObject* b = world.CreateSceneObject("B");
  b->GetTransform().SetPosition({1, 2, 4});
  b->GetTransform().SetParent(&a->GetTransform());
  EXPECT_NEAR(b->GetTransform().GetPosition().z, 4, 1e-5);
  EXPECT_NEAR(b->GetTransform().GetLocalPosition().x, -1, 1e-5);  // +Z of the world is -X of A
  // B was one unit along world +Z from A, and the parent's move keeps that offset: (1, 2, 4) - (1,
  // 2, 3) gives (0, 0, 1) with A at the origin.
  a->GetTransform().SetPosition({0, 0, 0});
  EXPECT_NEAR(b->GetTransform().GetPosition().x, 0, 1e-5);
  EXPECT_NEAR(b->GetTransform().GetPosition().z, 1, 1e-5);
}

// The update passes keep one walk of the hierarchy from frame to frame: every change that moves,
// adds, enables, disables or starts a component must show in the next frame's order.
TEST_F(SceneTest, UpdateOrderFollowsChangesBetweenFrames) {
  World world;
  auto add = [&](const char* name, Transform* parent) {
    SceneObject* object = world.CreateSceneObject(name, parent);
    object->AddComponent<Tracer>()->label = name;
    return object;
  };
  SceneObject* a = add("A", nullptr);
  SceneObject* b = add("B", nullptr);
  world.RunFrame(0.01);
  auto updates = [&] {
    trace.clear();
    world.RunFrame(0.01);
    std::vector<std::string> order;
    // The leading dot keeps out "A.FixedUpdate" and "A.LateUpdate"; "A.Update" is cut to "A".
    for (const std::string& line : trace)
      if (line.ends_with(".Update")) order.push_back(line.substr(0, line.find('.')));
    return order;
  };
  EXPECT_EQ(updates(), (std::vector<std::string>{"A", "B"}));
  b->GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(updates(), (std::vector<std::string>{"B", "A"}));
  a->GetTransform().SetParent(&b->GetTransform());
  SceneObject* c = add("C", nullptr);
  EXPECT_EQ(updates(), (std::vector<std::string>{"B", "A", "C"}));
  b->GetComponent<Tracer>()->SetEnabled(false);
  a->SetActive(false);
  EXPECT_EQ(updates(), (std::vector<std::string>{"C"}));
  // Only B's component was disabled, not its object, so its child A can become active and update
  // while B stays silent.
  a->SetActive(true);
  world.Destroy(c, true);
  EXPECT_EQ(updates(), (std::vector<std::string>{"A"}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class Ticker : public Component {
 public:
  int frames = 0, steps = 0;
  Subscription frame;

 protected:
  void OnStart() override {
    // Only this subscription is kept, to be disposed early. Discarding the other does not stop it;
    // it runs until the owner dies.
    frame = Every(StreamKind::Frame, Bind(this, [this] { ++frames; }));
    Every(StreamKind::PhysicsStep, Bind(this, [this] { ++steps; }));
  }
};

TEST(SceneStreams, RunEachFrameOrStepUntilDisposedOrTheOwnerDies) {
  World world;
  auto* ticker = world.CreateSceneObject("Ticker")->AddComponent<Ticker>();
  world.RunFrame(0.04);  // starts before its two steps
  world.RunFrame(0.04);
  EXPECT_EQ(ticker->frames, 2);
  EXPECT_EQ(ticker->steps, 4);
  ticker->frame.Dispose();
  world.RunFrame(0.02);
  EXPECT_EQ(ticker->frames, 2);
  EXPECT_EQ(ticker->steps, 5);
  world.Destroy(&ticker->GetSceneObject(), true);
  world.RunFrame(0.02);  // the step stream is dropped with its owner
}

}  // namespace
}  // namespace engine
