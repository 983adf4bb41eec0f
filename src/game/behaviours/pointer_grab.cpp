/*
 * Lets the pointer drag rigid bodies and tells listeners on those bodies about it. Input events
 * reach OnInputAction(), which calls StartGrab() or StopGrab(); StartGrab() casts a ray, remembers
 * the body and the point hit, and starts PullLoop(), which calls Pull() on physics steps.
 * `_isGrabbing` ties these together: it blocks a second grab, gives StopGrab() something to end
 * and keeps the loop going. The listener component shares no state with the grabber; it hears two
 * bus messages and compares the body they carry with its own.
 */
#include "game/behaviours/pointer_grab.h"

#include <algorithm>

#include "core/events/event_controller.h"
#include "core/tags/tag_extensions.h"
#include "engine/base/type_registry.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace game {

using engine::Vector3;

namespace {
// Shared by the grabber, which sends these messages, and the listener, which subscribes to them,
// so that both sides use the same names.
constexpr const char* kGrabMessage = "OnRigidbodyMouseGrab";
constexpr const char* kReleaseMessage = "OnRigidbodyMouseRelease";
}  // namespace

void RigidbodyMouseGrab::Describe(engine::TypeBuilder<RigidbodyMouseGrab>& type) {
  using G = RigidbodyMouseGrab;
  type.Base<engine::Component>()
      .Field("_grabOffset", &G::_grabOffset)
      .Note("Added to the point the body is pulled toward, in world metres.")
      .Field("_minGrabForce", &G::_minGrabForce)
      .Note("The weakest pull, in the units of `_forceMode`.")
      .Field("_maxGrabForce", &G::_maxGrabForce)
      .Note(
          "The strongest pull, in the units of `_forceMode`; below `_minGrabForce` every pull is "
          "`_minGrabForce`.")
      .Field("_minGrabForceDistance", &G::_minGrabForceDistance)
      .Note("The distance to the target below which the pull weakens no further, in metres.")
      .Field("_maxGrabForceDistance", &G::_maxGrabForceDistance)
      .Note(
          "The distance to the target at which the pull reaches `_maxGrabForce`, in metres; nearer pulls "
          "weaken in proportion. 0 or less pulls always at `_maxGrabForce`.")
      .Field("_grabTypes", &G::_grabTypes)
      .Note(
          "RigidbodyCenterGrab pulls the body at its centre; RigidbodyLocalPointGrab pulls it at the point "
          "grabbed, so it turns too.")
      .Field("_forceMode", &G::_forceMode)
      .Note("How the pull is applied: as a force, an acceleration, an impulse or a velocity change.")
      .Field("_grabPlaneType", &G::_grabPlaneType)
      .Note(
          "The plane through the body that the pointer's ray meets: one with `_planeNormal`, or one facing "
          "the camera.")
      .Field("_planeNormal", &G::_planeNormal)
      .Note(
          "The normal of the pull plane with VectorPlane; a zero normal meets no ray, so nothing is pulled.")
      .Field("_grabRaycaster", &G::_grabRaycaster)
      .Note(
          "The cast that finds the body under the pointer (its origin and direction are set from the "
          "pointer's ray).")
      .Field("_grabColliderChecker", &G::_grabColliderChecker)
      .Note("Which colliders the grab cast may pick; a collider without a body is never grabbed.")
      .Field("_inputPlayer", &G::_inputPlayer)
      .Note(
          "The input player whose actions grab and release; its actions are listened to only while it is "
          "activated.")
      .Field("_startGrabInputInfo", &G::_startGrabInputInfo)
      .Note("The input action that grabs the body under the pointer.")
      .Field("_stopGrabInputInfo", &G::_stopGrabInputInfo)
      .Note("The input action that lets go.")
      .Field("_camera", &G::_camera)
      .Note(
          "The camera whose pointer ray is cast; replaced at start by the main camera (tagged "
          "\"MainCamera\", else the renderer's). None grabs nothing.")
      .Property("IsGrabbing", &G::IsGrabbing)
      .Note("Whether a body is held.")
      .Operation("StartGrab", &G::StartGrab)
      .Note(
          "Grabs the body under the pointer, sends \"OnRigidbodyMouseGrab\" with it, and pulls it at every "
          "physics step; does nothing while holding one.")
      .Operation("StopGrab", &G::StopGrab)
      .Note("Lets go and sends \"OnRigidbodyMouseRelease\" with the body; does nothing when holding none.");
}

