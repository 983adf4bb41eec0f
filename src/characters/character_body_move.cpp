// The body's step: rotation, input, desired velocity, walking, falling and braking.
#include <limits>

#include "characters/character_body.h"
#include "engine/animation/animation_mixer.h"
#include "engine/base/errors.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace characters {

using engine::Vector3;

namespace {
// A vector of almost no length counts as aligned with the other one: the result is 0 degrees, not
// a division by a near-zero length. UpdateRotation relies on this when the origin normal is zero.
float AngleBetween(Vector3 a, Vector3 b) {
  if (glm::length(a) * glm::length(b) < 1e-15f) return 0;
  return engine::math::Angle(a, b);
}
}  // namespace

void CharacterBody::RotateTowards(Vector3 worldDirection, bool isPlanar, bool instantlyRotate) {
  if (!_isUnderControl || !_characterMovement) return;
  const float maxDegrees = instantlyRotate ? 9999.0f : _rotationRate * GetDeltaTime();
  _characterMovement->RotateTowards(worldDirection, maxDegrees, isPlanar);
}

// Here the caller gives the limit for this one call, in degrees, and it is not scaled by the step
// time. A float as the second argument picks this overload and a bool picks the one above.
void CharacterBody::RotateTowards(Vector3 worldDirection, float maxDegreesDelta, bool isPlanar) {
  if (!_isUnderControl || !_characterMovement) return;
  _characterMovement->RotateTowards(worldDirection, maxDegreesDelta, isPlanar);
}

void CharacterBody::RotateTowardsWithSlerp(Vector3 worldDirection, bool isPlanar) {
  const Vector3 up = GetUpVector();
  if (isPlanar) worldDirection = engine::math::ProjectOnPlane(worldDirection, up);
  // A direction along the up axis projects to almost nothing and has no heading to look along, so
  // the rotation stays as it is.
  if (glm::dot(worldDirection, worldDirection) < 1e-10f) return;
  const engine::Quaternion target = engine::math::LookRotation(worldDirection, up);
  SetRotation(engine::math::Slerp(GetRotation(), target, _rotationRate * 0.017453292f * GetDeltaTime()));
}

// Multiplying on the right applies the animation's turn in the body's own space. Only the rotation
// is used here; the travel of the root motion reaches the body as a velocity through
// CalculateDesiredVelocity.
void CharacterBody::RotateWithRootMotion() {
  engine::AnimationMixer* source = _rootMotionController.Get();
  if (_rotationMode != RotationMode::OrientWithRootMotion || !source) return;
  Vector3 delta(0);
  engine::Quaternion rotation(1, 0, 0, 0);
  source->ConsumeRootMotion(delta, rotation);
  SetRotation(GetRotation() * rotation);
}

void CharacterBody::SetYaw(float degrees) {
  SetRotation(engine::math::Euler({0, degrees, 0}));
}

Vector3 CharacterBody::GetRootMotionVelocity() {
  if (_useRootMotion && _rootMotionController) return _rootMotionController->GetRootMotionVelocity();
  return GetVelocity();
}

// Outside walking and falling the limit is 0, which also makes ComputeAnalogInputModifier return
// 0.
float CharacterBody::GetMaxSpeed() const {
  return IsWalking() || IsFalling() ? _maxWalkSpeed : 0;
}
float CharacterBody::GetMinAnalogSpeed() const {
  return IsWalking() || IsFalling() ? _minAnalogWalkSpeed : 0;
}
float CharacterBody::GetMaxAcceleration() const {
  return IsFalling() ? _maxAcceleration * _airControl : _maxAcceleration;
}
float CharacterBody::GetMaxBrakingDeceleration() const {
  switch (_movementMode) {
    case MovementMode::Walking:
      return _brakingDecelerationWalking;
    // On ground that is not walkable the body slides off.
    case MovementMode::Falling:
      return IsOnGround() ? 0 : _brakingDecelerationFalling;
    default:
      return 0;
  }
}

Vector3 CharacterBody::GetGravityDirection() const {
  return engine::math::Normalized(GetGravityVector());
}

