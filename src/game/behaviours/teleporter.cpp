#include "game/behaviours/teleporter.h"

#include <fmt/format.h>

#include <memory>

#include "characters/abilities/ability_controller.h"
#include "core/tags/tag_extensions.h"
#include "core/timers/timers_controller.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/streams.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace game {

using engine::Vector3;

void TeleportTrigger::Describe(engine::TypeBuilder<TeleportTrigger>& type) {
  type.Field("_triggerEnterExitEvents", &TeleportTrigger::_triggerEnterExitEvents)
      .Field("_triggerCollider", &TeleportTrigger::_triggerCollider);
}

void Teleporter::Describe(engine::TypeBuilder<Teleporter>& type) {
  using T = Teleporter;
  type.Base<engine::Component>()
      .Field("_teleports", &T::_teleports)
      .Field("_teleportUpdateType", &T::_teleportUpdateType)
      .Field("_teleportWithRelativePosition", &T::_teleportWithRelativePosition)
      .Field("_teleportWithPositionSet", &T::_teleportWithPositionSet)
      .Field("_teleportPosition", &T::_teleportPosition)
      .Field("_rotateOnTeleport", &T::_rotateOnTeleport)
      .Field("_teleportWithRelativeDirection", &T::_teleportWithRelativeDirection)
      .Field("_teleportWithDirectionSet", &T::_teleportWithDirectionSet)
      .Field("_teleportDirection", &T::_teleportDirection)
      .Field("_teleportWithUpwardDirectionSet", &T::_teleportWithUpwardDirectionSet)
      .Field("_teleportUpwardDirection", &T::_teleportUpwardDirection)
      .Field("_teleportWithTeleportUpwardDirection", &T::_teleportWithTeleportUpwardDirection)
      .Field("_teleportRigidbody", &T::_teleportRigidbody)
      .Field("_teleportWithRelativeVelocity", &T::_teleportWithRelativeVelocity)
      .Field("_resetAngularVelocityOnTeleport", &T::_resetAngularVelocityOnTeleport)
      .Field("_teleportWithVelocitySet", &T::_teleportWithVelocitySet)
      .Field("_teleportVelocity", &T::_teleportVelocity)
      .Field("_teleportWithVelocityDirectionSet", &T::_teleportWithVelocityDirectionSet)
      .Field("_teleportVelocityDirection", &T::_teleportVelocityDirection)
      .Field("_onTeleportEnter", &T::_onTeleportEnter)
      .Field("_onTeleportExit", &T::_onTeleportExit)
      .Field("_showDebugInfo", &T::_showDebugInfo);
}

void Teleporter::OnOnEnable() {
  for (size_t i = 0; i < _teleports.size(); ++i) {
    core::TriggerEnterExitEvents* events = _teleports[i].TriggerEnterExitEvents();
    if (!events) continue;
    const int index = static_cast<int>(i);
    events->OnTargetEnterEvent.AddListener(engine::Bind(
        this, [this, index](engine::Ref<engine::Collider> collider) { OnTeleportEnter(index, collider); }));
  }
}

void Teleporter::OnOnDisable() {
  // Every listener added in code goes, not only this one's (data-wired calls stay).
  for (const TeleportTrigger& teleport : _teleports)
    if (core::TriggerEnterExitEvents* events = teleport.TriggerEnterExitEvents())
      events->OnTargetEnterEvent.RemoveAllListeners();
}

void Teleporter::OnTeleportEnter(int entered, engine::Ref<engine::Collider> enteredCollider) {
  engine::Collider* collider = enteredCollider.Get();
  const int exit = entered == 0 ? 1 : 0;
  if (!collider || static_cast<size_t>(std::max(entered, exit)) >= _teleports.size()) return;
  engine::Collider* entryCollider = _teleports[static_cast<size_t>(entered)].TriggerCollider();
  engine::Collider* exitCollider = _teleports[static_cast<size_t>(exit)].TriggerCollider();
  if (!entryCollider || !exitCollider) return;
  const engine::Transform& entry = entryCollider->GetTransform();
  const engine::Transform& exitFrame = exitCollider->GetTransform();
  const engine::Transform& moved = collider->GetTransform();

  Record record;
  record.collider = collider;
  record.exitIndex = exit;
  const Vector3 relativePosition =
      _teleportWithRelativePosition ? entry.InverseTransformPoint(moved.GetPosition()) : Vector3(0);
  if (_teleportWithPositionSet)
    record.targetPosition =
        _teleportWithRelativePosition ? exitFrame.TransformPoint(_teleportPosition) : _teleportPosition;
  else
    record.targetPosition = exitFrame.TransformPoint(relativePosition);

  const Vector3 relativeDirection =
      _teleportWithRelativeDirection ? entry.InverseTransformDirection(moved.GetForward()) : Vector3(0);
  if (_rotateOnTeleport) {
    if (_teleportWithDirectionSet)
      record.targetDirection = _teleportWithRelativeDirection
                                   ? exitFrame.TransformDirection(_teleportDirection)
                                   : _teleportDirection;
    else
      record.targetDirection = exitFrame.TransformDirection(relativeDirection);
  }

  Vector3 initialVelocity(0), relativeVelocity(0);
  engine::Rigidbody* body = _teleportRigidbody ? collider->GetAttachedRigidbody() : nullptr;
  if (body) {
    record.targetRigidbody = body;
    initialVelocity = body->GetVelocity();
    relativeVelocity =
        _teleportWithRelativeVelocity ? entry.InverseTransformDirection(initialVelocity) : Vector3(0);
    if (_teleportWithVelocitySet)
      record.targetVelocity =
          _teleportWithRelativeVelocity ? exitFrame.TransformDirection(_teleportVelocity) : _teleportVelocity;
    else if (_teleportWithVelocityDirectionSet)
      record.targetVelocity =
          (_teleportWithRelativeVelocity ? exitFrame.TransformDirection(_teleportVelocityDirection)
                                         : _teleportVelocityDirection) *
          glm::length(initialVelocity);
    else
      record.targetVelocity = exitFrame.TransformDirection(relativeVelocity);
    record.targetAngularVelocity =
        _resetAngularVelocityOnTeleport
            ? Vector3(0)
            : exitFrame.TransformDirection(
                  body->GetTransform().InverseTransformDirection(body->GetAngularVelocity()));
  }

  if (_showDebugInfo)
    LogTeleport(entered, record, relativePosition, relativeDirection, initialVelocity, relativeVelocity);
  if (engine::FeedbackPlayer* enter = _onTeleportEnter.Get())
    enter->PlayFeedbacks(entryCollider->ClosestPoint(collider->GetBounds().center), 1.0f);
  Schedule(record);
}

