/*
 * Builds a sequence's timeline by giving each child tween a start time. Append, Join and Insert
 * differ only in the start they pass to Place, which stretches the sequence to the latest child's
 * end.
 */
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/tweening/tween_runner.h"

namespace engine {

void TweenRunner::Place(TweenCore& sequence, Tween child, float start) {
  TweenCore* inner = child.Core();
  if (sequence.started || !inner || inner == &sequence || inner->nested || inner->started) {
    Log::Warning("a tween that has started or is placed already cannot join a sequence");
    return;
  }
  // An endless child would make the sequence's duration infinite, leaving no end to append at.
  if (inner->loops < 0) {
    Log::Warning("an endless tween in a sequence plays once");
    inner->loops = 1;
  }
  // Must precede TotalDuration below, as the duration of such a tween is a speed until then. Its
  // start values are therefore read now.
  if (inner->speedBased) Startup(*inner);
  inner->nested = true;
  // Join passes -1 to ask for this; Insert clamps its time to 0, so it cannot get here by
  // accident.
  if (start < 0) start = sequence.lastChildStart;
  // The delay moves into the start: a 1 second tween with delay 0.5 appended at 2 starts at 2.5
  // and ends at 3.5, and a Join after it starts at 2.5 too.
  start += inner->delay;
  inner->delay = 0;
  inner->delayDone = true;
  sequence.children.push_back({child, start});
  sequence.lastChildStart = start;
  sequence.duration = std::max(sequence.duration, start + inner->TotalDuration());
}

namespace {

TweenRunner& Runner() {
  return World::Current().Get<TweenRunner>();
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
  if (TweenCore* core = Core()) Runner().Place(*core, tween, core->duration);
  return *this;
}
Sequence& Sequence::Join(Tween tween) {
  if (TweenCore* core = Core()) Runner().Place(*core, tween, -1);
  return *this;
}
Sequence& Sequence::Insert(float time, Tween tween) {
  if (TweenCore* core = Core()) Runner().Place(*core, tween, std::max(0.0f, time));
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  TweenCore* core = Core();
  // Only the end moves, so the next Append leaves a gap while Join still lines up with the last
  // tween.
  if (core && !core->started) core->duration += std::max(0.0f, seconds);
  return *this;
}

}  // namespace engine