// Gives the input's strength from 0 to 1 by comparing the wanted speed with the top speed: 3 of 6
// m/s gives 0.5. The early return keeps a top speed of 0 out of the division.
float CharacterBody::ComputeAnalogInputModifier(Vector3 desiredVelocity) const {
  const float maxSpeed = GetMaxSpeed();
  if (maxSpeed <= 0 || glm::dot(desiredVelocity, desiredVelocity) <= 0) return 0;
  return std::clamp(glm::length(desiredVelocity) / maxSpeed, 0.0f, 1.0f);
}

// Friction takes a share of the velocity and deceleration takes a fixed amount. At 6 m/s with
// friction 8, deceleration 20 and a 0.02 s step, the loss is (48 + 20) * 0.02 = 1.36, leaving
// 4.64.
Vector3 CharacterBody::ApplyVelocityBraking(Vector3 velocity, float friction, float deceleration) const {
  if (friction == 0 && deceleration == 0) return velocity;
  const Vector3 reverse = deceleration == 0 ? Vector3(0) : -deceleration * engine::math::Normalized(velocity);
  const Vector3 next = velocity + (-friction * velocity + reverse) * GetDeltaTime();
  const float squared = glm::dot(next, next);
  // A result that points backwards has braked past zero, so it becomes a stop. Friction alone only
  // ever takes a share and would leave a crawl, hence the cut-offs: about 0.003 m/s normally, and
  // 0.1 m/s when a deceleration is set.
  if (glm::dot(velocity, next) <= 0 || squared <= 0.00001f || (deceleration != 0 && squared <= 0.01f))
    return Vector3(0);
  return next;
}

// Works in two stages: first it brakes, or bends the velocity toward the input, then it adds the
// input's acceleration under a speed cap. It only returns the new velocity; the caller has to
// store it.
Vector3 CharacterBody::CalculateVelocity(Vector3 velocity, Vector3 desiredVelocity, float friction,
                                         bool isFluid) const {
  const float dt = GetDeltaTime();
  const Vector3 direction = engine::math::Normalized(desiredVelocity);
  const float analog = ComputeAnalogInputModifier(desiredVelocity);
  const Vector3 inputAcceleration = direction * analog * GetMaxAcceleration();
  const float maxInputSpeed = std::max(GetMinAnalogSpeed(), analog * GetMaxSpeed());
  const bool zeroAcceleration = glm::dot(inputAcceleration, inputAcceleration) < 1e-10f;
  // The 1 percent of slack on the squared speed keeps rounding at top speed from setting off the
  // brakes: with a limit of 6, braking starts above about 6.03.
  auto overMax = [maxInputSpeed](Vector3 v) {
    return glm::dot(v, v) > maxInputSpeed * maxInputSpeed * 1.01f;
  };
  const bool velocityOverMax = overMax(velocity);
  Vector3 result = velocity;
  if (zeroAcceleration || velocityOverMax) {
    const float brakingFriction = _useSeparateBrakingFriction ? _brakingFriction : friction;
    result = ApplyVelocityBraking(velocity, brakingFriction, GetMaxBrakingDeceleration());
    // Braking from above the limit must not undershoot it while the input still pushes forward. At
    // 6.1 m/s, friction 8 and deceleration 20 would leave about 4.7 after 0.02 s; the speed is set
    // to 6 instead.
    if (velocityOverMax && glm::dot(result, result) < maxInputSpeed * maxInputSpeed &&
        glm::dot(velocity, inputAcceleration) > 0)
      result = engine::math::Normalized(velocity) * maxInputSpeed;
  } else {
    // Moves the velocity toward the same speed along the input direction, so friction acts as grip
    // in turns. Friction 8 over 0.02 s closes 16 percent of the gap; the limit of 1 stops a long
    // step from overshooting.
    result = velocity - (velocity - direction * glm::length(velocity)) * std::min(friction * dt, 1.0f);
  }
  if (isFluid) result *= 1 - std::min(friction * dt, 1.0f);
  if (!zeroAcceleration) {
    // A body already above the limit keeps its present speed as the cap, so input can still steer
    // it but cannot make it faster.
    const float cap = overMax(result) ? glm::length(result) : maxInputSpeed;
    result += inputAcceleration * dt;
    const float length = glm::length(result);
    if (length > cap) result *= cap / length;
  }
  return result;
}

// The force acts at the body's position rather than at the ground's centre of mass, so standing
// off centre can tip the ground. Kinematic ground is skipped because forces do not move it.
void CharacterBody::ApplyDownwardsForce() {
  engine::Rigidbody* ground = _characterMovement ? _characterMovement->GetGroundRigidbody() : nullptr;
  if (!ground || ground->IsKinematic()) return;
  ground->AddForceAtPosition(GetGravityVector() * _mass * _standingDownwardForceScale, GetPosition(),
                             engine::ForceMode::Force);
}

