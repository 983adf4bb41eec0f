/*
 * Turns collision and trigger notices into filtered events that carry a point or a speed, along
 * with optional feedbacks. Both components subscribe to a separate listener component on enabling
 * and remember in `_listened` which one it was, so that disabling undoes exactly that
 * subscription. On a hit, CollisionContactEvents first works out how fast the contact point met
 * the other object and filters by that; React does the same job for triggers with the other
 * rigidbody's own speed. The position and speed events have their own switches and conditions, so
 * one contact may raise both, either or none.
 */
#include "core/detection/contact_events.h"

#include "core/physics/rigidbody_cached_velocities.h"
#include "core/tags/tag_extensions.h"
#include "core/values/helpers_and_extensions.h"
#include "core/values/math_helpers.h"
#include "engine/base/serde.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace core {

namespace {

// The ignore list narrows the invoke list and has no effect alone: an empty `invoke` passes before
// `ignore` is looked at. With A to invoke and B to ignore, a collider tagged A passes, one tagged
// A and B fails, and one tagged only B fails at the first test.
bool TagsPass(const engine::Collider& collider, const TagList& invoke, const TagList& ignore) {
  if (invoke.empty()) return true;
  if (!TagExtensions::HasAnyTag(&collider, invoke)) return false;
  return ignore.empty() || !TagExtensions::HasAnyTag(&collider, ignore);
}

}  // namespace

// Judges the velocity handed in, which OnTargetEnter has computed for the contact point, not the
// collision's own relative velocity. The comparison is strict, so a hit at exactly the minimum
// speed passes.
bool InvokeCollisionConditions::IsPassed(const engine::Collision& collision, engine::Vector3 velocity) const {
  if (glm::length(velocity) < _minCollisionObjectSpeedToInvoke) return false;
  // TagsPass has the same shortcut but needs a collider to be called with; testing here lets a
  // collision without one pass when no tags are asked for.
  if (_tagsToInvoke.empty()) return true;
  return collision.collider && TagsPass(*collision.collider, _tagsToInvoke, _tagsToIgnore);
}

bool InvokeTriggerConditions::IsPassed(const engine::Collider& other) const {
  // Measures the body's own velocity, not its speed relative to the trigger: a resting body swept
  // over by a moving trigger has speed 0 and fails any positive minimum. Without a body the speed
  // test is left out and only the tags decide.
  if (engine::Rigidbody* body = other.GetAttachedRigidbody())
    if (glm::length(body->GetVelocity()) < _minTriggerObjectSpeedToInvoke) return false;
  return TagsPass(other, _tagsToInvoke, _tagsToIgnore);
}

void CollisionContactEvents::OnOnEnable() {
  // Remembers the listener actually subscribed to, since the public setting may be changed while
  // this component is enabled and OnOnDisable must unsubscribe from the old one.
  _listened = _collisionEnterExitEvents;
  if (_listened)
    _listened->OnTargetEnterEvent.AddListener(engine::Bind(this, &CollisionContactEvents::OnTargetEnter));
}

void CollisionContactEvents::OnOnDisable() {
  if (_listened)
    _listened->OnTargetEnterEvent.RemoveListener(engine::Bind(this, &CollisionContactEvents::OnTargetEnter));
  _listened = nullptr;
}

// Works out the hit point and the speed there once, then checks the two events separately against
// them.
void CollisionContactEvents::OnTargetEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider;
  if (!other) return;
  engine::Vector3 velocity = collision.relativeVelocity;
  // The cached velocity is added only for a hit on a non-kinematic body. With a relative velocity
  // of (3, 0, 0) and a cached one of (1, 0, 0), (4, 0, 0) goes on to the point calculation;
  // against a kinematic body or plain scenery it stays (3, 0, 0).
  if (collision.rigidbody && !collision.rigidbody->IsKinematic() && _rigidbodyCachedVelocities)
    velocity += _rigidbodyCachedVelocities->GetCachedVelocity();
  // A tagged object that offers no cache is taken as not spinning.
  engine::Vector3 spin{0};
  if (TagExtensions::HasTag(other, kVelocityCacheTag))
    if (auto* cache = other->GetSceneObject().GetComponent<RigidbodyCachedVelocities>())
      spin = cache->GetCachedAngularVelocity();
  engine::Vector3 centre = other->GetBounds().center;
  // Without contacts the centre stands in for the point, which makes the offset `point - centre`
  // below zero. Testing for empty first is also what makes front() valid.
  engine::Vector3 point = collision.contacts.empty() ? centre : collision.contacts.front().point;
  // The offset runs from the other collider's bounds centre to the hit point, so the spin is taken
  // about that centre and not about the body's centre of mass.
  engine::Vector3 pointVelocity = MathHelpers::GetPreCollisionPointVelocity(velocity, spin, point - centre);

  if (_invokeCollisionPositionEvent && _collisionPositionConditions.IsPassed(collision, pointVelocity)) {
    _collisionPositionEvent.Invoke(point);
    if (_collisionPositionFeedbackPlayer) _collisionPositionFeedbackPlayer->PlayFeedbacks(point, 1.0f);
  }
  engine::Rigidbody* body = other->GetAttachedRigidbody();
  // The conditions are tested against the speed of the contact point, but the event reports the
  // body's velocity as it is now, so the reported value can lie below the minimum. `body` is
  // tested because hits on colliders without one have no speed to report.
  if (_invokeCollisionSpeedEvent && _collisionSpeedConditions.IsPassed(collision, pointVelocity) && body) {
    _collisionSpeedEvent.Invoke(glm::length(body->GetVelocity()));
    if (_collisionSpeedFeedbackPlayer) _collisionSpeedFeedbackPlayer->PlayFeedbacks();
  }
}

