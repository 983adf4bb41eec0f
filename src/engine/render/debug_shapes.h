// Private: the timed debug shapes of one world, kept as line segments until they expire.
#pragma once

#include <vector>

#include "engine/base/math.h"

namespace engine {

struct DebugShapes {
  struct Segment {
    Vector3 from, to;
    Color color;
    double expires;  // unscaled seconds
  };
  std::vector<Segment> segments;
  /// Drops what has been drawn and is due; run after each frame is drawn.
  void Expire(double now) {
    std::erase_if(segments, [now](const Segment& s) { return s.expires <= now; });
  }
};

}  // namespace engine
