// A stable text hash: the same text gives the same number in every run and build.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// 32-bit FNV-1a, as a signed integer (timer tags are signed).
constexpr int32_t StableHash(std::string_view text) {
  uint32_t hash = 2166136261u;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int32_t>(hash);
}

}  // namespace engine
