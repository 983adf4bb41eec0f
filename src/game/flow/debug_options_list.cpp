// The option table of DebugOptions and the console invoker.
#include "core/events/event_controller.h"
#include "core/saves/currency_helper.h"
#include "core/tags/tag_extensions.h"
#include "engine/base/log.h"
#include "engine/canvas/localization.h"
#include "engine/console/debug_console.h"
#include "engine/physics/physics.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/storage/storage.h"
#include "game/flow/debug_options.h"
#include "game/flow/scene_loader.h"
#include "game/levels/level_item_helper.h"
#include "game/levels/level_item_info.h"
#include "items/damage/damage_info.h"
#include "services/ads/ads_manager_base.h"

namespace game {

namespace {

using core::LevelItemStates;
using Message = core::DefaultEventMessage;

// Looked up on each call and never captured: the option lambdas outlive AddOptions, so they must
// reach the world that is current when they run.
engine::World& World() {
  return engine::World::Current();
}

// Passes false to ReloadScene, where LevelFinisher's reload after a loss passes true. Without a
// SceneLoader the options that call this still do their other work, but no reload follows.
void Reload() {
  if (SceneLoader* loader = SceneLoader::Instance()) loader->ReloadScene(false);
}

// Accepts null, so KillPlayer needs no check when no object carries the tag. An object without an
// IDamagable component is left alone; the others are killed through it with a default-made
// DamageInfo.
void Kill(engine::SceneObject* object) {
  if (!object) return;
  if (auto* damagable = object->GetComponent<items::IDamagable>())
    damagable->Kill(std::make_shared<items::DamageInfo>());
}

// Gives the state as an int, so that it compares directly with the int states AddOptions captures
// and passes to SaveLevelsUpTo.
int StateOf(int id) {
  return static_cast<int>(LevelItemHelper::GetLevelItemState(id));
}

// A missing level list counts as 0 levels, which makes the limit of the "ClosedLevels" count 0 as
// well.
int LevelsCount() {
  LevelItemInfoList* list = LevelItemInfoList::Get();
  return list ? list->LevelsCount() : 0;
}

std::string LocaleName() {
  return engine::Localization::Get().GetLanguage();
}

}  // namespace

// Each option is a group, a name and either a getter with a setter or a single action. The lambdas
// stay with the console after this method returns, so they capture locals by value; those that
// capture `this` or a field's address need the instance to live as long as the console uses them.
void DebugOptions::AddOptions(engine::DebugConsole& console) {
  console.AddOption(
      "System", "LogEnabled", [] { return engine::Log::IsEnabled(); },
      [](bool on) { engine::Log::SetEnabled(on); });
  console.AddOption(
      "System", "TargetFrameRate", [] { return World().Get<engine::ApplicationSettings>().targetFrameRate; },
      [](int fps) { World().Get<engine::ApplicationSettings>().targetFrameRate = fps; });
  console.AddOption(
      "System", "FixedTimeStep", [] { return World().Time().fixedDeltaTime; },
      [](double step) { World().Time().fixedDeltaTime = step; });
  console.AddOption(
      "System", "MaximumAllowedFixedTimeStep", [] { return World().Time().maximumDeltaTime; },
      [](double step) { World().Time().maximumDeltaTime = step; });
  // The solver has one iteration count, for positions and velocities alike.
  console.AddOption(
      "System", "DefaultSolverIterations", [] { return engine::Physics::GetSolverIterations(); },
      [](int count) { engine::Physics::SetSolverIterations(count); });
  // Shares its value with "DefaultSolverIterations": setting one to 8 makes both read 8.
  console.AddOption(
      "System", "DefaultSolverVelocityIterations", [] { return engine::Physics::GetSolverIterations(); },
      [](int count) { engine::Physics::SetSolverIterations(count); });
  // The setter takes part of a name while the getter returns the current language, so the text
  // read back can differ from the text entered.
  console.AddOption("System", "LocalizationLocale", &LocaleName,
                    [](std::string text) { SelectLocale(text); });

  console.AddOption(
      "Game", "DisableAds",
      [] {
        services::AdsManagerBase* ads = services::AdsManagerBase::Instance();
        return ads && ads->IsAdsDisabled();
      },
      [](bool disabled) {
        if (services::AdsManagerBase* ads = services::AdsManagerBase::Instance()) ads->SwitchAds(disabled);
      });
  // A bare action with nothing to read back. Unlike "NextLevel" and "CurrentLevelID" it does not
  // reload the scene afterwards.
  console.AddOption("Game", "RemoveAllSaves", [] { engine::Storage::Saves().DeleteAll(); });

  // Plain ints, because StateOf and SaveLevelsUpTo work in ints; the lambdas below copy them, as
  // these locals are gone by the time an option is used.
  const int closed = static_cast<int>(LevelItemStates::Closed),
            opened = static_cast<int>(LevelItemStates::Opened),
            completed = static_cast<int>(LevelItemStates::Completed);
  console.AddOption(
      "Levels", "OpenedLevels", [=] { return CountInARow([=](int id) { return StateOf(id) != closed; }); },
      [=](int last) { SaveLevelsUpTo(last, opened); });
  // This count is capped at the number of levels, so closed states reported for ids past the last
  // level cannot lengthen it. With 10 levels, all closed, it reads 10.
  console.AddOption(
      "Levels", "ClosedLevels",
      [=] { return CountInARow([=](int id) { return StateOf(id) == closed; }, LevelsCount()); },
      [=](int last) { SaveLevelsUpTo(last, closed); });
  console.AddOption(
      "Levels", "CompletedLevels",
      [=] { return CountInARow([=](int id) { return StateOf(id) == completed; }); },
      [=](int last) { SaveLevelsUpTo(last, completed); });
  // The level is completed before the reload, so that the reloaded scene starts from the progress
  // this leaves.
  console.AddOption("Levels", "NextLevel", [] {
    LevelItemHelper::LevelComplete(LevelItemHelper::GetCurrentLevelID());
    Reload();
  });
  // Sends the message a real win sends, so LevelFinisher handles it by its usual rules and drops
  // it while a scene loads or when the level is already won.
  console.AddOption("Levels", "LevelFinish", [] { core::EventController::Invoke(Message::OnLevelFinish); });
  console.AddOption("Levels", "PlayerLose", [] { core::EventController::Invoke(Message::OnPlayerLose); });
  // Ids count from 0 but the console shows them from 1: id 4 reads as 5. The setter hands the
  // entered number on unchanged, since SetCurrentLevel itself expects counting from 1.
  console.AddOption(
      "Levels", "CurrentLevelID", [] { return LevelItemHelper::GetCurrentLevelID() + 1; },
      [](int value) {
        SetCurrentLevel(value);
        Reload();
      });

  // `type` is captured by value, because the loop variable is gone when the console calls the
  // getter or setter. The setter gives the same amount to the currency display message and to the
  // save.
  for (core::CurrencyTypes type : {core::CurrencyTypes::Soft, core::CurrencyTypes::Hard}) {
    console.AddOption(
        "Currency", type == core::CurrencyTypes::Soft ? "SoftCurrency" : "HardCurrency",
        [type] { return core::CurrencyHelper::GetCurrency(type); },
        [type](int32_t amount) {
          core::EventController::Invoke(Message::SetCurrencyUI, type, amount, false);
          core::CurrencyHelper::SaveCurrency(type, amount);
        });
  }

  // The search result is tested before it is walked, as it can come back empty.
  console.AddOption("Characters", "KillAllEnemies", [] {
    if (auto enemies = core::TagExtensions::FindAllWithTag("Enemy"))
      for (const engine::Ref<engine::SceneObject>& enemy : *enemies) Kill(enemy.Get());
  });
  console.AddOption("Characters", "KillPlayer", [] { Kill(core::TagExtensions::FindWithTag("Player")); });

  // Kept apart from the tunables below: it only stores the number and sends nothing on the bus.
  console.AddOption(
      "Values", "DebugInt", [this] { return debugInt; }, [this](int value) { debugInt = value; });
  // Makes one option per field for whichever type the field has. The option keeps `field` and
  // `name` as pointers, so the field must belong to a living instance and the name must be a
  // string literal or last as long; `console` is used only during this method.
  auto tunable = [&console](const char* name, auto* field) {
    console.AddOption(
        "Debug", name, [field] { return *field; },
        [field, name](auto value) {
          *field = value;
          // Sent after the field is written, so a listener that reads the instance finds the new
          // value already there. The name becomes a std::string to serve as the message key, so
          // listeners must use exactly the same spelling.
          core::EventController::Invoke(std::string(name), value);
        });
  };
  // The getters read the fields of this instance, which begin at 0 or false. That is therefore
  // what the console shows until a value is entered, whatever the objects in the level use.
  tunable("TargetBounceForce", &targetBounceForce);
  tunable("SawAbility", &sawAbility);
  tunable("SawAngularSpeed", &sawAngularSpeed);
  tunable("WaveAbility", &waveAbility);
  tunable("WaveDistanceMultiplier", &waveDistanceMultiplier);
  tunable("WaveDistanceMin", &waveDistanceMin);
  tunable("WaveDistanceMax", &waveDistanceMax);
  tunable("WaveAnimationTime", &waveAnimationTime);
  tunable("WaveCooldown", &waveCooldown);
  tunable("PlayerHealth", &playerHealth);
  tunable("EnemyHealth", &enemyHealth);
}

void DebugConsoleInvoker::Describe(engine::TypeBuilder<DebugConsoleInvoker>& type) {
  type.Base<engine::Component>()
      .Field("_entryCode", &DebugConsoleInvoker::_entryCode)
      .Note(
          "The code the debug panel asks for before it opens; empty asks for none. Given to the console when "
          "it starts.")
      .Operation("InitializeDebugger", &DebugConsoleInvoker::InitializeDebugger)
      .Note("Starts the debug console with the entry code, unless it has started already.")
      .Operation("ShowDebugPanel", &DebugConsoleInvoker::ShowDebugPanel)
      .Note("Starts the debug console if needed and opens its panel.");
}

// May be called repeatedly and from several invokers. The first one to start the console decides
// the entry code; a later invoker's `_entryCode` is never passed on, because of the early return.
void DebugConsoleInvoker::InitializeDebugger() {
  engine::DebugConsole& console = engine::DebugConsole::Get();
  if (console.IsInitialized()) return;
  // Set before Initialize, since after that the check above keeps this method from setting a code
  // again.
  console.SetEntryCode(_entryCode);
  console.Initialize();
}

// Starting first means a wired event can open the panel without a separate InitializeDebugger call
// before it.
void DebugConsoleInvoker::ShowDebugPanel() {
  InitializeDebugger();
  engine::DebugConsole::Get().ShowDebugPanel();
}

}  // namespace game
