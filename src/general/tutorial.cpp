/*
 * Plays tutorials as queues of stages, with one controller deciding which tutorial is active.
 * Begin claims the controller's active slot, then the sequencer starts a coroutine on the
 * controller that initializes, polls and deinitializes the front stage until the queue is empty.
 * The end of the queue raises OnSequenceDone, which leads to Done, frees the slot and stores the
 * completion flag. Stop frees the slot too, but reloads the queue and stores nothing. A tutorial
 * has to be initialized by the controller before it can begin or run routines.
 */
#include "general/tutorial.h"

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/storage/storage.h"

namespace general {

// Result is reset because a stage is an asset that can be played again and would otherwise still
// hold its last outcome. This happens before OnInitialized, so a stage can already set Success or
// Failure there.
void TutorialStage::Initialize(TutorialBehavior* tutorial) {
  tutorialBehavior = tutorial;
  Result = StageState::Running;
  OnInitialized();
}

engine::RoutineHandle TutorialStage::Invoke(std::function<void()> callback, float time) {
  return tutorialBehavior->Invoke(std::move(callback), time);
}
engine::RoutineHandle TutorialStage::StartRoutine(engine::Routine routine) {
  return tutorialBehavior->StartRoutine(std::move(routine));
}
void TutorialStage::StopRoutine(engine::RoutineHandle routine) {
  tutorialBehavior->StopRoutine(routine);
}

void TutorialStage::Describe(engine::TypeBuilder<TutorialStage>& type) {
  type.Base<engine::DataAsset>();
}

// Goes straight to the scheduler instead of through the tutorial, whose StopRoutine throws when
// the controller is gone. The current stage is not deinitialized here.
TutorialSequencer::~TutorialSequencer() {
  if (routine && playing)
    if (engine::Scheduler* scheduler = engine::Scheduler::Current()) scheduler->Stop(routine);
}

void TutorialSequencer::Clear() {
  // Stop has to come before the queue is emptied, because it deinitializes the stage at the front.
  if (playing) Stop();
  stages.clear();
}

void TutorialSequencer::Play() {
  if (playing) {
    engine::Log::Warning("TutorialSequencer for {} is already playing!", tutorialBehavior->ID());
    return;
  }
  // Set before StartRoutine because the first step may run inside that call, and a Stop made there
  // returns at once unless playing is true.
  playing = true;
  // Identifies this run. If run was 4, mine is 5; a Stop and a new Play inside the first step
  // raise run to 7, so the check below keeps the newer run's handle instead of overwriting it with
  // this one.
  const uint64_t mine = ++run;
  engine::RoutineHandle started = tutorialBehavior->StartRoutine(Sequence());
  // A sequence that finished or was stopped inside its first step leaves no handle behind.
  if (playing && run == mine) routine = started;
}

void TutorialSequencer::Stop() {
  if (!playing) return;
  // When Stop is called from inside a stage's OnUpdate, the coroutine is still executing; the
  // changed number makes it return without touching the queue. Clearing playing before
  // Deinitialize turns a nested Stop into a no-op.
  ++run;
  playing = false;
  if (!stages.empty() && stages.front()) stages.front()->Deinitialize();
  tutorialBehavior->StopRoutine(routine);
  routine = {};
}

// The first poll follows Initialize in the same step, so stages that finish at once do not cost a
// frame each. Any result other than Running, Failure included, ends the stage and moves on to the
// next one.
engine::Routine TutorialSequencer::Sequence() {
  const uint64_t mine = run;
  while (!stages.empty()) {
    TutorialStage* stage = stages.front().Get();
    if (!stage) throw engine::NullReference("tutorial " + tutorialBehavior->ID() + " has an empty stage");
    stage->Initialize(tutorialBehavior);
    TutorialStage::StageState result = stage->OnUpdate();
    // OnUpdate may have stopped or restarted the sequencer, in which case the front of the queue
    // no longer belongs to this run and must not be popped.
    if (run != mine) co_return;
    while (result == TutorialStage::StageState::Running) {
      co_yield nullptr;
      result = stage->OnUpdate();
      if (run != mine) co_return;
    }
    stage->Deinitialize();
    stages.pop_front();
  }
  // The state is reset before the event, so a listener can call Play again without being told that
  // the sequence is still playing.
  playing = false;
  routine = {};
  OnSequenceDone.Invoke();
}

// A tutorial with no stored value reads as 0 and so counts as not completed.
bool TutorialBehavior::IsTutorialCompleted() const {
  return engine::Storage::Prefs().Get(PREFS_KEY + id, 0) > 0;
}

void TutorialBehavior::SetTutorialCompleted(bool completed) {
  engine::Storage::Prefs().Set(PREFS_KEY + id, completed ? 1 : 0);
}

// The controller is stored before OnInitialized because Invoke and StartRoutine reach it through
// GetController, which throws without one. Initializing again replaces the sequencer, and the old
// one's destructor stops its routine.
void TutorialBehavior::Initialize(TutorialSystemController* controller) {
  tutorialController = controller;
  tutorialSequencer = std::make_unique<TutorialSequencer>(this);
  ReloadSequencer();
  OnInitialized();
}

// The sequencer pops stages as they finish while the asset's own list stays intact, so the queue
// can be refilled from it. An empty element is queued as it is and throws when its turn comes.
void TutorialBehavior::ReloadSequencer() {
  tutorialSequencer->Clear();
  for (const engine::Ref<TutorialStage>& stage : stages) tutorialSequencer->Add(stage.Get());
}

TutorialSystemController* TutorialBehavior::GetController() const {
  TutorialSystemController* controller = tutorialController.Get();
  if (!controller) throw engine::NullReference("tutorial " + id + " is not initialized by a controller");
  return controller;
}

// Reads the reference directly instead of using GetController, so an uninitialized tutorial is
// simply inactive and nothing is thrown.
bool TutorialBehavior::IsActive() const {
  TutorialSystemController* controller = tutorialController.Get();
  return controller && controller->ActiveTutorial() == this;
}

// Claiming the slot first also refuses a second Begin of this same tutorial, so Done is not added
// twice. The listener goes in before Play because a short sequence can end inside that call.
void TutorialBehavior::Begin() {
  if (!GetController()->TryBeginTutorial(id)) return;
  tutorialSequencer->OnSequenceDone.AddListener(engine::Bind(this, &TutorialBehavior::Done));
  tutorialSequencer->Play();
}

void TutorialBehavior::Stop() {
  // Another tutorial being active is not ours to end.
  if (GetController()->ActiveTutorial() && !IsActive()) return;
  // Listeners of OnTutorialBreak run inside this call, before ReloadSequencer stops the routine
  // and deinitializes the current stage. With no tutorial active, it warns and nothing is
  // reloaded.
  if (!GetController()->TryStopTutorial()) return;
  ReloadSequencer();
  tutorialSequencer->OnSequenceDone.RemoveListener(engine::Bind(this, &TutorialBehavior::Done));
}

void TutorialBehavior::Done() {
  if (GetController()->ActiveTutorial() && !IsActive()) return;
  // OnTutorialDone is raised inside this call, before the completion flag is stored, so its
  // listeners still read the earlier value.
  if (!GetController()->TryDoneTutorial()) return;
  tutorialSequencer->OnSequenceDone.RemoveListener(engine::Bind(this, &TutorialBehavior::Done));
  SetTutorialCompleted(true);
}

engine::RoutineHandle TutorialBehavior::Invoke(std::function<void()> callback, float time) {
  return GetController()->Invoke(std::move(callback), time);
}
engine::RoutineHandle TutorialBehavior::StartRoutine(engine::Routine routine) {
  return GetController()->StartRoutine(std::move(routine));
}
void TutorialBehavior::StopRoutine(engine::RoutineHandle routine) {
  // An empty handle is ignored before the controller is looked up; the sequencer passes one when
  // it is stopped during its first step.
  if (routine) GetController()->StopRoutine(routine);
}

void TutorialBehavior::Describe(engine::TypeBuilder<TutorialBehavior>& type) {
  type.Base<engine::DataAsset>()
      .Field("id", &TutorialBehavior::id)
      .Note(
          "The tutorial's identifier; its completion is kept in the preferences under TutorialBehavior : and "
          "the identifier.")
      .Field("stages", &TutorialBehavior::stages)
      .Note("The tutorial's stages, run one at a time in order.");
}

void TutorialSettings::Describe(engine::TypeBuilder<TutorialSettings>& type) {
  type.Base<engine::DataAsset>()
      .Field("behaviors", &TutorialSettings::behaviors)
      .Note("The tutorials loaded one frame after start-up.");
}

// A tutorial enters the map before its Initialize, so it can already be found by its own
// OnInitialized, while those later in the list cannot. A duplicate identifier throws at its second
// occurrence, with the earlier tutorials already initialized.
void TutorialSystemController::OnLaunch() {
  tutorialsMap.clear();
  for (const engine::Ref<TutorialBehavior>& tutorial : TutorialSettings::Instance().Behaviors()) {
    if (!tutorial) throw engine::NullReference("TutorialSettings lists an empty tutorial");
    if (tutorialsMap.contains(tutorial->id))
      throw engine::ArgumentError("An item with the same key has already been added. Key: " + tutorial->id);
    tutorialsMap.emplace(tutorial->id, tutorial);
    tutorial->Initialize(this);
  }
}

// Only marks the tutorial as active; its stages are started by TutorialBehavior::Begin.
bool TutorialSystemController::TryBeginTutorial(const std::string& id) {
  if (TutorialBehavior* active = activeTutorial.Get()) {
    engine::Log::Error("Tutorial with id \"{}\" already launched.", active->id);
    return false;
  }
  TutorialBehavior* tutorial = FindTutorial(id);
  if (!tutorial) {
    engine::Log::Error("There is no tutorial with id \"{}\" in tutorials collection.", id);
    return false;
  }
  activeTutorial = tutorial;
  return true;
}

bool TutorialSystemController::TryStopTutorial() {
  TutorialBehavior* active = activeTutorial.Get();
  if (!active) {
    engine::Log::Warning("No active tutorials.");
    return false;
  }
  // The slot is cleared before the event, so a listener can begin another tutorial from it. The
  // local pointer still supplies the identifier.
  activeTutorial = nullptr;
  OnTutorialBreak.Invoke(active->id);
  return true;
}

bool TutorialSystemController::TryDoneTutorial() {
  TutorialBehavior* active = activeTutorial.Get();
  if (!active) {
    engine::Log::Warning("No active tutorials.");
    return false;
  }
  activeTutorial = nullptr;
  OnTutorialDone.Invoke(active->id);
  return true;
}

// Null means either an unknown identifier or a registered tutorial that no longer exists.
TutorialBehavior* TutorialSystemController::FindTutorial(const std::string& id) const {
  auto found = tutorialsMap.find(id);
  return found == tutorialsMap.end() ? nullptr : found->second.Get();
}

engine::RoutineHandle TutorialSystemController::Invoke(std::function<void()> callback, float time) {
  return StartRoutine(InvokeAfter(std::move(callback), time));
}

// The callback is taken by value so that the coroutine owns it during the wait; a reference could
// dangle by then. Stopping the returned routine before the time is up cancels the call.
engine::Routine TutorialSystemController::InvokeAfter(std::function<void()> callback, float time) {
  co_yield engine::Wait::Seconds(time);
  if (callback) callback();
}

void TutorialSystemController::OnUpdate() {
  if (TutorialBehavior* active = activeTutorial.Get()) active->OnFrame();
}

void TutorialSystemController::OnFixedUpdate() {
  if (TutorialBehavior* active = activeTutorial.Get()) active->OnPhysicsStep();
}

void TutorialSystemController::Describe(engine::TypeBuilder<TutorialSystemController>& type) {
  type.Base<SelfInstancingComponent>();
}

}  // namespace general
