// UpdateTick: calls one member of a component at the moment an UpdateTypes value names, until the
// component is destroyed or the tick is stopped: each frame, each physics step, after the frame's
// updates (streams), or at the end of each frame (a routine of the component whose first pass
// only waits, so it rests while the object is inactive).
#pragma once

#include "core/events/names.h"
#include "engine/base/delegate.h"
#include "engine/base/routine.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"
#include "engine/scene/streams.h"

namespace game {

class UpdateTick {
 public:
  void Start(engine::Component& owner, core::UpdateTypes type, engine::Delegate<> tick);
  void Stop(engine::Component& owner);
  /// The same for an owner that keeps the subscription and the routine itself.
  static void Start(engine::Component& owner, core::UpdateTypes type, engine::Delegate<> tick,
                    engine::Subscription& subscription, engine::RoutineHandle& routine);
  static void Stop(engine::Component& owner, engine::Subscription& subscription,
                   engine::RoutineHandle& routine);

 private:
  static engine::Routine EndOfFrameLoop(engine::Delegate<> tick);

  engine::Subscription _subscription;
  engine::RoutineHandle _routine;
};

/// The scaled seconds one tick of `type` stands for.
float TickDeltaTime(const engine::Component& owner, core::UpdateTypes type);

}  // namespace game
