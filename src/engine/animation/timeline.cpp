#include "engine/animation/timeline.h"

#include <algorithm>

#include "engine/base/serde.h"

namespace engine {

void TimelineClip::Describe(TypeBuilder<TimelineClip>& type) {
  type.Field("_name", &TimelineClip::_name)
      .Field("_start", &TimelineClip::_start)
      .Field("_duration", &TimelineClip::_duration);
}

void TimelineMarker::Describe(TypeBuilder<TimelineMarker>& type) {
  type.Field("_name", &TimelineMarker::_name).Field("_time", &TimelineMarker::_time);
}

void TimelineTrack::Describe(TypeBuilder<TimelineTrack>& type) {
  type.Field("_name", &TimelineTrack::_name)
      .Field("_clips", &TimelineTrack::_clips)
      .Field("_markers", &TimelineTrack::_markers);
}

void TimelineAsset::Describe(TypeBuilder<TimelineAsset>& type) {
  type.Base<DataAsset>().Field("_tracks", &TimelineAsset::_tracks);
}

double TimelineAsset::GetDuration() const {
  double end = 0;
  for (const TimelineTrack& track : _tracks) {
    for (const TimelineClip& clip : track._clips) end = std::max(end, clip._start + clip._duration);
    for (const TimelineMarker& marker : track._markers) end = std::max(end, marker._time);
  }
  return end;
}

}  // namespace engine
