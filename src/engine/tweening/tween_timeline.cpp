// The timeline of one tween: start, moves, loops, completion and kill.
#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/tweening/tween_runner.h"

namespace engine {

namespace {

// Straight-line length over the lanes, or the angle for a rotation. From (0, 0) to (3, 4) is 5,
// which at a speed of 2 lasts 2.5 seconds.
float Distance(const TweenValues& values) {
  if (values.lanes == 0) return math::Angle(values.startRotation, values.endRotation);
  return glm::length(values.end - values.start);
}

}  // namespace

void TweenRunner::Startup(TweenCore& core) {
  // Running once keeps a relative end from being added twice and a speed from being converted to a
  // duration twice.
  if (core.started) return;
  core.started = true;
  if (core.isSequence) return;
  TweenValues& v = core.values;
  if (v.lanes == 0) {
    Quaternion current = v.getRotation();
    Quaternion end = core.relative ? current * v.endRotation : v.endRotation;
    v.startRotation = core.from ? end : current;
    v.endRotation = core.from ? current : end;
  } else {
    Vector4 current = v.get();
    Vector4 end = core.relative ? current + v.end : v.end;
    // With a current value of 2 and a relative end of 3, the end is 5; `from` then swaps the two,
    // so the tween runs from 5 back to 2.
    v.start = core.from ? end : current;
    v.end = core.from ? current : end;
  }
  if (core.speedBased) {
    float speed = core.duration;
    core.duration = speed > 0 ? Distance(v) / speed : 0;
  }
  if (core.from && !TargetDied(core)) Evaluate(core, 0, 0);
}

void TweenRunner::Advance(TweenCore& core, float delta) {
  if (!core.playing || core.complete) return;
  if (!core.delayDone) {
    core.delayElapsed += delta;
    if (core.delayElapsed < core.delay) return;
    // Time beyond the delay is not lost: with 0.4 of a 0.5 second delay waited, a delta of 0.2
    // moves the tween by 0.1.
    delta = core.delayElapsed - core.delay;
    core.delayDone = true;
  }
  Startup(core);
  GotoElapsed(core, core.elapsed + delta);
}

void TweenRunner::LoopAndPosition(const TweenCore& core, int& loop, float& position) const {
  float total = core.TotalDuration();
  // The end belongs to the last loop, not to a new one at 0. With 3 loops of 2 seconds, 5 elapsed
  // gives loop 2 at position 1, and 6 gives loop 2 at position 2.
  if (core.elapsed >= total) {
    loop = std::max(core.loops, 1) - 1;
    position = core.duration;
    return;
  }
  loop = core.duration > 0 ? static_cast<int>(std::floor(core.elapsed / core.duration)) : 0;
  position = core.elapsed - static_cast<float>(loop) * core.duration;
}

void TweenRunner::GotoElapsed(TweenCore& core, float elapsed) {
  Startup(core);
  float total = core.TotalDuration();
  // Counts the loops already finished, so it must be read before elapsed changes. With 2 second
  // loops, moving from 3.5 to 4.5 raises onStepComplete once; moving back raises none.
  int before = core.duration > 0 ? static_cast<int>(std::floor(core.elapsed / core.duration)) : 0;
  if (core.complete) before = std::max(core.loops, 1);
  // Frame deltas summed in floats fall just short of a whole duration.
  if (elapsed > total - 1e-5f) elapsed = total;
  core.elapsed = std::clamp(elapsed, 0.0f, total);
  bool reachedEnd = core.elapsed >= total;
  if (!core.startCalled) {
    core.startCalled = true;
    if (!Call(core, core.onStart)) return;
  }
  int loop = 0;
  float position = 0;
  LoopAndPosition(core, loop, position);
  // onStart may have destroyed the target, and a sequence's children get no check from the pass.
  if (TargetDied(core)) return;
  Evaluate(core, loop, position);
  if (!core.alive) return;
  // At the end `loop` is still the last index, so the full count is used to raise the last loop's
  // step too.
  int after = reachedEnd ? std::max(core.loops, 1) : loop;
  if (!Call(core, core.onUpdate)) return;
  for (int i = before; i < after; ++i)
    if (!Call(core, core.onStepComplete)) return;
  if (!reachedEnd) {
    core.complete = false;
    return;
  }
  // A tween moved to its end again does not raise onComplete twice; moving it back before the end
  // re-arms it.
  if (core.complete) return;
  core.complete = true;
  if (!Call(core, core.onComplete)) return;
  // A finished child stays alive, so that its sequence can rewind and replay it.
  if (core.autoKill && !core.nested) Kill(core, false);
}

void TweenRunner::Evaluate(TweenCore& core, int loop, float position) {
  float fraction = core.duration > 0 ? position / core.duration : 1.0f;
  bool backwards = core.loopType == LoopType::Yoyo && loop % 2 == 1;
  // Flipping before the ease makes the way back retrace the same curve: a quarter into an odd loop
  // shows the value at three quarters.
  if (backwards) fraction = 1 - fraction;
  if (core.isSequence) {
    EvaluateSequence(core, fraction * core.duration, backwards);
    return;
  }
  float eased = EvaluateEase(core.ease, fraction, core.curve.get());
  TweenValues& v = core.values;
  int shift = core.loopType == LoopType::Incremental ? loop : 0;
  if (v.lanes == 0) {
    Quaternion step = glm::inverse(v.startRotation) * v.endRotation;
    Quaternion start = v.startRotation;
    if (shift > 0)
      start = start * glm::angleAxis(glm::angle(step) * static_cast<float>(shift), glm::axis(step));
    v.setRotation(glm::normalize(glm::slerp(start, start * step, eased)));
    return;
  }
  // Each Incremental loop starts where the last one ended: from 0 to 10, loop 2 at eased 0.5 gives
  // 20 + 5 = 25.
  Vector4 offset = (v.end - v.start) * static_cast<float>(shift);
  v.set(v.start + offset + (v.end - v.start) * eased);
}

void TweenRunner::EvaluateSequence(TweenCore& core, float position, bool) {
  // Moving forward, children are shown in timeline order; moving back, in reverse, so that
  // the child placed first has the last word on a value that several children share.
  bool forward = position >= core.sequencePosition;
  // A restarting loop also counts as moving back: in a 4 second sequence, going from 3.8 to 0.1
  // rewinds the children in reverse order.
  core.sequencePosition = position;
  size_t count = core.children.size();
  uint32_t generation = core.generation;
  for (size_t k = 0; k < count; ++k) {
    const TweenCore::Child& child = core.children[forward ? k : count - 1 - k];
    TweenCore* inner = child.tween.Core();
    if (!inner) continue;
    float local = position - child.start;
    // A child whose time has not come is left unstarted, so its start value is read only when the
    // sequence reaches it. One that has started is put back to its beginning.
    if (local < 0 && !inner->started) continue;
    GotoElapsed(*inner, std::clamp(local, 0.0f, inner->TotalDuration()));
    if (!core.alive || core.generation != generation) return;
  }
}

void TweenRunner::Kill(TweenCore& core, bool complete, bool silently) {
  if (!core.alive) return;
  uint32_t generation = core.generation;
  // Endless tweens have no end to move to, so they are killed where they stand. The move itself
  // may kill the tween through autoKill or a callback, hence the check after it.
  if (complete && std::isfinite(core.TotalDuration()) && !core.complete) {
    core.delayDone = true;
    GotoElapsed(core, core.TotalDuration());
    if (!core.alive || core.generation != generation) return;
  }
  // Marked dead before the children and onKill are handled, so a nested Kill of this tween returns
  // at once.
  core.alive = false;
  ++core.generation;
  for (const TweenCore::Child& child : core.children)
    if (TweenCore* inner = child.tween.Core()) Kill(*inner, false, true);
  _free.push_back(core.slot);
  if (!silently && core.onKill) {
    ++_callDepth;
    try {
      core.onKill.Invoke();
    } catch (const std::exception& error) {
      Log::Error("a tween callback failed: {}", error.what());
    }
    --_callDepth;
  }
}

void TweenRunner::Restart(TweenCore& core, bool includeDelay) {
  core.playing = true;
  core.complete = false;
  if (includeDelay) {
    core.delayElapsed = 0;
    core.delayDone = core.delay <= 0;
  }
  // A tween that never started only has its time reset, so it still reads its start value on its
  // first move; a started one shows its start value now.
  if (core.started) {
    GotoElapsed(core, 0);
  } else {
    core.elapsed = 0;
  }
}

}  // namespace engine
