// SceneUpdateService: drives registered IUpdatable objects from one component.
//
// Each frame, physics step and after-frame point it calls the registered objects whose IsActive
// is true, in registration order, then raises the matching event. Registrations and removals
// take effect together after the after-frame pass, so a pass never sees the list change. The
// service holds objects through Refs: a destroyed one is skipped and dropped at the next flush.
#pragma once

#include <deque>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/scene/component.h"

namespace general {

class IUpdatable {
 public:
  virtual ~IUpdatable() = default;
  virtual bool IsActive() const = 0;
  virtual void OnPhysicsUpdate() = 0;
  virtual void OnUpdate() = 0;
  virtual void OnLateUpdate() = 0;
};

class SceneUpdateService : public engine::Component {
 public:
  engine::Event<> OnUpdateEvent;
  engine::Event<> OnPhysicsUpdateEvent;
  engine::Event<> OnLateUpdateEvent;

  /// Queued for registration unless already registered or queued; it cancels a removal queued
  /// in the same frame.
  void AddUpdatableObject(IUpdatable* value);
  /// Queued for removal when registered or queued for registration. Removing what was added in
  /// the same frame cancels the registration.
  void RemoveUpdatableObject(IUpdatable* value);

  static void Describe(engine::TypeBuilder<SceneUpdateService>& type);

 protected:
  void OnFixedUpdate() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  void Flush();

  std::vector<engine::Ref<IUpdatable>> allUpdatableObjects;
  std::deque<engine::Ref<IUpdatable>> queueToAddUpdate;
  std::deque<engine::Ref<IUpdatable>> queueToRemoveUpdate;
  int updatableObjectCount = 0;  // set only by the end-of-frame flush
};

namespace detail {
// A component's own OnUpdate and OnLateUpdate are the engine's hooks: one override would answer
// both the engine and the service. The bridge takes the service's calls under other names.
class UpdatableBridge : public IUpdatable {
 public:
  void OnPhysicsUpdate() final { OnServicePhysicsUpdate(); }
  void OnUpdate() final { OnServiceUpdate(); }
  void OnLateUpdate() final { OnServiceLateUpdate(); }

 protected:
  virtual void OnServicePhysicsUpdate() {}
  virtual void OnServiceUpdate() {}
  virtual void OnServiceLateUpdate() {}
};
}  // namespace detail

/// A ready-made IUpdatable component with empty handlers. Subclasses override
/// OnServiceUpdate, OnServicePhysicsUpdate and OnServiceLateUpdate: the service's calls, apart
/// from the engine's own component hooks.
class UpdatableObject : public engine::Component, public detail::UpdatableBridge {
 public:
  bool IsActive() const override { return _isActive; }
  void SetIsActive(bool active) { _isActive = active; }

  static void Describe(engine::TypeBuilder<UpdatableObject>& type);

 private:
  bool _isActive = true;
};

}  // namespace general
