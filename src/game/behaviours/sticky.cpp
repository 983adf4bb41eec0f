/*
 * Binds objects together on contact through three components. The magnet latches onto the first
 * suitably tagged object to enter its trigger, then runs a routine that closes the distance frame
 * by frame. Stickable joins colliding bodies with fixed joints, raising one event per glued body
 * and another when all are released. The switcher listens to both events: it saves and blocks a
 * ragdoll's getting-up on the first and restores it on the second.
 */
#include "game/behaviours/sticky.h"

#include "characters/abilities/ability_controller.h"
#include "core/tags/tag_extensions.h"
#include "engine/base/type_registry.h"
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
      .Note("The tags an object touching the trigger must carry all of to be flown to.")
      .Field("_triggerCollider", &T::_triggerCollider)
      .Note(
          "The trigger that catches the object to fly to; it stays off for the first 0.1 second. None never "
          "attracts.")
      .Field("_magnetType", &T::_magnetType)
      .Note(
          "Transform moves `_magnetTranform` (its body turned kinematic and its colliders off); Rigidbody "
          "pushes `_magnetRigidbody`.")
      .Field("_magnetTranform", &T::_magnetTranform)
      .Note("The transform moved toward the caught object, with the Transform type.")
      .Field("_magnetRigidbody", &T::_magnetRigidbody)
      .Note("The body pushed toward the caught object, with the Rigidbody type.")
      .Field("_speed", &T::_speed)
      .Note(
          "The speed reached one second after attraction starts, in metres a second (added as a velocity "
          "change each frame for a body).")
      .Field("_delay", &T::_delay)
      .Note("How long after the catch attraction starts, in seconds; 0 or less starts at once.")
      .Field("_distanceToInvoke", &T::_distanceToInvoke)
      .Note("The distance to the caught object within which `_event` is raised each frame, in metres.")
      .Field("_event", &T::_event)
      .Note(
          "Raised each frame while the attracted object is within `_distanceToInvoke`, and once when the "
          "caught object is gone.");
}

void TriggerMagnetObject::OnStart() {
  engine::Collider* trigger = _triggerCollider.Get();
  if (!trigger) return;
  trigger->SetEnabled(false);
  engine::Tweens::NewSequence().AppendInterval(0.1f).OnComplete(
      engine::Bind(this, &TriggerMagnetObject::EnableTrigger));
}

void TriggerMagnetObject::EnableTrigger() {
  // The reference is read again because the collider may have been destroyed during the interval.
  if (engine::Collider* trigger = _triggerCollider.Get()) trigger->SetEnabled(true);
}

void TriggerMagnetObject::OnTriggerEnter(engine::Collider& other) {
  // Nothing in this class clears `_attracting`, so a magnet catches one object in its life. The
  // flag is set before the delay starts, which keeps a second object entering during the wait from
  // replacing the target or starting a second routine.
  if (_attracting || !core::TagExtensions::HasAllTags(&other.GetSceneObject(), _magnetToTags)) return;
  _attracting = true;
  _magnetTo = &other.GetTransform();
  // With a delay of 0.5 the routine starts half a second after the catch. Should the target vanish
  // in that time, the routine's first pass finds it gone, raises `_event` and ends.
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
      // From here the position is written directly, so the body must stop answering to forces and
      // the colliders must not block the flight. Neither is restored when the routine ends.
      if (auto* body = object.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
      std::vector<engine::Collider*> colliders;
      object.GetComponents(colliders);
      for (engine::Collider* collider : colliders) collider->SetEnabled(false);
    }
  }
  _localSpeed = 0;
  // The tween runs beside the loop below and the two meet in `_localSpeed`: the tween raises it
  // from 0 to `_speed` over one second, and each pass reads the value it has reached.
  engine::Tweens::To(this, [this] { return _localSpeed; }, [this](float v) { _localSpeed = v; }, _speed, 1);
  // The yield sits in the loop's step, so the first pass runs without waiting and each later one
  // follows a yield. Reaching the target does not end the loop; it runs until the target or the
  // moved object is gone.
  for (;; co_yield nullptr) {
    engine::Transform* target = _magnetTo.Get();
    // Losing the target counts as an ending and raises the event one last time. Losing the moved
    // body or transform, further down, ends the routine silently.
    if (!target) {
      _event.Invoke();
      co_return;
    }
    float distance = 0;
    if (_magnetType == MagnetType::Rigidbody) {
      engine::Rigidbody* body = _magnetRigidbody.Get();
      if (!body) co_return;
      const Vector3 u = engine::math::Normalized(target->GetPosition() - body->GetTransform().GetPosition());
      // VelocityChange ignores mass and adds to the velocity the body already has: passes at
      // speeds 2 and 3 along the same line add 5 metres a second in total.
      body->AddForce(u * _localSpeed, engine::ForceMode::VelocityChange);
      distance = glm::length(target->GetPosition() - body->GetPosition());
    } else {
      engine::Transform* moved = _magnetTranform.Get();
      if (!moved) co_return;
      const Vector3 u = engine::math::Normalized(target->GetPosition() - moved->GetPosition());
      // Scaled by frame time, unlike the push on a body: at a `_localSpeed` of 6 and a frame of
      // 0.02 seconds the step is 0.12 metres.
      moved->SetPosition(moved->GetPosition() +
                         u * (_localSpeed * static_cast<float>(GetWorld().Time().deltaTime)));
      distance = glm::length(target->GetPosition() - moved->GetPosition());
    }
    // Raised again on each pass within range, so listeners must cope with repeated calls.
    if (distance <= _distanceToInvoke) _event.Invoke();
  }
}

