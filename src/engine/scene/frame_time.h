// FrameTime: the clock values of the frame that runs now.
#pragma once

#include <cstdint>

namespace engine {

struct FrameTime {
  double time = 0;               // scaled seconds since the world began
  double unscaledTime = 0;       // real seconds since the world began
  double deltaTime = 0;          // scaled seconds of this frame (the step length inside a step)
  double unscaledDeltaTime = 0;  // real seconds of this frame
  double fixedDeltaTime = 0.02;  // the physics step, scaled seconds
  double fixedTime = 0;          // scaled seconds of physics steps taken
  double maximumDeltaTime = 1.0 / 3.0;
  float timeScale = 1;  // 0 pauses scaled time and physics
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