// Root motion becomes the velocity as it is, with no acceleration or friction, so that the feet
// match the animation. Input goes through CalculateVelocity instead, where the friction chosen
// here governs steering as well as braking.
void CharacterBody::Walking(Vector3 desiredVelocity) {
  if (_useRootMotion && _rootMotionController) {
    SetVelocity(desiredVelocity);
  } else {
    const float friction = _useSeparateBrakingFriction ? _brakingFriction : _groundFriction;
    SetVelocity(CalculateVelocity(GetVelocity(), desiredVelocity, friction, false));
  }
  if (_applyStandingDownwardForce) ApplyDownwardsForce();
}

void CharacterBody::RootMotionMove(Vector3 desiredVelocity) {
  SetVelocity(desiredVelocity);
}

// Caps only the part along gravity: falling at 50 with 3 sideways under a limit of 40 becomes 40
// with 3 sideways. The test of the whole speed comes first because no component can be larger than
// it.
Vector3 CharacterBody::LimitFallingVelocity(Vector3 velocity) const {
  const Vector3 down = GetGravityDirection();
  if (glm::dot(velocity, velocity) <= _maxFallSpeed * _maxFallSpeed) return velocity;
  if (glm::dot(velocity, down) <= _maxFallSpeed) return velocity;
  return engine::math::ProjectOnPlane(velocity, down) + down * _maxFallSpeed;
}

// Splits off the vertical part so that sideways friction, braking and speed limits do not slow the
// fall. Gravity is added after that, and the fall limit comes last so that it covers this step's
// gravity too.
void CharacterBody::Falling(Vector3 desiredVelocity) {
  _fallingTime += GetDeltaTime();
  const Vector3 up = -GetGravityDirection();
  // Move has already switched to walking on walkable ground, so contact here means a slope the
  // body cannot stand on. Input into the slope loses its uphill part and keeps the part along it:
  // against a level normal of (1, 0, 0), a wish of (-3, 0, 4) becomes (0, 0, 4).
  if (IsOnGround() && _characterMovement) {
    const Vector3 groundNormal = _characterMovement->GetGroundNormal();
    if (glm::dot(desiredVelocity, groundNormal) < 0) {
      const Vector3 n = engine::math::Normalized(engine::math::ProjectOnPlane(groundNormal, up));
      desiredVelocity = engine::math::ProjectOnPlane(desiredVelocity, n);
    }
  }
  Vector3 v = GetVelocity();
  // When up has no length there is no vertical axis to divide by, and the whole velocity is
  // handled as sideways movement.
  const float upSquared = glm::dot(up, up);
  const Vector3 vertical =
      upSquared < std::numeric_limits<float>::min() ? Vector3(0) : up * (glm::dot(v, up) / upSquared);
  const float friction = _useSeparateBrakingFriction ? _brakingFriction : _fallingLateralFriction;
  v = vertical + CalculateVelocity(v - vertical, desiredVelocity, friction, false);
  if (_applyGravity) v += GetGravityVector() * GetDeltaTime();
  SetVelocity(LimitFallingVelocity(v));
}

// Root motion takes precedence over input. Whichever source is used, the result passes through the
// mover's plane constraint, and without control or a mover the wish is zero.
Vector3 CharacterBody::CalculateDesiredVelocity() {
  if (!_isUnderControl || !_characterMovement) return Vector3(0);
  engine::CharacterMover& mover = *_characterMovement;
  if (_useRootMotion && _rootMotionController)
    return mover.ConstrainVectorToPlane(_rootMotionController->GetRootMotionVelocity());
  if (!_moveTowardsLookRotation) return mover.ConstrainVectorToPlane(_movementDirection * GetMaxSpeed());
  engine::SceneObject* container = _characterContainer.Get();
  const Vector3 forward =
      engine::math::Normalized((container ? container->GetTransform() : GetTransform()).GetForward());
  // Only the length of the input counts here, not its direction: input of length 0.5 with a top
  // speed of 6 asks for 3 m/s along the facing.
  return mover.ConstrainVectorToPlane(forward * glm::length(_movementDirection) * GetMaxSpeed());
}