void Stickable::Describe(engine::TypeBuilder<Stickable>& type) {
  using S = Stickable;
  type.Base<engine::Component>()
      .Field("_stickableOnStart", &S::_stickableOnStart)
      .Note("Whether the object is sticky from the start.")
      .Field("_rigidbody", &S::_rigidbody)
      .Note("The body that glued bodies are joined to; none joins them to the world.")
      .Field("_colliderChecker", &S::_colliderChecker)
      .Note("Which colliding colliders get glued; others are ignored.")
      .Field("_maxConnectionsCount", &S::_maxConnectionsCount)
      .Note(
          "How many bodies may be glued over the component's life (unsticking does not give them back); -1 "
          "is no limit, 0 glues none.")
      .Field("_breakForce", &S::_breakForce)
      .Note("The force that breaks a glue joint, in newtons; infinity never breaks.")
      .Field("_breakTorque", &S::_breakTorque)
      .Note("The torque that breaks a glue joint, in newton-metres; infinity never breaks.")
      .Field("_massScale", &S::_massScale)
      .Note("Read from data and unused: the joints have no mass scales.")
      .Field("_connectedMassScale", &S::_connectedMassScale)
      .Note("Read from data and unused: the joints have no mass scales.")
      .Field("_enableCollisions", &S::_enableCollisions)
      .Note("Whether a glued body still collides with the body it is glued to.")
      .Field("_enablePreprocessing", &S::_enablePreprocessing)
      .Note("Read from data and unused: joints are always preprocessed.")
      .Field("OnRigidbodySticked", &S::OnRigidbodySticked)
      .Note("Raised with each body when it is glued.")
      .Field("OnAllRigidbodiesUnsticked", &S::OnAllRigidbodiesUnsticked)
      .Note("Raised when UnstickAllRigidbodies has removed every glue joint.")
      .Property("IsStickable", &S::GetIsStickable, &S::SetIsStickable)
      .Note(
          "Whether colliding bodies are glued now; set at start by `_stickableOnStart` and by the spike "
          "trap's states.")
      .Operation("UnstickAllRigidbodies", &S::UnstickAllRigidbodies)
      .Note("Removes every glue joint made and raises `OnAllRigidbodiesUnsticked`.");
}

void Stickable::OnStart() {
  // This can turn stickiness on but not off: with the flag false, a value set earlier through
  // SetIsStickable stays.
  if (_stickableOnStart) _isStickable = true;
}

