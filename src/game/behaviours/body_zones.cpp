/*
 * Pushes rigid bodies around in answer to contacts: one component throws its body back after a
 * hit, one pulls a list of bodies toward a point, and one boosts, turns and spins bodies that
 * enter a zone. Colliders arrive through engine callbacks or the events of trigger, collision and
 * cast containers, are resolved to bodies, and end in calls on the body at entry or at a physics
 * step. The attractor and the boost zone keep lists of references that do not own the bodies, so
 * an entry can go empty and is tested before use. Listeners are added on enable and taken off on
 * disable with the same bound methods.
 */
#include "game/behaviours/body_zones.h"

#include <fmt/format.h>

#include "engine/base/hash.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace game {

using engine::Vector3;

// Registers the settings under the names that scene data uses. Each Note belongs to the entry
// registered just before it, so a new entry has to go after a Note and not between a Field and its
// Note. The multiplier appears twice, as the raw field and as a property that goes through the
// getter and setter.
void RigidbodyBouncer::Describe(engine::TypeBuilder<RigidbodyBouncer>& type) {
  using B = RigidbodyBouncer;
  type.Base<engine::Component>()
      .Field("_rigidbody", &B::_rigidbody)
      .Note("The body that bounces; none bounces nothing.")
      .Field("_bounceColliderChecker", &B::_bounceColliderChecker)
      .Note("Which colliders hit by the body make it bounce; others are ignored.")
      .Field("_bounceMultiplier", &B::_bounceMultiplier)
      .Note(
          "Scales the bounce: the body's velocity before the hit times this, applied in `_bounceForceMode` "
          "(with a velocity change, 1 gives the speed back). 0 gives no bounce; a negative value pushes into "
          "the surface.")
      .Field("_bounceForceMode", &B::_bounceForceMode)
      .Note(
          "How the bounce is applied to the body: as a force, an acceleration, an impulse or a velocity "
          "change.")
      .Field("_bounceTypes", &B::_bounceTypes)
      .Note(
          "Reflect throws the body off the contact's surface (no bounce without a contact point); Counter "
          "throws it straight back the way it came.")
      .Field("_cachedVelocity", &B::_cachedVelocity)
      .Note(
          "The body's velocity at the last physics step, in metres a second, which the bounce starts from; "
          "kept up to date at run time.")
      .Property("BounceMultiplier", &B::GetBounceMultiplier, &B::SetBounceMultiplier)
      .Note("Reads or sets `_bounceMultiplier`; reading draws its value.");
}

// Runs at each enable, including those after the first; the flag in Subscribe() keeps the later
// ones from doing anything.
void RigidbodyBouncer::OnOnEnable() {
  Subscribe();
}

// A second chance to subscribe: a body assigned after the first enable but before the start is
// picked up here.
void RigidbodyBouncer::OnStart() {
  Subscribe();
}

// Sets up contact forwarding and the physics step stream at most once. The flag is set after the
// check for a body, so a call without one leaves it clear and a later call can still succeed.
void RigidbodyBouncer::Subscribe() {
  if (_subscribed || !_rigidbody) return;
  _subscribed = true;
  engine::SceneObject& bodyObject = _rigidbody->GetSceneObject();
  // Collisions are reported on the body's object. When that is another object, a relay added there
  // is given this component as its target; on the same object a relay is not needed, because
  // OnCollisionEnter() arrives directly.
  if (&bodyObject != &GetSceneObject()) bodyObject.AddComponent<core::ContactRelay>()->SetTarget(this);
  _steps = engine::Streams::Subscribe(GetWorld(), engine::StreamKind::PhysicsStep,
                                      engine::Bind(this, &RigidbodyBouncer::CacheVelocity));
}

// Keeps the velocity from the latest step, because by the time a collision is reported the contact
// may already have changed the body's own velocity. The body is dereferenced without a check here,
// so Listening() has to cover the case of a missing body.
void RigidbodyBouncer::CacheVelocity() {
  if (Listening()) _cachedVelocity = _rigidbody->GetVelocity();
}

void RigidbodyBouncer::OnCollisionEnter(const engine::Collision& collision) {
  if (Listening()) OnBounce(collision);
}

