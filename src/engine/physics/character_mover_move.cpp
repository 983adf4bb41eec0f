// The mover's step: forces, platform carry, collide-and-slide with step-up, ground finding.
#include <array>

#include "engine/base/log.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {
// At most this many surfaces are handled in one step; motion still left after them is dropped.
constexpr int kSlideIterations = 4;
// Shorter motions count as none, which also keeps Slide from dividing by a zero length.
constexpr float kMinMove = 1e-5f;
}  // namespace

bool CharacterMover::Cast(Vector3 from, Vector3 direction, float distance, RaycastHit& hit) const {
  if (!_capsule || distance <= kMinMove) return false;
  // The swept capsule is thinner than the real one by the skin, so contact at the skin gap does
  // not start as an overlap. Radius 0.5 and skin 0.02 sweep at 0.48, and callers take the skin off
  // the reported distance to get the real gap. The half length still uses the full radius, so the
  // gap is the same at the ends.
  float radius = std::max(_capsule->GetRadius() - _skin, 0.01f);
  float half = std::max(_capsule->GetHeight() / 2 - _capsule->GetRadius(), 0.0f);
  Vector3 centre = from + _rotation * _capsule->GetCenter();
  Vector3 up = _rotation * math::kUp;
  std::array<RaycastHit, 16> hits;
  int n = Physics::CapsuleCastNonAlloc(centre - up * half, centre + up * half, radius, direction, hits,
                                       distance, kAllLayers, QueryTriggerInteraction::Ignore);
  // The first hit that passes the filters is returned, so the result depends on the order in which
  // the query fills the array. At most 16 hits are looked at.
  for (int i = 0; i < n; ++i) {
    const RaycastHit& h = hits[static_cast<size_t>(i)];
    if (!h.collider || h.collider->GetAttachedRigidbody() == _body.Get()) continue;
    if (_ignored.count(h.collider->GetInstanceID())) continue;
    RaycastHit found = h;
    // A sweep reports what it starts touching at 0 without a normal: take it from the nearest point.
    if (h.distance <= 0 && !TouchNormal(*h.collider, centre - up * half, centre + up * half, found)) continue;
    // Sliding along what we touch is not moving into it.
    if (glm::dot(found.normal, direction) >= -0.02f) continue;
    hit = found;
    return true;
  }
  return false;
}

// Samples five points along the capsule's axis and takes the normal from the nearest surface point
// towards the axis. It fails when a sample lies on or in the collider, where no direction can be
// derived; Cast then skips that hit, so the collider does not block.
bool CharacterMover::TouchNormal(Collider& other, Vector3 bottom, Vector3 top, RaycastHit& hit) const {
  float best = 1e9f;
  for (int i = 0; i <= 4; ++i) {
    Vector3 p = math::Lerp(bottom, top, static_cast<float>(i) / 4);
    Vector3 q = other.ClosestPoint(p);
    float d = glm::length(p - q);
    if (d < best) {
      best = d;
      hit.point = q;
      hit.normal = d > 1e-5f ? (p - q) / d : Vector3(0);
    }
  }
  return best > 1e-5f;
}

bool CharacterMover::IsWalkable(const RaycastHit& hit) const {
  // A slope is walkable when its normal is close enough to up. A limit of 45 degrees needs a dot
  // product of about 0.7071, and the small tolerance keeps a slope exactly at the limit walkable.
  return glm::dot(hit.normal, _rotation * math::kUp) >= std::cos(_slopeLimit * math::kDegToRad) - 1e-4f;
}

