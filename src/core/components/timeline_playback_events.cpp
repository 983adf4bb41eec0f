#include "core/components/timeline_playback_events.h"

#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"

namespace core {

void TimelineEvent::Describe(engine::TypeBuilder<TimelineEvent>& type) {
  type.Field("EventName", &TimelineEvent::EventName)
      .Field("Time", &TimelineEvent::Time)
      .Field("Event", &TimelineEvent::Event);
}

void TimelinePlaybackEvents::Describe(engine::TypeBuilder<TimelinePlaybackEvents>& type) {
  using T = TimelinePlaybackEvents;
  type.Base<engine::Component>()
      .Field("_timelinePlayer", &T::_timelinePlayer)
      .Field("_timelineEvents", &T::_timelineEvents)
      .Field("OnTimelinePlayed", &T::OnTimelinePlayed)
      .Field("OnTimelinePaused", &T::OnTimelinePaused)
      .Field("OnTimelineStopped", &T::OnTimelineStopped);
}

void TimelinePlaybackEvents::OnOnEnable() {
  engine::TimelinePlayer* player = _timelinePlayer.Get();
  if (!player) return;
  player->OnPlayed.AddListener(engine::Bind(this, &TimelinePlaybackEvents::OnPlayed));
  if (player->GetPlayOnAwake()) OnPlayed();
  player->OnPaused.AddListener(engine::Bind(this, &TimelinePlaybackEvents::OnPaused));
  player->OnStopped.AddListener(engine::Bind(this, &TimelinePlaybackEvents::OnStopped));
}

void TimelinePlaybackEvents::OnOnDisable() {
  engine::TimelinePlayer* player = _timelinePlayer.Get();
  if (!player) return;
  player->OnPlayed.RemoveListener(engine::Bind(this, &TimelinePlaybackEvents::OnPlayed));
  player->OnPaused.RemoveListener(engine::Bind(this, &TimelinePlaybackEvents::OnPaused));
  player->OnStopped.RemoveListener(engine::Bind(this, &TimelinePlaybackEvents::OnStopped));
}

void TimelinePlaybackEvents::OnPlayed() {
  StartRoutine(Playing());
  OnTimelinePlayed.Invoke();
}

void TimelinePlaybackEvents::OnStopped() {
  for (TimelineEvent& row : _timelineEvents) row.IsInvoked = false;
  OnTimelineStopped.Invoke();
}

engine::Routine TimelinePlaybackEvents::Playing() {
  while (true) {
    engine::TimelinePlayer* player = _timelinePlayer.Get();
    if (!player || player->GetState() != engine::TimelinePlayer::PlayState::Playing) co_return;
    for (TimelineEvent& row : _timelineEvents) {
      if (player->GetTime() < row.Time || row.IsInvoked) continue;
      row.Event.Invoke();
      row.IsInvoked = true;
    }
    co_yield nullptr;
  }
}

}  // namespace core