// Works from the cached velocity and not from the body's current one. A hit is dropped when the
// body or collider is missing or the checker refuses the collider. Counter needs no contact point,
// so it is handled before the test for contacts.
void RigidbodyBouncer::OnBounce(const engine::Collision& collision) {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body || !collision.collider ||
      !_bounceColliderChecker.IsColliderPassed(*collision.collider, &body->GetTransform()))
    return;
  // Read once per accepted hit, since reading can draw a new value, and used by whichever branch
  // follows.
  const float multiplier = _bounceMultiplier.GetValue();
  if (_bounceTypes == BounceTypes::Counter) {
    // The cached velocity is negated whole, so its length carries the speed: (3, -4, 0) with
    // multiplier 1 gives (-3, 4, 0).
    body->AddForce(-_cachedVelocity * multiplier, _bounceForceMode);
    return;
  }
  // Without a contact point there is no surface to reflect off.
  if (collision.contacts.empty()) return;
  // Direction and speed are split here so that the reflection works on a unit vector; the speed is
  // multiplied back in when the force is added.
  const Vector3 d = engine::math::Normalized(_cachedVelocity);
  const Vector3 n = collision.contacts.front().normal;
  // Mirrors the direction about the surface: the part along the normal is reversed and the rest is
  // kept. For a velocity of (3, -4, 0) on a floor with normal (0, 1, 0), d is (0.6, -0.8, 0), the
  // dot product is -0.8 and r is (0.6, 0.8, 0). With speed 5 and multiplier 1 the push is (3, 4,
  // 0). The formula needs a normal of unit length.
  const Vector3 r = d - 2 * glm::dot(d, n) * n;
  body->AddForce(r * glm::length(_cachedVelocity) * multiplier, _bounceForceMode);
}

// Besides the settings, the two target handlers are registered as operations, so a scene event can
// feed colliders in directly, without the trigger or collision source. The list of attracted
// bodies is run-time state and is not registered.
void Attractor::Describe(engine::TypeBuilder<Attractor>& type) {
  using A = Attractor;
  type.Base<engine::Component>()
      .Field("AttractOnTrigger", &A::AttractOnTrigger)
      .Note("Whether bodies that enter `TriggerEnterExitEvents` are attracted.")
      .Field("TriggerEnterExitEvents", &A::TriggerEnterExitEvents)
      .Note("The trigger whose entering bodies are attracted, with `AttractOnTrigger`.")
      .Field("RemoveIfExitTrigger", &A::RemoveIfExitTrigger)
      .Note("Whether a body that leaves the trigger stops being attracted; off keeps it attracted.")
      .Field("AttractOnCollision", &A::AttractOnCollision)
      .Note("Whether bodies that touch `CollisionEnterExitEvents` are attracted (they stay attracted).")
      .Field("CollisionEnterExitEvents", &A::CollisionEnterExitEvents)
      .Note("The collision source whose touching bodies are attracted, with `AttractOnCollision`.")
      .Field("OriginType", &A::OriginType)
      .Note("Vector3 pulls toward `OriginVector`; Transform pulls toward `OriginTransform`'s position.")
      .Field("OriginVector", &A::OriginVector)
      .Note(
          "The point pulled toward, in world metres, or local to `OriginRelativeTransform` when "
          "`IsOriginVectorRelative`.")
      .Field("IsOriginVectorRelative", &A::IsOriginVectorRelative)
      .Note(
          "Whether `OriginVector` is a point local to `OriginRelativeTransform` (without that transform it "
          "stays a world point).")
      .Field("OriginRelativeTransform", &A::OriginRelativeTransform)
      .Note("The transform that `OriginVector` is local to, with `IsOriginVectorRelative`.")
      .Field("OriginTransform", &A::OriginTransform)
      .Note("The transform pulled toward, with the Transform origin; none pulls toward the world's origin.")
      .Field("Force", &A::Force)
      .Note(
          "How hard each body is pulled toward the origin at every physics step, in the units of "
          "`ForceMode`; a negative value pushes away.")
      .Field("ForceMode", &A::ForceMode)
      .Note("How the pull is applied: as a force, an acceleration, an impulse or a velocity change.")
      .Field("ConsiderRadius", &A::ConsiderRadius)
      .Note("Whether the pull weakens near the origin: none at the origin, full at `Radius` and beyond.")
      .Field("Radius", &A::Radius)
      .Note(
          "The distance from the origin at which the pull reaches full strength, in metres, with "
          "`ConsiderRadius`.")
      .Operation("AddAttractedRigidbody", &A::AddAttractedRigidbody)
      .Note("Starts attracting a body; a body already attracted, or none, is ignored.")
      .Operation("RemoveAttractedRigidbody", &A::RemoveAttractedRigidbody)
      .Note("Stops attracting a body.")
      .Operation("OnTargetEnter", &A::OnTargetEnter)
      .Note("Starts attracting the body the collider is attached to.")
      .Operation("OnTargetExit", &A::OnTargetExit)
      .Note("Stops attracting the body the collider is attached to.");
}