void TriggerContactEvents::OnOnEnable() {
  _listened = _triggerEnterExitEvents;
  if (!_listened) return;
  // Stored because the flag may change before disabling; the removal has to follow the event
  // chosen here. Both flags are read only at this moment, so a change takes effect the next time
  // the component is enabled.
  _listenedToEnter = _listenToTargetEnter;
  if (_listenToTargetEnter)
    _listened->OnTargetEnterEvent.AddListener(engine::Bind(this, &TriggerContactEvents::OnTargetEnter));
  else if (_listenToTargetExit)
    _listened->OnTargetExitEvent.AddListener(engine::Bind(this, &TriggerContactEvents::OnTargetExit));
}

void TriggerContactEvents::OnOnDisable() {
  if (_listened) {
    // Goes by the stored choice, not the current flag, or the wrong event would be unsubscribed
    // and the old one would go on calling this component.
    if (_listenedToEnter)
      _listened->OnTargetEnterEvent.RemoveListener(engine::Bind(this, &TriggerContactEvents::OnTargetEnter));
    else
      _listened->OnTargetExitEvent.RemoveListener(engine::Bind(this, &TriggerContactEvents::OnTargetExit));
  }
  _listened = nullptr;
}

// Handles one collider for whichever trigger event was chosen. The reference is tested first
// because the collider may already be gone, and everything below dereferences it.
void TriggerContactEvents::React(const engine::Ref<engine::Collider>& other) {
  if (!other) return;
  if (_invokeTriggerPositionEvent && _triggerPositionConditions.IsPassed(*other)) {
    engine::Vector3 position = other->GetTransform().GetPosition();
    // Filled in by the helper as an output argument; it stays empty when no trigger collider can
    // be used.
    engine::Ref<engine::Collider> nearest;
    HelpersAndExtensions::GetColliderWithClosestPoint(_triggerColliders, position, nearest);
    // Without a usable trigger collider there is no point to report.
    if (nearest) {
      // The closest point is measured from the other object's transform position, not from its
      // surface. If that position lies inside the trigger collider, the engine's usual answer is
      // the position itself.
      engine::Vector3 point = nearest->ClosestPoint(position);
      _triggerPositionEvent.Invoke(point);
      if (_triggerPositionFeedbackPlayer) _triggerPositionFeedbackPlayer->PlayFeedbacks(point, 1.0f);
    }
  }
  engine::Rigidbody* body = other->GetAttachedRigidbody();
  // IsPassed lets colliders without a rigidbody through, so the separate `body` test is what keeps
  // the velocity read below from following a null pointer.
  if (_invokeTriggerSpeedEvent && _triggerSpeedConditions.IsPassed(*other) && body) {
    _triggerSpeedEvent.Invoke(glm::length(body->GetVelocity()));
    if (_triggerSpeedFeedbackPlayer) _triggerSpeedFeedbackPlayer->PlayFeedbacks();
  }
}

// Speed and tags must both pass, with the speed checked first: with a minimum of 2 and one tag
// listed, a hit at 1.9 fails without its tags being read, and one at 2 passes if it carries the
// tag.
void InvokeCollisionConditions::Describe(engine::TypeBuilder<InvokeCollisionConditions>& type) {
  type.Field("_minCollisionObjectSpeedToInvoke", &InvokeCollisionConditions::_minCollisionObjectSpeedToInvoke)
      .Note(
          "The lowest speed, in metres a second, at which the hit point met the other object; slower hits "
          "raise nothing. 0 passes every hit.")
      .Field("_tagsToInvoke", &InvokeCollisionConditions::_tagsToInvoke)
      .Note("The hit collider must have one of these tag assets; empty passes every collider.")
      .Field("_tagsToIgnore", &InvokeCollisionConditions::_tagsToIgnore)
      .Note(
          "A collider with one of these tag assets does not pass; read only when `_tagsToInvoke` lists "
          "tags.");
}

