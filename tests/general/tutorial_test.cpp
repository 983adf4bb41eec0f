/*
 * Runs tutorials frame by frame and checks when their stages are polled and deinitialized and when
 * the controller reports them done or broken off. A scripted stage returns prepared answers and
 * writes to the same trace as the event listeners, so one list shows the order across both.
 * Tutorials normally go into the settings first; Launch then creates the controller and lets a
 * frame pass, after which a test may begin them. The restart test instead uses a new world for
 * each run over one save folder.
 */
#include "general/tutorial.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/storage/storage.h"
#include "general_test.h"

namespace general::testing {

using State = TutorialStage::StageState;

// Answers its polls from a script (the last answer repeats) and records what was called.
class ScriptedStage : public TutorialStage {
 public:
  std::vector<State> answers;
  // Not owned; null turns recording off.
  std::vector<std::string>* trace = nullptr;
  std::function<void()> onPoll;
  int polls = 0, initializations = 0, deinitializations = 0;

  void OnInitialized() override { ++initializations; }
  void Deinitialize() override {
    ++deinitializations;
    if (trace) trace->push_back(GetName() + ".Deinitialize");
  }
  State OnUpdate() override {
    // The index stops at the last entry: with two answers, three polls read entries 0, 1 and 1.
    // The check for an empty list also keeps size() - 1 from wrapping round.
    State answer = answers.empty() ? State::Success : answers[std::min<size_t>(polls, answers.size() - 1)];
    ++polls;
    if (trace)
      trace->push_back(GetName() + ".Poll@" + std::to_string(engine::World::Current().Time().frameCount));
    // Called after the answer is chosen and the poll counted, so the callback sees 1 during the
    // first poll and cannot change what this poll returns.
    if (onPoll) onPoll();
    return answer;
  }
  static void Describe(engine::TypeBuilder<ScriptedStage>& type) { type.Base<TutorialStage>(); }
};

class TutorialTest : public GeneralTest {
 protected:
  TutorialTest() {
    engine::Register<ScriptedStage>();
    settings = MakeAsset<TutorialSettings>();
    Resources::SetLoader([this](std::string_view name) -> engine::Object* {
      return name == "TutorialSettings" ? settings : nullptr;
    });
  }

  // Makes one stage for each inner list and names it by id and index, such as "intro.Stage0", the
  // prefix seen in the trace. The tutorial only enters the settings here; the controller takes it
  // up in OnLaunch.
  TutorialBehavior* AddTutorial(const std::string& id, std::vector<std::vector<State>> stageAnswers) {
    TutorialBehavior* tutorial = MakeAsset<TutorialBehavior>();
    tutorial->id = id;
    for (size_t i = 0; i < stageAnswers.size(); ++i) {
      ScriptedStage* stage = MakeAsset<ScriptedStage>();
      stage->SetName(id + ".Stage" + std::to_string(i));
      stage->answers = stageAnswers[i];
      stage->trace = &trace;
      tutorial->stages.emplace_back(stage);
    }
    settings->behaviors.emplace_back(tutorial);
    return tutorial;
  }
  ScriptedStage* Stage(TutorialBehavior* tutorial, size_t i) {
    // The unchecked cast holds because AddTutorial puts nothing but scripted stages into the list.
    return static_cast<ScriptedStage*>(tutorial->stages[i].Get());
  }

  // Call this after the tutorials have been added: one added later has no sequencer until OnLaunch
  // runs again.
  TutorialSystemController& Launch() {
    SelfInstancingComponent::CreateInstances();
    Frames(1);  // OnLaunch comes one frame after start-up
    TutorialSystemController* controller = TutorialSystemController::Instance();
    EXPECT_TRUE(controller);
    controller->OnTutorialDone.AddListener(engine::Unowned([this](std::string id) {
      // The suffix records what the tutorial says of itself while the event is being sent, which
      // shows whether listeners run before completion is stored.
      trace.push_back("Done:" + id +
                      (controller_()->FindTutorial(id)->IsTutorialCompleted() ? ":completed" : ""));
    }));
    controller->OnTutorialBreak.AddListener(
        engine::Unowned([this](std::string id) { trace.push_back("Break:" + id); }));
    return *controller;
  }
  static TutorialSystemController* controller_() { return TutorialSystemController::Instance(); }

