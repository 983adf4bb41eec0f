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
#include "engine/base/type_registry.h"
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

  /// The objects the passes walk (changes apply after the frame).
  int UpdatableObjectCount() const { return _updatableObjectCount; }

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
  int _updatableObjectCount = 0;
};

/// A ready-made IUpdatable component with empty handlers.
class UpdatableObject : public engine::Component, public IUpdatable {
 public:
  bool IsActive() const override { return _isActive; }
  void SetIsActive(bool active) { _isActive = active; }
  void OnPhysicsUpdate() override {}
  void OnUpdate() override {}
  void OnLateUpdate() override {}

  static void Describe(engine::TypeBuilder<UpdatableObject>& type);

 private:
  bool _isActive = true;
};

}  // namespace general
