/*
 * Carries out the handle's calls by looking up the tween's core anew each time, then changing it
 * or passing it to the world's runner. A dead handle, or having no current world, yields a null
 * core: setters and controls then do nothing and queries give 0, false or empty. Do not keep a
 * core beyond one call, since the tween can be killed in between.
 */
#include "engine/tweening/tween.h"

#include <cmath>

#include "engine/base/hash.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/tweening/tween_runner.h"

namespace engine {

namespace {

TweenRunner* Runner() {
  World* world = World::TryCurrent();
  return world ? &world->Get<TweenRunner>() : nullptr;
}

}  // namespace

TweenCore* Tween::Core() const {
  // Slot 0 means no tween, which is what a default handle holds, so the runner is not asked.
  TweenRunner* runner = _slot ? Runner() : nullptr;
  return runner ? runner->Resolve(_slot, _generation) : nullptr;
}

bool Tween::IsActive() const {
  return Core() != nullptr;
}
bool Tween::IsPlaying() const {
  TweenCore* core = Core();
  return core && core->playing && !core->complete;
}
bool Tween::IsComplete() const {
  TweenCore* core = Core();
  return core && core->complete;
}

// Statements in the body are separated by semicolons; a comma outside parentheses would begin
// another macro argument.
#define TWEEN_SETTER(signature, body) \
  Tween& Tween::signature {           \
    if (TweenCore* core = Core()) {   \
      body;                           \
    }                                 \
    return *this;                     \
  }
// Values are brought into range as they are stored: SetLoops(-5) gives -1, SetLoops(0) gives 1,
// and a negative delay becomes 0 and counts as done. A Curve is copied, so later changes to the
// caller's curve do not reach the tween.
TWEEN_SETTER(SetEase(Ease ease), core->ease = ease)
TWEEN_SETTER(SetEase(const Curve& curve), core->ease = Ease::Custom;
             core->curve = std::make_shared<const Curve>(curve))
TWEEN_SETTER(SetLoops(int loops, LoopType type), core->loops = loops < 0 ? -1 : std::max(loops, 1);
             core->loopType = type)
TWEEN_SETTER(SetDelay(float seconds), core->delay = std::max(0.0f, seconds);
             core->delayDone = core->delay <= 0)
TWEEN_SETTER(SetRelative(bool relative), core->relative = relative)
TWEEN_SETTER(From(), core->from = true)
TWEEN_SETTER(SetSpeedBased(bool speedBased), core->speedBased = speedBased)
TWEEN_SETTER(SetUpdate(UpdateType type, bool ignoreTimeScale), core->updateType = type;
             core->ignoreTimeScale = ignoreTimeScale)
TWEEN_SETTER(SetId(int32_t id), core->id = id)
TWEEN_SETTER(SetId(std::string_view id), core->id = StableHash(id))
TWEEN_SETTER(SetTarget(const Object* target), core->hasTarget = target != nullptr;
             core->target = const_cast<Object*>(target))
TWEEN_SETTER(SetAutoKill(bool autoKill), core->autoKill = autoKill)
TWEEN_SETTER(OnStart(Delegate<> callback), core->onStart = std::move(callback))
TWEEN_SETTER(OnUpdate(Delegate<> callback), core->onUpdate = std::move(callback))
TWEEN_SETTER(OnStepComplete(Delegate<> callback), core->onStepComplete = std::move(callback))
TWEEN_SETTER(OnComplete(Delegate<> callback), core->onComplete = std::move(callback))
TWEEN_SETTER(OnKill(Delegate<> callback), core->onKill = std::move(callback))
#undef TWEEN_SETTER

void Tween::Kill(bool complete) {
  // Runner() cannot be null here, because Core() has just found the tween through it.
  if (TweenCore* core = Core()) Runner()->Kill(*core, complete);
}
void Tween::Pause() {
  if (TweenCore* core = Core()) core->playing = false;
}
void Tween::Play() {
  // Sets only the flag: a completed tween that was kept still reports false from IsPlaying.
  if (TweenCore* core = Core()) core->playing = true;
}
void Tween::Restart(bool includeDelay) {
  if (TweenCore* core = Core()) Runner()->Restart(*core, includeDelay);
}
void Tween::Goto(float time, bool andPlay) {
  TweenCore* core = Core();
  if (!core) return;
  // The jump can end and kill the tween, and its slot may then serve another one. The generation
  // is noted first so that the playing flag is not set on that newcomer.
  uint32_t generation = core->generation;
  // The given time leaves the delay out, so any remaining delay is skipped.
  core->delayDone = true;
  Runner()->GotoElapsed(*core, time);
  if (core->alive && core->generation == generation) core->playing = andPlay;
}
void Tween::Complete() {
  TweenCore* core = Core();
  // Endless loops have an infinite total, so there is no end to jump to.
  if (!core || !std::isfinite(core->TotalDuration())) return;
  core->delayDone = true;
  Runner()->GotoElapsed(*core, core->TotalDuration());
}
void Tween::ForceInit() {
  if (TweenCore* core = Core()) Runner()->Startup(*core);
}

float Tween::ElapsedDirectionalPercentage() const {
  TweenCore* core = Core();
  if (!core) return 0;
  int loop = 0;
  float position = 0;
  Runner()->LoopAndPosition(*core, loop, position);
  // A tween of zero length counts as fully played, which also avoids dividing by zero.
  float fraction = core->duration > 0 ? position / core->duration : 1.0f;
  // Loops count from 0, so the odd ones run backwards: a quarter into loop 1 gives 0.75.
  return core->loopType == LoopType::Yoyo && loop % 2 == 1 ? 1 - fraction : fraction;
}
float Tween::ElapsedPercentage(bool includeLoops) const {
  float duration = GetDuration(includeLoops);
  // Without this test a dead handle, whose duration is 0, would fall through to 1 below.
  if (!IsActive()) return 0;
  // Zero length gives 1, and so does an endless tween when loops are included, as no fraction of
  // infinity is useful.
  return duration > 0 && std::isfinite(duration) ? GetElapsed(includeLoops) / duration : 1.0f;
}
float Tween::GetPosition() const {
  return GetElapsed(false);
}
float Tween::GetDuration(bool includeLoops) const {
  TweenCore* core = Core();
  if (!core) return 0;
  return includeLoops ? core->TotalDuration() : core->duration;
}
float Tween::GetElapsed(bool includeLoops) const {
  TweenCore* core = Core();
  if (!core) return 0;
  // Elapsed time runs on across loops; the code below reduces it to the position within the
  // current one.
  if (includeLoops) return core->elapsed;
  int loop = 0;
  float position = 0;
  Runner()->LoopAndPosition(*core, loop, position);
  return position;
}
int Tween::GetLoops() const {
  TweenCore* core = Core();
  return core ? core->loops : 0;
}
std::optional<int32_t> Tween::GetId() const {
  TweenCore* core = Core();
  // Empty both for a dead handle and for a live tween that has no id.
  return core ? core->id : std::nullopt;
}

}  // namespace engine
