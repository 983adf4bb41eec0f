// RenderCounters: what the renderer drew, per frame, for the performance metrics.
//
// The renderer adds to `current` as it submits work; at each frame's end the world moves
// `current` into `lastFrame` and zeroes it, so readers see the totals of the last completed frame.
// One per world (a service); Of() hooks the frame roll on first use.
#pragma once

#include <cstdint>

namespace engine {

class World;

class RenderCounters {
 public:
  struct Values {
    int64_t setPassCalls = 0;
    int64_t drawCalls = 0;
    int64_t vertices = 0;
    int64_t triangles = 0;
    int64_t batches = 0;
    int64_t shadowCasters = 0;
    // Live totals, kept across frames: the renderer adds and removes as textures come and go.
    int64_t textureCount = 0;
    int64_t textureBytes = 0;
  };

  /// The world's counters; the first call hooks the roll at the end of every frame.
  static RenderCounters& Of(World& world);

  Values current;    // the frame being drawn: the renderer increments these
  Values lastFrame;  // the last completed frame

  /// Moves `current` into `lastFrame` (the world does this at each frame's end).
  void Roll() {
    lastFrame = current;
    current = {.textureCount = current.textureCount, .textureBytes = current.textureBytes};
  }

 private:
  bool _hooked = false;
};

}  // namespace engine
