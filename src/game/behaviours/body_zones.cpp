#include "game/behaviours/body_zones.h"

#include <fmt/format.h>

#include "engine/base/hash.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace game {

using engine::Vector3;

void RigidbodyBouncer::Describe(engine::TypeBuilder<RigidbodyBouncer>& type) {
  using B = RigidbodyBouncer;
  type.Base<engine::Component>()
      .Field("_rigidbody", &B::_rigidbody)
      .Field("_bounceColliderChecker", &B::_bounceColliderChecker)
      .Field("_bounceMultiplier", &B::_bounceMultiplier)
      .Field("_bounceForceMode", &B::_bounceForceMode)
      .Field("_bounceTypes", &B::_bounceTypes)
      .Field("_cachedVelocity", &B::_cachedVelocity)
      .Property("BounceMultiplier", &B::GetBounceMultiplier, &B::SetBounceMultiplier);
}

void RigidbodyBouncer::OnOnEnable() {
  Subscribe();
}

void RigidbodyBouncer::OnStart() {
  Subscribe();
}

void RigidbodyBouncer::Subscribe() {
  if (_subscribed || !_rigidbody) return;
  _subscribed = true;
  engine::SceneObject& bodyObject = _rigidbody->GetSceneObject();
  if (&bodyObject != &GetSceneObject()) bodyObject.AddComponent<core::ContactRelay>()->SetTarget(this);
  _steps = engine::Streams::Subscribe(GetWorld(), engine::StreamKind::PhysicsStep,
                                      engine::Bind(this, &RigidbodyBouncer::CacheVelocity));
}

void RigidbodyBouncer::CacheVelocity() {
  if (Listening()) _cachedVelocity = _rigidbody->GetVelocity();
}

void RigidbodyBouncer::OnCollisionEnter(const engine::Collision& collision) {
  if (Listening()) OnBounce(collision);
}

void RigidbodyBouncer::OnBounce(const engine::Collision& collision) {
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body || !collision.collider ||
      !_bounceColliderChecker.IsColliderPassed(*collision.collider, &body->GetTransform()))
    return;
  const float multiplier = _bounceMultiplier.GetValue();
  if (_bounceTypes == BounceTypes::Counter) {
    body->AddForce(-_cachedVelocity * multiplier, _bounceForceMode);
    return;
  }
  // Without a contact point there is no surface to reflect off.
  if (collision.contacts.empty()) return;
  const Vector3 d = engine::math::Normalized(_cachedVelocity);
  const Vector3 n = collision.contacts.front().normal;
  const Vector3 r = d - 2 * glm::dot(d, n) * n;
  body->AddForce(r * glm::length(_cachedVelocity) * multiplier, _bounceForceMode);
}

void Attractor::Describe(engine::TypeBuilder<Attractor>& type) {
  using A = Attractor;
  type.Base<engine::Component>()
      .Field("AttractOnTrigger", &A::AttractOnTrigger)
      .Field("TriggerEnterExitEvents", &A::TriggerEnterExitEvents)
      .Field("RemoveIfExitTrigger", &A::RemoveIfExitTrigger)
      .Field("AttractOnCollision", &A::AttractOnCollision)
      .Field("CollisionEnterExitEvents", &A::CollisionEnterExitEvents)
      .Field("OriginType", &A::OriginType)
      .Field("OriginVector", &A::OriginVector)
      .Field("IsOriginVectorRelative", &A::IsOriginVectorRelative)
      .Field("OriginRelativeTransform", &A::OriginRelativeTransform)
      .Field("OriginTransform", &A::OriginTransform)
      .Field("Force", &A::Force)
      .Field("ForceMode", &A::ForceMode)
      .Field("ConsiderRadius", &A::ConsiderRadius)
      .Field("Radius", &A::Radius)
      .Operation("AddAttractedRigidbody", &A::AddAttractedRigidbody)
      .Operation("RemoveAttractedRigidbody", &A::RemoveAttractedRigidbody)
      .Operation("OnTargetEnter", &A::OnTargetEnter)
      .Operation("OnTargetExit", &A::OnTargetExit);
}

void Attractor::OnOnEnable() {
  if (AttractOnTrigger && TriggerEnterExitEvents) {
    _listenedTrigger = TriggerEnterExitEvents;
    _listenedTrigger->OnTargetEnterEvent.AddListener(engine::Bind(this, &Attractor::OnTargetEnter));
    _listenedToExit = RemoveIfExitTrigger;
    if (_listenedToExit)
      _listenedTrigger->OnTargetExitEvent.AddListener(engine::Bind(this, &Attractor::OnTargetExit));
  }
  if (AttractOnCollision && CollisionEnterExitEvents) {
    _listenedCollision = CollisionEnterExitEvents;
    _listenedCollision->OnTargetColliderEnterEvent.AddListener(engine::Bind(this, &Attractor::OnTargetEnter));
  }
}

