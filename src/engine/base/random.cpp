/*
 * Draws every number from NextUInt(), which steps four 32-bit words of state that SetSeed() fills;
 * the distributions scale or reject those draws. Changing how many draws a distribution takes
 * changes the later results for the same seed.
 */
#include "engine/base/random.h"

#include <cmath>

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::SetSeed(uint64_t seed) {
  // SplitMix advances seed through its reference, so the two calls give different words.
  uint64_t a = SplitMix(seed), b = SplitMix(seed);
  _state[0] = static_cast<uint32_t>(a);
  _state[1] = static_cast<uint32_t>(a >> 32);
  _state[2] = static_cast<uint32_t>(b);
  _state[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::NextUInt() {
  uint32_t result = Rotl(_state[1] * 5, 7) * 9;
  uint32_t t = _state[1] << 9;
  _state[2] ^= _state[0];
  _state[3] ^= _state[1];
  _state[1] ^= _state[2];
  _state[0] ^= _state[3];
  _state[2] ^= t;
  _state[3] = Rotl(_state[3], 11);
  return result;
}

double Random::NextDouble() {
  // Keeps 27 and 26 bits, 53 together, as many as a double holds exactly; the largest result is
  // (2^53 - 1) / 2^53, still below 1.
  uint64_t high = NextUInt() >> 5, low = NextUInt() >> 6;
  return (static_cast<double>(high) * 67108864.0 + static_cast<double>(low)) / 9007199254740992.0;
}

int32_t Random::Range(int32_t min, int32_t max) {
  if (max <= min) return min;
  // Widened first: from -2147483648 to 2147483647 the span is 4294967295, which int32 cannot hold.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps the draw uniform for spans that do not divide 2^32.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw;
  do draw = NextUInt();
  while (draw >= limit);
  return static_cast<int32_t>(min + static_cast<int64_t>(draw % span));
}

float Random::Value() {
  return static_cast<float>(NextUInt()) / 4294967295.0f;
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

Vector3 Random::InsideUnitSphere() {
  while (true) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
