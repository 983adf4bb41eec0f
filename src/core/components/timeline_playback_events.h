// TimelinePlaybackEvents: raises wired events at points in time of a playing timeline, and when
// the timeline is played, paused and stopped.
//
// Each play starts a routine on this component that, every frame while the player plays,
// raises every row whose time has been reached and that has not fired since the last stop. A
// pause ends the routine; a stop re-arms every row.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/timeline_player.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/base/routine.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace core {

struct TimelineEvent {
  static void Describe(engine::TypeBuilder<TimelineEvent>& type);
  std::string EventName;  // a label for designers
  double Time = 0;        // seconds of timeline time
  engine::Event<> Event;
  bool IsInvoked = false;
};

class TimelinePlaybackEvents final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TimelinePlaybackEvents>& type);

  std::vector<TimelineEvent>& GetTimelineEvents() { return _timelineEvents; }

  engine::Ref<engine::TimelinePlayer> _timelinePlayer;
  std::vector<TimelineEvent> _timelineEvents;
  engine::Event<> OnTimelinePlayed;
  engine::Event<> OnTimelinePaused;
  engine::Event<> OnTimelineStopped;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnPlayed();
  void OnPaused() { OnTimelinePaused.Invoke(); }
  void OnStopped();
  engine::Routine Playing();
};

}  // namespace core
