// PoolObject: the mark a pooled object carries: whether it is handed out, and the events of its
// hand-out (raised one frame later) and its return (raised at once).
#pragma once

#include "engine/base/event.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace core {

class PoolObject final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PoolObject>& type);

  /// Marks it handed out, activates its object when switching, and raises OnObjectSpawned at the
  /// next frame.
  void Spawn();
  /// Marks it free, deactivates its object when switching, and raises OnObjectDespawned now.
  void Despawn();
  bool IsSpawned() const { return _isSpawned; }

  bool SwitchSceneObjectActivation = true;
  engine::Event<> OnObjectSpawned;
  engine::Event<> OnObjectDespawned;

 private:
  bool _isSpawned = false;
};

}  // namespace core