void Attractor::OnOnDisable() {
  if (core::TriggerEnterExitEvents* trigger = _listenedTrigger.Get()) {
    trigger->OnTargetEnterEvent.RemoveListener(engine::Bind(this, &Attractor::OnTargetEnter));
    if (_listenedToExit)
      trigger->OnTargetExitEvent.RemoveListener(engine::Bind(this, &Attractor::OnTargetExit));
  }
  if (core::CollisionEnterExitEvents* collision = _listenedCollision.Get())
    collision->OnTargetColliderEnterEvent.RemoveListener(engine::Bind(this, &Attractor::OnTargetEnter));
  _listenedTrigger = {};
  _listenedCollision = {};
}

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

void Attractor::OnTargetEnter(engine::Ref<engine::Collider> collider) {
  if (collider)
    if (engine::Rigidbody* body = collider->GetAttachedRigidbody()) AddAttractedRigidbody(body);
}

void Attractor::OnTargetExit(engine::Ref<engine::Collider> collider) {
  if (collider)
    if (engine::Rigidbody* body = collider->GetAttachedRigidbody()) RemoveAttractedRigidbody(body);
}

Vector3 Attractor::Origin() {
  if (OriginType == OriginTypes::Transform)
    return OriginTransform ? OriginTransform->GetPosition() : Vector3(0);
  const Vector3 origin = OriginVector.GetValue();
  return IsOriginVectorRelative && OriginRelativeTransform ? OriginRelativeTransform->TransformPoint(origin)
                                                           : origin;
}

void Attractor::OnFixedUpdate() {
  if (_attractedRigidbodies.empty()) return;
  const Vector3 origin = Origin();
  for (const engine::Ref<engine::Rigidbody>& ref : _attractedRigidbodies) {
    engine::Rigidbody* body = ref.Get();
    if (!body) continue;  // destroyed while listed
    const Vector3 position = body->GetPosition();
    float k = 1;
    if (ConsiderRadius) k = std::clamp(glm::distance(position, origin) / Radius.GetValue(), 0.0f, 1.0f);
    body->AddForce(engine::math::Normalized(origin - position) * k * Force.GetValue(), ForceMode);
  }
}

void BoostZone::Describe(engine::TypeBuilder<BoostZone>& type) {
  using Z = BoostZone;
  type.Base<engine::Component>()
      .Field("_boostTriggerType", &Z::_boostTriggerType)
      .Field("_triggerObjectsContainer", &Z::_triggerObjectsContainer)
      .Field("_raycastObjectsContainer", &Z::_raycastObjectsContainer)
      .Field("_boostForce", &Z::_boostForce)
      .Field("_boostForceMode", &Z::_boostForceMode)
      .Field("_overrideVelocity", &Z::_overrideVelocity)
      .Field("_boostWhileInsideTrigger", &Z::_boostWhileInsideTrigger)
      .Field("_boostUntilTimerEnd", &Z::_boostUntilTimerEnd)
      .Field("_boostTimer", &Z::_boostTimer)
      .Field("_boostDirectionType", &Z::_boostDirectionType)
      .Field("_boostForceDirectionVector", &Z::_boostForceDirectionVector)
      .Field("_localSpace", &Z::_localSpace)
      .Field("_localSpaceTransform", &Z::_localSpaceTransform)
      .Field("_boostForceDirectionTransform", &Z::_boostForceDirectionTransform)
      .Field("_boostWithTorque", &Z::_boostWithTorque)
      .Field("_torqueForce", &Z::_torqueForce)
      .Field("_torqueForceMode", &Z::_torqueForceMode)
      .Field("_overrideAngularVelocity", &Z::_overrideAngularVelocity)
      .Field("_relativeTorque", &Z::_relativeTorque)
      .Field("_torqueVector", &Z::_torqueVector)
      .Field("_rotateTypes", &Z::_rotateTypes)
      .Field("_rotateOnlyByY", &Z::_rotateOnlyByY)
      .Field("_rotateTowardsVector", &Z::_rotateTowardsVector)
      .Field("_rotateTowardsTransform", &Z::_rotateTowardsTransform)
      .Field("_relativeOffsetBeforeBoost", &Z::_relativeOffsetBeforeBoost)
      .Field("_relativeOffset", &Z::_relativeOffset)
      .Field("_invokeOnEveryBoost", &Z::_invokeOnEveryBoost)
      .Field("OnBoost", &Z::OnBoost)
      .Field("_showDebugInfo", &Z::_showDebugInfo)
      .Field("_showOncePerRigidbody", &Z::_showOncePerRigidbody)
      .Operation("OnTargetEnter", &Z::OnTargetEnter)
      .Operation("OnTargetExit", &Z::OnTargetExit)
      .Operation("ShowDebugInfo", &Z::ShowDebugInfo);
}

void BoostZone::OnAwake() {
  _boostTimerID = engine::StableHash(fmt::format("{}_BoostTimer", GetInstanceID()));
  if (_localSpace && !_localSpaceTransform) _localSpaceTransform = &GetTransform();
}

