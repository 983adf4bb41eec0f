// TweenRunner: the world's tweens and their update passes.
//
// One per world (World::Get<TweenRunner>()), made on first use; it adds its passes to the frame
// loop then. It owns every tween in slots reused with a new generation. A pass moves the
// top-level tweens of one update type that existed when it began, in the order they were made;
// tweens killed during a pass are dropped after it. A sequence moves its own children. Moving a
// running tween allocates nothing.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/ref.h"
#include "engine/tweening/tween.h"

namespace engine {

/// The value a tween writes: up to four lanes (float, vectors, colours) or a rotation.
struct TweenValues {
  int lanes = 1;  // 0: a rotation
  std::function<Vector4()> get;
  std::function<void(const Vector4&)> set;
  std::function<Quaternion()> getRotation;
  std::function<void(Quaternion)> setRotation;
  Vector4 start{0}, end{0};
  Quaternion startRotation = math::Identity(), endRotation = math::Identity();
};

struct TweenCore {
  struct Child {
    Tween tween;
    float start = 0;
  };

  uint32_t generation = 1;
  uint32_t slot = 0;
  bool alive = false;
  bool nested = false;  // in a sequence: moved by it, never by a pass
  bool isSequence = false;
  TweenValues values;
  std::vector<Child> children;

  float duration = 0;  // one loop, seconds (a speed until start when speed-based)
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  std::shared_ptr<const Curve> curve;
  UpdateType updateType = UpdateType::Normal;
  bool ignoreTimeScale = false;
  bool relative = false;
  bool from = false;
  bool speedBased = false;
  bool autoKill = true;
  std::optional<int32_t> id;
  bool hasTarget = false;
  Ref<Object> target;
  Delegate<> onStart, onUpdate, onStepComplete, onComplete, onKill;

  bool started = false;
  bool playing = true;
  bool complete = false;
  bool delayDone = false;
  bool startCalled = false;
  float lastChildStart = 0;    // sequences: where Join places
  float sequencePosition = 0;  // sequences: the position last shown
  float delayElapsed = 0;
  float elapsed = 0;  // seconds, loops included, delay excluded

  float TotalDuration() const;
};

class TweenRunner {
 public:
  TweenRunner();

  Tween Create(TweenValues values, float duration);
  Sequence CreateSequence();
  TweenCore* Resolve(uint32_t slot, uint32_t generation);

  /// Moves the tweens of one update type by a scaled and an unscaled delta.
  void RunPass(UpdateType type, float deltaTime, float unscaledDeltaTime);

  // Steps of one tween, used by Tween's control calls and by sequences.
  void Startup(TweenCore& core);
  /// Moves to `elapsed` seconds (loops included), applying values and raising callbacks.
  void GotoElapsed(TweenCore& core, float elapsed);
  void Kill(TweenCore& core, bool complete, bool silently = false);
  void Restart(TweenCore& core, bool includeDelay);
  void Advance(TweenCore& core, float delta);
  void LoopAndPosition(const TweenCore& core, int& loop, float& position) const;

  template <class F>
  void ForEachActive(F&& visit) {
    for (auto& core : _slots)
      if (core->alive && !core->nested) visit(*core);
  }
  Tween HandleOf(const TweenCore& core) const;
  /// Puts `child` on a sequence's timeline at `start` (plus the child's delay); `start` < 0
  /// means at the start of the child placed last.
  void Place(TweenCore& sequence, Tween child, float start);
  TweenCore* CoreOf(const Tween& tween) const { return tween.Core(); }

 private:
  uint32_t Allocate();
  void Evaluate(TweenCore& core, int loop, float position);
  void EvaluateSequence(TweenCore& core, float position, bool backwards);
  bool TargetDied(TweenCore& core);
  /// Runs a callback; false when it killed the tween.
  bool Call(TweenCore& core, const Delegate<>& callback);
  void Compact();

  std::vector<std::unique_ptr<TweenCore>> _slots;  // slot 0 is never used
  std::vector<uint32_t> _free;
  struct Entry {
    uint32_t slot, generation;
  };
  std::vector<Entry> _order;  // top-level tweens in the order made
  int _passDepth = 0;
  int _callDepth = 0;  // while callbacks run, killed slots are not reused
};

}  // namespace engine
