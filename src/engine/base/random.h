// Our own seeded generator and its distributions, so that a seed gives the same run on every
// platform and standard library.
#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace engine {

/// xoshiro128** with a splitmix64 seeding. Copyable; a copy continues the same sequence.
class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { SetSeed(seed); }

  void SetSeed(uint64_t seed);
  uint32_t NextUInt();
  /// Uniform in [0, 1).
  double NextDouble();
  /// Uniform integer in [min, max); min when max <= min.
  int32_t Range(int32_t min, int32_t max);
  /// Uniform float in [min, max], both ends included.
  float Range(float min, float max);
  /// Uniform in [0, 1], both ends included.
  float Value();
  Vector3 InsideUnitSphere();

 private:
  uint32_t _state[4];
};

}  // namespace engine
