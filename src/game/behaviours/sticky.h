// Level pieces that bind objects together on contact.
//
// TriggerMagnetObject: an object that flies to a tagged object that touched its trigger (moving
// a transform or pushing a body) and raises `_event` while it is close or once the followed
// object is gone. Stickable: glues colliding bodies to its own body with fixed joints, at most
// `_maxConnectionsCount` over its life (-1: no limit). OnStickablePuppetGetUpSwitcher: keeps the
// ragdoll characters stuck to a Stickable from getting up until everything is unstuck. All refer
// to what they bind; the joints they make belong to the glued bodies' objects.
#pragma once

#include <vector>

#include "characters/abilities/puppet_ability.h"
#include "core/detection/collider_checker.h"
#include "core/tags/tag.h"
#include "core/values/base_value.h"
#include "engine/base/event.h"
#include "engine/base/routine.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/tweening/tween.h"

namespace game {

class TriggerMagnetObject final : public engine::Component, public engine::IContactListener {
 public:
  enum class MagnetType : int32_t { Transform = 0, Rigidbody = 1 };
  static void Describe(engine::TypeBuilder<TriggerMagnetObject>& type);
  bool IsAttracting() const { return _attracting; }

  core::TagList _magnetToTags;
  engine::Ref<engine::Collider> _triggerCollider;
  MagnetType _magnetType = MagnetType::Transform;
  engine::Ref<engine::Transform> _magnetTranform;
  engine::Ref<engine::Rigidbody> _magnetRigidbody;
  float _speed = 0;
  float _delay = 0;  // seconds
  float _distanceToInvoke = 0;
  engine::Event<> _event;

 private:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void EnableTrigger();
  void StartAttraction();
  engine::Routine AttractionRoutine();

  engine::Ref<engine::Transform> _magnetTo;
  bool _attracting = false;
  float _localSpeed = 0;
};

class Stickable final : public engine::Component, public engine::IContactListener {
 public:
  static void Describe(engine::TypeBuilder<Stickable>& type);
  void UnstickAllRigidbodies();
  bool GetIsStickable() const { return _isStickable; }
  void SetIsStickable(bool value) { _isStickable = value; }
  const std::vector<engine::Ref<engine::Rigidbody>>& GetStickedRigidbodies() const {
    return _stickedRigidbodies;
  }
  int GetConnectionsCount() const { return _connectionsCount; }

  bool _stickableOnStart = true;
  engine::Ref<engine::Rigidbody> _rigidbody;
  core::ColliderChecker _colliderChecker;
  core::IntValue _maxConnectionsCount{-1};
  float _breakForce = std::numeric_limits<float>::infinity();
  float _breakTorque = std::numeric_limits<float>::infinity();
  float _massScale = 1;           // kept for data; the engine's joints have no mass scales
  float _connectedMassScale = 1;  // kept for data; the engine's joints have no mass scales
  bool _enableCollisions = false;
  bool _enablePreprocessing = true;  // kept for data; the engine always preprocesses
  engine::Event<engine::Ref<engine::Rigidbody>> OnRigidbodySticked;
  engine::Event<> OnAllRigidbodiesUnsticked;

 private:
  void OnStart() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  bool _isStickable = false;
  std::vector<engine::Ref<engine::FixedJoint>> _fixedJoints;
  std::vector<engine::Ref<engine::Rigidbody>> _stickedRigidbodies;
  int _connectionsCount = 0;
};

class OnStickablePuppetGetUpSwitcher final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<OnStickablePuppetGetUpSwitcher>& type);
  void OnRigidbodySticked(engine::Ref<engine::Rigidbody> body);
  void OnAllRigidbodiesUnsticked();
  size_t GetStickedPuppetCount() const { return _stickedPuppets.size(); }

 private:
  void OnAwake() override;
  void OnOnEnable() override;
  void OnOnDisable() override;

  engine::Ref<Stickable> _stickable;
  std::vector<engine::Ref<characters::PuppetAbility>> _stickedPuppets;
  std::vector<bool> _cachedCanGetUpValues;
};

}  // namespace game