  TutorialSettings* settings = nullptr;
  std::vector<std::string> trace;
};

TEST_F(TutorialTest, StagesThatFinishAtOnceRunInOneFrameAndCompleteTheTutorial) {
  // A Failure ends its stage just as Success does, so the middle stage does not hold up the third.
  // No frame passes between Begin and the checks, hence the single frame number in the trace.
  TutorialBehavior* tutorial = AddTutorial("intro", {{State::Success}, {State::Failure}, {State::Success}});
  TutorialSystemController& controller = Launch();
  EXPECT_FALSE(tutorial->IsTutorialCompleted());
  tutorial->Begin();
  std::string frame = std::to_string(world.Time().frameCount);
  EXPECT_EQ(trace, (std::vector<std::string>{"intro.Stage0.Poll@" + frame, "intro.Stage0.Deinitialize",
                                             "intro.Stage1.Poll@" + frame, "intro.Stage1.Deinitialize",
                                             "intro.Stage2.Poll@" + frame, "intro.Stage2.Deinitialize",
                                             "Done:intro"}));  // listeners still read it as not completed
  EXPECT_TRUE(tutorial->IsTutorialCompleted());
  // The saved flag is found by this exact key, so changing its format would make finished
  // tutorials read as new.
  EXPECT_EQ(engine::Storage::Prefs().Get("TutorialBehavior : intro", 0), 1);
  EXPECT_EQ(controller.ActiveTutorial(), nullptr);
  EXPECT_FALSE(tutorial->GetSequencer()->IsPlaying());  // no handle left behind
}

TEST_F(TutorialTest, ARunningStageIsPolledOncePerFrameAndDeinitializedOnce) {
  TutorialBehavior* tutorial =
      AddTutorial("wait", {{State::Running, State::Running, State::Running, State::Success}});
  Launch();
  // Begin makes the first poll itself, so two frames bring the count to 3. The next frame gets the
  // Success, and the two frames after it must add neither a poll nor a second Deinitialize.
  tutorial->Begin();
  EXPECT_EQ(Stage(tutorial, 0)->polls, 1);
  EXPECT_TRUE(tutorial->GetSequencer()->IsPlaying());
  Frames(2);
  EXPECT_EQ(Stage(tutorial, 0)->polls, 3);
  EXPECT_EQ(Stage(tutorial, 0)->deinitializations, 0);
  EXPECT_FALSE(tutorial->IsTutorialCompleted());
  Frames(3);
  EXPECT_EQ(Stage(tutorial, 0)->polls, 4);
  EXPECT_EQ(Stage(tutorial, 0)->deinitializations, 1);
  EXPECT_TRUE(tutorial->IsTutorialCompleted());
}

TEST_F(TutorialTest, StopBreaksOffThenDeinitializesAndReloadsTheStages) {
  TutorialBehavior* tutorial = AddTutorial("steps", {{State::Success}, {State::Running}, {State::Success}});
  TutorialSystemController& controller = Launch();
  tutorial->Begin();
  Frames(2);
  // Stage 0 finished inside Begin and left the queue; the running stage 1 still counts, together
  // with stage 2.
  EXPECT_EQ(tutorial->GetSequencer()->StageCount(), 2u);
  trace.clear();
  tutorial->Stop();
  // Listeners hear of the break before the running stage is cleaned up. Stage 0 was deinitialized
  // before the trace was cleared and stage 2 never started, so neither appears.
  EXPECT_EQ(trace, (std::vector<std::string>{"Break:steps", "steps.Stage1.Deinitialize"}));
  // Stop fills the queue again with all three stages, which is what lets the later Begin start
  // over.
  EXPECT_EQ(tutorial->GetSequencer()->StageCount(), 3u);
  EXPECT_FALSE(tutorial->GetSequencer()->IsPlaying());
  EXPECT_EQ(controller.ActiveTutorial(), nullptr);
  int polls = Stage(tutorial, 1)->polls;
  Frames(3);
  EXPECT_EQ(Stage(tutorial, 1)->polls, polls);  // the routine is gone
  EXPECT_FALSE(tutorial->IsTutorialCompleted());
  tutorial->Begin();  // a fresh start from the first stage
  EXPECT_EQ(Stage(tutorial, 0)->polls, 2);
}

TEST_F(TutorialTest, AStageThatStopsItsTutorialFromItsOwnPollEndsTheSequence) {
  TutorialBehavior* tutorial = AddTutorial("self", {{State::Running, State::Success}, {State::Success}});
  Launch();
  Stage(tutorial, 0)->onPoll = [tutorial, this] {
    // The second poll is also the one that answers Success, so the sequence resumes with a
    // finished stage after its tutorial has been stopped. It must neither go on to stage 1 nor
    // deinitialize stage 0 again.
    if (Stage(tutorial, 0)->polls == 2) tutorial->Stop();
  };
  tutorial->Begin();
  Frames(3);
  EXPECT_EQ(Stage(tutorial, 1)->polls, 0);  // the reloaded queue is not run by the stopped sequence
  EXPECT_EQ(Stage(tutorial, 0)->deinitializations, 1);
  EXPECT_FALSE(tutorial->IsTutorialCompleted());
  EXPECT_EQ(tutorial->GetSequencer()->StageCount(), 2u);
}

TEST_F(TutorialTest, ATutorialWithoutStagesCompletesDuringBeginAndCanRunAgain) {
  TutorialBehavior* tutorial = AddTutorial("empty", {});
  Launch();
  tutorial->Begin();
  // With no stages to poll, Done follows within Begin. The first run has stored its completion by
  // now, so the second event carries the suffix, and a completed tutorial is not kept from running
  // again.
  tutorial->Begin();
  EXPECT_EQ(trace, (std::vector<std::string>{"Done:empty", "Done:empty:completed"}));
}

TEST_F(TutorialTest, StopOrDoneOnAnInactiveTutorialLeavesTheActiveOneAlone) {
  TutorialBehavior* first = AddTutorial("first", {{State::Running}});
  TutorialBehavior* second = AddTutorial("second", {{State::Running}});
  TutorialSystemController& controller = Launch();
  first->Begin();
  engine::LogCapture log;
  // Only the active tutorial can be broken off or finished, so these calls send no Break and do
  // not mark the second one completed.
  second->Stop();
  second->Done();
  EXPECT_EQ(controller.ActiveTutorial(), first);
  EXPECT_TRUE(trace.empty() || trace.back().find("Break") == std::string::npos);
  EXPECT_FALSE(second->IsTutorialCompleted());
  EXPECT_TRUE(first->GetSequencer()->IsPlaying());
  second->Begin();  // one tutorial at a time
  EXPECT_TRUE(log.Contains("Tutorial with id \"first\" already launched.", engine::LogLevel::Error));
  first->Stop();
  // The first Stop has left no active tutorial, so this one does nothing but warn.
  first->Stop();
  EXPECT_TRUE(log.Contains("No active tutorials.", engine::LogLevel::Warning));
}

TEST_F(TutorialTest, UnknownIdsAndDuplicateIdsAreReported) {
  TutorialSystemController& controller = Launch();  // empty settings
  EXPECT_EQ(controller.TutorialCount(), 0u);
  engine::LogCapture log;
  EXPECT_FALSE(controller.TryBeginTutorial("missing"));
  EXPECT_TRUE(log.Contains("There is no tutorial with id \"missing\" in tutorials collection.",
                           engine::LogLevel::Error));
  EXPECT_FALSE(controller.TryDoneTutorial());
  EXPECT_TRUE(log.Contains("No active tutorials.", engine::LogLevel::Warning));

  AddTutorial("a", {});
  AddTutorial("a", {});
  TutorialBehavior* after = AddTutorial("b", {});
  // Tutorials are taken in list order and the second "a" throws: the first "a" stays registered,
  // and "b" behind it is not reached.
  EXPECT_THROW(controller.OnLaunch(), engine::ArgumentError);
  EXPECT_TRUE(controller.FindTutorial("a"));
  EXPECT_FALSE(controller.FindTutorial("b"));
  EXPECT_EQ(after->GetSequencer(), nullptr);  // never initialized
}

TEST_F(TutorialTest, InvokeWaitsScaledTime) {
  TutorialBehavior* tutorial = AddTutorial("timer", {});
  Launch();
  int calls = 0;
  tutorial->Invoke([&calls] { ++calls; }, 0.5f);
  // With frames of a sixtieth of a second, 20 frames are about 0.33 s, short of the delay, and 32
  // are about 0.53 s, just past it.
  Frames(20);
  EXPECT_EQ(calls, 0);
  Frames(12);
  EXPECT_EQ(calls, 1);
}

// Two runs of the game on one save folder.
TEST(TutorialRestartTest, AFinishedTutorialStaysFinishedAfterARestart) {
  engine::RegisterEngineTypes();
  RegisterGeneralTypes();
  // The process id keeps test processes that run side by side out of each other's folder.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("general_tutorial_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  // Each call builds its own world and drops it on return, so the completion has to come back from
  // the folder. The result is the state found before Begin.
  auto run = [&folder](bool finish) {
    engine::World world;
    engine::Storage::Open(world, folder);
    auto* settings = world.Adopt(std::make_unique<TutorialSettings>(), &engine::TypeOf<TutorialSettings>());
    auto* tutorial = world.Adopt(std::make_unique<TutorialBehavior>(), &engine::TypeOf<TutorialBehavior>());
    tutorial->id = "first-throw";
    settings->behaviors.emplace_back(tutorial);
    Resources::SetLoader([settings](std::string_view name) -> engine::Object* {
      return name == "TutorialSettings" ? settings : nullptr;
    });
    SelfInstancingComponent::CreateInstances();
    world.RunFrame(1.0 / 60);
    bool before = tutorial->IsTutorialCompleted();
    if (finish) tutorial->Begin();
    world.RunFrame(1.0 / 60);
    // Written out while this world still exists, so that the next run can read the flag.
    engine::Storage::Flush();
    return before;
  };
  // The first run finds no flag and finishes the tutorial, the second reads the flag back, and the
  // third shows that a run without Begin does not lose it.
  EXPECT_FALSE(run(true));
  EXPECT_TRUE(run(false));
  EXPECT_TRUE(run(false));
  std::filesystem::remove_all(folder);
}

}  // namespace general::testing
