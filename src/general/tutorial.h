// The tutorial system: tutorials (data assets) made of stages, run one stage at a time.
//
// TutorialSystemController, the third start-up service, loads every tutorial listed in
// TutorialSettings one frame after start-up, keeps at most one active, forwards frames and
// physics steps to it and hosts every routine of the tutorials and stages, so they go on across
// scene loads. A tutorial's TutorialSequencer polls the front stage once a frame until it leaves
// Running. Completion is kept per tutorial in the preferences ("TutorialBehavior : " + id).
// Concrete tutorials and stages are subclasses written for a game.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/data_asset.h"
#include "engine/base/delegate.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/base/routine.h"
#include "engine/base/scheduler.h"
#include "general/singletons.h"

namespace general {

class TutorialBehavior;
class TutorialSystemController;

class TutorialStage : public engine::DataAsset {
 public:
  enum class StageState : uint8_t { None = 0, Running = 1, Success = 2, Failure = 3 };

  /// Stores the tutorial, sets Result to Running, then OnInitialized.
  virtual void Initialize(TutorialBehavior* tutorial);
  virtual void OnInitialized() {}
  virtual void Deinitialize() {}
  /// Polled once a frame while Running; the base returns Result.
  virtual StageState OnUpdate() { return Result; }

  engine::RoutineHandle Invoke(std::function<void()> callback, float time);
  engine::RoutineHandle StartRoutine(engine::Routine routine);
  void StopRoutine(engine::RoutineHandle routine);

  StageState Result = StageState::Running;

  static void Describe(engine::TypeBuilder<TutorialStage>& type);

 protected:
  engine::Ref<TutorialBehavior> tutorialBehavior;
};

/// Runs a tutorial's stages in order; one per tutorial, owned by it.
class TutorialSequencer {
 public:
  explicit TutorialSequencer(TutorialBehavior* tutorial) : tutorialBehavior(tutorial) {}
  ~TutorialSequencer();

  void Add(TutorialStage* stage) { stages.emplace_back(stage); }
  /// Stops a running sequence, then empties the queue.
  void Clear();
  /// Starts the sequence on the controller; a sequence already running is logged and kept.
  void Play();
  /// Deinitializes the current stage and stops the routine; the stage stays at the front.
  void Stop();
  bool IsPlaying() const { return playing; }
  size_t StageCount() const { return stages.size(); }

  /// Raised when the queue has been run to its end.
  engine::Event<> OnSequenceDone;

 private:
  engine::Routine Sequence();

  TutorialBehavior* tutorialBehavior;
  std::deque<engine::Ref<TutorialStage>> stages;
  engine::RoutineHandle routine;
  bool playing = false;
  uint64_t run = 0;  // bumped by Play and Stop, so a sequence stopped from inside its stage ends
};

class TutorialBehavior : public engine::DataAsset {
 public:
  static constexpr const char* PREFS_KEY = "TutorialBehavior : ";

  const std::string& ID() const { return id; }
  /// Whether the preferences int under PREFS_KEY + id is above 0.
  virtual bool IsTutorialCompleted() const;
  virtual void SetTutorialCompleted(bool completed);
  /// Stores the controller, makes the sequencer, ReloadSequencer, then OnInitialized.
  virtual void Initialize(TutorialSystemController* controller);
  /// Clears the sequencer (stopping it) and queues every stage again.
  virtual void ReloadSequencer();
  virtual void OnInitialized() {}
  /// Becomes the active tutorial and plays its stages.
  virtual void Begin();
  /// Breaks off this tutorial when it is the active one; stages are reloaded.
  virtual void Stop();
  /// Ends this tutorial as completed when it is the active one.
  virtual void Done();
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}

  engine::RoutineHandle Invoke(std::function<void()> callback, float time);
  engine::RoutineHandle StartRoutine(engine::Routine routine);
  void StopRoutine(engine::RoutineHandle routine);

  TutorialSequencer* GetSequencer() const { return tutorialSequencer.get(); }
  TutorialSystemController* GetController() const;

  std::string id;
  std::vector<engine::Ref<TutorialStage>> stages;

  static void Describe(engine::TypeBuilder<TutorialBehavior>& type);

 private:
  bool IsActive() const;

  engine::Ref<TutorialSystemController> tutorialController;
  std::unique_ptr<TutorialSequencer> tutorialSequencer;
};

class TutorialSettings : public AssetSingleton<TutorialSettings> {
 public:
  const std::vector<engine::Ref<TutorialBehavior>>& Behaviors() const { return behaviors; }
  std::vector<engine::Ref<TutorialBehavior>> behaviors;
  static void Describe(engine::TypeBuilder<TutorialSettings>& type);
};

class TutorialSystemController : public ComponentSingleton<TutorialSystemController> {
 public:
  /// Registers and initializes every tutorial of TutorialSettings, in list order.
  void OnLaunch() override;

  /// Makes the tutorial active; false (logged) when one is active or the id is unknown.
  bool TryBeginTutorial(const std::string& id);
  /// Clears the active tutorial and raises OnTutorialBreak; false (warned) with none active.
  bool TryStopTutorial();
  /// Clears the active tutorial and raises OnTutorialDone; false (warned) with none active.
  bool TryDoneTutorial();
  /// Calls `callback` after `time` seconds of scaled game time.
  engine::RoutineHandle Invoke(std::function<void()> callback, float time);

  TutorialBehavior* ActiveTutorial() const { return activeTutorial.Get(); }
  TutorialBehavior* FindTutorial(const std::string& id) const;
  size_t TutorialCount() const { return tutorialsMap.size(); }

  engine::Event<std::string> OnTutorialBreak;
  engine::Event<std::string> OnTutorialDone;

  static void Describe(engine::TypeBuilder<TutorialSystemController>& type);

 protected:
  void OnUpdate() override;
  void OnFixedUpdate() override;

 private:
  engine::Routine InvokeAfter(std::function<void()> callback, float time);

  engine::Ref<TutorialBehavior> activeTutorial;
  std::map<std::string, engine::Ref<TutorialBehavior>> tutorialsMap;
};

}  // namespace general
