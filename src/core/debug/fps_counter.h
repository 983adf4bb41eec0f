// FPSCounter: a persistent singleton keeping the running mean of the frame rate, one sample
// (1 / unscaled frame time) per frame once started. Nothing stops it; after 2147483647 samples
// the mean starts afresh from the next one. A frame of zero length gives no sample.
#pragma once

#include <cstdint>

#include "core/singletons/singleton.h"

namespace core {

class FPSCounter final : public Singleton<FPSCounter> {
 public:
  static void Describe(engine::TypeBuilder<FPSCounter>& type);

  void StartFPSCounter() { _isFPSCounterStarted = true; }
  /// Folds one sample (frames per second) into the mean.
  void UpdateCumulativeMovingAverageFPS(float newFPS);
  bool GetIsFPSCounterStarted() const { return _isFPSCounterStarted; }
  float GetAverageFPS() const { return _averageFPS; }

 private:
  void OnStart() override;
  void OnUpdate() override;

  bool _countOnStart = true;
  bool _isFPSCounterStarted = false;
  float _averageFPS = 0;
  int32_t _framesCount = 0;
};

}  // namespace core
