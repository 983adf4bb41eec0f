/*
 * Turns physics contact reports into counted, filtered events. A report arrives through a source's
 * own handlers or through a ContactRelay on the body's object, and OnAwake settles which route
 * counts. It then goes through Passes, Trace and the change of _targetsEntered, and only after
 * that meets the optional first-entry, last-exit and line-of-sight conditions that can hold the
 * events back. The trigger and collision sources share this order.
 */
#include "core/detection/contact_sources.h"

#include <algorithm>
#include <string>

#include "core/values/helpers_and_extensions.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"

namespace core {

engine::IContactListener* ContactRelay::Target() const {
  engine::Component* target = _target.Get();
  if (!target) return nullptr;
  // Has to come before the general listener cast: a ContactSource is an IContactListener too, but
  // one that watches a body elsewhere ignores what its own handlers get. Its _relayed member leads
  // past that test.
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

// Settles the body once: assigning _rigidbody later neither moves the relay nor changes
// _watchesElsewhere.
void ContactSource::OnAwake() {
  if (!_rigidbody) _rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
  // Overwrites whatever IsChecking held before, so code that wants another state must set it
  // afterwards.
  IsChecking = _checkingOnStart;
  // Reports reach the components of the collider's and the body's objects; a body elsewhere
  // needs a relay on its object.
  _watchesElsewhere = _rigidbody && &_rigidbody->GetSceneObject() != &GetSceneObject();
  // Once the flag is set the direct handlers drop their reports, so without this relay the source
  // would hear nothing.
  if (_watchesElsewhere) _rigidbody->GetSceneObject().AddComponent<ContactRelay>()->SetTarget(this);
}

// Enter and exit are each judged when they arrive, so the count balances only if both get the same
// answer. An entry counted while checking was on stays counted if its exit comes after checking
// was switched off.
bool ContactSource::Passes(const engine::Collider& other) const {
  return IsChecking && _colliderChecker.IsColliderPassed(other, &GetTransform());
}

// The cast is told nothing about `other`; where it goes is up to _raycaster. If a wall is the
// nearest hit and `other` lies behind it, the answer is false although both were hit.
bool ContactSource::InLineOfSight(const engine::Collider& other) {
  int count = _raycaster.Cast();
  // Slot 0 is read below, so an empty result must leave here; hitting nothing counts as no line of
  // sight.
  if (count <= 0) return false;
  std::span<engine::RaycastHit> hits = _raycaster.GetRaycastHits();
  HelpersAndExtensions::GetNearestHit(hits, _raycaster.GetOrigin(), hits[0], count);
  return hits[0].collider == &other;
}

// Called before the counting and the later conditions, so a logged entry need not lead to an
// event.
void ContactSource::Trace(std::string_view prefix, const engine::Collider& other) const {
  if (!_showInfo) return;
  engine::Rigidbody* body = other.GetAttachedRigidbody();
  engine::Log::Info("{}{} | Collider name = {} | Rigidbody name = {}", prefix, GetSceneObject().GetName(),
                    other.GetName(), body ? body->GetName() : std::string("No rigidbody"));
}

void TriggerEnterExitEvents::TriggerEntered(engine::Collider& other) {
  if (!Passes(other)) return;
  Trace("[TriggerEnterExitEvents]: TriggerEnter | Owner name = ", other);
  // The increment stands left of && and so happens whatever the flag says. The old value is
  // compared: with the flag on, three entries in a row find 0, 1 and 2, and only the first goes
  // on.
  if (_targetsEntered++ != 0 && _invokeOnlyOnFirstTargetEnter) return;
  // Coming after the count, this spares the cast for entries already held back. It also means that
  // a first collider out of sight uses up the first entry: the next one finds 1.
  if (_checkIfCanCastToCollider && !InLineOfSight(other)) return;
  OnTargetEnterEvent.Invoke(engine::Ref<engine::Collider>(&other));
}

void TriggerEnterExitEvents::TriggerExited(engine::Collider& other) {
  if (!Passes(other)) return;
  Trace("[TriggerEnterExitEvents]: TriggerExit | Owner name = ", other);
  // Here the new value is compared. With two inside and the flag on, the first exit leaves 1 and
  // stops; the second leaves 0 and raises the event. Exits get no line-of-sight test, so a
  // collider whose entry was cut can still raise one.
  if (--_targetsEntered > 0 && _invokeWhenAllTargetsExited) return;
  OnTargetExitEvent.Invoke(engine::Ref<engine::Collider>(&other));
}

void CollisionEnterExitEvents::CollisionEntered(const engine::Collision& collision) {
  engine::Collider* other = collision.collider;
  if (!other || !Passes(*other)) return;
  Trace("[CollisionEnterExitEvents]: CollisionEnter | Owner name = ", *other);
  ++_targetsEntered;
  // Two contacts of one collider give a count of 2 but a single element here. Listing comes before
  // the conditions below, so colliders whose entry raised no event are listed too.
  if (std::find(EnteredColliders.begin(), EnteredColliders.end(), other) == EnteredColliders.end())
    EnteredColliders.emplace_back(other);
  if (_invokeOnlyOnFirstTargetEnter && _targetsEntered != 1) return;
  if (_checkIfCanCastToCollider && !InLineOfSight(*other)) return;
  // Count and list are already updated, so handlers of both events find the new collider in
  // GetEnteredColliders.
  OnTargetEnterEvent.Invoke(collision);
  OnTargetColliderEnterEvent.Invoke(engine::Ref<engine::Collider>(other));
}

void CollisionEnterExitEvents::CollisionExited(const engine::Collision& collision) {
  engine::Collider* other = collision.collider;
  if (!other || !Passes(*other)) return;
  Trace("[CollisionEnterExitEvents]: CollisionExit | Owner name = ", *other);
  --_targetsEntered;
  // Removed before the events, so exit handlers no longer find the collider listed.
  std::erase(EnteredColliders, engine::Ref<engine::Collider>(other));
  if (_invokeWhenAllTargetsExited && _targetsEntered > 0) return;
  OnTargetExitEvent.Invoke(collision);
  OnTargetColliderExitEvent.Invoke(engine::Ref<engine::Collider>(other));
}

// The strings are names in their own right and may differ from the members: both sources share
// `_showInfo`, yet each gives it a name of its own.
void TriggerEnterExitEvents::Describe(engine::TypeBuilder<TriggerEnterExitEvents>& type) {
  type.Base<engine::Component>()
      .Field("_rigidbody", &TriggerEnterExitEvents::_rigidbody)
      .Note(
          "The body whose trigger contacts are watched (through a relay on its object when it is elsewhere); "
          "none: this object's rigidbody.")
      .Field("_checkingOnStart", &TriggerEnterExitEvents::_checkingOnStart)
      .Note(
          "Whether trigger contacts are checked from the start; `IsChecking` takes its value when the "
          "component is created.")
      .Field("_colliderChecker", &TriggerEnterExitEvents::_colliderChecker)
      .Note("The filter that decides which colliders count.")
      .Field("_checkIfCanCastToCollider", &TriggerEnterExitEvents::_checkIfCanCastToCollider)
      .Note("Raises the enter event only when `_raycaster`'s nearest hit is the collider that entered.")
      .Field("_raycaster", &TriggerEnterExitEvents::_raycaster)
      .Note("The cast that checks the line of sight to an entering collider.")
      .Field("_invokeOnlyOnFirstTargetEnter", &TriggerEnterExitEvents::_invokeOnlyOnFirstTargetEnter)
      .Note("Raises the enter event only for the first collider in, while others are already inside.")
      .Field("OnTargetEnterEvent", &TriggerEnterExitEvents::OnTargetEnterEvent)
      .Note("Raised with the collider that entered the trigger and passed the filter.")
      .Field("_invokeWhenAllTargetsExited", &TriggerEnterExitEvents::_invokeWhenAllTargetsExited)
      .Note("Raises the exit event only when the last counted collider has left.")
      .Field("OnTargetExitEvent", &TriggerEnterExitEvents::OnTargetExitEvent)
      .Note("Raised with the collider that left the trigger and passed the filter.")
      .Field("_showTriggerEnterExitInfo", &TriggerEnterExitEvents::_showInfo)
      .Note("Logs each counted enter and exit with the collider's and its rigidbody's names.")
      .Field("IsChecking", &TriggerEnterExitEvents::IsChecking)
      .Note("Whether trigger contacts are checked now; off, nothing counts or is raised.")
      .Field("_targetsEntered", &TriggerEnterExitEvents::_targetsEntered)
      .Note("How many counted colliders are inside now.");
}

void CollisionEnterExitEvents::Describe(engine::TypeBuilder<CollisionEnterExitEvents>& type) {
  type.Base<engine::Component>()
      .Field("_rigidbody", &CollisionEnterExitEvents::_rigidbody)
      .Note(
          "The body whose collisions are watched (through a relay on its object when it is elsewhere); none: "
          "this object's rigidbody.")
      .Field("_checkingOnStart", &CollisionEnterExitEvents::_checkingOnStart)
      .Note(
          "Whether collisions are checked from the start; `IsChecking` takes its value when the component is "
          "created.")
      .Field("_colliderChecker", &CollisionEnterExitEvents::_colliderChecker)
      .Note("The filter that decides which colliders count.")
      .Field("_checkIfCanCastToCollider", &CollisionEnterExitEvents::_checkIfCanCastToCollider)
      .Note("Raises the enter event only when `_raycaster`'s nearest hit is the collider that entered.")
      .Field("_raycaster", &CollisionEnterExitEvents::_raycaster)
      .Note("The cast that checks the line of sight to an entering collider.")
      .Field("_invokeOnlyOnFirstTargetEnter", &CollisionEnterExitEvents::_invokeOnlyOnFirstTargetEnter)
      .Note("Raises the enter event only for the first collider in, while others are already inside.")
      .Field("OnTargetEnterEvent", &CollisionEnterExitEvents::OnTargetEnterEvent)
      .Note("Raised with the collision when a collider that passes the filter starts touching.")
      .Field("OnTargetColliderEnterEvent", &CollisionEnterExitEvents::OnTargetColliderEnterEvent)
      .Note("Raised with the touching collider, right after `OnTargetEnterEvent`.")
      .Field("_invokeWhenAllTargetsExited", &CollisionEnterExitEvents::_invokeWhenAllTargetsExited)
      .Note("Raises the exit event only when the last counted collider has left.")
      .Field("OnTargetExitEvent", &CollisionEnterExitEvents::OnTargetExitEvent)
      .Note("Raised with the collision when a collider that passes the filter stops touching.")
      .Field("OnTargetColliderExitEvent", &CollisionEnterExitEvents::OnTargetColliderExitEvent)
      .Note("Raised with the collider, right after `OnTargetExitEvent`.")
      .Field("_showCollisionEnterExitInfo", &CollisionEnterExitEvents::_showInfo)
      .Note("Logs each counted enter and exit with the collider's and its rigidbody's names.")
      .Field("IsChecking", &CollisionEnterExitEvents::IsChecking)
      .Note("Whether collisions are checked now; off, nothing counts or is raised.")
      .Field("EnteredColliders", &CollisionEnterExitEvents::EnteredColliders, engine::Runtime)
      .Note("The counted colliders touching now, each once.")
      .Field("_targetsEntered", &CollisionEnterExitEvents::_targetsEntered)
      .Note("How many counted contacts are going on now.");
}

}  // namespace core
