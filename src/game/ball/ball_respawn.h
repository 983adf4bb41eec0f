// BallRespawn: puts the ball back where it was spawned, at rest, ready to be thrown again. The
// ball's template wires Respawn to "OnPlayerRevive": a revive that follows a death over a gap or
// below the level would otherwise hand back a ball that goes on falling.
//
// The spawn pose is the object's pose when the component starts (the spawner has placed the
// ball by then). The component refers to the ball's body and trail, both on the ball's own
// template; without a body only the transform moves.
#pragma once

#include "engine/base/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/component.h"

namespace game {

class BallRespawn final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BallRespawn>& type);

  /// Back to the spawn pose with no linear or angular velocity; the trail is forgotten.
  void Respawn();

  engine::Vector3 GetSpawnPosition() const { return _spawnPosition; }

  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::TrailRenderer> _trailRenderer;

 private:
  void OnStart() override;

  engine::Vector3 _spawnPosition{0};
  engine::Quaternion _spawnRotation = engine::math::Identity();
};

}  // namespace game
