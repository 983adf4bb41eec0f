/*
 * Moves an object that enters one portal to another, carrying over its position, facing and
 * velocity as configured. The enter listeners pass the portal's index to OnTeleportEnter, which
 * converts the object's state into the entry portal's axes, rebuilds it in the exit portal's and
 * stores the results in a Record. Schedule then decides when Move applies that record. The targets
 * therefore belong to the moment of entry, even if the object or the portals move before it is
 * applied. The listeners are added on enable and removed on disable.
 */
#include "game/behaviours/teleporter.h"

#include <fmt/format.h>

#include <memory>

#include "characters/abilities/ability_controller.h"
#include "core/tags/tag_extensions.h"
#include "core/timers/timers_controller.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/streams.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace game {

using engine::Vector3;

void TeleportTrigger::Describe(engine::TypeBuilder<TeleportTrigger>& type) {
  type.Field("_triggerEnterExitEvents", &TeleportTrigger::_triggerEnterExitEvents)
      .Note("The portal's trigger events; an object entering them is sent to the other portal.")
      .Field("_triggerCollider", &TeleportTrigger::_triggerCollider)
      .Note(
          "The portal's trigger collider, whose transform gives the portal's axes; a pair without both "
          "colliders sends nothing.");
}

void Teleporter::Describe(engine::TypeBuilder<Teleporter>& type) {
  using T = Teleporter;
  type.Base<engine::Component>()
      .Field("_teleports", &T::_teleports)
      .Note("The two portals; an object entering one leaves by the other. Only the first two are used.")
      .Field("_teleportUpdateType", &T::_teleportUpdateType)
      .Note(
          "When the object moves after entering: at once, two physics steps later, at the next after-update "
          "pass, or at the end of the frame.")
      .Field("_teleportWithRelativePosition", &T::_teleportWithRelativePosition)
      .Note(
          "Whether the object keeps its place relative to the portal (off: it arrives at the exit portal's "
          "centre), and whether `_teleportPosition` is local to the exit portal.")
      .Field("_teleportWithPositionSet", &T::_teleportWithPositionSet)
      .Note("Whether the object arrives at `_teleportPosition` rather than at its carried-over place.")
      .Field("_teleportPosition", &T::_teleportPosition)
      .Note(
          "Where the object arrives with `_teleportWithPositionSet`, in metres: local to the exit portal "
          "with `_teleportWithRelativePosition`, else in the world.")
      .Field("_rotateOnTeleport", &T::_rotateOnTeleport)
      .Note("Whether the object is turned on arrival; off keeps its facing.")
      .Field("_teleportWithRelativeDirection", &T::_teleportWithRelativeDirection)
      .Note(
          "Whether the object keeps its facing relative to the portal, and whether `_teleportDirection` is "
          "local to the exit portal.")
      .Field("_teleportWithDirectionSet", &T::_teleportWithDirectionSet)
      .Note("Whether the object faces `_teleportDirection` on arrival rather than its carried-over facing.")
      .Field("_teleportDirection", &T::_teleportDirection)
      .Note(
          "The direction faced on arrival with `_teleportWithDirectionSet`: local to the exit portal with "
          "`_teleportWithRelativeDirection`, else in the world.")
      .Field("_teleportWithUpwardDirectionSet", &T::_teleportWithUpwardDirectionSet)
      .Note(
          "Whether the arriving object's up is `_teleportUpwardDirection`; off keeps its own up (or takes "
          "the exit portal's).")
      .Field("_teleportUpwardDirection", &T::_teleportUpwardDirection)
      .Note("The world up of the arriving object, with `_teleportWithUpwardDirectionSet`.")
      .Field("_teleportWithTeleportUpwardDirection", &T::_teleportWithTeleportUpwardDirection)
      .Note("Whether the arriving object takes the exit portal's up, when no up is set.")
      .Field("_teleportRigidbody", &T::_teleportRigidbody)
      .Note(
          "Whether an object with a body is moved by its body, with its velocities carried over; off moves "
          "only its transform.")
      .Field("_teleportWithRelativeVelocity", &T::_teleportWithRelativeVelocity)
      .Note(
          "Whether the body keeps its velocity relative to the portal (off: it arrives at rest), and whether "
          "the set velocity and direction are local to the exit portal.")
      .Field("_resetAngularVelocityOnTeleport", &T::_resetAngularVelocityOnTeleport)
      .Note("Whether the body arrives without spin; off carries its spin over relative to its own axes.")
      .Field("_teleportWithVelocitySet", &T::_teleportWithVelocitySet)
      .Note("Whether the body arrives with `_teleportVelocity`.")
      .Field("_teleportVelocity", &T::_teleportVelocity)
      .Note(
          "The body's velocity on arrival with `_teleportWithVelocitySet`, in metres a second: local to the "
          "exit portal with `_teleportWithRelativeVelocity`, else in the world.")
      .Field("_teleportWithVelocityDirectionSet", &T::_teleportWithVelocityDirectionSet)
      .Note(
          "Whether the body keeps its speed but travels along `_teleportVelocityDirection` (when no velocity "
          "is set).")
      .Field("_teleportVelocityDirection", &T::_teleportVelocityDirection)
      .Note(
          "The body's direction of travel on arrival, scaled by its speed; local to the exit portal with "
          "`_teleportWithRelativeVelocity`.")
      .Field("_onTeleportEnter", &T::_onTeleportEnter)
      .Note(
          "The feedback played where the object enters, at the entry portal's nearest point; none plays "
          "nothing.")
      .Field("_onTeleportExit", &T::_onTeleportExit)
      .Note(
          "The feedback played where the object arrives, at the exit portal's nearest point; none plays "
          "nothing.")
      .Field("_showDebugInfo", &T::_showDebugInfo)
      .Note("Whether each teleport logs the object, its targets and what was carried over.");
}

