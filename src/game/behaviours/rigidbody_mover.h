// RigidbodyMover: moves a kinematic body at every physics step to its own object's position plus the
// direction times speed times the step (the direction is not normalised).
#pragma once

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace game {

class RigidbodyMover final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RigidbodyMover>& type);

  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Vector3 _moveDirection{0};
  float _moveSpeed = 0;

 private:
  void OnFixedUpdate() override;
};

}  // namespace game
