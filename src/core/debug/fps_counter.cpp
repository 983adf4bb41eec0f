/*
 * Turns unscaled frame times into a running mean without keeping the samples. Once counting is on,
 * OnUpdate converts the frame's length to a rate and folds it in.
 */
#include "core/debug/fps_counter.h"

#include <limits>

#include "engine/base/serde.h"

namespace core {

void FPSCounter::Describe(engine::TypeBuilder<FPSCounter>& type) {
  type.Base<Singleton<FPSCounter>>()
      .Field("_countOnStart", &FPSCounter::_countOnStart)
      .Note("Starts counting when the component starts.")
      .Property("IsFPSCounterStarted", &FPSCounter::GetIsFPSCounterStarted)
      .Note("Whether counting has started; read only.")
      .Property("AverageFPS", &FPSCounter::GetAverageFPS)
      .Note("The running mean of frames per second since counting started; 0 before the first sample.")
      .Operation("StartFPSCounter", &FPSCounter::StartFPSCounter)
      .Note("Starts counting from the next frame; counting never stops.");
}

void FPSCounter::OnStart() {
  if (_countOnStart) StartFPSCounter();
}

void FPSCounter::OnUpdate() {
  if (!_isFPSCounterStarted) return;
  double frame = GetWorld().Time().unscaledDeltaTime;
  // The test keeps a zero-length frame from dividing by zero and spoiling the mean for good.
  if (frame > 0) UpdateCumulativeMovingAverageFPS(static_cast<float>(1.0 / frame));
}

// Moves the mean by the sample's distance from it over the new count: after 60, a sample of 30
// gives 60 + (30 - 60) / 2 = 45.
void FPSCounter::UpdateCumulativeMovingAverageFPS(float newFPS) {
  ++_framesCount;
  _averageFPS += (newFPS - _averageFPS) / static_cast<float>(_framesCount);
  // Prevents the next increment from overflowing; that sample is then divided by 1 and replaces
  // the mean.
  if (_framesCount == std::numeric_limits<int32_t>::max()) _framesCount = 0;
}

}  // namespace core
