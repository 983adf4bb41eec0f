// FPSCounter: the running mean frame rate over the whole run, counted from its start.
// Per world; frames are counted after the update hooks. Zero until a frame with time has run.
#pragma once

namespace services {

class FPSCounter {
 public:
  FPSCounter() = delete;
  /// Starts counting (once; later calls change nothing).
  static void StartFPSCounter();
  static bool IsRunning();
  /// Frames counted divided by the real seconds they took.
  static float AverageFPS();
};

}  // namespace services