// Remembers what it really subscribed to, because the public settings can be changed while the
// component is enabled and OnOnDisable() must undo exactly these subscriptions. Trigger and
// collision are independent, so both can feed the same list.
void Attractor::OnOnEnable() {
  if (AttractOnTrigger && TriggerEnterExitEvents) {
    _listenedTrigger = TriggerEnterExitEvents;
    _listenedTrigger->OnTargetEnterEvent.AddListener(engine::Bind(this, &Attractor::OnTargetEnter));
    // Copied for the same reason: toggling RemoveIfExitTrigger later must not change whether the
    // exit listener is taken off.
    _listenedToExit = RemoveIfExitTrigger;
    if (_listenedToExit)
      _listenedTrigger->OnTargetExitEvent.AddListener(engine::Bind(this, &Attractor::OnTargetExit));
  }
  if (AttractOnCollision && CollisionEnterExitEvents) {
    _listenedCollision = CollisionEnterExitEvents;
    // There is no matching exit listener for collisions, so a body added by touch stays listed
    // until RemoveAttractedRigidbody() is called for it, directly or through OnTargetExit().
    _listenedCollision->OnTargetColliderEnterEvent.AddListener(engine::Bind(this, &Attractor::OnTargetEnter));
  }
}

// Uses the remembered sources, which read as null if they were destroyed meanwhile. The attracted
// bodies are not cleared, so the list survives a disable and enable.
void Attractor::OnOnDisable() {
  if (core::TriggerEnterExitEvents* trigger = _listenedTrigger.Get()) {
    trigger->OnTargetEnterEvent.RemoveListener(engine::Bind(this, &Attractor::OnTargetEnter));
    if (_listenedToExit)
      trigger->OnTargetExitEvent.RemoveListener(engine::Bind(this, &Attractor::OnTargetExit));
  }
  if (core::CollisionEnterExitEvents* collision = _listenedCollision.Get())
    collision->OnTargetColliderEnterEvent.RemoveListener(engine::Bind(this, &Attractor::OnTargetEnter));
  // Forgetting the sources makes a second disable do nothing, and keeps a source from an earlier
  // enable from being used again if the next one subscribes to none.
  _listenedTrigger = {};
  _listenedCollision = {};
}

// Keeps each body in the list once, however many of its colliders enter. A duplicate would be
// pulled twice at every step, and RemoveAttractedRigidbody() would take out just one of the two.
void Attractor::AddAttractedRigidbody(engine::Ref<engine::Rigidbody> body) {
  if (!body || std::find(_attractedRigidbodies.begin(), _attractedRigidbodies.end(), body) !=
                   _attractedRigidbodies.end())
    return;
  _attractedRigidbodies.push_back(body);
}

void Attractor::RemoveAttractedRigidbody(engine::Ref<engine::Rigidbody> body) {
  auto found = std::find(_attractedRigidbodies.begin(), _attractedRigidbodies.end(), body);
  if (found != _attractedRigidbodies.end()) _attractedRigidbodies.erase(found);
}

