#include "game/ball/ball_respawn.h"

#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace game {

void BallRespawn::Describe(engine::TypeBuilder<BallRespawn>& type) {
  using T = BallRespawn;
  type.Base<engine::Component>()
      .Field("_rigidbody", &T::_rigidbody)
      .Field("_trailRenderer", &T::_trailRenderer)
      .Property("SpawnPosition", &T::GetSpawnPosition)
      .Operation("Respawn", &T::Respawn);
}

void BallRespawn::OnStart() {
  _spawnPosition = GetTransform().GetPosition();
  _spawnRotation = GetTransform().GetRotation();
}

void BallRespawn::Respawn() {
  GetTransform().SetPositionAndRotation(_spawnPosition, _spawnRotation);
  if (engine::Rigidbody* body = _rigidbody.Get()) {
    body->SetVelocity(engine::Vector3(0));
    body->SetAngularVelocity(engine::Vector3(0));
  }
  if (engine::TrailRenderer* trail = _trailRenderer.Get()) trail->Clear();
}

}  // namespace game
