// JumpPad: a level piece that launches any character that enters its trigger (or touches it,
// by `_triggerTypes`). The launch replaces the character's whole velocity with
// `_jumpDirection` × `_jumpImpulse` (m/s), the direction taken in the character's own frame when
// `_isDirectionRelativeToCharacter`, and lifts ground snapping for 0.1 s. A collider without an
// ability controller is ignored. The contact sources are the scene's; the pad listens to the
// chosen one while enabled.
#pragma once

#include "core/detection/contact_sources.h"
#include "core/values/base_value.h"
#include "engine/scene/component.h"

namespace characters {

class JumpPad final : public engine::Component {
 public:
  enum class TriggerTypes { TriggerEnterExit = 0, CollisionEnterExit = 1 };
  static void Describe(engine::TypeBuilder<JumpPad>& type);

  /// Launches the character that owns `collider`, if any.
  void Launch(engine::Collider& collider);

  TriggerTypes _triggerTypes = TriggerTypes::TriggerEnterExit;
  engine::Ref<core::TriggerEnterExitEvents> _triggerEnterExitEvents;
  engine::Ref<core::CollisionEnterExitEvents> _collisionEnterExitEvents;
  core::Vector3Value _jumpDirection{engine::Vector3(0, 1, 0)};
  bool _isDirectionRelativeToCharacter = false;
  core::FloatValue _jumpImpulse{10};

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnTriggerEntered(engine::Ref<engine::Collider> collider);
  void OnCollisionEntered(const engine::Collision& collision);
};

}  // namespace characters
