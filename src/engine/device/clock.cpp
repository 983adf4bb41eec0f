/*
 * Measures a frame's length either from the steady clock or as a fixed step added to a running
 * total.
 */
#include "engine/device/clock.h"

#include <cmath>

#include "engine/base/errors.h"

namespace engine {

RealClock::RealClock() : _start(std::chrono::steady_clock::now()), _last(_start) {}

double RealClock::Tick() {
  auto now = std::chrono::steady_clock::now();
  // Without _ticked the first call would return the time since construction, start-up work
  // included, instead of 0.
  double delta = _ticked ? std::chrono::duration<double>(now - _last).count() : 0.0;
  _ticked = true;
  _last = now;
  return delta;
}

double RealClock::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

SimulatedClock::SimulatedClock(double step) : _step(step) {
  if (!(step > 0) || !std::isfinite(step)) throw ArgumentError("SimulatedClock: the step must be positive");
}

double SimulatedClock::Tick() {
  _now += _step;
  return _step;
}

}  // namespace engine
