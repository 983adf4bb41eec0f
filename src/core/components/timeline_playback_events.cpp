/*
 * Follows a timeline player and raises rows as its time passes them. The player's played event
 * starts the Playing routine, which polls the time once per frame and marks each raised row in
 * IsInvoked. Only OnStopped clears those marks, so they outlast a pause.
 */
#include "core/components/timeline_playback_events.h"

#include "engine/scene/scene_object.h"

namespace core {

void TimelineEvent::Describe(engine::TypeBuilder<TimelineEvent>& type) {
  type.Field("EventName", &TimelineEvent::EventName)
      .Note("A label for the row; nothing reads it.")
      .Field("Time", &TimelineEvent::Time)
      .Note("The timeline time, in seconds, from which the row's event is raised, once for each playing.")
      .Field("Event", &TimelineEvent::Event)
      .Note(
          "Raised once when the playing timeline reaches `Time`; raised again only after the timeline is "
          "stopped.");
}

void TimelinePlaybackEvents::Describe(engine::TypeBuilder<TimelinePlaybackEvents>& type) {
  using T = TimelinePlaybackEvents;
  type.Base<engine::Component>()
      .Field("_timelinePlayer", &T::_timelinePlayer)
      .Note("The timeline player watched; none: nothing is raised.")
      .Field("_timelineEvents", &T::_timelineEvents)
      .Note("The timed rows raised while the timeline plays.")
      .Field("OnTimelinePlayed", &T::OnTimelinePlayed)
      .Note("Raised when the timeline starts playing (also on enable when it plays on awake).")
      .Field("OnTimelinePaused", &T::OnTimelinePaused)
      .Note("Raised when the timeline is paused.")
      .Field("OnTimelineStopped", &T::OnTimelineStopped)
      .Note("Raised when the timeline stops; every timed row may then be raised again.");
}

void TimelinePlaybackEvents::OnOnEnable() {
  engine::TimelinePlayer* player = _timelinePlayer.Get();
  if (!player) return;
  player->OnPlayed.AddListener(engine::Bind(this, &TimelinePlaybackEvents::OnPlayed));
  // Covers a player that began by itself before this listener was added. It tests the setting, not
  // the state; Playing checks the state and ends at once if the player is not playing.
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
  // Rows are re-armed before the event goes out, so a handler that plays the timeline again finds
  // them ready.
  for (TimelineEvent& row : _timelineEvents) row.IsInvoked = false;
  OnTimelineStopped.Invoke();
}

engine::Routine TimelinePlaybackEvents::Playing() {
  while (true) {
    engine::TimelinePlayer* player = _timelinePlayer.Get();
    // The player is fetched and checked anew each frame, as it may vanish or halt between frames.
    // With rows at 1 and 3 seconds and a pause at 2, the next play raises only the second.
    if (!player || player->GetState() != engine::TimelinePlayer::PlayState::Playing) co_return;
    for (TimelineEvent& row : _timelineEvents) {
      // Tests for time reached, not equality, because frames step over exact times: a row at 1.5
      // is raised by a frame at 1.52. Rows passed in the same frame are raised in list order, not
      // by Time.
      if (player->GetTime() < row.Time || row.IsInvoked) continue;
      row.Event.Invoke();
      row.IsInvoked = true;
    }
    co_yield nullptr;
  }
}

}  // namespace core
