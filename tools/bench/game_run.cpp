/*
 * Drives one game in fixed steps and times each step by the real clock. While observing is on,
 * every key the event bus reports is appended to _seen, and Until and Reload run frames until the
 * key they want turns up there, so neither can succeed on new raises with observing off. PlayLevel
 * builds on both: it waits for the first load, sets the level through the debug console and
 * reloads.
 */
#include "game_run.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "core/events/event_controller.h"
#include "engine/base/log.h"
#include "engine/console/debug_console.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game/flow/scene_loader.h"

namespace bench {
namespace {

int s_runs = 0;

// The process id keeps parallel benches apart and the counter keeps runs within one process apart:
// process 4321 gets bench-saves-4321-1, then bench-saves-4321-2.
std::filesystem::path FreshSaves() {
  return std::filesystem::temp_directory_path() /
         ("bench-saves-" + std::to_string(::getpid()) + "-" + std::to_string(++s_runs));
}

}  // namespace

GameRun::GameRun(bool draw, int width, int height) : _saves(FreshSaves()) {
  engine::Log::SetEchoToStderr(false);
  // Reset before the game is made, so that errors from its construction and start count too.
  engine::Log::ResetErrorCount();
  app::GameOptions options;
  options.offline = true;
  options.headless = true;
  options.sound = false;
  options.saves = _saves;
  options.data = TUMBLESHOT_DATA_DIR;
  options.width = width;
  options.height = height;
  _game = std::make_unique<app::Game>(options);
  engine::Renderer::Get().SetDrawEveryFrame(draw);
  _game->Start();
  SetObserving(true);
}

void GameRun::SetObserving(bool observe) {
  if (observe)
    core::EventController::SetObserver([this](const std::string& key) { _seen.push_back(key); });
  else
    core::EventController::SetObserver(nullptr);
}

GameRun::~GameRun() {
  _game->GetWorld().MakeCurrent();
  // The observer captures this, so it must be gone before the run is; removing it ahead of Quit
  // also keeps shutdown raises out of _seen.
  core::EventController::SetObserver(nullptr);
  _game->Quit();
  _game.reset();
  // The folder goes only after the game that was given it has been destroyed.
  std::filesystem::remove_all(_saves);
  engine::Log::SetEchoToStderr(true);
}

double GameRun::Frame() {
  auto start = std::chrono::steady_clock::now();
  _game->RunFrame(kFrame);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool GameRun::Until(const std::string& key, double seconds) {
  // The default 10 seconds give 600 frames. The key is looked for before each frame and once more
  // after the last, so one already seen costs no frame.
  auto limit = static_cast<int>(std::lround(seconds / kFrame));
  for (int frame = 0; std::find(_seen.begin(), _seen.end(), key) == _seen.end(); ++frame) {
    if (frame >= limit) return false;
    Frame();
  }
  // Success forgets the other keys as well; a timeout keeps them.
  _seen.clear();
  return true;
}

void GameRun::PlayLevel(int number) {
  if (!Until("OnLevelLoaded")) throw std::runtime_error("the first level did not load");
  engine::DebugConsole& console = engine::DebugConsole::Get();
  console.Initialize();
  std::string error;
  if (!console.Apply("CurrentLevelID", std::to_string(number), &error)) throw std::runtime_error(error);
  Reload();
}

double GameRun::Reload() {
  game::SceneLoader* loader = game::SceneLoader::Instance();
  if (!loader) throw std::runtime_error("no scene loader");
  // An OnLevelLoaded left from an earlier load would end the wait at once.
  _seen.clear();
  loader->ReloadScene(false);
  double longest = 0;
  for (int frame = 0; std::find(_seen.begin(), _seen.end(), "OnLevelLoaded") == _seen.end(); ++frame) {
    if (frame > 600) throw std::runtime_error("the level did not load again");
    longest = std::max(longest, Frame());
  }
  _seen.clear();
  return longest;
}

// Takes eight frames: seven with the pointer down, both ends included, and one for the release.
// From 0.5 to 0.8 on a window 540 pixels wide, x runs from 270 to 432 in steps of 27.
void GameRun::Swipe(float fromX, float fromY, float toX, float toY) {
  engine::Window& window = _game->GetWindow();
  engine::Vector2 size = window.GetPixelSize();
  constexpr int kSteps = 6;
  for (int i = 0; i <= kSteps; ++i) {
    float t = static_cast<float>(i) / kSteps;
    window.InjectPointer(engine::Vector2(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t) * size, true);
    Frame();
  }
  window.InjectPointer(engine::Vector2(toX, toY) * size, false);
  Frame();
}

int GameRun::Errors() const {
  return engine::Log::ErrorCount();
}

uint64_t GameRun::PoseHash() {
  return _game->GetWorld().Get<engine::PhysicsWorld>().PoseHash();
}

double Percentile99(std::vector<double>& samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  // Nearest rank, counted from zero: 516 samples give ceil(510.84) - 1 = 510, while 20 give 19,
  // the largest.
  size_t at = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(samples.size()))) - 1;
  return samples[std::min(at, samples.size() - 1)];
}

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The kernel gives this line in kB, and stod skips the leading blanks and stops at the unit:
  // 204800 kB becomes 200. Without such a line the result is 0.
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

double HeapBytesInUse() {
  return static_cast<double>(mallinfo2().uordblks);
}

}  // namespace bench