// Shared by the trigger event, the collision event and scene events. A collider without an
// attached body, such as plain scenery, is ignored.
void Attractor::OnTargetEnter(engine::Ref<engine::Collider> collider) {
  if (collider)
    if (engine::Rigidbody* body = collider->GetAttachedRigidbody()) AddAttractedRigidbody(body);
}

void Attractor::OnTargetExit(engine::Ref<engine::Collider> collider) {
  if (collider)
    if (engine::Rigidbody* body = collider->GetAttachedRigidbody()) RemoveAttractedRigidbody(body);
}

// Picks the point to pull toward. A missing OriginTransform falls back to the world's origin,
// while a missing OriginRelativeTransform leaves OriginVector as a world point. The transforms are
// read at each call, so a moving origin is followed.
Vector3 Attractor::Origin() {
  if (OriginType == OriginTypes::Transform)
    return OriginTransform ? OriginTransform->GetPosition() : Vector3(0);
  const Vector3 origin = OriginVector.GetValue();
  return IsOriginVectorRelative && OriginRelativeTransform ? OriginRelativeTransform->TransformPoint(origin)
                                                           : origin;
}

void Attractor::OnFixedUpdate() {
  if (_attractedRigidbodies.empty()) return;
  // Worked out once per step, so that all bodies are pulled to the same point even if OriginVector
  // gives a different value at each read. Radius and Force are read inside the loop, once for each
  // body.
  const Vector3 origin = Origin();
  for (const engine::Ref<engine::Rigidbody>& ref : _attractedRigidbodies) {
    engine::Rigidbody* body = ref.Get();
    if (!body) continue;  // destroyed while listed
    const Vector3 position = body->GetPosition();
    float k = 1;
    // Grows linearly with distance and stops at 1: with a Radius of 4, a body 1 m away gets 0.25
    // of the pull and one 10 m away gets all of it.
    if (ConsiderRadius) k = std::clamp(glm::distance(position, origin) / Radius.GetValue(), 0.0f, 1.0f);
    // The direction is normalised, so distance affects the strength through k alone. With Force 10
    // and k 0.25 the push is 2.5 toward the origin; without ConsiderRadius it is 10 at any
    // distance.
    body->AddForce(engine::math::Normalized(origin - position) * k * Force.GetValue(), ForceMode);
  }
}