void RigidbodyMouseGrab::OnStart() {
  engine::SceneObject* tagged = nullptr;
  // A tagged object without a Camera leaves `_camera` as it was set; the renderer's main camera is
  // asked for only when no tagged object is found.
  if (core::TagExtensions::TryFindWithTag("MainCamera", tagged)) {
    if (auto* camera = tagged->GetComponent<engine::Camera>()) _camera = camera;
  } else if (engine::Camera* main = engine::Camera::GetMain()) {
    _camera = main;
  }
}

void RigidbodyMouseGrab::OnOnEnable() {
  core::InputPlayer* player = _inputPlayer.Get();
  if (!player) return;
  // A player that is already active may not raise OnActivated again, so its actions are subscribed
  // to here directly.
  if (player->GetActivated()) OnInputPlayerActivated();
  player->OnActivated.AddListener(engine::Bind(this, &RigidbodyMouseGrab::OnInputPlayerActivated));
  player->OnDeactivated.AddListener(engine::Bind(this, &RigidbodyMouseGrab::OnInputPlayerDeactivated));
}

void RigidbodyMouseGrab::OnOnDisable() {
  core::InputPlayer* player = _inputPlayer.Get();
  if (!player) return;
  player->OnActivated.RemoveListener(engine::Bind(this, &RigidbodyMouseGrab::OnInputPlayerActivated));
  player->OnDeactivated.RemoveListener(engine::Bind(this, &RigidbodyMouseGrab::OnInputPlayerDeactivated));
  // Mirrors the enable step: the actions are subscribed to only while the player is active, so
  // only then is there something to undo.
  if (player->GetActivated()) OnInputPlayerDeactivated();
}

void RigidbodyMouseGrab::OnInputPlayerActivated() {
  core::InputPlayer* player = _inputPlayer.Get();
  if (!player) return;
  _startGrabInputInfo.SubscribeToInputEvent(player->GetPlayer(),
                                            engine::Bind(this, &RigidbodyMouseGrab::OnInputAction));
  _stopGrabInputInfo.SubscribeToInputEvent(player->GetPlayer(),
                                           engine::Bind(this, &RigidbodyMouseGrab::OnInputAction));
}

void RigidbodyMouseGrab::OnInputPlayerDeactivated() {
  _startGrabInputInfo.UnsubscribeFromInputEvent(engine::Bind(this, &RigidbodyMouseGrab::OnInputAction));
  _stopGrabInputInfo.UnsubscribeFromInputEvent(engine::Bind(this, &RigidbodyMouseGrab::OnInputAction));
}

void RigidbodyMouseGrab::OnInputAction(const engine::InputActionEventData& data) {
  // Both infos share this handler and both tests run, start first. An event that matched both
  // would grab a body and let it go within one call, so the two infos need different inputs.
  if (_startGrabInputInfo.SameInput(data, false)) StartGrab();
  if (_stopGrabInputInfo.SameInput(data, false)) StopGrab();
}

bool RigidbodyMouseGrab::PointerRay(engine::Ray& ray) const {
  const engine::Camera* camera = _camera.Get();
  if (!camera) return false;
  // The mouse position is read on each call, so Pull() follows the pointer as it moves; without a
  // camera `ray` is left untouched.
  ray = camera->ScreenPointToRay(GetWorld().Get<engine::Input>().GetMousePosition());
  return true;
}

