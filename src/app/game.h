// Game: one run of Tumbleshot in a world — the registry filled, the saves and data folders set,
// the first scene loaded — driven one frame at a time by a window or by the playtest driver.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/world.h"

namespace app {

struct GameOptions {
  std::filesystem::path saves;  // empty: the user's data folder
  std::filesystem::path data;   // empty: the data folder the game was built with
  std::string scene = "first";
  bool offline = false;  // no connection is ever opened
  uint64_t seed = 0x5eed;
};

class Game {
 public:
  explicit Game(GameOptions options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  /// Loads the first scene; a broken or missing scene throws engine::DataError.
  void Start();
  /// One frame of `unscaledDelta` real seconds.
  void RunFrame(double unscaledDelta);
  /// Flushes the saves and runs the quit hooks.
  void Quit();

  engine::World& GetWorld() { return *_world; }
  const GameOptions& GetOptions() const { return _options; }
  static const char* Version();

 private:
  GameOptions _options;
  std::unique_ptr<engine::World> _world;
  bool _quit = false;
};

}  // namespace app