// Many settings matter just in one mode, which their notes name; the mode is read when a boost
// happens, so most can be changed while the zone runs. The body boosted last and the list of
// bodies inside are not registered.
void BoostZone::Describe(engine::TypeBuilder<BoostZone>& type) {
  using Z = BoostZone;
  type.Base<engine::Component>()
      .Field("_boostTriggerType", &Z::_boostTriggerType)
      .Note(
          "Trigger takes bodies from `_triggerObjectsContainer`; Raycast takes them from "
          "`_raycastObjectsContainer`.")
      .Field("_triggerObjectsContainer", &Z::_triggerObjectsContainer)
      .Note("The trigger container whose entering bodies are boosted, with the Trigger type.")
      .Field("_raycastObjectsContainer", &Z::_raycastObjectsContainer)
      .Note("The cast container whose hit bodies are boosted, with the Raycast type.")
      .Field("_boostForce", &Z::_boostForce)
      .Note(
          "How hard each boost pushes along the boost direction, in the units of `_boostForceMode` (metres a "
          "second for a velocity change); a negative value pushes backward.")
      .Field("_boostForceMode", &Z::_boostForceMode)
      .Note("How the boost is applied: as a force, an acceleration, an impulse or a velocity change.")
      .Field("_overrideVelocity", &Z::_overrideVelocity)
      .Note(
          "With a velocity change, whether the body's velocity is replaced by the boost instead of added to.")
      .Field("_boostWhileInsideTrigger", &Z::_boostWhileInsideTrigger)
      .Note("Whether the bodies inside are boosted again at every physics step until none is left inside.")
      .Field("_boostUntilTimerEnd", &Z::_boostUntilTimerEnd)
      .Note("Whether an entering body is boosted again at every physics step until `_boostTimer` runs out.")
      .Field("_boostTimer", &Z::_boostTimer)
      .Note("How long boosting goes on after entry, with `_boostUntilTimerEnd`.")
      .Field("_boostDirectionType", &Z::_boostDirectionType)
      .Note(
          "Where the boost points: along `_boostForceDirectionVector`, along "
          "`_boostForceDirectionTransform`'s forward, or along the boosted body's own forward.")
      .Field("_boostForceDirectionVector", &Z::_boostForceDirectionVector)
      .Note("The boost direction, with ForceTowardVector; not normalised, so its length scales the boost.")
      .Field("_localSpace", &Z::_localSpace)
      .Note(
          "Whether `_boostForceDirectionVector` is a direction local to `_localSpaceTransform` (the zone's "
          "own transform when none is given).")
      .Field("_localSpaceTransform", &Z::_localSpaceTransform)
      .Note(
          "The transform that the direction vector is local to, with `_localSpace`; none uses the zone's "
          "own.")
      .Field("_boostForceDirectionTransform", &Z::_boostForceDirectionTransform)
      .Note("The transform whose forward the boost follows, with ForceTowardTransform; none gives no boost.")
      .Field("_boostWithTorque", &Z::_boostWithTorque)
      .Note("Whether each boost also spins the body about `_torqueVector`.")
      .Field("_torqueForce", &Z::_torqueForce)
      .Note(
          "How hard each boost spins the body, in the units of `_torqueForceMode` (degrees a second for a "
          "velocity change); a negative value spins the other way.")
      .Field("_torqueForceMode", &Z::_torqueForceMode)
      .Note(
          "How the spin is applied: as a torque, an angular acceleration, an impulse or an angular velocity "
          "change.")
      .Field("_overrideAngularVelocity", &Z::_overrideAngularVelocity)
      .Note(
          "With an angular velocity change, whether the body's angular velocity is replaced by the spin "
          "instead of added to.")
      .Field("_relativeTorque", &Z::_relativeTorque)
      .Note("Whether `_torqueVector` is an axis local to the boosted body rather than a world axis.")
      .Field("_torqueVector", &Z::_torqueVector)
      .Note("The axis of the spin; with an added torque its length scales the spin.")
      .Field("_rotateTypes", &Z::_rotateTypes)
      .Note(
          "How an entering body is turned before its first boost: not at all, toward the boost direction, "
          "along `_rotateTowardsVector`, or along `_rotateTowardsTransform`'s forward.")
      .Field("_rotateOnlyByY", &Z::_rotateOnlyByY)
      .Note("With RotateTowardsBoostDirection, whether only the body's heading (about Y) turns.")
      .Field("_rotateTowardsVector", &Z::_rotateTowardsVector)
      .Note("The world direction an entering body is turned to face, with RotateTowardsVector.")
      .Field("_rotateTowardsTransform", &Z::_rotateTowardsTransform)
      .Note(
          "The transform whose forward an entering body is turned to face, with RotateTowardsTransform; none "
          "turns nothing.")
      .Field("_relativeOffsetBeforeBoost", &Z::_relativeOffsetBeforeBoost)
      .Note("Whether an entering body is moved by `_relativeOffset` before its first boost.")
      .Field("_relativeOffset", &Z::_relativeOffset)
      .Note(
          "How far an entering body is moved, in metres along its own axes, with "
          "`_relativeOffsetBeforeBoost`.")
      .Field("_invokeOnEveryBoost", &Z::_invokeOnEveryBoost)
      .Note("Whether `OnBoost` is raised at every boost; off raises it once per entering body.")
      .Field("OnBoost", &Z::OnBoost)
      .Note("Raised when a body enters and is boosted, or at every boost with `_invokeOnEveryBoost`.")
      .Field("_showDebugInfo", &Z::_showDebugInfo)
      .Note("Whether the zone logs the boosted body, its direction of travel and the boost.")
      .Field("_showOncePerRigidbody", &Z::_showOncePerRigidbody)
      .Note("Whether the debug line is logged once per entering body rather than at every boost.")
      .Operation("OnTargetEnter", &Z::OnTargetEnter)
      .Note("Turns, offsets and boosts the body the collider belongs to, and keeps it as inside.")
      .Operation("OnTargetExit", &Z::OnTargetExit)
      .Note(
          "Forgets the body the collider belongs to as inside; with the Raycast type and no collider, "
          "forgets the bodies that are gone.")
      .Operation("ShowDebugInfo", &Z::ShowDebugInfo)
      .Note("Logs the body boosted last, its direction of travel, the boost direction and the boost.");
}

