#include "engine/animation/timeline_player.h"
#include "engine/base/type_registry.h"
#include "engine/register.h"

namespace engine {

void RegisterTimelineTypes() {
  Register<TimelineClip>();
  Register<TimelineMarker>();
  Register<TimelineTrack>();
  Register<TimelineAsset>();
  RegisterEnum<TimelinePlayer::PlayState>({{"Paused", 0}, {"Playing", 1}});
  RegisterEnum<TimelinePlayer::WrapMode>({{"Hold", 0}, {"Loop", 1}, {"None", 2}});
  Register<TimelinePlayer>();
}

}  // namespace engine
