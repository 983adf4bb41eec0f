#include "game/behaviours/update_tick.h"

#include "engine/scene/world.h"

namespace game {

void UpdateTick::Start(engine::Component& owner, core::UpdateTypes type, engine::Delegate<> tick) {
  Stop(owner);
  switch (type) {
    case core::UpdateTypes::PhysicsStep:
      _subscription = engine::Streams::Subscribe(owner.GetWorld(), engine::StreamKind::PhysicsStep, tick);
      break;
    case core::UpdateTypes::AfterFrame:
      _subscription = engine::Streams::Subscribe(owner.GetWorld(), engine::StreamKind::AfterFrame, tick);
      break;
    case core::UpdateTypes::EndOfFrame:
      _routine = owner.StartRoutine(EndOfFrameLoop(tick));
      break;
    default:
      _subscription = engine::Streams::Subscribe(owner.GetWorld(), engine::StreamKind::Frame, tick);
      break;
  }
}

void UpdateTick::Stop(engine::Component& owner) {
  _subscription.Dispose();
  _subscription = {};
  if (_routine) owner.StopRoutine(_routine);
  _routine = {};
}

engine::Routine UpdateTick::EndOfFrameLoop(engine::Delegate<> tick) {
  for (;;) {
    co_yield engine::Wait::EndOfFrame();
    tick.Invoke();
  }
}

float TickDeltaTime(const engine::Component& owner, core::UpdateTypes type) {
  const engine::FrameTime& time = owner.GetWorld().Time();
  return static_cast<float>(type == core::UpdateTypes::PhysicsStep ? time.fixedDeltaTime : time.deltaTime);
}

}  // namespace game