// Prepares two things that later calls rely on: the timer tag and the default for local space.
void BoostZone::OnAwake() {
  // Built from the instance ID, for example "42_BoostTimer" for ID 42, so that each zone times its
  // boosts under its own tag. The tag belongs to the zone and not to a body.
  _boostTimerID = engine::StableHash(fmt::format("{}_BoostTimer", GetInstanceID()));
  // Filled in at creation and not again: if _localSpace is switched on later with no transform
  // set, GetBoostDirection() treats the vector as a world direction.
  if (_localSpace && !_localSpaceTransform) _localSpaceTransform = &GetTransform();
}

// Chooses the source by trigger type, with anything but Raycast meaning the trigger container.
// Returns null when that container is not set, which callers must check; the pointer leads into
// the container and must not be kept beyond its life.
engine::Event<engine::Ref<engine::Collider>>* BoostZone::AddedEvent() const {
  if (_boostTriggerType == BoostTriggerTypes::Raycast)
    return _raycastObjectsContainer ? &_raycastObjectsContainer->OnObjectAdded : nullptr;
  return _triggerObjectsContainer ? &_triggerObjectsContainer->OnObjectAdded : nullptr;
}

// Must choose its container by the same rule as AddedEvent(), or entries and exits would come from
// different sources.
engine::Event<engine::Ref<engine::Collider>>* BoostZone::RemovedEvent() const {
  if (_boostTriggerType == BoostTriggerTypes::Raycast)
    return _raycastObjectsContainer ? &_raycastObjectsContainer->OnObjectRemoved : nullptr;
  return _triggerObjectsContainer ? &_triggerObjectsContainer->OnObjectRemoved : nullptr;
}

void BoostZone::OnOnEnable() {
  if (auto* added = AddedEvent()) added->AddListener(engine::Bind(this, &BoostZone::OnTargetEnter));
  if (auto* removed = RemovedEvent()) removed->AddListener(engine::Bind(this, &BoostZone::OnTargetExit));
  // Both container types are held as a plain component reference, so one field serves either type.
  // It is empty when no container was set.
  _listened = _boostTriggerType == BoostTriggerTypes::Raycast
                  ? engine::Ref<engine::Component>(_raycastObjectsContainer.Get())
                  : engine::Ref<engine::Component>(_triggerObjectsContainer.Get());
}

void BoostZone::OnOnDisable() {
  // An empty reference means that nothing was subscribed to or that the container has been
  // destroyed, along with its events, so there is nothing to take off.
  if (!_listened) return;
  if (auto* added = AddedEvent()) added->RemoveListener(engine::Bind(this, &BoostZone::OnTargetEnter));
  if (auto* removed = RemovedEvent()) removed->RemoveListener(engine::Bind(this, &BoostZone::OnTargetExit));
}

// A body on the collider's own object comes first; otherwise the attached body is used, which
// covers a collider on a child of the body's object. Entry and exit both use this lookup, so they
// agree on which body a collider stands for.
engine::Rigidbody* BoostZone::FindBody(engine::Collider* collider) const {
  if (!collider) return nullptr;
  if (auto* own = collider->GetSceneObject().GetComponent<engine::Rigidbody>()) return own;
  return collider->GetAttachedRigidbody();
}

// The order matters. The body is recorded first because ShowDebugInfo() reads it during Boost().
// It is turned before the boost, so a boost along its own forward follows the new heading. It is
// listed before the routines start, because BoostWhileInsideTrigger() ends as soon as the list is
// empty.
void BoostZone::OnTargetEnter(engine::Ref<engine::Collider> collider) {
  engine::Rigidbody* body = FindBody(collider.Get());
  _rigidbody = body;
  if (!body) return;
  TransformOnBoost(body);
  Boost(body);
  _rigidbodiesInTrigger.emplace_back(body);
  if (_boostWhileInsideTrigger) StartRoutine(BoostWhileInsideTrigger());
  if (_boostUntilTimerEnd) StartRoutine(BoostUntilTimerEnd(body));
  // With _invokeOnEveryBoost on, Boost() has already raised the event for this entry, so raising
  // it here as well would report the entry twice.
  if (!_invokeOnEveryBoost) OnBoost.Invoke();
  if (_showDebugInfo && _showOncePerRigidbody) ShowDebugInfo();
}

