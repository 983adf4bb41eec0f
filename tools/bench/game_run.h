// GameRun: the shipped game, headless and offline, on a simulated 60 Hz clock, for the cases
// that measure whole frames. Its saves go to a fresh folder that goes with it; the log is kept
// off standard error, but its errors are counted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"

namespace bench {

class GameRun {
 public:
  static constexpr double kFrame = 1.0 / 60;

  /// With `draw` every frame is drawn (software rendering under the offscreen video driver),
  /// into an offscreen window of `width` x `height` pixels.
  explicit GameRun(bool draw = false, int width = 540, int height = 960);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  app::Game& GetGame() { return *_game; }
  engine::World& GetWorld() { return _game->GetWorld(); }

  /// One frame; returns how long it took, in seconds of real time.
  double Frame();
  /// Runs frames until the bus raises `key` (counting raises since the last call); false when
  /// it did not come within `seconds` of game time.
  bool Until(const std::string& key, double seconds = 10);
  /// Waits for the first level, then plays level `number` (1-based) from a fresh load.
  void PlayLevel(int number);
  /// Reloads the level as the restart button does and waits until it is placed; returns the
  /// longest frame of the reload, in seconds.
  double Reload();
  /// A finger dragged from `from` to `to` (fractions of the screen) over six frames.
  void Swipe(float fromX, float fromY, float toX, float toY);
  /// Off: bus raises are no longer recorded for Until (recording allocates).
  void SetObserving(bool observe);
  /// The number of errors logged since the run began.
  int Errors() const;
  /// The hash of every body's pose.
  uint64_t PoseHash();

 private:
  std::filesystem::path _saves;
  std::unique_ptr<app::Game> _game;
  std::vector<std::string> _seen;
};

/// The 99th percentile of `samples` (sorted in place).
double Percentile99(std::vector<double>& samples);
/// The process's resident memory now, in megabytes.
double ResidentMegabytes();
/// Bytes the heap has handed out and not taken back.
double HeapBytesInUse();

}  // namespace bench
