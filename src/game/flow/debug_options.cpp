/*
 * Adds debug options to the engine's console and carries out their actions on the language and
 * level progress. Install hooks Register into the console's start; Register then creates the
 * current world's single instance and has it add its options.
 */
#include "game/flow/debug_options.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/assets/data_folder.h"
#include "engine/base/log.h"
#include "engine/canvas/localization.h"
#include "engine/console/debug_console.h"
#include "engine/physics/physics.h"
#include "engine/scene/application.h"
#include "engine/scene/world.h"
#include "game/levels/level_item_helper.h"
#include "game/levels/level_item_info.h"

namespace game {

namespace {

// Kept in the world, so each world has its own instance, while the hook is installed once per
// process.
struct DebugOptionsState {
  std::unique_ptr<DebugOptions> instance;
};

std::string Lower(std::string text) {
  // Taking `unsigned char` matters: tolower is undefined for negative values other than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

/// The languages of the strings folder ("en" for strings/en.json), in name order.
std::vector<std::string> AvailableLocales() {
  std::vector<std::string> locales;
  // Without a slash, find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole path.
  for (const std::string& path : engine::World::Current().Get<engine::DataFolder>().List("strings"))
    locales.push_back(path.substr(path.find_last_of('/') + 1));
  return locales;
}

}  // namespace

// Picks the first locale containing the text, ignoring case; no match changes nothing.
void DebugOptions::SelectLocale(const std::string& text) {
  engine::Localization& localization = engine::Localization::Get();
  for (const std::string& locale : AvailableLocales()) {
    if (Lower(locale).find(Lower(text)) == std::string::npos) continue;
    if (locale != localization.GetLanguage()) localization.SetLanguage(locale);
    return;
  }
}

// Null without a current world or before Register has run in it.
DebugOptions* DebugOptions::Current() {
  engine::World* world = engine::World::TryCurrent();
  return world ? world->Get<DebugOptionsState>().instance.get() : nullptr;
}

void DebugOptions::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  engine::DebugConsole::AddModuleStartHook(&DebugOptions::Register);
}

void DebugOptions::Register(engine::DebugConsole& console) {
  auto& state = engine::World::Current().Get<DebugOptionsState>();
  if (!state.instance) state.instance = std::make_unique<DebugOptions>();
  state.instance->AddOptions(console);
}

// A negative limit means none, so the test must fail eventually.
int DebugOptions::CountInARow(const std::function<bool(int)>& test, int limit) {
  int count = 0;
  while ((limit < 0 || count < limit) && test(count)) ++count;
  return count;
}

// `last` is included; a negative one saves nothing.
void DebugOptions::SaveLevelsUpTo(int last, int state) {
  for (int id = 0; id <= last; ++id)
    LevelItemHelper::SaveLevelItemState(id, static_cast<core::LevelItemStates>(state));
}

// The value counts from 1, ids from 0: with current id 2, a value of 5 completes 2 and 3 and makes
// 4 current. Going back leaves the states untouched.
void DebugOptions::SetCurrentLevel(int value) {
  int target = std::max(value - 1, 0);
  for (int id = LevelItemHelper::GetCurrentLevelID(); id < target; ++id)
    if (LevelItemHelper::GetLevelItemState(id) != core::LevelItemStates::Completed)
      LevelItemHelper::SaveLevelItemState(id, core::LevelItemStates::Completed);
  LevelItemHelper::SaveCurrentLevelID(target);
}

}  // namespace game
