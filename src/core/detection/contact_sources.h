// Contact sources: components that turn the trigger or solid contacts of a rigid body's object
// into designer-wired enter and exit events, filtered by a ColliderChecker.
//
// The watched body is `_rigidbody`, or the source's own body when that is empty. When the body
// lives on another object, the source puts a ContactRelay there that forwards the reports for as
// long as that object exists, and it hears them only through the relay: a report about one of
// that body's colliders on the source's own object reaches both objects and would count twice.
// A source is live from its creation: it hears its body's contacts while disabled or inactive
// too, and IsChecking alone gates them. Contacts that arrive while IsChecking is false are neither
// counted nor reported. The count
// counts contacts (two entries of one collider count twice) and may go below 0 when an exit
// arrives after checking was switched on again. Entries cut by the first-entry rule or the
// line-of-sight test are still counted. The listed colliders are owned by the scene; the sources
// hold them by Ref.
#pragma once

#include <string_view>
#include <vector>

#include "core/detection/collider_checker.h"
#include "core/detection/raycaster.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace core {

/// Forwards the contact reports of its object to a listener elsewhere (a contact source whose
/// body is on another object). Added by the sources; it does nothing once the listener is gone.
class ContactRelay final : public engine::Component, public engine::IContactListener {
 public:
  void SetTarget(engine::Component* target) { _target = target; }
  bool HearsWhileDisabled() const override { return true; }

 private:
  engine::IContactListener* Target() const;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnCollisionExit(const engine::Collision& c) override;
  void OnTriggerEnter(engine::Collider& c) override;
  void OnTriggerExit(engine::Collider& c) override;

  engine::Ref<engine::Component> _target;
};

/// What the two sources share: the settings, the filter and the line-of-sight test.
class ContactSource : public engine::Component, public engine::IContactListener {
 public:
  bool IsChecking = true;

  engine::Rigidbody* GetRigidbody() const { return _rigidbody.Get(); }
  Raycaster& GetRaycaster() { return _raycaster; }
  ColliderChecker& GetColliderChecker() { return _colliderChecker; }
  int GetTargetsEntered() const { return _targetsEntered; }

 protected:
  // The reports of the watched body, straight from the physics or through the relay.
  virtual void TriggerEntered(engine::Collider&) {}
  virtual void TriggerExited(engine::Collider&) {}
  virtual void CollisionEntered(const engine::Collision&) {}
  virtual void CollisionExited(const engine::Collision&) {}

  void OnAwake() override;
  bool Passes(const engine::Collider& other) const;
  /// Casts; puts the nearest hit into slot 0 and asks whether it is `other`.
  bool InLineOfSight(const engine::Collider& other);
  void Trace(std::string_view prefix, const engine::Collider& other) const;

 public:
  // Settings, set from data before creation (the flags may change at any time).
  engine::Ref<engine::Rigidbody> _rigidbody;
  bool _checkingOnStart = true;
  ColliderChecker _colliderChecker;
  bool _checkIfCanCastToCollider = false;
  Raycaster _raycaster;
  bool _invokeOnlyOnFirstTargetEnter = false;
  bool _invokeWhenAllTargetsExited = false;
  bool _showInfo = false;

 protected:
  int _targetsEntered = 0;

 private:
  friend class ContactRelay;
  // What the relay on the watched body's object calls.
  struct RelayedReports final : engine::IContactListener {
    explicit RelayedReports(ContactSource& source) : source(source) {}
    void OnTriggerEnter(engine::Collider& other) override { source.TriggerEntered(other); }
    void OnTriggerExit(engine::Collider& other) override { source.TriggerExited(other); }
    void OnCollisionEnter(const engine::Collision& collision) override { source.CollisionEntered(collision); }
    void OnCollisionExit(const engine::Collision& collision) override { source.CollisionExited(collision); }
    ContactSource& source;
  };

  bool HearsWhileDisabled() const final { return true; }
  void OnTriggerEnter(engine::Collider& other) final {
    if (!_watchesElsewhere) TriggerEntered(other);
  }
  void OnTriggerExit(engine::Collider& other) final {
    if (!_watchesElsewhere) TriggerExited(other);
  }
  void OnCollisionEnter(const engine::Collision& collision) final {
    if (!_watchesElsewhere) CollisionEntered(collision);
  }
  void OnCollisionExit(const engine::Collision& collision) final {
    if (!_watchesElsewhere) CollisionExited(collision);
  }

  bool _watchesElsewhere = false;  // the body is on another object, heard through its relay
  RelayedReports _relayed{*this};
};

/// The source for trigger volumes: the body's trigger contacts.
class TriggerEnterExitEvents final : public ContactSource {
 public:
  static void Describe(engine::TypeBuilder<TriggerEnterExitEvents>& type);

  engine::Event<engine::Ref<engine::Collider>> OnTargetEnterEvent;
  engine::Event<engine::Ref<engine::Collider>> OnTargetExitEvent;

  void TriggerEntered(engine::Collider& other) override;
  void TriggerExited(engine::Collider& other) override;
};

/// The source for solid collisions; also lists the colliders in contact, each once.
class CollisionEnterExitEvents final : public ContactSource {
 public:
  static void Describe(engine::TypeBuilder<CollisionEnterExitEvents>& type);

  engine::Event<const engine::Collision&> OnTargetEnterEvent;
  engine::Event<engine::Ref<engine::Collider>> OnTargetColliderEnterEvent;
  engine::Event<const engine::Collision&> OnTargetExitEvent;
  engine::Event<engine::Ref<engine::Collider>> OnTargetColliderExitEvent;
  std::vector<engine::Ref<engine::Collider>> EnteredColliders;

  const std::vector<engine::Ref<engine::Collider>>& GetEnteredColliders() const { return EnteredColliders; }

  void CollisionEntered(const engine::Collision& collision) override;
  void CollisionExited(const engine::Collision& collision) override;
};

}  // namespace core
