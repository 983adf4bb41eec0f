/*
 * Describes the timeline's data to the type registry and works out how long a timeline lasts.
 * Assets hold tracks, and tracks hold clips and markers by value.
 */
#include "engine/animation/timeline.h"

#include <algorithm>

namespace engine {

void TimelineClip::Describe(TypeBuilder<TimelineClip>& type) {
  type.Field("_name", &TimelineClip::_name)
      .Note("The clip's name.")
      .Field("_start", &TimelineClip::_start)
      .Note("When the clip starts, in seconds on the timeline.")
      .Field("_duration", &TimelineClip::_duration)
      .Note("How long the clip plays, in seconds.");
}

void TimelineMarker::Describe(TypeBuilder<TimelineMarker>& type) {
  type.Field("_name", &TimelineMarker::_name)
      .Note("The marker's name, reported when a playing player's time passes it.")
      .Field("_time", &TimelineMarker::_time)
      .Note("The marker's instant in seconds on the timeline.");
}

void TimelineTrack::Describe(TypeBuilder<TimelineTrack>& type) {
  type.Field("_name", &TimelineTrack::_name)
      .Note("The track's name.")
      .Field("_clips", &TimelineTrack::_clips)
      .Note("The clips on the track.")
      .Field("_markers", &TimelineTrack::_markers)
      .Note("The named instants on the track.");
}

void TimelineAsset::Describe(TypeBuilder<TimelineAsset>& type) {
  type.Base<DataAsset>()
      .Field("_tracks", &TimelineAsset::_tracks)
      .Note("The timeline's tracks; its duration is the latest end of any clip or marker.");
}

// Worked out anew on each call, so edits made through Tracks() count at once. A clip starting at 2
// s for 3 s and a marker at 6 s give 6. Starting from 0 keeps the result from being negative.
double TimelineAsset::GetDuration() const {
  double end = 0;
  for (const TimelineTrack& track : _tracks) {
    for (const TimelineClip& clip : track._clips) end = std::max(end, clip._start + clip._duration);
    // A marker has no length, so its own time is its end.
    for (const TimelineMarker& marker : track._markers) end = std::max(end, marker._time);
  }
  return end;
}

}  // namespace engine