void Stickable::OnCollisionEnter(const engine::Collision& collision) {
  if (!_isStickable || !collision.collider) return;
  const int limit = _maxConnectionsCount.GetValue();
  // The count rises with each glued body and is not lowered by unsticking. With a limit of 2, two
  // bodies glued and then released leave the count at 2, so a third is refused. Among negative
  // limits -1 alone means unlimited; -2 refuses every body, as 0 does.
  if (limit != -1 && _connectionsCount >= limit) return;
  if (!_colliderChecker.IsColliderPassed(*collision.collider, &GetTransform())) return;
  engine::Rigidbody* body = collision.rigidbody;
  // Colliders without a body have nothing to join. The list check keeps a body that touches with
  // several colliders from getting several joints. A body whose joint has broken is still listed,
  // so it is not glued again until UnstickAllRigidbodies clears the list.
  if (!body || std::find(_stickedRigidbodies.begin(), _stickedRigidbodies.end(),
                         engine::Ref<engine::Rigidbody>(body)) != _stickedRigidbodies.end())
    return;
  ++_connectionsCount;
  _stickedRigidbodies.emplace_back(body);
  // The joint is added to the glued body's object, not to this one, so it goes when that object is
  // destroyed. That is why it is kept as a reference that may turn out empty.
  auto* joint = body->GetSceneObject().AddComponent<engine::FixedJoint>();
  joint->SetConnectedBody(_rigidbody.Get());
  joint->SetBreakTorque(_breakTorque);
  joint->SetBreakForce(_breakForce);
  joint->SetEnableCollision(_enableCollisions);
  _fixedJoints.emplace_back(joint);
  // Raised last, when the joint is set up and the body listed, so a listener that queries this
  // component sees the finished state.
  OnRigidbodySticked.Invoke(engine::Ref<engine::Rigidbody>(body));
}

void Stickable::UnstickAllRigidbodies() {
  // Joints that have already gone leave empty references, which are skipped.
  for (size_t i = _fixedJoints.size(); i-- > 0;)
    if (engine::FixedJoint* joint = _fixedJoints[i].Get()) GetWorld().Destroy(joint, true);
  _fixedJoints.clear();
  _stickedRigidbodies.clear();
  // Both lists are cleared first, so listeners see no stuck bodies. The event is raised even when
  // nothing was glued.
  OnAllRigidbodiesUnsticked.Invoke();
}

void OnStickablePuppetGetUpSwitcher::Describe(engine::TypeBuilder<OnStickablePuppetGetUpSwitcher>& type) {
  using O = OnStickablePuppetGetUpSwitcher;
  type.Base<engine::Component>()
      .Operation("OnAllRigidbodiesUnsticked", &O::OnAllRigidbodiesUnsticked)
      .Note("Gives each stuck ragdoll back the getting-up it had before it stuck.");
}

void OnStickablePuppetGetUpSwitcher::OnAwake() {
  _stickable = GetSceneObject().GetComponent<Stickable>();
}

// Bodies glued before the listeners are added raise no further event here, so their ragdolls are
// not tracked.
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
  // The path runs from the limb that stuck, through its link, to the character's controller and
  // its puppet ability. A gap at any step means there is no getting-up to block, and the body is
  // ignored.
  auto* link = body->GetSceneObject().GetComponent<characters::AbilityControllerLink>();
  characters::AbilityController* host = link ? link->AbilityController.Get() : nullptr;
  characters::PuppetAbility* puppet = host ? host->GetAbility<characters::PuppetAbility>() : nullptr;
  if (!puppet) return;
  // Listed once however many limbs stick, so the value cached is the one from before the first.
  if (std::find(_stickedPuppets.begin(), _stickedPuppets.end(),
                engine::Ref<characters::PuppetAbility>(puppet)) != _stickedPuppets.end())
    return;
  _stickedPuppets.emplace_back(puppet);
  // This list runs parallel to `_stickedPuppets`, so both must grow and be cleared together; the
  // index is the sole tie between a puppet and its saved value.
  _cachedCanGetUpValues.push_back(puppet->GetCanGetUp());
  puppet->SetCanGetUp(false);
}

void OnStickablePuppetGetUpSwitcher::OnAllRigidbodiesUnsticked() {
  // Restores the saved value rather than plain true: a puppet that could not get up before it
  // stuck still cannot. Destroyed puppets are skipped without shifting the indices of the rest.
  for (size_t i = 0; i < _stickedPuppets.size(); ++i)
    if (characters::PuppetAbility* puppet = _stickedPuppets[i].Get())
      puppet->SetCanGetUp(_cachedCanGetUpValues[i]);
  // Clearing lets a later sticking save a fresh value instead of finding the puppet already
  // listed.
  _stickedPuppets.clear();
  _cachedCanGetUpValues.clear();
}

}  // namespace game