void CharacterMover::Move(float dt) {
  // This comes before the dt test, so outside changes to the pose are taken over even by a step of
  // no length.
  if (GetTransform().GetVersion() != _writtenVersion) Adopt();
  if (dt <= 0) return;
  // The last step's ground state is saved here because FindGround overwrites it; the platform
  // carry and the leaving test below rely on it.
  _wasOnGround = _onGround;
  _wasOnWalkable = _onWalkable;
  _wasGrounded = IsGrounded();
  velocity += _pendingVelocityChange + _pendingAcceleration * dt;
  _pendingVelocityChange = _pendingAcceleration = Vector3(0);
  if (_launch) {
    Vector3 up = _rotation * math::kUp;
    Vector3 vertical = up * glm::dot(velocity, up), lateral = velocity - vertical;
    Vector3 launchVertical = up * glm::dot(_launchVelocity, up),
            launchLateral = _launchVelocity - launchVertical;
    // Each override replaces one part of the velocity, otherwise the launch adds to it. Velocity
    // (3, -2, 0) launched with (0, 5, 0) becomes (3, 5, 0) with the vertical override and (3, 3,
    // 0) without.
    velocity = (_launchVertical ? launchVertical : vertical + launchVertical) +
               (_launchLateral ? launchLateral : lateral + launchLateral);
    _launch = false;
    // The timer holds off ground snapping, which could pull the mover straight back down. A step
    // of 0.02 s leaves 0.08 of it.
    unconstrainedTimer = std::max(unconstrainedTimer, 0.1f);
  }
  if (unconstrainedTimer > 0) unconstrainedTimer = std::max(0.0f, unconstrainedTimer - dt);

  // Carried by the ground: its motion at the point we stand on since the last step.
  Vector3 carry(0);
  _platformVelocity = Vector3(0);
  if (_wasOnGround && _groundCollider) {
    Transform& ground = _groundCollider->GetTransform();
    // FindGround stored the mover's position in the ground's own space; mapping it back through
    // the ground's present pose shows where the ground has taken it. A platform that moved 0.1 m
    // in 0.02 s gives a carry of 0.1 m and a velocity of 5 m/s.
    carry = ground.TransformPoint(_groundLocalPoint) - _position;
    _platformVelocity = carry / dt;
    if (impartPlatformRotation) {
      Quaternion turn = ground.GetRotation() * glm::inverse(_groundRotation);
      // Only the turn about the vertical is passed on, so a tilting platform does not tilt the
      // mover.
      float yaw = math::EulerAngles(turn).y;
      _rotation = math::AngleAxis(yaw, math::kUp) * _rotation;
    }
    // The carry is cleared after `_platformVelocity` is derived from it, so the velocity can still
    // be imparted without the movement.
    if (!impartPlatformMovement) carry = Vector3(0);
  }
  // The displacement is fixed before the velocity is flattened below, so this step still presses
  // into the floor. The carry is not held to the constraint plane.
  Vector3 displacement = ConstrainVectorToPlane(velocity * dt) + carry;
  bool grounded = _wasGrounded;
  if (grounded && glm::dot(velocity, _ground.normal) < 0)
    velocity = math::ProjectOnPlane(velocity, math::kUp);  // standing: no speed into the floor
  if (_detectCollisions)
    Slide(displacement, grounded);
  else
    _position += displacement;
  // Snapping needs a mover that was grounded, is not held off by the timer and is not rising;
  // otherwise a jump would be pulled back to the floor.
  FindGround(grounded && unconstrainedTimer <= 0 && glm::dot(velocity, math::kUp) <= 0);
  if (_wasOnGround && !_onGround && impartPlatformVelocity) velocity += _platformVelocity;
  // The pose is written before the reports go out, so contact listeners read the new transform.
  Write();
  DeliverReports();
}

void CharacterMover::Slide(Vector3 displacement, bool grounded) {
  Vector3 remaining = displacement;
  for (int i = 0; i < kSlideIterations && glm::length(remaining) > kMinMove; ++i) {
    float length = glm::length(remaining);
    Vector3 direction = remaining / length;
    RaycastHit hit;
    // The sweep looks a skin further than the motion, so the gap can be kept from a surface just
    // past its end. With a motion of 0.1, a skin of 0.02 and a hit at 0.08, the mover travels 0.06
    // and 0.04 remains.
    if (!Cast(_position, direction, length + _skin, hit)) {
      _position += remaining;
      return;
    }
    float travel = std::max(0.0f, hit.distance - _skin);
    _position += direction * std::min(travel, length);
    remaining -= direction * std::min(travel, length);
    bool walkable = IsWalkable(hit);
    OnCollided.Invoke(CollisionResult{hit, walkable});
    Report(*hit.collider, hit);
    // Push reads the speed into the surface, so it must run before `velocity` is slid along it.
    Push(hit, direction);
    // A successful step has already moved the mover through the whole sideways remainder, so the
    // slide ends here with the velocity unchanged.
    if (!walkable && grounded && TryStepUp(remaining)) return;
    remaining = SlideAlong(remaining, hit.normal, walkable);
    velocity = SlideAlong(velocity, hit.normal, walkable);
  }
}

