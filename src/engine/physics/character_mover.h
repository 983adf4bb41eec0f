// CharacterMover: moves a kinematic capsule by a velocity with collide-and-slide, step-up, a
// slope limit, ground detection and snapping, moving platforms and pushing of bodies.
//
// Needs a CapsuleCollider (along Y) on its object; makes its Rigidbody kinematic. The owner (the
// character body) sets the velocity and calls Move(dt) once after every physics step. The pose
// lives in the transform: the mover adopts whatever code writes there and writes each move back.
// Sweeps skip the mover's own colliders, triggers and ignored colliders. Hits are raised as
// OnCollided during the move and as contact reports (IContactListener) to components on its
// object; OnFoundGround when ground is found. Units: m, s, kg, degrees.
#pragma once

#include <set>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class TypeBuilder;

class CharacterMover final : public Component {
 public:
  enum class PlaneConstraint : uint8_t { None, ConstrainXAxis, ConstrainYAxis, ConstrainZAxis, Custom };
  struct CollisionResult {
    RaycastHit hit;
    bool isWalkable = false;
  };
  struct GroundResult {
    RaycastHit hit;
    bool isWalkable = false;
  };
  static void Describe(TypeBuilder<CharacterMover>& type);

  /// One movement step of `dt` seconds: forces, then the slide, then ground finding.
  void Move(float dt);
  Vector3 velocity{0};

  Vector3 GetPosition() const;
  /// Teleports; with `updateGround` the ground under the new place is found at once.
  void SetPosition(Vector3 position, bool updateGround = false);
  Quaternion GetRotation() const;
  void SetRotation(Quaternion rotation);
  void RotateTowards(Vector3 worldDirection, float maxDegrees, bool isPlanar = true);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddExplosionForce(float magnitude, Vector3 origin, float radius, ForceMode mode = ForceMode::Force);
  void LaunchCharacter(Vector3 launchVelocity, bool overrideVerticalVelocity = false,
                       bool overrideLateralVelocity = false);
  void ClearAccumulatedForces();
  /// Seconds during which the mover neither snaps to nor sticks on the ground.
  float unconstrainedTimer = 0;

  void IgnoreCollision(Collider& collider, bool ignore = true);
  void IgnoreCollision(Rigidbody& body, bool ignore = true);
  /// Only the capsule's physical contacts with `collider` (sweeps still see it).
  void CapsuleIgnoreCollision(Collider& collider, bool ignore = true);
  bool GetDetectCollisions() const { return _detectCollisions; }
  void DetectCollisions(bool detect);
  Vector3 ConstrainVectorToPlane(Vector3 v) const;
  PlaneConstraint GetPlaneConstraint() const { return _planeConstraint; }
  float GetRadius() const;
  Rigidbody* GetRigidbody() const { return _body.Get(); }
  CapsuleCollider* GetCapsule() const { return _capsule.Get(); }

  bool enablePhysicsInteraction = false;
  bool physicsInteractionAffectsCharacters = false;
  float pushForceScale = 1;
  bool impartPlatformMovement = false;
  bool impartPlatformRotation = false;
  bool impartPlatformVelocity = false;

  bool IsOnGround() const { return _onGround; }
  bool IsOnWalkableGround() const { return _onWalkable; }
  bool IsGrounded() const { return _onWalkable && unconstrainedTimer <= 0; }
  bool WasOnGround() const { return _wasOnGround; }
  bool WasOnWalkableGround() const { return _wasOnWalkable; }
  bool WasGrounded() const { return _wasGrounded; }
  Vector3 GetGroundNormal() const { return _ground.normal; }
  Rigidbody* GetGroundRigidbody() const { return _ground.rigidbody; }
  Collider* GetGroundCollider() const { return _groundCollider.Get(); }

  Event<const CollisionResult&> OnCollided;
  Event<const GroundResult&> OnFoundGround;

 private:
  void OnAwake() override;
  void OnOnEnable() override;
  bool Cast(Vector3 from, Vector3 direction, float distance, RaycastHit& hit) const;
  bool TouchNormal(Collider& other, Vector3 bottom, Vector3 top, RaycastHit& hit) const;
  bool IsWalkable(const RaycastHit& hit) const;
  void Slide(Vector3 displacement, bool grounded);
  bool TryStepUp(Vector3 remaining);
  bool LandsOnStep(const RaycastHit& hit, Vector3 lateral) const;
  Vector3 SlideAlong(Vector3 motion, Vector3 normal, bool walkable) const;
  void FindGround(bool snap);
  void Push(const RaycastHit& hit, Vector3 direction);
  void Report(Collider& other, const RaycastHit& hit);
  void DeliverReports();
  void Adopt();
  void Write();

  Ref<CapsuleCollider> _capsule;
  Ref<Rigidbody> _body;
  float _slopeLimit = 45;
  float _stepOffset = 0.3f;
  float _skin = 0.02f;
  float _snapDistance = 0.3f;
  PlaneConstraint _planeConstraint = PlaneConstraint::None;
  Vector3 _planeNormal{0, 0, 1};
  bool _detectCollisions = true;

  Vector3 _position{0};
  Quaternion _rotation{1, 0, 0, 0};
  uint64_t _writtenVersion = ~0ull;
  Vector3 _pendingVelocityChange{0};
  Vector3 _pendingAcceleration{0};
  bool _launch = false, _launchVertical = false, _launchLateral = false;
  Vector3 _launchVelocity{0};
  std::set<int> _ignored;
  bool _onGround = false, _onWalkable = false, _wasOnGround = false, _wasOnWalkable = false,
       _wasGrounded = false;
  RaycastHit _ground;
  Ref<Collider> _groundCollider;
  Vector3 _groundLocalPoint{0};
  Quaternion _groundRotation{1, 0, 0, 0};
  Vector3 _platformVelocity{0};
  // This step's, the last step's and the one before's touches: the three trade places each step
  // and keep their storage.
  std::vector<std::pair<Ref<Collider>, RaycastHit>> _touching, _touched, _before;
  std::vector<IContactListener*> _listeners;  // scratch of DeliverReports
  Collision _collision;                       // likewise
};

}  // namespace engine
