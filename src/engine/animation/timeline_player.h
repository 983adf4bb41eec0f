// TimelinePlayer: plays a TimelineAsset on its object's clock and tells listeners when it is
// played, paused and stopped, and which markers its time passes.
//
// Time advances after the update hooks, on scaled or unscaled frame time. At the end, a Hold
// player stays playing at the end, a Loop player wraps (markers fire again each lap), a None
// player stops (raising OnStopped). Stop puts the time back to 0. Disabling the component pauses
// the clock without raising events; a player without an asset plays for no time.
#pragma once

#include <string>

#include "engine/animation/timeline.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace engine {

class TimelinePlayer final : public Component {
 public:
  enum class PlayState : int32_t { Paused, Playing };
  enum class WrapMode : int32_t { Hold, Loop, None };
  static void Describe(TypeBuilder<TimelinePlayer>& type);

  void Play();
  void Pause();
  void Stop();
  PlayState GetState() const { return _state; }
  bool GetPlayOnAwake() const { return _playOnAwake; }
  /// Seconds into the timeline.
  double GetTime() const { return _time; }
  /// Jumps without firing the markers jumped over.
  void SetTime(double seconds) { _time = seconds; }
  double GetDuration() const;
  void SetWrapMode(WrapMode mode) { _wrapMode = mode; }
  void SetAsset(TimelineAsset* asset) { _asset = asset; }

  Event<> OnPlayed;
  Event<> OnPaused;
  Event<> OnStopped;
  /// A marker's name, as the time passes it.
  Event<std::string> OnMarker;

 private:
  void OnStart() override;
  void OnLateUpdate() override;
  void FireMarkers(double from, double to);

  Ref<TimelineAsset> _asset;
  bool _playOnAwake = true;
  WrapMode _wrapMode = WrapMode::Hold;
  bool _ignoreTimeScale = false;
  PlayState _state = PlayState::Paused;
  double _time = 0;
};

}  // namespace engine
