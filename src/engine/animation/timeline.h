// TimelineAsset: tracks of clips and named markers placed on one time line, in seconds. Loaded
// from data and owned by the asset store. Its duration is the latest end of a clip or marker.
// A clip names what plays over [start, start + duration); a marker is a named instant that a
// playing TimelinePlayer reports when its time passes it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/data_asset.h"
#include "engine/base/type_slot.h"

namespace engine {

struct TimelineClip {
  static void Describe(TypeBuilder<TimelineClip>& type);
  std::string _name;
  double _start = 0;     // seconds
  double _duration = 0;  // seconds
};

struct TimelineMarker {
  static void Describe(TypeBuilder<TimelineMarker>& type);
  std::string _name;
  double _time = 0;  // seconds
};

struct TimelineTrack {
  static void Describe(TypeBuilder<TimelineTrack>& type);
  std::string _name;
  std::vector<TimelineClip> _clips;
  std::vector<TimelineMarker> _markers;
};

class TimelineAsset final : public DataAsset {
 public:
  static void Describe(TypeBuilder<TimelineAsset>& type);
  /// Seconds: the latest end of any clip or marker; 0 when empty.
  double GetDuration() const;
  const std::vector<TimelineTrack>& GetTracks() const { return _tracks; }
  std::vector<TimelineTrack>& Tracks() { return _tracks; }

 private:
  std::vector<TimelineTrack> _tracks;
};

}  // namespace engine