engine::Event<engine::Ref<engine::Collider>>* BoostZone::AddedEvent() const {
  if (_boostTriggerType == BoostTriggerTypes::Raycast)
    return _raycastObjectsContainer ? &_raycastObjectsContainer->OnObjectAdded : nullptr;
  return _triggerObjectsContainer ? &_triggerObjectsContainer->OnObjectAdded : nullptr;
}

engine::Event<engine::Ref<engine::Collider>>* BoostZone::RemovedEvent() const {
  if (_boostTriggerType == BoostTriggerTypes::Raycast)
    return _raycastObjectsContainer ? &_raycastObjectsContainer->OnObjectRemoved : nullptr;
  return _triggerObjectsContainer ? &_triggerObjectsContainer->OnObjectRemoved : nullptr;
}

void BoostZone::OnOnEnable() {
  if (auto* added = AddedEvent()) added->AddListener(engine::Bind(this, &BoostZone::OnTargetEnter));
  if (auto* removed = RemovedEvent()) removed->AddListener(engine::Bind(this, &BoostZone::OnTargetExit));
  _listened = _boostTriggerType == BoostTriggerTypes::Raycast
                  ? engine::Ref<engine::Component>(_raycastObjectsContainer.Get())
                  : engine::Ref<engine::Component>(_triggerObjectsContainer.Get());
}

void BoostZone::OnOnDisable() {
  if (!_listened) return;
  if (auto* added = AddedEvent()) added->RemoveListener(engine::Bind(this, &BoostZone::OnTargetEnter));
  if (auto* removed = RemovedEvent()) removed->RemoveListener(engine::Bind(this, &BoostZone::OnTargetExit));
}

engine::Rigidbody* BoostZone::FindBody(engine::Collider* collider) const {
  if (!collider) return nullptr;
  if (auto* own = collider->GetSceneObject().GetComponent<engine::Rigidbody>()) return own;
  return collider->GetAttachedRigidbody();
}

void BoostZone::OnTargetEnter(engine::Ref<engine::Collider> collider) {
  engine::Rigidbody* body = FindBody(collider.Get());
  _rigidbody = body;
  if (!body) return;
  TransformOnBoost(body);
  Boost(body);
  _rigidbodiesInTrigger.emplace_back(body);
  if (_boostWhileInsideTrigger) StartRoutine(BoostWhileInsideTrigger());
  if (_boostUntilTimerEnd) StartRoutine(BoostUntilTimerEnd(body));
  if (!_invokeOnEveryBoost) OnBoost.Invoke();
  if (_showDebugInfo && _showOncePerRigidbody) ShowDebugInfo();
}

void BoostZone::OnTargetExit(engine::Ref<engine::Collider> collider) {
  if (_boostTriggerType == BoostTriggerTypes::Raycast && !collider) {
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

void BoostZone::TransformOnBoost(engine::Ref<engine::Rigidbody> body) {
  if (!body) return;
  engine::Transform& transform = body->GetTransform();
  const Vector3 up = transform.GetUp();
  switch (_rotateTypes) {
    case RotateTypes::RotateTowardsBoostDirection: {
      const engine::Quaternion look = engine::math::LookRotation(GetBoostDirection(body), up);
      if (_rotateOnlyByY) {
        const Vector3 current = transform.GetEulerAngles();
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
  if (_relativeOffsetBeforeBoost) transform.SetPosition(transform.TransformPoint(_relativeOffset));
}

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
    if (_torqueForceMode == engine::ForceMode::VelocityChange && _overrideAngularVelocity)
      body->SetAngularVelocity(engine::math::Normalized(axis) * torque);
    else
      body->AddTorque(axis * torque, _torqueForceMode);
  }
  if (_showDebugInfo && !_showOncePerRigidbody) ShowDebugInfo();
  if (_invokeOnEveryBoost) OnBoost.Invoke();
}

engine::Routine BoostZone::BoostWhileInsideTrigger() {
  while (!_rigidbodiesInTrigger.empty()) {
    co_yield engine::Wait::FixedStep();
    // Boosts may change the list (an event can move a body out): go over a copy.
    const std::vector<engine::Ref<engine::Rigidbody>> bodies = _rigidbodiesInTrigger;
    for (const engine::Ref<engine::Rigidbody>& body : bodies)
      if (body) Boost(body);
  }
}

engine::Routine BoostZone::BoostUntilTimerEnd(engine::Ref<engine::Rigidbody> body) {
  core::TimersController::Instance()->StartTimer(_boostTimer, _boostTimerID);
  while (core::TimersController* timers = core::TimersController::Instance()) {
    if (timers->GetTimeLeftByTag(_boostTimerID) <= 0) co_return;
    co_yield engine::Wait::FixedStep();
    if (!body) co_return;
    Boost(body);
  }
}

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