Vector3 CharacterMover::SlideAlong(Vector3 motion, Vector3 normal, bool walkable) const {
  if (glm::dot(motion, normal) >= 0) return motion;
  if (walkable) return math::ProjectOnPlane(motion, normal);
  // A steep face is a wall to what moves sideways, so nothing climbs it; what falls slides down it.
  Vector3 up = _rotation * math::kUp;
  // Splitting the motion is what stops climbing. Against the normal (-0.8, 0.6, 0), a plain
  // projection would turn (1, 0, 0) into (0.36, 0.48, 0), which rises; here the sideways part
  // meets the wall (-1, 0, 0) and becomes 0. A fall of (0, -1, 0) becomes (-0.48, -0.64, 0), down
  // the face.
  Vector3 vertical = up * glm::dot(motion, up), lateral = motion - vertical;
  Vector3 wall = math::Normalized(math::ProjectOnPlane(normal, up));
  if (glm::length(wall) > 0.5f && glm::dot(lateral, wall) < 0) lateral = math::ProjectOnPlane(lateral, wall);
  if (glm::dot(vertical, up) < 0) vertical = math::ProjectOnPlane(vertical, normal);
  return lateral + vertical;
}

bool CharacterMover::LandsOnStep(const RaycastHit& hit, Vector3 lateral) const {
  if (IsWalkable(hit)) return true;
  // The capsule's rim rests on the step's edge: look at the surface just past it.
  Vector3 up = _rotation * math::kUp;
  std::array<RaycastHit, 8> hits;
  // The ray starts 3 cm past the contact and 5 cm above it and reaches 5 cm below, so a level step
  // top is met at a distance of 0.05. The first hit that is not the mover's own and does not start
  // at 0 decides.
  Vector3 from = hit.point + math::Normalized(lateral) * 0.03f + up * 0.05f;
  int n = Physics::RaycastNonAlloc(from, -up, hits, 0.1f, kAllLayers, QueryTriggerInteraction::Ignore);
  for (int i = 0; i < n; ++i) {
    const RaycastHit& h = hits[static_cast<size_t>(i)];
    if (h.collider && h.collider->GetAttachedRigidbody() != _body.Get() && h.distance > 0)
      return IsWalkable(h);
  }
  return false;
}

// Tries the move as up, across and down, and changes `_position` only when all three work. With an
// offset of 0.3 and a step of 0.2, the mover rises 0.3, crosses, drops 0.1 and ends 0.2 higher.
bool CharacterMover::TryStepUp(Vector3 remaining) {
  Vector3 up = _rotation * math::kUp;
  Vector3 lateral = math::ProjectOnPlane(remaining, up);
  if (glm::length(lateral) <= kMinMove || _stepOffset <= 0) return false;
  RaycastHit hit;
  float rise = _stepOffset;
  // A low ceiling shortens the rise instead of refusing the step.
  if (Cast(_position, up, _stepOffset + _skin, hit)) rise = std::max(0.0f, hit.distance - _skin);
  Vector3 raised = _position + up * rise;
  float length = glm::length(lateral);
  if (Cast(raised, lateral / length, length + _skin, hit)) return false;
  Vector3 over = raised + lateral;
  // The drop reaches only just below the starting height, so a ledge with nothing close beneath it
  // is not taken for a step.
  if (!Cast(over, -up, rise + _skin * 2, hit) || !LandsOnStep(hit, lateral)) return false;
  _position = over - up * std::max(0.0f, hit.distance - _skin);
  return true;
}