// The mode is matched to the ground before the velocity is worked out, so the right handler runs
// in the same step. The handlers only set the velocity; the mover's Move at the end carries it
// out, and an unknown mode throws before that.
void CharacterBody::Move() {
  if (_movementMode == MovementMode::None || !_characterMovement) return;
  if (_movementMode != MovementMode::OnlyRootMotion) {
    if (IsWalking() && !IsGrounded()) SetMovementMode(MovementMode::Falling, 0);
    if (IsFalling() && IsGrounded()) SetMovementMode(MovementMode::Walking, 0);
  }
  const Vector3 desired = CalculateDesiredVelocity();
  switch (_movementMode) {
    case MovementMode::Walking:
      Walking(desired);
      break;
    case MovementMode::Falling:
      Falling(desired);
      break;
    case MovementMode::OnlyRootMotion:
      RootMotionMove(desired);
      break;
    default:
      throw engine::ArgumentError("[CharacterBody]: movement mode " +
                                  std::to_string(static_cast<int>(_movementMode)) + " is out of range");
  }
  _characterMovement->Move(GetDeltaTime());
}

// Turns toward the heading first and then tilts to the ground, each with its own allowance of the
// rotation rate. OrientWithRootMotion has no branch here, because RotateWithRootMotion applies
// that turn.
void CharacterBody::UpdateRotation() {
  if (_movementMode == MovementMode::None || _movementMode == MovementMode::OnlyRootMotion) return;
  if (_rotationMode == RotationMode::None) return;
  if (_rotationMode == RotationMode::OrientToCameraViewDirection) {
    if (engine::Transform* camera = GetCameraTransform(); camera && _camera)
      RotateTowards(camera->GetForward(), true, false);
  } else if (_rotationMode == RotationMode::OrientToMovement) {
    RotateTowards(_movementDirection, true, false);
  }
  if (!_rotateParallelToGroundNormal || !_characterMovement) return;
  const Vector3 forward = engine::math::Normalized(GetForwardVector());
  if (IsGrounded()) {
    const Vector3 groundNormal = _characterMovement->GetGroundNormal();
    // The comparison is strict, so a limit of 0 tilts to nothing, not even to level ground. With a
    // zero origin normal the angle is 0 and any positive limit lets every slope through.
    if (AngleBetween(_originGroundNormal, groundNormal) < _maxAngleFromOriginGroundNormal)
      RotateTowards(engine::math::ProjectOnPlane(forward, groundNormal), false, false);
  } else if (_rotateBackToOriginGroundNormalInAir) {
    const bool zero = glm::dot(_originGroundNormal, _originGroundNormal) == 0;
    RotateTowards(zero ? forward : engine::math::ProjectOnPlane(forward, _originGroundNormal), false, false);
  }
}

// The input is cleared once applied, or the same turn would repeat in every step. In mode None the
// method returns earlier, and the input stays stored.
void CharacterBody::ConsumeRotationInput() {
  if (_movementMode == MovementMode::None) return;
  if (glm::dot(_rotationInput, _rotationInput) < 1e-10f) return;
  SetRotation(GetRotation() * engine::math::Euler(_rotationInput));
  _rotationInput = Vector3(0);
}

// The step time is stored before anything is scaled by it. Rotation runs before Move so that
// movement along the facing uses the newly turned direction.
void CharacterBody::Simulate(float deltaTime) {
  _deltaTime = deltaTime;
  UpdateRotation();
  ConsumeRotationInput();
  Move();
}

// AI characters return before the direction is written, so one set by other code survives.
void CharacterBody::HandleInput() {
  if (_isAICharacter) return;
  const engine::Vector2 input = GetMovementInput();
  Vector3 direction(input.x, 0, input.y);
  if (engine::Transform* camera = _camera ? GetCameraTransform() : nullptr) {
    Vector3 forward = engine::math::ProjectOnPlane(camera->GetForward(), engine::math::kUp);
    // A camera looking straight down has no level forward. Its up vector then points to the top of
    // the view and serves as forward, which keeps the look rotation defined.
    if (glm::dot(forward, forward) < 1e-10f)
      forward = engine::math::ProjectOnPlane(camera->GetUp(), engine::math::kUp);
    direction = engine::math::LookRotation(forward) * direction;
  }
  SetMovementDirection(direction);
}

}  // namespace characters
