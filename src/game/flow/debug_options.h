// DebugOptions: the game's options in the debug console (engine::DebugConsole): engine settings,
// the ads switch, save deletion, level progression, currencies, killing characters, and tunables
// that it stores and sends on the bus under their own names ("TargetBounceForce", one argument
// of the option's kind) for listeners in levels.
//
// One instance per world, made by the console's start hook (Register, installed for every console
// by the game's type registration) and kept as Current(); the console's getters and setters refer
// to it and live as long. DebugConsoleInvoker starts the
// console and opens its panel from wired events; its `_entryCode` (empty: none) is the code the
// panel asks for first.
#pragma once

#include <functional>
#include <string>

#include "engine/base/event.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace engine {
class DebugConsole;
}

namespace game {

class DebugOptions {
 public:
  /// Makes every console start with Register; once per process (later calls do nothing).
  static void Install();
  /// The console's start hook: makes the instance and lists its options.
  static void Register(engine::DebugConsole& console);
  /// The instance of the current world, or null before the console started.
  static DebugOptions* Current();

  /// Levels 0 to `last` (inclusive) get `state`.
  static void SaveLevelsUpTo(int last, int state);
  /// How many levels from 0 on, in a row, pass `test` (at most `limit` when it is 0 or more).
  static int CountInARow(const std::function<bool(int)>& test, int limit = -1);
  /// The "CurrentLevelID" option's setter: levels count from 1.
  static void SetCurrentLevel(int value);
  /// Selects the first available language whose name holds `text` (ignoring case).
  static void SelectLocale(const std::string& text);

  int debugInt = 0;
  float targetBounceForce = 0;
  bool sawAbility = false;
  float sawAngularSpeed = 0;
  bool waveAbility = false;
  float waveDistanceMultiplier = 0;
  float waveDistanceMin = 0;
  float waveDistanceMax = 0;
  float waveAnimationTime = 0;
  float waveCooldown = 0;
  float playerHealth = 0;
  float enemyHealth = 0;
  /// For a console that watches properties; nothing in the game raises it.
  engine::Event<std::string> OnPropertyChanged;

 private:
  void AddOptions(engine::DebugConsole& console);
};

class DebugConsoleInvoker final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<DebugConsoleInvoker>& type);
  void InitializeDebugger();
  void ShowDebugPanel();

  std::string _entryCode;
};

}  // namespace game