// Undoes one entry. A body entered through two colliders is listed twice, and each exit drops one
// entry, so it counts as inside until the last of them leaves.
void BoostZone::OnTargetExit(engine::Ref<engine::Collider> collider) {
  if (_boostTriggerType == BoostTriggerTypes::Raycast && !collider) {
    // Runs from the back so that an erase shifts just the entries already visited. Of three
    // entries whose last two are gone, index 2 is erased and then index 1; going forward, erasing
    // index 1 would move the other into its place and skip it.
    for (size_t i = _rigidbodiesInTrigger.size(); i-- > 0;)
      if (!_rigidbodiesInTrigger[i])
        _rigidbodiesInTrigger.erase(_rigidbodiesInTrigger.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
  engine::Rigidbody* body = FindBody(collider.Get());
  _rigidbody = body;
  if (!body) return;
  auto found = std::find(_rigidbodiesInTrigger.begin(), _rigidbodiesInTrigger.end(),
                         engine::Ref<engine::Rigidbody>(body));
  if (found != _rigidbodiesInTrigger.end()) _rigidbodiesInTrigger.erase(found);
}

// The two transform modes return a unit vector, or zero when the reference is missing. The vector
// mode keeps the length as given, so (0, 2, 0) with a force of 5 pushes with 10.
Vector3 BoostZone::GetBoostDirection(engine::Ref<engine::Rigidbody> body) {
  switch (_boostDirectionType) {
    case BoostForceDirectionTypes::ForceTowardTransform:
      return _boostForceDirectionTransform
                 ? engine::math::Normalized(_boostForceDirectionTransform->GetForward())
                 : Vector3(0);
    case BoostForceDirectionTypes::ForceTowardTargetTransform:
      return body ? engine::math::Normalized(body->GetTransform().GetForward()) : Vector3(0);
    default: {
      const Vector3 direction = _boostForceDirectionVector.GetValue();
      return _localSpace && _localSpaceTransform ? _localSpaceTransform->TransformDirection(direction)
                                                 : direction;
    }
  }
}

// Places the body once per entry, before its first boost. The up vector is taken before any turn,
// so the body's own tilt is the reference for each look rotation and not the world's up.
void BoostZone::TransformOnBoost(engine::Ref<engine::Rigidbody> body) {
  if (!body) return;
  engine::Transform& transform = body->GetTransform();
  const Vector3 up = transform.GetUp();
  switch (_rotateTypes) {
    case RotateTypes::RotateTowardsBoostDirection: {
      // With the boost along the body's own forward, this yields the rotation the body already
      // has, so nothing turns.
      const engine::Quaternion look = engine::math::LookRotation(GetBoostDirection(body), up);
      if (_rotateOnlyByY) {
        const Vector3 current = transform.GetEulerAngles();
        // Takes just the heading from the look rotation: angles of (10, 20, 0) with a look heading
        // of 90 become (10, 90, 0).
        transform.SetEulerAngles({current.x, engine::math::EulerAngles(look).y, current.z});
      } else {
        transform.SetRotation(look);
      }
      break;
    }
    case RotateTypes::RotateTowardsVector:
      transform.SetRotation(engine::math::LookRotation(engine::math::Normalized(_rotateTowardsVector), up));
      break;
    case RotateTypes::RotateTowardsTransform:
      if (_rotateTowardsTransform)
        transform.SetRotation(
            engine::math::LookRotation(engine::math::Normalized(_rotateTowardsTransform->GetForward()), up));
      break;
    default:
      break;
  }
  // Done after the turn, so the offset runs along the body's new axes. An upright, unscaled body
  // at (5, 0, 0) with offset (0, 2, 0) ends at (5, 2, 0).
  if (_relativeOffsetBeforeBoost) transform.SetPosition(transform.TransformPoint(_relativeOffset));
}

// Applies one boost, at entry or from either routine. Overriding takes effect just with a velocity
// change: with direction (0, 0, 1) and force 10, a body moving at (0, 0, 4) ends at 10 when
// overridden and at 14 when added to. The event comes last, so listeners see the body after its
// push and spin were requested.
void BoostZone::Boost(engine::Ref<engine::Rigidbody> body) {
  if (!body) return;
  const Vector3 direction = GetBoostDirection(body);
  const float force = _boostForce.GetValue();
  if (_boostForceMode == engine::ForceMode::VelocityChange && _overrideVelocity)
    body->SetVelocity(direction * force);
  else
    body->AddForce(direction * force, _boostForceMode);
  if (_boostWithTorque) {
    const Vector3 axis =
        _relativeTorque ? body->GetTransform().TransformDirection(_torqueVector) : _torqueVector;
    const float torque = _torqueForce.GetValue();
    // Overriding normalises the axis while adding does not: an axis of (0, 2, 0) with a torque of
    // 90 sets 90 degrees a second in the first case and adds 180 in the second.
    if (_torqueForceMode == engine::ForceMode::VelocityChange && _overrideAngularVelocity)
      body->SetAngularVelocity(engine::math::Normalized(axis) * torque);
    else
      body->AddTorque(axis * torque, _torqueForceMode);
  }
  if (_showDebugInfo && !_showOncePerRigidbody) ShowDebugInfo();
  if (_invokeOnEveryBoost) OnBoost.Invoke();
}

// Waits before boosting, because OnTargetEnter() has already given the entry boost and a second in
// the same step would double it. The list is tested once per round, so the routine ends by itself
// after the last body leaves.
engine::Routine BoostZone::BoostWhileInsideTrigger() {
  while (!_rigidbodiesInTrigger.empty()) {
    co_yield engine::Wait::FixedStep();
    // Boosts may change the list (an event can move a body out): go over a copy.
    const std::vector<engine::Ref<engine::Rigidbody>> bodies = _rigidbodiesInTrigger;
    // The copy holds references, so each is tested right before its boost: an event raised for an
    // earlier body may have destroyed this one. A body taken off the list during the round still
    // gets this round's boost.
    for (const engine::Ref<engine::Rigidbody>& body : bodies)
      if (body) Boost(body);
  }
}

// Boosts one body until the zone's timer runs out, even after the body has left the zone, since
// the list of bodies inside is not consulted. The reference is taken by value because the routine
// outlives the call that started it.
engine::Routine BoostZone::BoostUntilTimerEnd(engine::Ref<engine::Rigidbody> body) {
  core::TimersController::Instance()->StartTimer(_boostTimer, _boostTimerID);
  while (core::TimersController* timers = core::TimersController::Instance()) {
    // Tested before the wait, so a last boost can land just after the timer ends: with 0.01 s left
    // and a step of 0.02 s, one more boost follows.
    if (timers->GetTimeLeftByTag(_boostTimerID) <= 0) co_return;
    co_yield engine::Wait::FixedStep();
    // The body may have been destroyed during the wait, so it is tested again before use.
    if (!body) co_return;
    Boost(body);
  }
}

// Reports on the body recorded by the latest entry or exit; without one it logs an empty name and
// a zero velocity. The direction and force are read again here and not handed over from Boost().
void BoostZone::ShowDebugInfo() {
  engine::Rigidbody* body = _rigidbody.Get();
  const Vector3 velocity = body ? engine::math::Normalized(body->GetVelocity()) : Vector3(0);
  const Vector3 direction = GetBoostDirection(_rigidbody);
  engine::Log::Info(
      "[BoostZone]: Owner = {} | Rigidbody name = {} | Rigidbody velocity direction = {} "
      "| Boost direction = {} | Boost force = {}",
      GetSceneObject().GetName(), body ? body->GetSceneObject().GetName() : std::string(),
      engine::math::VectorText(velocity), engine::math::VectorText(direction),
      engine::math::VectorText(direction * _boostForce.GetValue()));
}

}  // namespace game
