/*
 * Adds up frames and unscaled seconds in per-world state through a system that runs after each
 * update, and derives the mean from the two totals.
 */
#include "services/analytics/fps_counter.h"

#include "engine/scene/world.h"

namespace services {

namespace {
struct FPSCounterState {
  bool running = false;
  long frames = 0;
  double seconds = 0;
};
FPSCounterState& State() {
  return engine::World::Current().Get<FPSCounterState>();
}
}  // namespace

void FPSCounter::StartFPSCounter() {
  FPSCounterState& state = State();
  // A second system would count each frame twice.
  if (state.running) return;
  state.running = true;
  engine::World& world = engine::World::Current();
  world.AddSystem(engine::FramePhase::AfterUpdate, [&state, &world] {
    ++state.frames;
    state.seconds += world.Time().unscaledDeltaTime;
  });
}

bool FPSCounter::IsRunning() {
  return State().running;
}

float FPSCounter::AverageFPS() {
  const FPSCounterState& state = State();
  // For example, 120 frames in 2 seconds give 60.
  return state.seconds > 0 ? static_cast<float>(state.frames / state.seconds) : 0.0f;
}

}  // namespace services
