/*
 * Holds the mover's setup, its pose access and the inputs that gather between steps. Forces and
 * launches are only stored here; Move consumes them on its next step with a positive dt. The pose
 * is kept twice, in the transform and in `_position` and `_rotation`: Adopt copies it in, Write
 * copies it out, and both note the transform's version so that Move can tell when other code has
 * moved the object.
 */
#include "engine/physics/character_mover.h"

#include "engine/base/type_registry.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

// Being a static member, this can take pointers to the private fields it lists.
void CharacterMover::Describe(TypeBuilder<CharacterMover>& type) {
  type.Base<Component>()
      .Field("_slopeLimit", &CharacterMover::_slopeLimit)
      .Note("The steepest ground in degrees the mover counts as walkable.")
      .Field("_stepOffset", &CharacterMover::_stepOffset)
      .Note("The highest step in metres the mover climbs onto; 0 or less climbs none.")
      .Field("_skin", &CharacterMover::_skin)
      .Note("The gap in metres the mover keeps from what it touches, so sweeps do not start inside.")
      .Field("_snapDistance", &CharacterMover::_snapDistance)
      .Note("How far below the capsule in metres walkable ground is snapped to while grounded.")
      .Field("_planeConstraint", &CharacterMover::_planeConstraint)
      .Note(
          "Keeps movement in a plane: None, across the X, Y or Z axis, or Custom (across the plane normal).")
      .Field("_planeNormal", &CharacterMover::_planeNormal)
      .Note("The normal of the Custom movement plane.")
      .Field("enablePhysicsInteraction", &CharacterMover::enablePhysicsInteraction)
      .Note("Lets the mover push the non-kinematic bodies it runs into.")
      .Field("physicsInteractionAffectsCharacters", &CharacterMover::physicsInteractionAffectsCharacters)
      .Note("Lets the mover push other characters' bodies too.")
      .Field("pushForceScale", &CharacterMover::pushForceScale)
      .Note(
          "Scales the push: 1 brings a body up to the mover's speed along the contact, whatever its mass; 0 "
          "pushes nothing.")
      .Field("impartPlatformMovement", &CharacterMover::impartPlatformMovement)
      .Note("Carries the mover along with the ground it stands on.")
      .Field("impartPlatformRotation", &CharacterMover::impartPlatformRotation)
      .Note("Turns the mover with the ground it stands on.")
      .Field("impartPlatformVelocity", &CharacterMover::impartPlatformVelocity)
      .Note("Gives the mover the ground's velocity when it leaves it.")
      .Operation("ClearAccumulatedForces", &CharacterMover::ClearAccumulatedForces)
      .Note("Drops the forces, velocity changes and launches gathered for the next move.");
}

void CharacterMover::OnAwake() {
  _capsule = GetSceneObject().GetComponent<CapsuleCollider>();
  // A missing capsule or body is added, so an object with neither still gets a working mover.
  if (!_capsule) _capsule = GetSceneObject().AddComponent<CapsuleCollider>();
  _body = GetSceneObject().GetComponent<Rigidbody>();
  if (!_body) _body = GetSceneObject().AddComponent<Rigidbody>();
  // The mover writes the pose itself; a dynamic body under gravity would be moved by the solver as
  // well.
  _body->SetIsKinematic(true);
  _body->SetUseGravity(false);
  Adopt();
}

void CharacterMover::OnOnEnable() {
  Physics::Install(GetWorld());
  Adopt();
}

void CharacterMover::Adopt() {
  Transform& t = GetTransform();
  _position = t.GetPosition();
  _rotation = t.GetRotation();
  _writtenVersion = t.GetVersion();
}

void CharacterMover::Write() {
  Transform& t = GetTransform();
  t.SetPositionAndRotation(_position, _rotation);
  // The version is read after the write, so the mover's own change does not look like an outside
  // one to Move.
  _writtenVersion = t.GetVersion();
}

Vector3 CharacterMover::GetPosition() const {
  return GetTransform().GetPosition();
}
void CharacterMover::SetPosition(Vector3 position, bool updateGround) {
  // Adopting first keeps a rotation that other code wrote since the last move; Write would
  // otherwise put the old cached one back.
  Adopt();
  _position = position;
  Write();
  // FindGround may snap `_position` down onto the ground, so the pose is written a second time.
  if (updateGround) FindGround(true), Write();
}
Quaternion CharacterMover::GetRotation() const {
  return GetTransform().GetRotation();
}
void CharacterMover::SetRotation(Quaternion rotation) {
  Adopt();
  _rotation = rotation;
  Write();
}