void RigidbodyMouseGrab::StartGrab() {
  if (_isGrabbing) return;
  engine::Ray ray;
  if (!PointerRay(ray)) return;
  // Overrides only the origin and direction of the configured cast, turning both into fixed
  // vectors taken from the pointer's ray.
  _grabRaycaster.SetOriginType(core::Raycaster::PositionTypes::Vector3);
  _grabRaycaster.SetOriginVector(core::Vector3Value(ray.origin));
  _grabRaycaster.SetDirectionType(core::Raycaster::PositionTypes::Vector3);
  _grabRaycaster.GetDirectionVector() = core::Vector3Value(ray.direction);
  engine::RaycastHit hit;
  if (!_grabRaycaster.CastAndGetNearestHit(hit, _grabColliderChecker) || !hit.collider) return;
  // A grab needs a body to pull; a passing collider without one is not grabbed.
  engine::Rigidbody* body = hit.rigidbody ? hit.rigidbody : hit.collider->GetAttachedRigidbody();
  if (!body) return;
  // The state is complete before the message goes out, so a listener sees IsGrabbing() as true and
  // may call StopGrab() at once. The loop started below then finds the flag cleared and ends
  // without pulling.
  _isGrabbing = true;
  _grabbedRigidbody = body;
  // Kept in the body's own space, so the point stays on the same spot of the body while it moves
  // and turns; Pull() converts it back to world space.
  _localPointOnGrabbedRigidbody = body->GetTransform().InverseTransformPoint(hit.point);
  core::EventController::Invoke(kGrabMessage, engine::Ref<engine::Rigidbody>(body));
  // A loop still waiting for its step from before a quick release goes on for this grab.
  if (!GetWorld().GetScheduler().IsRunning(_pullLoop)) _pullLoop = StartRoutine(PullLoop());
}

void RigidbodyMouseGrab::StopGrab() {
  if (!_isGrabbing) return;
  // Cleared before the message, so a listener sees the body as released, and a nested StopGrab()
  // returns without sending a second message.
  _isGrabbing = false;
  core::EventController::Invoke(kReleaseMessage, engine::Ref<engine::Rigidbody>(_grabbedRigidbody));
}

engine::Routine RigidbodyMouseGrab::PullLoop() {
  while (_isGrabbing) {
    // Waiting comes before pulling, so forces are applied on physics steps and not from within
    // StartGrab().
    co_yield engine::Wait::FixedStep();
    // Fetched again after each wait, because the body may have been destroyed or replaced by a new
    // grab in the meantime.
    engine::Rigidbody* body = _grabbedRigidbody.Get();
    if (!body) {
      // Goes through StopGrab() so that the flag is cleared and the release message sent;
      // otherwise StartGrab() would go on refusing new grabs.
      StopGrab();
      co_return;
    }
    Pull(*body);
  }
}

