#include "core/detection/contact_sources.h"

#include <algorithm>
#include <string>

#include "core/values/helpers_and_extensions.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"

namespace core {

engine::IContactListener* ContactRelay::Target() const {
  engine::Component* target = _target.Get();
  if (!target) return nullptr;
  if (auto* source = dynamic_cast<ContactSource*>(target)) return &source->_relayed;
  auto* listener = dynamic_cast<engine::IContactListener*>(target);
  return listener && (target->IsActiveAndEnabled() || listener->HearsWhileDisabled()) ? listener : nullptr;
}
void ContactRelay::OnCollisionEnter(const engine::Collision& c) {
  if (auto* t = Target()) t->OnCollisionEnter(c);
}
void ContactRelay::OnCollisionExit(const engine::Collision& c) {
  if (auto* t = Target()) t->OnCollisionExit(c);
}
void ContactRelay::OnTriggerEnter(engine::Collider& c) {
  if (auto* t = Target()) t->OnTriggerEnter(c);
}
void ContactRelay::OnTriggerExit(engine::Collider& c) {
  if (auto* t = Target()) t->OnTriggerExit(c);
}

void ContactSource::OnAwake() {
  if (!_rigidbody) _rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
  IsChecking = _checkingOnStart;
  // Reports reach the components of the collider's and the body's objects; a body elsewhere
  // needs a relay on its object.
  _watchesElsewhere = _rigidbody && &_rigidbody->GetSceneObject() != &GetSceneObject();
  if (_watchesElsewhere) _rigidbody->GetSceneObject().AddComponent<ContactRelay>()->SetTarget(this);
}

bool ContactSource::Passes(const engine::Collider& other) const {
  return IsChecking && _colliderChecker.IsColliderPassed(other, &GetTransform());
}

bool ContactSource::InLineOfSight(const engine::Collider& other) {
  int count = _raycaster.Cast();
  if (count <= 0) return false;
  std::span<engine::RaycastHit> hits = _raycaster.GetRaycastHits();
  HelpersAndExtensions::GetNearestHit(hits, _raycaster.GetOrigin(), hits[0], count);
  return hits[0].collider == &other;
}

void ContactSource::Trace(std::string_view prefix, const engine::Collider& other) const {
  if (!_showInfo) return;
  engine::Rigidbody* body = other.GetAttachedRigidbody();
  engine::Log::Info("{}{} | Collider name = {} | Rigidbody name = {}", prefix, GetSceneObject().GetName(),
                    other.GetName(), body ? body->GetName() : std::string("No rigidbody"));
}

void TriggerEnterExitEvents::TriggerEntered(engine::Collider& other) {
  if (!Passes(other)) return;
  Trace("[TriggerEnterExitEvents]: TriggerEnter | Owner name = ", other);
  if (_targetsEntered++ != 0 && _invokeOnlyOnFirstTargetEnter) return;
  if (_checkIfCanCastToCollider && !InLineOfSight(other)) return;
  OnTargetEnterEvent.Invoke(engine::Ref<engine::Collider>(&other));
}

void TriggerEnterExitEvents::TriggerExited(engine::Collider& other) {
  if (!Passes(other)) return;
  Trace("[TriggerEnterExitEvents]: TriggerExit | Owner name = ", other);
  if (--_targetsEntered > 0 && _invokeWhenAllTargetsExited) return;
  OnTargetExitEvent.Invoke(engine::Ref<engine::Collider>(&other));
}

void CollisionEnterExitEvents::CollisionEntered(const engine::Collision& collision) {
  engine::Collider* other = collision.collider;
  if (!other || !Passes(*other)) return;
  Trace("[CollisionEnterExitEvents]: CollisionEnter | Owner name = ", *other);
  ++_targetsEntered;
  if (std::find(EnteredColliders.begin(), EnteredColliders.end(), other) == EnteredColliders.end())
    EnteredColliders.emplace_back(other);
  if (_invokeOnlyOnFirstTargetEnter && _targetsEntered != 1) return;
  if (_checkIfCanCastToCollider && !InLineOfSight(*other)) return;
  OnTargetEnterEvent.Invoke(collision);
  OnTargetColliderEnterEvent.Invoke(engine::Ref<engine::Collider>(other));
}

void CollisionEnterExitEvents::CollisionExited(const engine::Collision& collision) {
  engine::Collider* other = collision.collider;
  if (!other || !Passes(*other)) return;
  Trace("[CollisionEnterExitEvents]: CollisionExit | Owner name = ", *other);
  --_targetsEntered;
  std::erase(EnteredColliders, engine::Ref<engine::Collider>(other));
  if (_invokeWhenAllTargetsExited && _targetsEntered > 0) return;
  OnTargetExitEvent.Invoke(collision);
  OnTargetColliderExitEvent.Invoke(engine::Ref<engine::Collider>(other));
}

void TriggerEnterExitEvents::Describe(engine::TypeBuilder<TriggerEnterExitEvents>& type) {
  type.Base<engine::Component>()
      .Field("_rigidbody", &TriggerEnterExitEvents::_rigidbody)
      .Field("_checkingOnStart", &TriggerEnterExitEvents::_checkingOnStart)
      .Field("_colliderChecker", &TriggerEnterExitEvents::_colliderChecker)
      .Field("_checkIfCanCastToCollider", &TriggerEnterExitEvents::_checkIfCanCastToCollider)
      .Field("_raycaster", &TriggerEnterExitEvents::_raycaster)
      .Field("_invokeOnlyOnFirstTargetEnter", &TriggerEnterExitEvents::_invokeOnlyOnFirstTargetEnter)
      .Field("OnTargetEnterEvent", &TriggerEnterExitEvents::OnTargetEnterEvent)
      .Field("_invokeWhenAllTargetsExited", &TriggerEnterExitEvents::_invokeWhenAllTargetsExited)
      .Field("OnTargetExitEvent", &TriggerEnterExitEvents::OnTargetExitEvent)
      .Field("_showTriggerEnterExitInfo", &TriggerEnterExitEvents::_showInfo)
      .Field("IsChecking", &TriggerEnterExitEvents::IsChecking)
      .Field("_targetsEntered", &TriggerEnterExitEvents::_targetsEntered);
}

void CollisionEnterExitEvents::Describe(engine::TypeBuilder<CollisionEnterExitEvents>& type) {
  type.Base<engine::Component>()
      .Field("_rigidbody", &CollisionEnterExitEvents::_rigidbody)
      .Field("_checkingOnStart", &CollisionEnterExitEvents::_checkingOnStart)
      .Field("_colliderChecker", &CollisionEnterExitEvents::_colliderChecker)
      .Field("_checkIfCanCastToCollider", &CollisionEnterExitEvents::_checkIfCanCastToCollider)
      .Field("_raycaster", &CollisionEnterExitEvents::_raycaster)
      .Field("_invokeOnlyOnFirstTargetEnter", &CollisionEnterExitEvents::_invokeOnlyOnFirstTargetEnter)
      .Field("OnTargetEnterEvent", &CollisionEnterExitEvents::OnTargetEnterEvent)
      .Field("OnTargetColliderEnterEvent", &CollisionEnterExitEvents::OnTargetColliderEnterEvent)
      .Field("_invokeWhenAllTargetsExited", &CollisionEnterExitEvents::_invokeWhenAllTargetsExited)
      .Field("OnTargetExitEvent", &CollisionEnterExitEvents::OnTargetExitEvent)
      .Field("OnTargetColliderExitEvent", &CollisionEnterExitEvents::OnTargetColliderExitEvent)
      .Field("_showCollisionEnterExitInfo", &CollisionEnterExitEvents::_showInfo)
      .Field("IsChecking", &CollisionEnterExitEvents::IsChecking)
      .Field("EnteredColliders", &CollisionEnterExitEvents::EnteredColliders, engine::Runtime)
      .Field("_targetsEntered", &CollisionEnterExitEvents::_targetsEntered);
}

}  // namespace core
