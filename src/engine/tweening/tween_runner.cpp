/*
 * Hands out tween slots and drives the passes that move them. The constructor hooks three passes
 * into the world's frame; each walks the creation order, resolves every entry by slot and
 * generation, and advances the ones of its update type. Entries of dead tweens stay in place until
 * an outermost pass begins outside a callback, and are dropped then. The pass and call depths
 * guard this: both hold back the cleanup, and the call depth also holds back slot reuse.
 */
#include "engine/tweening/tween_runner.h"

#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace engine {

// Zero loops count as one and a negative count never ends: 2 seconds with 3 loops last 6, with -1
// loops the total is infinite.
float TweenCore::TotalDuration() const {
  if (loops < 0) return std::numeric_limits<float>::infinity();
  return duration * static_cast<float>(std::max(loops, 1));
}

TweenRunner::TweenRunner() {
  _slots.push_back(std::make_unique<TweenCore>());
  World& world = World::Current();
  world.AddSystem(FramePhase::BeforeStep, [this, &world] {
    // The fixed step goes in as both deltas, so ignoreTimeScale makes no difference to Fixed
    // tweens.
    auto step = static_cast<float>(world.Time().fixedDeltaTime);
    RunPass(UpdateType::Fixed, step, step);
  });
  world.AddSystem(FramePhase::AfterUpdate, [this, &world] {
    RunPass(UpdateType::Normal, static_cast<float>(world.Time().deltaTime),
            static_cast<float>(world.Time().unscaledDeltaTime));
  });
  world.AddSystem(FramePhase::AfterLateUpdate, [this, &world] {
    RunPass(UpdateType::Late, static_cast<float>(world.Time().deltaTime),
            static_cast<float>(world.Time().unscaledDeltaTime));
  });
}

uint32_t TweenRunner::Allocate() {
  uint32_t slot;
  // While a callback runs, its own slot may already be on the free list; reusing it would
  // overwrite the delegate being invoked, so a new slot is added instead.
  if (_callDepth == 0 && !_free.empty()) {
    slot = _free.back();
    _free.pop_back();
  } else {
    slot = static_cast<uint32_t>(_slots.size());
    _slots.push_back(std::make_unique<TweenCore>());
  }
  TweenCore& core = *_slots[slot];
  // The generation must survive the reset, or handles to the slot's earlier tween would match the
  // new one.
  uint32_t generation = core.generation;
  core = TweenCore{};
  core.generation = generation;
  core.slot = slot;
  core.alive = true;
  _order.push_back({slot, generation});
  return slot;
}

Tween TweenRunner::Create(TweenValues values, float duration) {
  uint32_t slot = Allocate();
  TweenCore& core = *_slots[slot];
  core.values = std::move(values);
  core.duration = std::max(0.0f, duration);
  return HandleOf(core);
}

Sequence TweenRunner::CreateSequence() {
  TweenCore& core = *_slots[Allocate()];
  core.isSequence = true;
  Sequence sequence;
  Tween handle = HandleOf(core);
  sequence._slot = handle._slot;
  sequence._generation = handle._generation;
  return sequence;
}

Tween TweenRunner::HandleOf(const TweenCore& core) const {
  Tween handle;
  handle._slot = core.slot;
  handle._generation = core.generation;
  return handle;
}

TweenCore* TweenRunner::Resolve(uint32_t slot, uint32_t generation) {
  if (slot == 0 || slot >= _slots.size()) return nullptr;
  TweenCore* core = _slots[slot].get();
  return core->alive && core->generation == generation ? core : nullptr;
}

void TweenRunner::Compact() {
  std::erase_if(_order, [this](const Entry& entry) {
    TweenCore* core = Resolve(entry.slot, entry.generation);
    return !core || core->nested;
  });
  for (uint32_t slot : _free) {
    // Dead tweens let go of what their callbacks hold once no callback can be running.
    TweenCore& core = *_slots[slot];
    if (core.values.get || core.values.getRotation || core.onKill || core.onComplete || core.onUpdate) {
      uint32_t generation = core.generation;
      core = TweenCore{};
      core.generation = generation;
      core.slot = slot;
    }
  }
}

void TweenRunner::RunPass(UpdateType type, float deltaTime, float unscaledDeltaTime) {
  if (_passDepth == 0 && _callDepth == 0) Compact();
  ++_passDepth;
  // Tweens made during the pass wait for the next one.
  size_t count = _order.size();
  // Indexing matters here, since a callback that makes a tween can grow _order; resolving at each
  // step skips tweens killed earlier in the pass.
  for (size_t i = 0; i < count; ++i) {
    TweenCore* core = Resolve(_order[i].slot, _order[i].generation);
    if (!core || core->nested || core->updateType != type) continue;
    if (TargetDied(*core)) continue;
    Advance(*core, core->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
  }
  --_passDepth;
}

bool TweenRunner::TargetDied(TweenCore& core) {
  if (!core.hasTarget || core.target.Get()) return false;
  Kill(core, false, true);
  return true;
}

bool TweenRunner::Call(TweenCore& core, const Delegate<>& callback) {
  if (!callback) return core.alive;
  uint32_t generation = core.generation;
  ++_callDepth;
  try {
    callback.Invoke();
  } catch (const std::exception& error) {
    Log::Error("a tween callback failed: {}", error.what());
  }
  --_callDepth;
  // False tells the caller to stop working on this tween. A logged exception counts as a normal
  // return, so the tween goes on.
  return core.alive && core.generation == generation;
}

}  // namespace engine
