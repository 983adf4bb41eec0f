/*
 * Exercises starting, replacing, pausing, queueing and stopping coroutines through the routine
 * controller, using small routines that count or record their steps. The first step runs inside
 * RoutineStart and later steps run one per frame, which explains the step counts expected
 * throughout. The controller's table of identifiers and the scheduler's list of running routines
 * are separate, and several tests compare the two.
 */
#include "core/routines/routine_controller.h"

#include "core_fixture.h"
#include "engine/base/log.h"

namespace core::test {
namespace {

// The counter is taken by value as a shared pointer, so the copy in the coroutine frame keeps it
// alive for as long as the routine exists. This routine never ends by itself.
engine::Routine Counting(std::shared_ptr<int> steps) {
  while (true) {
    ++*steps;
    co_yield nullptr;
  }
}

engine::Routine Immediate(std::shared_ptr<int> steps) {
  ++*steps;
  co_return;
}

engine::Routine MarkFrame(std::shared_ptr<std::vector<int64_t>> frames) {
  frames->push_back(engine::World::Current().Time().frameCount);
  co_yield nullptr;
}

// Restarts itself under its own identifier during its last step, once.
engine::Routine RestartsItself(std::shared_ptr<int> steps, bool again) {
  ++*steps;
  co_yield nullptr;
  if (again) RoutineController::Instance()->RoutineStart(RestartsItself(steps, false), "self");
}

engine::Routine ThrowsInSecondStep() {
  // Yielding first moves the throw out of RoutineStart and into a later frame.
  co_yield nullptr;
  throw std::runtime_error("broken");
}

struct Stepper final : engine::Component {
  int steps = 0;
  engine::Routine Run() {
    while (true) {
      ++steps;
      // The routine destroys its own object in the second step and then yields, so it must not be
      // resumed after the object is gone.
      if (steps == 2) GetWorld().Destroy(&GetSceneObject());
      co_yield nullptr;
    }
  }
};

using RoutineControllerTest = CoreTest;

// Starting a second routine under the same identifier ends the first at once, and its completion
// callback is not called.
TEST_F(RoutineControllerTest, ReplacingUnderAnIdentifierFinishesTheOldTaskWithoutItsCompletion) {
  RoutineController& routines = *RoutineController::Instance();
  auto stepsA = std::make_shared<int>(0), stepsB = std::make_shared<int>(0);
  bool completedA = false;
  auto a = routines.RoutineStart(Counting(stepsA), "id", engine::Unowned([&] { completedA = true; }));
  auto b = routines.RoutineStart(Counting(stepsB), "id");
  EXPECT_EQ(a->State, RoutineState::Finished);
  EXPECT_EQ(b->State, RoutineState::Running);
  EXPECT_TRUE(routines.IsRegistered("id"));
  Frames(3);
  // A took only the step inside its start. B took that one plus one in each of three frames, 1 + 3
  // = 4.
  EXPECT_EQ(*stepsA, 1);
  EXPECT_EQ(*stepsB, 4);
  EXPECT_FALSE(completedA);

  // Pausing is done by writing the state: the count stays at 4 for two frames and moves on to 5
  // once the state is set back.
  b->State = RoutineState::Paused;
  Frames(2);
  EXPECT_EQ(*stepsB, 4);
  b->State = RoutineState::Running;
  Frames(1);
  EXPECT_EQ(*stepsB, 5);

  routines.RoutineStopByID("absent");  // nothing happens
  routines.RoutineStopByID("id");
  Frames(2);
  EXPECT_EQ(*stepsB, 5);
  EXPECT_FALSE(routines.IsRegistered("id"));
}

TEST_F(RoutineControllerTest, ARoutineEndingInItsFirstStepFinishesInsideTheStart) {
  RoutineController& routines = *RoutineController::Instance();
  auto steps = std::make_shared<int>(0);
  // Starts as true so that the final check also fails if the callback never runs. The identifier
  // must already be free when the callback is called.
  bool wasRegisteredAtCompletion = true;
  auto task = routines.RoutineStart(Immediate(steps), "quick", engine::Unowned([&] {
                                      wasRegisteredAtCompletion = routines.IsRegistered("quick");
                                    }));
  EXPECT_EQ(*steps, 1);
  EXPECT_EQ(task->State, RoutineState::Finished);
  EXPECT_FALSE(routines.IsRegistered("quick"));
  EXPECT_FALSE(wasRegisteredAtCompletion);

  engine::LogCapture log;
  EXPECT_EQ(routines.RoutineStart(engine::Routine{}), nullptr);
  EXPECT_TRUE(log.Contains("Coroutine is null", engine::LogLevel::Error));
  // A finished task cannot be started again; the attempt is logged as an error.
  world.GetScheduler().Start(task->Start({}));
  EXPECT_TRUE(log.Contains("Unable to start coroutine in state: Finished", engine::LogLevel::Error));
}

TEST_F(RoutineControllerTest, ARoutineRestartedFromItsLastStepStaysRegistered) {
  RoutineController& routines = *RoutineController::Instance();
  auto steps = std::make_shared<int>(0);
  routines.RoutineStart(RestartsItself(steps, true), "self");
  // In this frame the old routine's last step starts a new one under "self", raising the count
  // from 1 to 2. The old one then ends, and its cleanup must not remove the new registration.
  Frames(1);
  EXPECT_EQ(*steps, 2);
  ASSERT_TRUE(routines.IsRegistered("self"));
  routines.RoutineStopByID("self");  // reaches the restarted routine
  Frames(3);
  EXPECT_EQ(*steps, 2);
  EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);
}

TEST_F(RoutineControllerTest, QueuedRoutinesStartOnePerFrameInOrder) {
  RoutineController& routines = *RoutineController::Instance();
  auto frames = std::make_shared<std::vector<int64_t>>();
  Frames(1);
  for (int i = 0; i < 3; ++i) routines.AddRoutineToQueue(MarkFrame(frames), "");
  Frames(4);
  // All three were queued in the same frame, yet the recorded frame numbers are consecutive.
  EXPECT_EQ(*frames, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(RoutineControllerTest, AllRoutinesStopEmptiesTheTableAndStopsEverything) {
  RoutineController& routines = *RoutineController::Instance();
  auto steps = std::make_shared<int>(0);
  routines.RoutineStart(Counting(steps), "one");
  routines.RoutineStart(Counting(steps));
  engine::LogCapture log;
  routines.AllRoutinesStop();
  Frames(2);
  // Both routines share the counter and each took one step in its start, so 2 means that neither
  // ran after the stop.
  EXPECT_EQ(*steps, 2);
  EXPECT_EQ(routines.RegisteredCount(), 0u);
  EXPECT_TRUE(log.Contains("All coroutines are stopped", engine::LogLevel::Error));
}

TEST_F(RoutineControllerTest, AThrowingRoutineIsLoggedAndStaysRegistered) {
  engine::LogCapture log;
  auto task = RoutineController::Instance()->RoutineStart(ThrowsInSecondStep(), "broken");
  Frames(2);
  EXPECT_TRUE(log.Contains("broken", engine::LogLevel::Error));
  // The scheduler drops the routine after the exception, but its task still says Running and the
  // identifier stays taken. Neither shows whether a routine is still alive.
  EXPECT_EQ(task->State, RoutineState::Running);
  EXPECT_TRUE(RoutineController::Instance()->IsRegistered("broken"));
  EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);
}

TEST_F(RoutineControllerTest, AMemberRoutineStopsOnceItsObjectDestroysItself) {
  Stepper* stepper = world.CreateSceneObject("Stepper")->AddComponent<Stepper>();
  engine::Ref<Stepper> ref(stepper);
  auto task = RoutineController::Instance()->RoutineStart(stepper->Run(), "stepper");
  // The first step ran inside the start and the second, in the first of these frames, destroys the
  // object. The remaining frames let the task finish and its identifier be released.
  Frames(4);
  EXPECT_FALSE(ref);
  EXPECT_EQ(task->State, RoutineState::Finished);
  EXPECT_FALSE(RoutineController::Instance()->IsRegistered("stepper"));
}

}  // namespace
}  // namespace core::test
