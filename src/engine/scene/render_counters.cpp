#include "engine/scene/render_counters.h"

#include "engine/scene/world.h"

namespace engine {

RenderCounters& RenderCounters::Of(World& world) {
  RenderCounters& counters = world.Get<RenderCounters>();
  if (!counters._hooked) {
    counters._hooked = true;
    RenderCounters* self = &counters;  // a service lives as long as its world, as do its systems
    world.AddSystem(FramePhase::EndOfFrame, [self] { self->Roll(); });
  }
  return counters;
}

}  // namespace engine
