// Teleporter: joins two portals. An object entering either portal's trigger leaves by the other:
// a character through its AbilityController, a rigid body by its pose and velocities, anything
// else by its transform. Position, facing and velocity are carried over relative to the portals
// (kept in the entry portal's axes, taken in the exit portal's) or replaced by fixed values, each
// choice separately; the move happens at once, two physics steps later, at the next after-update
// pass or at the end of the frame, to the targets worked out at entry. The portals' triggers,
// colliders and feedback players belong to the scene. There is no cooldown: the arrival settings
// must place objects outside the exit portal's trigger, or it sends them back.
#pragma once

#include <vector>

#include "core/detection/contact_sources.h"
#include "core/events/names.h"
#include "engine/base/math.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace game {

class TeleportTrigger {
 public:
  static void Describe(engine::TypeBuilder<TeleportTrigger>& type);
  core::TriggerEnterExitEvents* TriggerEnterExitEvents() const { return _triggerEnterExitEvents.Get(); }
  engine::Collider* TriggerCollider() const { return _triggerCollider.Get(); }

  engine::Ref<core::TriggerEnterExitEvents> _triggerEnterExitEvents;
  engine::Ref<engine::Collider> _triggerCollider;
};

class Teleporter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Teleporter>& type);

  void OnTeleportEnter(int enteredTeleportIndex, engine::Ref<engine::Collider> enteredCollider);

  std::vector<TeleportTrigger> _teleports{2};
  core::UpdateTypes _teleportUpdateType = core::UpdateTypes::Frame;
  bool _teleportWithRelativePosition = true;
  bool _teleportWithPositionSet = false;
  engine::Vector3 _teleportPosition{0};
  bool _rotateOnTeleport = true;
  bool _teleportWithRelativeDirection = true;
  bool _teleportWithDirectionSet = false;
  engine::Vector3 _teleportDirection{0, 0, 1};
  bool _teleportWithUpwardDirectionSet = false;
  engine::Vector3 _teleportUpwardDirection{0, 1, 0};
  bool _teleportWithTeleportUpwardDirection = false;
  bool _teleportRigidbody = true;
  bool _teleportWithRelativeVelocity = true;
  bool _resetAngularVelocityOnTeleport = false;
  bool _teleportWithVelocitySet = false;
  engine::Vector3 _teleportVelocity{0};
  bool _teleportWithVelocityDirectionSet = false;
  engine::Vector3 _teleportVelocityDirection{0, 0, 1};
  engine::Ref<engine::FeedbackPlayer> _onTeleportEnter;
  engine::Ref<engine::FeedbackPlayer> _onTeleportExit;
  bool _showDebugInfo = false;

 private:
  struct Record {
    engine::Ref<engine::Collider> collider;
    int exitIndex = 0;
    engine::Vector3 targetPosition{0};
    engine::Vector3 targetDirection{0};
    engine::Ref<engine::Rigidbody> targetRigidbody;
    engine::Vector3 targetVelocity{0};
    engine::Vector3 targetAngularVelocity{0};
  };

  void OnOnEnable() override;
  void OnOnDisable() override;
  void Move(const Record& record);
  void Schedule(const Record& record);
  void LogTeleport(int entered, const Record& record, engine::Vector3 relativePosition,
                   engine::Vector3 relativeDirection, engine::Vector3 initialVelocity,
                   engine::Vector3 relativeVelocity) const;
};

}  // namespace game
