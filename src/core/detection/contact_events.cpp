#include "core/detection/contact_events.h"

#include "core/physics/rigidbody_cached_velocities.h"
#include "core/tags/tag_extensions.h"
#include "core/values/helpers_and_extensions.h"
#include "core/values/math_helpers.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace core {

namespace {

bool TagsPass(const engine::Collider& collider, const TagList& invoke, const TagList& ignore) {
  if (invoke.empty()) return true;
  if (!TagExtensions::HasAnyTag(&collider, invoke)) return false;
  return ignore.empty() || !TagExtensions::HasAnyTag(&collider, ignore);
}

}  // namespace

bool InvokeCollisionConditions::IsPassed(const engine::Collision& collision, engine::Vector3 velocity) const {
  if (glm::length(velocity) < _minCollisionObjectSpeedToInvoke) return false;
  if (_tagsToInvoke.empty()) return true;
  return collision.collider && TagsPass(*collision.collider, _tagsToInvoke, _tagsToIgnore);
}

bool InvokeTriggerConditions::IsPassed(const engine::Collider& other) const {
  if (engine::Rigidbody* body = other.GetAttachedRigidbody())
    if (glm::length(body->GetVelocity()) < _minTriggerObjectSpeedToInvoke) return false;
  return TagsPass(other, _tagsToInvoke, _tagsToIgnore);
}

void CollisionContactEvents::OnOnEnable() {
  _listened = _collisionEnterExitEvents;
  if (_listened)
    _listened->OnTargetEnterEvent.AddListener(engine::Bind(this, &CollisionContactEvents::OnTargetEnter));
}

void CollisionContactEvents::OnOnDisable() {
  if (_listened)
    _listened->OnTargetEnterEvent.RemoveListener(engine::Bind(this, &CollisionContactEvents::OnTargetEnter));
  _listened = nullptr;
}

void CollisionContactEvents::OnTargetEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider;
  if (!other) return;
  engine::Vector3 velocity = collision.relativeVelocity;
  if (collision.rigidbody && !collision.rigidbody->IsKinematic() && _rigidbodyCachedVelocities)
    velocity += _rigidbodyCachedVelocities->GetCachedVelocity();
  // A tagged object that offers no cache is taken as not spinning.
  engine::Vector3 spin{0};
  if (TagExtensions::HasTag(other, kVelocityCacheTag))
    if (auto* cache = other->GetSceneObject().GetComponent<RigidbodyCachedVelocities>())
      spin = cache->GetCachedAngularVelocity();
  engine::Vector3 centre = other->GetBounds().center;
  engine::Vector3 point = collision.contacts.empty() ? centre : collision.contacts.front().point;
  engine::Vector3 pointVelocity = MathHelpers::GetPreCollisionPointVelocity(velocity, spin, point - centre);

  if (_invokeCollisionPositionEvent && _collisionPositionConditions.IsPassed(collision, pointVelocity)) {
    _collisionPositionEvent.Invoke(point);
    if (_collisionPositionFeedbackPlayer) _collisionPositionFeedbackPlayer->PlayFeedbacks(point, 1.0f);
  }
  engine::Rigidbody* body = other->GetAttachedRigidbody();
  if (_invokeCollisionSpeedEvent && _collisionSpeedConditions.IsPassed(collision, pointVelocity) && body) {
    _collisionSpeedEvent.Invoke(glm::length(body->GetVelocity()));
    if (_collisionSpeedFeedbackPlayer) _collisionSpeedFeedbackPlayer->PlayFeedbacks();
  }
}

void TriggerContactEvents::OnOnEnable() {
  _listened = _triggerEnterExitEvents;
  if (!_listened) return;
  _listenedToEnter = _listenToTargetEnter;
  if (_listenToTargetEnter)
    _listened->OnTargetEnterEvent.AddListener(engine::Bind(this, &TriggerContactEvents::OnTargetEnter));
  else if (_listenToTargetExit)
    _listened->OnTargetExitEvent.AddListener(engine::Bind(this, &TriggerContactEvents::OnTargetExit));
}

void TriggerContactEvents::OnOnDisable() {
  if (_listened) {
    if (_listenedToEnter)
      _listened->OnTargetEnterEvent.RemoveListener(engine::Bind(this, &TriggerContactEvents::OnTargetEnter));
    else
      _listened->OnTargetExitEvent.RemoveListener(engine::Bind(this, &TriggerContactEvents::OnTargetExit));
  }
  _listened = nullptr;
}

