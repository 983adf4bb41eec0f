/*
 * Enters the timeline's data types, its asset, and the player with its two enums in the type
 * registry.
 */
#include "engine/animation/timeline_player.h"
#include "engine/base/type_registry.h"
#include "engine/register.h"

namespace engine {

void RegisterTimelineTypes() {
  Register<TimelineClip>();
  Register<TimelineMarker>();
  Register<TimelineTrack>();
  Register<TimelineAsset>();
  RegisterEnum<TimelinePlayer::PlayState>();
  RegisterEnum<TimelinePlayer::WrapMode>();
  Register<TimelinePlayer>();
}

}  // namespace engine
