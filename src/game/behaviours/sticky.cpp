#include "game/behaviours/sticky.h"

#include "characters/abilities/ability_controller.h"
#include "core/tags/tag_extensions.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tweening/tweens.h"

namespace game {

using engine::Vector3;

void TriggerMagnetObject::Describe(engine::TypeBuilder<TriggerMagnetObject>& type) {
  using T = TriggerMagnetObject;
  type.Base<engine::Component>()
      .Field("_magnetToTags", &T::_magnetToTags)
      .Field("_triggerCollider", &T::_triggerCollider)
      .Field("_magnetType", &T::_magnetType)
      .Field("_magnetTranform", &T::_magnetTranform)
      .Field("_magnetRigidbody", &T::_magnetRigidbody)
      .Field("_speed", &T::_speed)
      .Field("_delay", &T::_delay)
      .Field("_distanceToInvoke", &T::_distanceToInvoke)
      .Field("_event", &T::_event);
}

void TriggerMagnetObject::OnStart() {
  engine::Collider* trigger = _triggerCollider.Get();
  if (!trigger) return;
  trigger->SetEnabled(false);
  engine::Tweens::NewSequence().AppendInterval(0.1f).OnComplete(
      engine::Bind(this, &TriggerMagnetObject::EnableTrigger));
}

void TriggerMagnetObject::EnableTrigger() {
  if (engine::Collider* trigger = _triggerCollider.Get()) trigger->SetEnabled(true);
}

void TriggerMagnetObject::OnTriggerEnter(engine::Collider& other) {
  if (_attracting || !core::TagExtensions::HasAllTags(&other.GetSceneObject(), _magnetToTags)) return;
  _attracting = true;
  _magnetTo = &other.GetTransform();
  if (_delay <= 0)
    StartAttraction();
  else
    engine::Tweens::NewSequence().AppendInterval(_delay).OnComplete(
        engine::Bind(this, &TriggerMagnetObject::StartAttraction));
}

void TriggerMagnetObject::StartAttraction() {
  StartRoutine(AttractionRoutine());
}

engine::Routine TriggerMagnetObject::AttractionRoutine() {
  if (_magnetType == MagnetType::Transform) {
    if (engine::Transform* moved = _magnetTranform.Get()) {
      engine::SceneObject& object = moved->GetSceneObject();
      if (auto* body = object.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
      std::vector<engine::Collider*> colliders;
      object.GetComponents(colliders);
      for (engine::Collider* collider : colliders) collider->SetEnabled(false);
    }
  }
  _localSpeed = 0;
  engine::Tweens::To(this, [this] { return _localSpeed; }, [this](float v) { _localSpeed = v; }, _speed, 1);
  for (;; co_yield nullptr) {
    engine::Transform* target = _magnetTo.Get();
    if (!target) {
      _event.Invoke();
      co_return;
    }
    float distance = 0;
    if (_magnetType == MagnetType::Rigidbody) {
      engine::Rigidbody* body = _magnetRigidbody.Get();
      if (!body) co_return;
      const Vector3 u = engine::math::Normalized(target->GetPosition() - body->GetTransform().GetPosition());
      body->AddForce(u * _localSpeed, engine::ForceMode::VelocityChange);
      distance = glm::length(target->GetPosition() - body->GetPosition());
    } else {
      engine::Transform* moved = _magnetTranform.Get();
      if (!moved) co_return;
      const Vector3 u = engine::math::Normalized(target->GetPosition() - moved->GetPosition());
      moved->SetPosition(moved->GetPosition() +
                         u * (_localSpeed * static_cast<float>(GetWorld().Time().deltaTime)));
      distance = glm::length(target->GetPosition() - moved->GetPosition());
    }
    if (distance <= _distanceToInvoke) _event.Invoke();
  }
}

void Stickable::Describe(engine::TypeBuilder<Stickable>& type) {
  using S = Stickable;
  type.Base<engine::Component>()
      .Field("_stickableOnStart", &S::_stickableOnStart)
      .Field("_rigidbody", &S::_rigidbody)
      .Field("_colliderChecker", &S::_colliderChecker)
      .Field("_maxConnectionsCount", &S::_maxConnectionsCount)
      .Field("_breakForce", &S::_breakForce)
      .Field("_breakTorque", &S::_breakTorque)
      .Field("_massScale", &S::_massScale)
      .Field("_connectedMassScale", &S::_connectedMassScale)
      .Field("_enableCollisions", &S::_enableCollisions)
      .Field("_enablePreprocessing", &S::_enablePreprocessing)
      .Field("OnRigidbodySticked", &S::OnRigidbodySticked)
      .Field("OnAllRigidbodiesUnsticked", &S::OnAllRigidbodiesUnsticked)
      .Property("IsStickable", &S::GetIsStickable, &S::SetIsStickable)
      .Operation("UnstickAllRigidbodies", &S::UnstickAllRigidbodies);
}

void Stickable::OnStart() {
  if (_stickableOnStart) _isStickable = true;
}

void Stickable::OnCollisionEnter(const engine::Collision& collision) {
  if (!_isStickable || !collision.collider) return;
  const int limit = _maxConnectionsCount.GetValue();
  if (limit != -1 && _connectionsCount >= limit) return;
  if (!_colliderChecker.IsColliderPassed(*collision.collider, &GetTransform())) return;
  engine::Rigidbody* body = collision.rigidbody;
  if (!body || std::find(_stickedRigidbodies.begin(), _stickedRigidbodies.end(),
                         engine::Ref<engine::Rigidbody>(body)) != _stickedRigidbodies.end())
    return;
  ++_connectionsCount;
  _stickedRigidbodies.emplace_back(body);
  auto* joint = body->GetSceneObject().AddComponent<engine::FixedJoint>();
  joint->SetConnectedBody(_rigidbody.Get());
  joint->SetBreakTorque(_breakTorque);
  joint->SetBreakForce(_breakForce);
  joint->SetEnableCollision(_enableCollisions);
  _fixedJoints.emplace_back(joint);
  OnRigidbodySticked.Invoke(engine::Ref<engine::Rigidbody>(body));
}

void Stickable::UnstickAllRigidbodies() {
  for (size_t i = _fixedJoints.size(); i-- > 0;)
    if (engine::FixedJoint* joint = _fixedJoints[i].Get()) GetWorld().Destroy(joint, true);
  _fixedJoints.clear();
  _stickedRigidbodies.clear();
  OnAllRigidbodiesUnsticked.Invoke();
}

void OnStickablePuppetGetUpSwitcher::Describe(engine::TypeBuilder<OnStickablePuppetGetUpSwitcher>& type) {
  using O = OnStickablePuppetGetUpSwitcher;
  type.Base<engine::Component>().Operation("OnAllRigidbodiesUnsticked", &O::OnAllRigidbodiesUnsticked);
}

void OnStickablePuppetGetUpSwitcher::OnAwake() {
  _stickable = GetSceneObject().GetComponent<Stickable>();
}

void OnStickablePuppetGetUpSwitcher::OnOnEnable() {
  if (Stickable* stickable = _stickable.Get()) {
    stickable->OnRigidbodySticked.AddListener(
        engine::Bind(this, &OnStickablePuppetGetUpSwitcher::OnRigidbodySticked));
    stickable->OnAllRigidbodiesUnsticked.AddListener(
        engine::Bind(this, &OnStickablePuppetGetUpSwitcher::OnAllRigidbodiesUnsticked));
  }
}

void OnStickablePuppetGetUpSwitcher::OnOnDisable() {
  if (Stickable* stickable = _stickable.Get()) {
    stickable->OnRigidbodySticked.RemoveListener(
        engine::Bind(this, &OnStickablePuppetGetUpSwitcher::OnRigidbodySticked));
    stickable->OnAllRigidbodiesUnsticked.RemoveListener(
        engine::Bind(this, &OnStickablePuppetGetUpSwitcher::OnAllRigidbodiesUnsticked));
  }
}

void OnStickablePuppetGetUpSwitcher::OnRigidbodySticked(engine::Ref<engine::Rigidbody> body) {
  if (!body) return;
  auto* link = body->GetSceneObject().GetComponent<characters::AbilityControllerLink>();
  characters::AbilityController* host = link ? link->AbilityController.Get() : nullptr;
  characters::PuppetAbility* puppet = host ? host->GetAbility<characters::PuppetAbility>() : nullptr;
  if (!puppet) return;
  // Listed once however many limbs stick, so the value cached is the one from before the first.
  if (std::find(_stickedPuppets.begin(), _stickedPuppets.end(),
                engine::Ref<characters::PuppetAbility>(puppet)) != _stickedPuppets.end())
    return;
  _stickedPuppets.emplace_back(puppet);
  _cachedCanGetUpValues.push_back(puppet->GetCanGetUp());
  puppet->SetCanGetUp(false);
}

void OnStickablePuppetGetUpSwitcher::OnAllRigidbodiesUnsticked() {
  for (size_t i = 0; i < _stickedPuppets.size(); ++i)
    if (characters::PuppetAbility* puppet = _stickedPuppets[i].Get())
      puppet->SetCanGetUp(_cachedCanGetUpValues[i]);
  _stickedPuppets.clear();
  _cachedCanGetUpValues.clear();
}

}  // namespace game