void TriggerContactEvents::React(const engine::Ref<engine::Collider>& other) {
  if (!other) return;
  if (_invokeTriggerPositionEvent && _triggerPositionConditions.IsPassed(*other)) {
    engine::Vector3 position = other->GetTransform().GetPosition();
    engine::Ref<engine::Collider> nearest;
    HelpersAndExtensions::GetColliderWithClosestPoint(_triggerColliders, position, nearest);
    // Without a usable trigger collider there is no point to report.
    if (nearest) {
      engine::Vector3 point = nearest->ClosestPoint(position);
      _triggerPositionEvent.Invoke(point);
      if (_triggerPositionFeedbackPlayer) _triggerPositionFeedbackPlayer->PlayFeedbacks(point, 1.0f);
    }
  }
  engine::Rigidbody* body = other->GetAttachedRigidbody();
  if (_invokeTriggerSpeedEvent && _triggerSpeedConditions.IsPassed(*other) && body) {
    _triggerSpeedEvent.Invoke(glm::length(body->GetVelocity()));
    if (_triggerSpeedFeedbackPlayer) _triggerSpeedFeedbackPlayer->PlayFeedbacks();
  }
}

void InvokeCollisionConditions::Describe(engine::TypeBuilder<InvokeCollisionConditions>& type) {
  type.Field("_minCollisionObjectSpeedToInvoke", &InvokeCollisionConditions::_minCollisionObjectSpeedToInvoke)
      .Field("_tagsToInvoke", &InvokeCollisionConditions::_tagsToInvoke)
      .Field("_tagsToIgnore", &InvokeCollisionConditions::_tagsToIgnore);
}

void InvokeTriggerConditions::Describe(engine::TypeBuilder<InvokeTriggerConditions>& type) {
  type.Field("_minTriggerObjectSpeedToInvoke", &InvokeTriggerConditions::_minTriggerObjectSpeedToInvoke)
      .Field("_tagsToInvoke", &InvokeTriggerConditions::_tagsToInvoke)
      .Field("_tagsToIgnore", &InvokeTriggerConditions::_tagsToIgnore);
}

void CollisionContactEvents::Describe(engine::TypeBuilder<CollisionContactEvents>& type) {
  using T = CollisionContactEvents;
  type.Base<engine::Component>()
      .Field("_collisionEnterExitEvents", &T::_collisionEnterExitEvents)
      .Field("_rigidbodyCachedVelocities", &T::_rigidbodyCachedVelocities)
      .Field("_invokeCollisionPositionEvent", &T::_invokeCollisionPositionEvent)
      .Field("_collisionPositionConditions", &T::_collisionPositionConditions)
      .Field("_collisionPositionEvent", &T::_collisionPositionEvent)
      .Field("_collisionPositionFeedbackPlayer", &T::_collisionPositionFeedbackPlayer)
      .Field("_invokeCollisionSpeedEvent", &T::_invokeCollisionSpeedEvent)
      .Field("_collisionSpeedConditions", &T::_collisionSpeedConditions)
      .Field("_collisionSpeedEvent", &T::_collisionSpeedEvent)
      .Field("_collisionSpeedFeedbackPlayer", &T::_collisionSpeedFeedbackPlayer);
}

void TriggerContactEvents::Describe(engine::TypeBuilder<TriggerContactEvents>& type) {
  using T = TriggerContactEvents;
  type.Base<engine::Component>()
      .Field("_triggerEnterExitEvents", &T::_triggerEnterExitEvents)
      .Field("_listenToTargetEnter", &T::_listenToTargetEnter)
      .Field("_listenToTargetExit", &T::_listenToTargetExit)
      .Field("_invokeTriggerPositionEvent", &T::_invokeTriggerPositionEvent)
      .Field("_triggerColliders", &T::_triggerColliders)
      .Field("_triggerPositionConditions", &T::_triggerPositionConditions)
      .Field("_triggerPositionEvent", &T::_triggerPositionEvent)
      .Field("_triggerPositionFeedbackPlayer", &T::_triggerPositionFeedbackPlayer)
      .Field("_invokeTriggerSpeedEvent", &T::_invokeTriggerSpeedEvent)
      .Field("_triggerSpeedConditions", &T::_triggerSpeedConditions)
      .Field("_triggerSpeedEvent", &T::_triggerSpeedEvent)
      .Field("_triggerSpeedFeedbackPlayer", &T::_triggerSpeedFeedbackPlayer);
}

}  // namespace core