void Teleporter::Schedule(const Record& record) {
  core::TimersController* timers = core::TimersController::Instance();
  switch (_teleportUpdateType) {
    case core::UpdateTypes::PhysicsStep:
      timers->StartTimer(2, 0, core::TimersController::Scheduler::FixedFrame,
                         engine::Bind(this, [this, record] { Move(record); }));
      break;
    case core::UpdateTypes::AfterFrame: {
      // One pass of the after-update stream, then the subscription ends itself.
      auto subscription = std::make_shared<engine::Subscription>();
      *subscription = engine::Streams::Subscribe(GetWorld(), engine::StreamKind::AfterFrame,
                                                 engine::Bind(this, [this, record, subscription] {
                                                   subscription->Dispose();
                                                   Move(record);
                                                 }));
      break;
    }
    case core::UpdateTypes::EndOfFrame:
      timers->StartTimer(1, 0, core::TimersController::Scheduler::LateFrame,
                         engine::Bind(this, [this, record] { Move(record); }));
      break;
    default:
      Move(record);
      break;
  }
}

void Teleporter::Move(const Record& record) {
  engine::Collider* collider = record.collider.Get();
  if (!collider) return;
  engine::SceneObject& object = collider->GetSceneObject();
  const engine::Collider* exitCollider = _teleports[static_cast<size_t>(record.exitIndex)].TriggerCollider();
  auto upAxis = [&](const engine::Transform& own) {
    if (_teleportWithUpwardDirectionSet) return _teleportUpwardDirection;
    if (_teleportWithTeleportUpwardDirection && exitCollider) return exitCollider->GetTransform().GetUp();
    return own.GetUp();
  };
  auto* controller = object.GetComponent<characters::AbilityController>();
  if (controller && core::TagExtensions::HasTag(&object, "Character")) {
    controller->SetPosition(record.targetPosition, true);
    if (_rotateOnTeleport) controller->RotateTowards(record.targetDirection, true, true);
  } else if (engine::Rigidbody* body = _teleportRigidbody ? record.targetRigidbody.Get() : nullptr) {
    engine::Transform& transform = body->GetTransform();
    transform.SetPosition(record.targetPosition);
    if (_rotateOnTeleport)
      transform.SetRotation(engine::math::LookRotation(record.targetDirection, upAxis(transform)));
    body->SetVelocity(record.targetVelocity);
    body->SetAngularVelocity(record.targetAngularVelocity);
  } else {
    engine::Transform& transform = collider->GetTransform();
    transform.SetPosition(record.targetPosition);
    if (_rotateOnTeleport)
      transform.SetRotation(engine::math::LookRotation(record.targetDirection, upAxis(transform)));
  }
  if (engine::FeedbackPlayer* exit = _onTeleportExit.Get())
    if (exitCollider) exit->PlayFeedbacks(exitCollider->ClosestPoint(record.targetPosition), 1.0f);
}

void Teleporter::LogTeleport(int entered, const Record& record, Vector3 relativePosition,
                             Vector3 relativeDirection, Vector3 initialVelocity,
                             Vector3 relativeVelocity) const {
  engine::Log::Info(
      "[Teleporter]: Entered teleport index = {} | Collider name = {} | Target position = {} "
      "| Relative to enter portal position = {} | Target direction = {} | Relative to enter portal direction "
      "= {} "
      "| Rigidbody initial velocity = {} | Target velocity = {} | Relative to enter portal velocity = {}",
      entered, record.collider ? record.collider->GetSceneObject().GetName() : std::string(),
      engine::math::VectorText(record.targetPosition), engine::math::VectorText(relativePosition),
      engine::math::VectorText(record.targetDirection), engine::math::VectorText(relativeDirection),
      engine::math::VectorText(initialVelocity), engine::math::VectorText(record.targetVelocity),
      engine::math::VectorText(relativeVelocity));
}

}  // namespace game
