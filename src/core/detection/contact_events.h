// Contact listeners: components that turn a contact source's entries into a contact-point event
// and an impact-speed event, each behind its own speed and tag conditions, with an optional
// feedback player each. They listen while enabled. The sources, players and listed colliders
// are owned by the scene.
#pragma once

#include <vector>

#include "core/detection/contact_sources.h"
#include "core/tags/tag.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace core {

class RigidbodyCachedVelocities;

/// Passes a collision whose point velocity reaches the minimum and whose collider carries one of
/// the invoke tags (none listed: every collider) and none of the ignore tags.
class InvokeCollisionConditions {
 public:
  static void Describe(engine::TypeBuilder<InvokeCollisionConditions>& type);
  bool IsPassed(const engine::Collision& collision, engine::Vector3 preCollisionPointVelocity) const;

  float _minCollisionObjectSpeedToInvoke = 0;
  TagList _tagsToInvoke;
  TagList _tagsToIgnore;
};

/// As InvokeCollisionConditions, for a collider in a trigger; its speed is its body's velocity,
/// and a collider without a body passes the speed test.
class InvokeTriggerConditions {
 public:
  static void Describe(engine::TypeBuilder<InvokeTriggerConditions>& type);
  bool IsPassed(const engine::Collider& other) const;

  float _minTriggerObjectSpeedToInvoke = 0;
  TagList _tagsToInvoke;
  TagList _tagsToIgnore;
};

class CollisionContactEvents final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CollisionContactEvents>& type);
  void OnTargetEnter(const engine::Collision& collision);

  engine::Ref<CollisionEnterExitEvents> _collisionEnterExitEvents;
  engine::Ref<RigidbodyCachedVelocities> _rigidbodyCachedVelocities;
  bool _invokeCollisionPositionEvent = false;
  InvokeCollisionConditions _collisionPositionConditions;
  engine::Event<engine::Vector3> _collisionPositionEvent;
  engine::Ref<engine::FeedbackPlayer> _collisionPositionFeedbackPlayer;
  bool _invokeCollisionSpeedEvent = false;
  InvokeCollisionConditions _collisionSpeedConditions;
  engine::Event<float> _collisionSpeedEvent;
  engine::Ref<engine::FeedbackPlayer> _collisionSpeedFeedbackPlayer;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;

  engine::Ref<CollisionEnterExitEvents> _listened;
};

class TriggerContactEvents final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TriggerContactEvents>& type);
  void OnTargetEnter(engine::Ref<engine::Collider> other) { React(other); }
  void OnTargetExit(engine::Ref<engine::Collider> other) { React(other); }

  engine::Ref<TriggerEnterExitEvents> _triggerEnterExitEvents;
  bool _listenToTargetEnter = false;
  bool _listenToTargetExit = false;
  bool _invokeTriggerPositionEvent = false;
  std::vector<engine::Ref<engine::Collider>> _triggerColliders;
  InvokeTriggerConditions _triggerPositionConditions;
  engine::Event<engine::Vector3> _triggerPositionEvent;
  engine::Ref<engine::FeedbackPlayer> _triggerPositionFeedbackPlayer;
  bool _invokeTriggerSpeedEvent = false;
  InvokeTriggerConditions _triggerSpeedConditions;
  engine::Event<float> _triggerSpeedEvent;
  engine::Ref<engine::FeedbackPlayer> _triggerSpeedFeedbackPlayer;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void React(const engine::Ref<engine::Collider>& other);

  engine::Ref<TriggerEnterExitEvents> _listened;
  bool _listenedToEnter = false;
};

}  // namespace core