void CharacterMover::RotateTowards(Vector3 worldDirection, float maxDegrees, bool isPlanar) {
  if (isPlanar) worldDirection = math::ProjectOnPlane(worldDirection, math::kUp);
  // A direction with no length has no heading. This also catches a planar turn towards straight up
  // or down, which the projection reduces to zero.
  if (math::SqrMagnitude(worldDirection) < 1e-10f) return;
  Quaternion target =
      math::LookRotation(math::Normalized(worldDirection), isPlanar ? math::kUp : GetTransform().GetUp());
  SetRotation(math::RotateTowards(GetRotation(), target, maxDegrees));
}

float CharacterMover::GetRadius() const {
  return _capsule ? _capsule->GetRadius() : 0.5f;
}

void CharacterMover::AddForce(Vector3 force, ForceMode mode) {
  // The floor on the mass keeps the divisions below finite.
  float mass = _body ? std::max(_body->GetMass(), 1e-4f) : 1.0f;
  switch (mode) {
    // Force and Acceleration are multiplied by dt in Move, while Impulse and VelocityChange apply
    // whole. With a mass of 80, a force of 800 over 0.02 s adds 10 * 0.02 = 0.2 m/s; an impulse of
    // 160 adds 2 m/s.
    case ForceMode::Force:
      _pendingAcceleration += force / mass;
      break;
    case ForceMode::Acceleration:
      _pendingAcceleration += force;
      break;
    case ForceMode::Impulse:
      _pendingVelocityChange += force / mass;
      break;
    case ForceMode::VelocityChange:
      _pendingVelocityChange += force;
      break;
  }
}

void CharacterMover::AddExplosionForce(float magnitude, Vector3 origin, float radius, ForceMode mode) {
  Vector3 away = GetPosition() - origin;
  float distance = glm::length(away);
  if (radius > 0 && distance > radius) return;
  // The push fades linearly to nothing at the radius: magnitude 100 at distance 4 of radius 10
  // gives 100 * 0.6 = 60. A radius of 0 or less means no limit and no fading.
  float falloff = radius > 0 ? 1 - distance / radius : 1;
  AddForce(math::Normalized(away) * (magnitude * falloff), mode);
}

void CharacterMover::LaunchCharacter(Vector3 launchVelocity, bool overrideVertical, bool overrideLateral) {
  // Only one launch is held, so a second call before the next Move replaces the first, unlike
  // forces, which add up.
  _launch = true;
  _launchVelocity = launchVelocity;
  _launchVertical = overrideVertical;
  _launchLateral = overrideLateral;
}

void CharacterMover::ClearAccumulatedForces() {
  _pendingAcceleration = _pendingVelocityChange = Vector3(0);
  _launch = false;
}

void CharacterMover::IgnoreCollision(Collider& collider, bool ignore) {
  // The id set is what Cast skips in sweeps; the call below covers the physics contacts, so both
  // views of the pair agree.
  if (ignore)
    _ignored.insert(collider.GetInstanceID());
  else
    _ignored.erase(collider.GetInstanceID());
  CapsuleIgnoreCollision(collider, ignore);
}

void CharacterMover::IgnoreCollision(Rigidbody& body, bool ignore) {
  std::vector<Collider*> colliders;
  body.GetSceneObject().GetComponentsInChildren<Collider>(colliders, true);
  // A child may carry a body of its own, whose colliders must not be ignored along with this
  // one's.
  for (Collider* c : colliders)
    if (c->GetAttachedRigidbody() == &body) IgnoreCollision(*c, ignore);
}

void CharacterMover::CapsuleIgnoreCollision(Collider& collider, bool ignore) {
  if (_capsule) Physics::IgnoreCollision(*_capsule, collider, ignore);
}

void CharacterMover::DetectCollisions(bool detect) {
  // The flag also switches off sweeps and ground finding in Move, so the mover then passes through
  // everything and is never on ground.
  _detectCollisions = detect;
  if (_body) _body->SetDetectCollisions(detect);
}

Vector3 CharacterMover::ConstrainVectorToPlane(Vector3 v) const {
  switch (_planeConstraint) {
    case PlaneConstraint::None:
      return v;
    case PlaneConstraint::ConstrainXAxis:
      return {0, v.y, v.z};
    case PlaneConstraint::ConstrainYAxis:
      return {v.x, 0, v.z};
    case PlaneConstraint::ConstrainZAxis:
      return {v.x, v.y, 0};
    case PlaneConstraint::Custom:
      // Normalizing lets the custom normal be set at any length.
      return math::ProjectOnPlane(v, math::Normalized(_planeNormal));
  }
  return v;
}

}  // namespace engine
