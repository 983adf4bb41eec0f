/*
 * Runs a delegate at a chosen point of the frame, backed by either a stream subscription or a
 * routine. Start clears both handles before it fills one, so a handle pair carries at most one
 * tick, and Stop needs no knowledge of which kind was running.
 */
#include "game/behaviours/update_tick.h"

#include "engine/scene/world.h"

namespace game {

void UpdateTick::Start(engine::Component& owner, core::UpdateTypes type, engine::Delegate<> tick) {
  Start(owner, type, std::move(tick), _subscription, _routine);
}

void UpdateTick::Stop(engine::Component& owner) {
  Stop(owner, _subscription, _routine);
}

void UpdateTick::Start(engine::Component& owner, core::UpdateTypes type, engine::Delegate<> tick,
                       engine::Subscription& subscription, engine::RoutineHandle& routine) {
  Stop(owner, subscription, routine);
  switch (type) {
    case core::UpdateTypes::PhysicsStep:
      subscription = engine::Streams::Subscribe(owner.GetWorld(), engine::StreamKind::PhysicsStep, tick);
      break;
    case core::UpdateTypes::AfterFrame:
      subscription = engine::Streams::Subscribe(owner.GetWorld(), engine::StreamKind::AfterFrame, tick);
      break;
    case core::UpdateTypes::EndOfFrame:
      routine = owner.StartRoutine(EndOfFrameLoop(tick));
      break;
    // A value without a case of its own ticks once per frame.
    default:
      subscription = engine::Streams::Subscribe(owner.GetWorld(), engine::StreamKind::Frame, tick);
      break;
  }
}

void UpdateTick::Stop(engine::Component& owner, engine::Subscription& subscription,
                      engine::RoutineHandle& routine) {
  subscription.Dispose();
  subscription = {};
  if (routine) owner.StopRoutine(routine);
  routine = {};
}

engine::Routine UpdateTick::EndOfFrameLoop(engine::Delegate<> tick) {
  for (;;) {
    // The wait comes first, so starting never ticks at once. The loop has no exit of its own; Stop
    // ends it through StopRoutine.
    co_yield engine::Wait::EndOfFrame();
    tick.Invoke();
  }
}

float TickDeltaTime(const engine::Component& owner, core::UpdateTypes type) {
  const engine::FrameTime& time = owner.GetWorld().Time();
  // Only the physics step uses the fixed length; after-frame and end-of-frame ticks use the
  // frame's delta.
  return static_cast<float>(type == core::UpdateTypes::PhysicsStep ? time.fixedDeltaTime : time.deltaTime);
}

}  // namespace game
