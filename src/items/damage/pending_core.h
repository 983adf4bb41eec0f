// A local form of the framework's velocity cache, which is being built beside this module; it
// follows that component's interface and gives way to it when it arrives.
#pragma once

#include "engine/base/routine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace core {

/// Keeps its body's velocities from the end of every physics step.
class RigidbodyCachedVelocities final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RigidbodyCachedVelocities>&) {}
  engine::Vector3 CachedVelocity{0};
  engine::Vector3 CachedAngularVelocity{0};

 protected:
  void OnAwake() override { StartRoutine(Cache()); }

 private:
  engine::Routine Cache() {
    for (;;) {
      co_yield engine::Wait::FixedStep();
      if (auto* body = GetSceneObject().GetComponent<engine::Rigidbody>()) {
        CachedVelocity = body->GetVelocity();
        CachedAngularVelocity = body->GetAngularVelocity();
      }
    }
  }
};

}  // namespace core
