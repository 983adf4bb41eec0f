/*
 * Records the ball's pose once at start and, on each respawn, moves it back there, stops its body
 * and clears its trail. A respawn called before the start uses the field defaults: position zero
 * and no rotation.
 */
#include "game/ball/ball_respawn.h"

#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace game {

void BallRespawn::Describe(engine::TypeBuilder<BallRespawn>& type) {
  using T = BallRespawn;
  type.Base<engine::Component>()
      .Field("_rigidbody", &T::_rigidbody)
      .Note(
          "The ball's body, stopped (linear and angular velocity zero) on respawn; none moves only the "
          "transform.")
      .Field("_trailRenderer", &T::_trailRenderer)
      .Note("The ball's trail, cleared on respawn; none clears nothing.")
      .Property("SpawnPosition", &T::GetSpawnPosition)
      .Note("Where the ball was when it started, in world metres; a respawn puts it back there.")
      .Operation("Respawn", &T::Respawn)
      .Note("Puts the ball back at its start pose, at rest, with its trail cleared.");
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
  // Cleared after the move, so that the jump from the old place to the spawn point leaves no
  // streak in the trail.
  if (engine::TrailRenderer* trail = _trailRenderer.Get()) trail->Clear();
}

}  // namespace game
