// Game: one run of Tumbleshot — the registry filled, the saves and data folders set, a window
// (real or offscreen) with the renderer, sound, the self-starting services, then the first scene —
// driven one frame at a time by the window loop or by the playtest driver.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/device/window.h"
#include "engine/scene/world.h"
#include "engine/storage/file_system.h"

namespace app {

struct GameOptions {
  std::filesystem::path saves;  // empty: the user's data folder
  std::filesystem::path data;   // empty: the data folder the game was built with
  std::string scene = "first";
  bool offline = false;  // no connection is ever opened
  uint64_t seed = 0x5eed;
  bool headless = false;  // an offscreen surface, drawn only when asked (playtest)
  bool sound = true;      // open the sound device (none: play on silently)
  int width = 540, height = 960;
  std::shared_ptr<engine::FileSystem> saveFiles;  // null: the operating system's files
};

class Game {
 public:
  /// Opens the window and the world. Throws std::runtime_error when there is no display, or
  /// engine::DataError when the data folder is missing.
  explicit Game(GameOptions options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  /// Starts the self-starting services, then loads the first scene; a broken or missing scene
  /// throws engine::DataError.
  void Start();
  /// One frame of `unscaledDelta` real seconds.
  void RunFrame(double unscaledDelta);
  /// Flushes the saves and runs the quit hooks.
  void Quit();

  engine::World& GetWorld() { return *_world; }
  engine::Window& GetWindow() { return *_window; }
  const GameOptions& GetOptions() const { return _options; }
  static const char* Version();

 private:
  GameOptions _options;
  std::unique_ptr<engine::Window> _window;  // outlives the world, which draws into it
  std::unique_ptr<engine::World> _world;
  bool _quit = false;
};

}  // namespace app
