// Tween: a handle to one running tween or sequence of the current world.
//
// The world's TweenRunner owns every tween; a handle holds a slot and a generation, so it tests
// false once its tween is killed or completed (auto-kill), and every call on a dead handle does
// nothing. Setters return the handle so options chain. A tween never completes inside the call
// that made it: it first moves in the next update pass of its update type. A tween with a target
// whose object is destroyed is killed silently, without callbacks. Callbacks are Delegates: one
// of each kind per tween, a new one replaces the old.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/delegate.h"
#include "engine/tweening/ease.h"

namespace engine {

class Object;
struct TweenCore;

enum class LoopType : int32_t { Restart, Yoyo, Incremental };
/// When a tween moves: each frame after the update hooks, after the late-update hooks, in each
/// physics step, or only through Tweens::ManualUpdate.
enum class UpdateType : int32_t { Normal, Late, Fixed, Manual };

class Tween {
 public:
  Tween() = default;

  bool IsActive() const;
  /// Active, not paused and not complete.
  bool IsPlaying() const;
  bool IsComplete() const;
  explicit operator bool() const { return IsActive(); }
  friend bool operator==(const Tween&, const Tween&) = default;

  // Options (before the tween starts, unless noted).
  Tween& SetEase(Ease ease);
  Tween& SetEase(const Curve& curve);
  /// `loops` -1 loops for ever; 0 and 1 play once.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  /// The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  /// Plays from the end value to the value the target has at the start.
  Tween& From();
  /// The duration is a speed: units (degrees for rotations) per second.
  Tween& SetSpeedBased(bool speedBased = true);
  Tween& SetUpdate(UpdateType type, bool ignoreTimeScale = false);
  Tween& SetUpdate(bool ignoreTimeScale) { return SetUpdate(UpdateType::Normal, ignoreTimeScale); }
  Tween& SetId(int32_t id);
  /// The stable hash of the text.
  Tween& SetId(std::string_view id);
  /// The object the tween acts on: killed with it, found by Tweens::KillTarget.
  Tween& SetTarget(const Object* target);
  /// Whether completing also kills (default true); a kept tween can restart.
  Tween& SetAutoKill(bool autoKill);

  Tween& OnStart(Delegate<> callback);         // when it first starts moving, after the delay
  Tween& OnUpdate(Delegate<> callback);        // after each move
  Tween& OnStepComplete(Delegate<> callback);  // at the end of each loop
  Tween& OnComplete(Delegate<> callback);      // at the end of the last loop
  Tween& OnKill(Delegate<> callback);          // when killed (not when its target died)

  // Control.
  void Kill(bool complete = false);
  void Pause();
  void Play();
  void Restart(bool includeDelay = true);
  /// Jumps to `time` seconds (loops included, delay excluded), then plays or pauses.
  void Goto(float time, bool andPlay = false);
  /// Jumps to the end; nothing for endless loops.
  void Complete();
  /// Starts the tween now: its start values are read from the target at once.
  void ForceInit();

  // Queries (0 or empty on a dead handle).
  /// The played fraction of the current loop; 1 to 0 in a yoyo's backward loops.
  float ElapsedDirectionalPercentage() const;
  float ElapsedPercentage(bool includeLoops = true) const;
  /// Seconds into the current loop.
  float GetPosition() const;
  /// Seconds; infinity for endless loops.
  float GetDuration(bool includeLoops = true) const;
  float GetElapsed(bool includeLoops = true) const;
  int GetLoops() const;
  std::optional<int32_t> GetId() const;

 protected:
  friend class TweenRunner;
  TweenCore* Core() const;
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

/// A tween made of tweens placed on one timeline; it owns them from then on.
class Sequence : public Tween {
 public:
  Sequence() = default;
  /// At the end of the timeline.
  Sequence& Append(Tween tween);
  /// At the start of the tween placed last.
  Sequence& Join(Tween tween);
  /// At `time` seconds.
  Sequence& Insert(float time, Tween tween);
  Sequence& AppendInterval(float seconds);

 private:
  friend class TweenRunner;
};

}  // namespace engine