void RigidbodyMouseGrab::Pull(engine::Rigidbody& body) {
  engine::Ray ray;
  if (!PointerRay(ray)) return;
  const Vector3 origin = body.GetPosition();
  // PointerRay() has succeeded, so `_camera` is set here. The sign of the normal does not matter:
  // flipping it flips both dot products below, and their quotient stays the same.
  const Vector3 normal = _grabPlaneType == GrabPlaneTypes::VectorPlane
                             ? _planeNormal
                             : -engine::math::Normalized(_camera->GetTransform().GetForward());
  const float facing = glm::dot(normal, ray.direction);
  // Also keeps the division below away from zero; a zero `_planeNormal` ends here too.
  if (std::abs(facing) < 1e-6f) return;  // the ray runs along the plane
  // Distance along the ray to the plane through the body. With normal (0, 1, 0), the body at
  // height 2 and a ray going straight down from height 10, `facing` is -1 and the other product is
  // -8, so `along` is 8 and the point met is at height 2.
  const float along = glm::dot(normal, origin - ray.origin) / facing;
  // A negative value means the plane lies behind the ray's start, so there is no point to pull
  // toward.
  if (along < 0) return;
  // The offset is added after the plane is met, so the target may lie off the plane.
  const Vector3 target = ray.GetPoint(along) + _grabOffset;
  const Vector3 way = target - origin;
  const float distance = glm::length(way);
  float pull = _maxGrabForce;
  // The pull grows linearly with the clamped distance. With a greatest force of 100, a greatest
  // distance of 5 and a least distance of 1, a distance of 2 gives 40, 0.5 counts as 1 and gives
  // 20, and 8 counts as 5 and gives 100.
  if (_maxGrabForceDistance > 0)
    pull =
        _maxGrabForce *
        std::clamp(distance, _minGrabForceDistance, std::max(_minGrabForceDistance, _maxGrabForceDistance)) /
        _maxGrabForceDistance;
  // Bounds the scaled pull by the force limits. As in the distance clamp, std::max keeps the upper
  // bound from falling below the lower one, for which std::clamp has no defined result.
  pull = std::clamp(pull, _minGrabForce, std::max(_minGrabForce, _maxGrabForce));
  // A body practically at the target gets a zero direction, which avoids dividing by almost
  // nothing. The force is then zero even if `_minGrabForce` is not.
  const Vector3 direction = distance <= 1e-5f ? Vector3(0) : way / distance;
  // Both modes use the same force, measured from the body's position; only the point where it is
  // applied differs, and off the centre of mass it also turns the body.
  if (_grabTypes == GrabTypes::RigidbodyCenterGrab)
    body.AddForce(pull * direction, _forceMode);
  else
    body.AddForceAtPosition(pull * direction,
                            body.GetTransform().TransformPoint(_localPointOnGrabbedRigidbody), _forceMode);
}

void RigidbodyMouseGrabListener::Describe(engine::TypeBuilder<RigidbodyMouseGrabListener>& type) {
  type.Base<engine::Component>()
      .Field("OnThisRigidbodyGrabbed", &RigidbodyMouseGrabListener::OnThisRigidbodyGrabbed)
      .Note("Raised when the body on this object is grabbed.")
      .Field("OnThisRigidbodyReleased", &RigidbodyMouseGrabListener::OnThisRigidbodyReleased)
      .Note("Raised when the body on this object is let go.");
}

void RigidbodyMouseGrabListener::OnOnEnable() {
  // Looked up on each enable and before subscribing, so the handlers have a body to compare with.
  _rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
  core::EventController::AddListener(kGrabMessage, engine::Bind(this, &RigidbodyMouseGrabListener::OnGrab));
  core::EventController::AddListener(kReleaseMessage,
                                     engine::Bind(this, &RigidbodyMouseGrabListener::OnRelease));
}

void RigidbodyMouseGrabListener::OnOnDisable() {
  core::EventController::RemoveListener(kGrabMessage,
                                        engine::Bind(this, &RigidbodyMouseGrabListener::OnGrab));
  core::EventController::RemoveListener(kReleaseMessage,
                                        engine::Bind(this, &RigidbodyMouseGrabListener::OnRelease));
}

void RigidbodyMouseGrabListener::OnGrab(engine::Ref<engine::Rigidbody> body) {
  // The message reaches the listeners of other bodies too, so the comparison picks out this one.
  // The test for an empty `body` matters when this object has no Rigidbody: two empty references
  // could otherwise count as a match.
  if (body && body == _rigidbody) OnThisRigidbodyGrabbed.Invoke();
}

void RigidbodyMouseGrabListener::OnRelease(engine::Ref<engine::Rigidbody> body) {
  // A release message whose body is already gone raises nothing here, so this event cannot be
  // relied on to follow every grab.
  if (body && body == _rigidbody) OnThisRigidbodyReleased.Invoke();
}

}  // namespace game