void Teleporter::OnOnEnable() {
  for (size_t i = 0; i < _teleports.size(); ++i) {
    core::TriggerEnterExitEvents* events = _teleports[i].TriggerEnterExitEvents();
    if (!events) continue;
    // The event passes just the collider, so the portal's index is captured by value to tell
    // OnTeleportEnter which portal was entered.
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
  // Entering 0 leads to 1, and entering 1 leads to 0. With a single portal listed, the exit index
  // 1 fails the size check below and nothing is sent.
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
  // Reading the point in the entry portal's frame and writing it in the exit's carries the offset
  // through the portals' rotation. With unscaled portals, an unrotated entry at the origin and an
  // exit at (10, 0, 0) turned half round about its up axis, an object at (1, 0, 0) arrives at (9,
  // 0, 0). With relative position off the offset is zero, which maps to the exit's own origin.
  const Vector3 relativePosition =
      _teleportWithRelativePosition ? entry.InverseTransformPoint(moved.GetPosition()) : Vector3(0);
  if (_teleportWithPositionSet)
    record.targetPosition =
        _teleportWithRelativePosition ? exitFrame.TransformPoint(_teleportPosition) : _teleportPosition;
  else
    record.targetPosition = exitFrame.TransformPoint(relativePosition);

  const Vector3 relativeDirection =
      _teleportWithRelativeDirection ? entry.InverseTransformDirection(moved.GetForward()) : Vector3(0);
  // Move reads the target direction under this same flag, so nothing needs computing when it is
  // off.
  if (_rotateOnTeleport) {
    if (_teleportWithDirectionSet)
      record.targetDirection = _teleportWithRelativeDirection
                                   ? exitFrame.TransformDirection(_teleportDirection)
                                   : _teleportDirection;
    else
      record.targetDirection = exitFrame.TransformDirection(relativeDirection);
  }

  // Declared outside the body branch because the log takes them either way; without a body they
  // are logged as zero.
  Vector3 initialVelocity(0), relativeVelocity(0);
  engine::Rigidbody* body = _teleportRigidbody ? collider->GetAttachedRigidbody() : nullptr;
  if (body) {
    record.targetRigidbody = body;
    initialVelocity = body->GetVelocity();
    // Converted as a direction, so where the portals stand does not matter, just how they are
    // turned: a body moving along the entry's forward axis leaves along the exit's forward axis.
    relativeVelocity =
        _teleportWithRelativeVelocity ? entry.InverseTransformDirection(initialVelocity) : Vector3(0);
    // A set velocity wins over a set direction, and both win over the carried velocity. For a set
    // direction the entry speed is the factor: at speed 6, (0, 1, 0) gives (0, 6, 0). The
    // direction is not normalized here, so (0, 2, 0) would give (0, 12, 0). With none of the
    // options on, the relative velocity is zero and the body arrives at rest.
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
  // Must come before Schedule, which can move the object at once; the bounds centre would then
  // already lie at the exit and the effect would play at the wrong spot.
  if (engine::FeedbackPlayer* enter = _onTeleportEnter.Get())
    enter->PlayFeedbacks(entryCollider->ClosestPoint(collider->GetBounds().center), 1.0f);
  Schedule(record);
}

void Teleporter::Schedule(const Record& record) {
  core::TimersController* timers = core::TimersController::Instance();
  switch (_teleportUpdateType) {
    case core::UpdateTypes::PhysicsStep:
      // The record is copied into the callback because the caller's is a local that is gone by the
      // time the timer ends. The other deferred cases copy it for the same reason.
      timers->StartTimer(2, 0, core::TimersController::Scheduler::FixedFrame,
                         engine::Bind(this, [this, record] { Move(record); }));
      break;
    case core::UpdateTypes::AfterFrame: {
      // One pass of the after-update stream, then the subscription ends itself.
      auto subscription = std::make_shared<engine::Subscription>();
      *subscription = engine::Streams::Subscribe(GetWorld(), engine::StreamKind::AfterFrame,
                                                 engine::Bind(this, [this, record, subscription] {
                                                   // The callback needs the handle that Subscribe
                                                   // returns, yet it is built before Subscribe returns.
                                                   // The shared pointer bridges that: it is captured
                                                   // empty-handed and filled by the assignment.
                                                   // Disposing before Move ends the subscription first,
                                                   // so later passes do not move the object again.
                                                   subscription->Dispose();
                                                   Move(record);
                                                 }));
      break;
    }
    case core::UpdateTypes::EndOfFrame:
      timers->StartTimer(1, 0, core::TimersController::Scheduler::LateFrame,
                         engine::Bind(this, [this, record] { Move(record); }));
      break;
    // Any other update type moves the object immediately, inside the trigger event itself.
    default:
      Move(record);
      break;
  }
}

void Teleporter::Move(const Record& record) {
  engine::Collider* collider = record.collider.Get();
  // The object may have been destroyed between entry and a deferred move; the teleport is then
  // dropped, exit feedback included.
  if (!collider) return;
  engine::SceneObject& object = collider->GetSceneObject();
  // The index was checked against the list at entry and is not checked again, so the list must not
  // shrink while a move is pending.
  const engine::Collider* exitCollider = _teleports[static_cast<size_t>(record.exitIndex)].TriggerCollider();
  // Picks the up axis for the rotation: the configured one first, then the exit portal's, then the
  // object's own. With both options on, the configured one wins.
  auto upAxis = [&](const engine::Transform& own) {
    if (_teleportWithUpwardDirectionSet) return _teleportUpwardDirection;
    if (_teleportWithTeleportUpwardDirection && exitCollider) return exitCollider->GetTransform().GetUp();
    return own.GetUp();
  };
  auto* controller = object.GetComponent<characters::AbilityController>();
  // Characters are placed through their controller instead of by writing the transform. Both the
  // component and the tag are required; a controller on an untagged object falls through to the
  // branches below. On this path the record's velocities and the up-axis options are not used.
  if (controller && core::TagExtensions::HasTag(&object, "Character")) {
    controller->SetPosition(record.targetPosition, true);
    if (_rotateOnTeleport) controller->RotateTowards(record.targetDirection, true, true);
  } else if (engine::Rigidbody* body = _teleportRigidbody ? record.targetRigidbody.Get() : nullptr) {
    engine::Transform& transform = body->GetTransform();
    transform.SetPosition(record.targetPosition);
    if (_rotateOnTeleport)
      transform.SetRotation(engine::math::LookRotation(record.targetDirection, upAxis(transform)));
    // Written even when zero, since that is what brings the body to rest; otherwise it would keep
    // the velocity it had at the entry.
    body->SetVelocity(record.targetVelocity);
    body->SetAngularVelocity(record.targetAngularVelocity);
  } else {
    engine::Transform& transform = collider->GetTransform();
    transform.SetPosition(record.targetPosition);
    if (_rotateOnTeleport)
      transform.SetRotation(engine::math::LookRotation(record.targetDirection, upAxis(transform)));
  }
  // Played when the object really arrives, so a deferred move delays this effect but not the entry
  // one. The point is the spot on the exit collider nearest to the target position.
  if (engine::FeedbackPlayer* exit = _onTeleportExit.Get())
    if (exitCollider) exit->PlayFeedbacks(exitCollider->ClosestPoint(record.targetPosition), 1.0f);
}

void Teleporter::LogTeleport(int entered, const Record& record, Vector3 relativePosition,
                             Vector3 relativeDirection, Vector3 initialVelocity,
                             Vector3 relativeVelocity) const {
  // Called before scheduling, so it reports the planned targets, not the outcome of the move.
  // Relative values whose option is off appear as zero.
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
