// Clocks: where a frame's length comes from. The game loop asks its clock for the time that
// passed since the last frame and hands that to World::RunFrame; a simulated clock makes a run
// repeatable, a real one follows the wall.
#pragma once

#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  /// Seconds since the previous call (0 on the first).
  virtual double Tick() = 0;
  /// Seconds since the clock was made.
  virtual double Now() const = 0;
};

/// The steady wall clock.
class RealClock final : public Clock {
 public:
  RealClock();
  double Tick() override;
  double Now() const override;

 private:
  std::chrono::steady_clock::time_point _start;
  std::chrono::steady_clock::time_point _last;
  bool _ticked = false;
};

/// Fixed steps: every Tick lasts exactly `step` seconds (1/60 by default), however long the
/// frame really took. Throws ArgumentError for a step that is not positive and finite.
class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(double step = 1.0 / 60);
  double Tick() override;
  double Now() const override { return _now; }
  /// Lets extra time pass (a `wait` that is not a whole number of frames).
  void Advance(double seconds) { _now += seconds; }

 private:
  double _step;
  double _now = 0;
};

}  // namespace engine