void CharacterMover::FindGround(bool snap) {
  Vector3 up = _rotation * math::kUp;
  RaycastHit hit;
  float reach = _skin * 2 + (snap ? _snapDistance : 0.0f);
  // The ground state is cleared first, so the early returns below mean no ground.
  _onGround = _onWalkable = false;
  _groundCollider = nullptr;
  _ground = RaycastHit{};
  if (!_detectCollisions || !Cast(_position, -up, reach, hit)) return;
  Vector3 outward = math::ProjectOnPlane(hit.point - _position, up);
  // A capsule resting on an edge gets a slanted normal that may look too steep, so the surface
  // further out is tried as well.
  bool walkable = IsWalkable(hit) || (glm::length(outward) > 1e-3f && LandsOnStep(hit, outward));
  float gap = hit.distance - _skin;
  if (!snap && gap > _skin) return;
  _onGround = true;
  _onWalkable = walkable;
  _ground = hit;
  // Only walkable ground draws the mover down; on a steep face it counts as on ground but keeps
  // its place and its falling speed.
  if (walkable && gap > 0) _position -= up * gap;
  if (walkable && glm::dot(velocity, up) < 0) velocity = math::ProjectOnPlane(velocity, up);
  _groundCollider = hit.collider;
  Transform& ground = hit.collider->GetTransform();
  // This has to follow the snap, because Move measures the platform's carry against the final
  // position.
  _groundLocalPoint = ground.InverseTransformPoint(_position);
  _groundRotation = ground.GetRotation();
  OnFoundGround.Invoke(GroundResult{hit, walkable});
  Report(*hit.collider, hit);
}

void CharacterMover::Push(const RaycastHit& hit, Vector3 direction) {
  if (!enablePhysicsInteraction || !hit.rigidbody || hit.rigidbody->IsKinematic()) return;
  if (!physicsInteractionAffectsCharacters && hit.rigidbody->GetSceneObject().GetComponent<CharacterMover>())
    return;
  // Only the speed into the surface pushes. At 4 m/s straight into a 10 kg body moving away at 1
  // m/s, the difference is 3 and the impulse 30 at a scale of 1; a body already moving away faster
  // gets none.
  Vector3 along = -hit.normal * glm::dot(velocity, -hit.normal);
  if (glm::dot(along, direction) <= 0) return;
  Vector3 relative = along - hit.rigidbody->GetPointVelocity(hit.point);
  if (glm::dot(relative, direction) <= 0) return;
  // The body is brought up to the mover's speed along the contact, whatever its mass.
  hit.rigidbody->AddForceAtPosition(relative * (hit.rigidbody->GetMass() * pushForceScale), hit.point,
                                    ForceMode::Impulse);
}

void CharacterMover::Report(Collider& other, const RaycastHit& hit) {
  // Each collider is noted once a step with its first hit, so repeated slides against it give one
  // report.
  for (auto& [collider, _] : _touching)
    if (collider.Get() == &other) return;
  _touching.emplace_back(&other, hit);
}

void CharacterMover::DeliverReports() {
  std::vector<IContactListener*>& listeners = _listeners;
  listeners.clear();
  GetSceneObject().GetComponents<IContactListener>(listeners);
  auto collision = [&](Collider& other, const RaycastHit& hit) -> const Collision& {
    // One Collision is refilled for every report, so its contents hold only until the next one is
    // built.
    Collision& c = _collision;
    c.collider = &other;
    c.rigidbody = other.GetAttachedRigidbody();
    c.thisCollider = _capsule.Get();
    c.relativeVelocity = (c.rigidbody ? c.rigidbody->GetPointVelocity(hit.point) : Vector3(0)) - velocity;
    c.impulse = Vector3(0);
    c.contacts.clear();
    c.contacts.push_back(ContactPoint{hit.point, hit.normal, 0, _capsule.Get(), &other});
    return c;
  };
  // After the two swaps `_before` holds the last step's touches, `_touched` this step's, and
  // `_touching` an old list for reuse. Clearing that list before the callbacks lets a touch noted
  // by a listener wait for the next delivery without disturbing the loops.
  std::swap(_before, _touched);
  std::swap(_touched, _touching);
  _touching.clear();
  std::vector<std::pair<Ref<Collider>, RaycastHit>>& before = _before;
  for (auto& [collider, hit] : _touched) {
    if (!collider) continue;
    bool was = std::any_of(before.begin(), before.end(), [&](const auto& b) { return b.first == collider; });
    const Collision& c = collision(*collider, hit);
    for (IContactListener* l : listeners) was ? l->OnCollisionStay(c) : l->OnCollisionEnter(c);
  }
  for (auto& [collider, hit] : before) {
    // A collider destroyed since its touch leaves an empty reference and gets no exit report.
    if (!collider) continue;
    bool still =
        std::any_of(_touched.begin(), _touched.end(), [&](const auto& t) { return t.first == collider; });
    if (still) continue;
    const Collision& c = collision(*collider, hit);
    for (IContactListener* l : listeners) l->OnCollisionExit(c);
  }
  before.clear();
}

}  // namespace engine