// Kept apart from the collision conditions because the speed means something else here: that of
// the other body alone, with no contact point or spin involved.
void InvokeTriggerConditions::Describe(engine::TypeBuilder<InvokeTriggerConditions>& type) {
  type.Field("_minTriggerObjectSpeedToInvoke", &InvokeTriggerConditions::_minTriggerObjectSpeedToInvoke)
      .Note(
          "The lowest speed, in metres a second, of the entering collider's rigidbody; slower ones raise "
          "nothing. A collider without a rigidbody always passes it.")
      .Field("_tagsToInvoke", &InvokeTriggerConditions::_tagsToInvoke)
      .Note("The entering collider must have one of these tag assets; empty passes every collider.")
      .Field("_tagsToIgnore", &InvokeTriggerConditions::_tagsToIgnore)
      .Note(
          "A collider with one of these tag assets does not pass; read only when `_tagsToInvoke` lists "
          "tags.");
}

// The position and speed groups mirror each other and are evaluated independently. Their switches
// and conditions are read at each hit, so changes apply at once, while a new
// `_collisionEnterExitEvents` is picked up on the next enabling.
void CollisionContactEvents::Describe(engine::TypeBuilder<CollisionContactEvents>& type) {
  using T = CollisionContactEvents;
  type.Base<engine::Component>()
      .Field("_collisionEnterExitEvents", &T::_collisionEnterExitEvents)
      .Note("The collision listener whose enter events this component answers.")
      .Field("_rigidbodyCachedVelocities", &T::_rigidbodyCachedVelocities)
      .Note(
          "This object's cached velocity, added to a hit's relative velocity when the other body is not "
          "kinematic; none adds nothing.")
      .Field("_invokeCollisionPositionEvent", &T::_invokeCollisionPositionEvent)
      .Note("Raises `_collisionPositionEvent` for hits that pass its conditions.")
      .Field("_collisionPositionConditions", &T::_collisionPositionConditions)
      .Note("What a hit must meet to raise the position event.")
      .Field("_collisionPositionEvent", &T::_collisionPositionEvent)
      .Note(
          "Raised with the first contact point of the hit, in world space (the other collider's centre "
          "without contacts).")
      .Field("_collisionPositionFeedbackPlayer", &T::_collisionPositionFeedbackPlayer)
      .Note("Feedbacks played at the hit point along with the position event.")
      .Field("_invokeCollisionSpeedEvent", &T::_invokeCollisionSpeedEvent)
      .Note(
          "Raises `_collisionSpeedEvent` for hits that pass its conditions and whose collider has a "
          "rigidbody.")
      .Field("_collisionSpeedConditions", &T::_collisionSpeedConditions)
      .Note("What a hit must meet to raise the speed event.")
      .Field("_collisionSpeedEvent", &T::_collisionSpeedEvent)
      .Note("Raised with the speed of the other collider's rigidbody, in metres a second.")
      .Field("_collisionSpeedFeedbackPlayer", &T::_collisionSpeedFeedbackPlayer)
      .Note("Feedbacks played along with the speed event.");
}

// The listener and the two listen flags are read on enabling, the remaining settings at each
// reaction. With both flags off nothing is subscribed, and neither event is raised through this
// listener.
void TriggerContactEvents::Describe(engine::TypeBuilder<TriggerContactEvents>& type) {
  using T = TriggerContactEvents;
  type.Base<engine::Component>()
      .Field("_triggerEnterExitEvents", &T::_triggerEnterExitEvents)
      .Note("The trigger listener whose events this component answers.")
      .Field("_listenToTargetEnter", &T::_listenToTargetEnter)
      .Note("Reacts when a collider enters the trigger; this wins over `_listenToTargetExit`.")
      .Field("_listenToTargetExit", &T::_listenToTargetExit)
      .Note("Reacts when a collider leaves the trigger; read only when `_listenToTargetEnter` is off.")
      .Field("_invokeTriggerPositionEvent", &T::_invokeTriggerPositionEvent)
      .Note("Raises `_triggerPositionEvent` for colliders that pass its conditions.")
      .Field("_triggerColliders", &T::_triggerColliders)
      .Note(
          "This trigger's colliders; the point reported is on the one nearest the other collider's position.")
      .Field("_triggerPositionConditions", &T::_triggerPositionConditions)
      .Note("What a collider must meet to raise the position event.")
      .Field("_triggerPositionEvent", &T::_triggerPositionEvent)
      .Note(
          "Raised with the point of the nearest trigger collider closest to the other collider's position, "
          "in world space; nothing without a trigger collider.")
      .Field("_triggerPositionFeedbackPlayer", &T::_triggerPositionFeedbackPlayer)
      .Note("Feedbacks played at the reported point along with the position event.")
      .Field("_invokeTriggerSpeedEvent", &T::_invokeTriggerSpeedEvent)
      .Note("Raises `_triggerSpeedEvent` for colliders that pass its conditions and have a rigidbody.")
      .Field("_triggerSpeedConditions", &T::_triggerSpeedConditions)
      .Note("What a collider must meet to raise the speed event.")
      .Field("_triggerSpeedEvent", &T::_triggerSpeedEvent)
      .Note("Raised with the speed of the other collider's rigidbody, in metres a second.")
      .Field("_triggerSpeedFeedbackPlayer", &T::_triggerSpeedFeedbackPlayer)
      .Note("Feedbacks played along with the speed event.");
}

}  // namespace core
