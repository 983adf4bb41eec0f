#include "game/behaviours/pointer_grab.h"

#include <algorithm>

#include "core/events/event_controller.h"
#include "core/tags/tag_extensions.h"
#include "engine/base/serde.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace game {

using engine::Vector3;

namespace {
constexpr const char* kGrabMessage = "OnRigidbodyMouseGrab";
constexpr const char* kReleaseMessage = "OnRigidbodyMouseRelease";
}  // namespace

void RigidbodyMouseGrab::Describe(engine::TypeBuilder<RigidbodyMouseGrab>& type) {
  using G = RigidbodyMouseGrab;
  type.Base<engine::Component>()
      .Field("_grabOffset", &G::_grabOffset)
      .Field("_minGrabForce", &G::_minGrabForce)
      .Field("_maxGrabForce", &G::_maxGrabForce)
      .Field("_minGrabForceDistance", &G::_minGrabForceDistance)
      .Field("_maxGrabForceDistance", &G::_maxGrabForceDistance)
      .Field("_grabTypes", &G::_grabTypes)
      .Field("_forceMode", &G::_forceMode)
      .Field("_grabPlaneType", &G::_grabPlaneType)
      .Field("_planeNormal", &G::_planeNormal)
      .Field("_grabRaycaster", &G::_grabRaycaster)
      .Field("_grabColliderChecker", &G::_grabColliderChecker)
      .Field("_inputPlayer", &G::_inputPlayer)
      .Field("_startGrabInputInfo", &G::_startGrabInputInfo)
      .Field("_stopGrabInputInfo", &G::_stopGrabInputInfo)
      .Field("_camera", &G::_camera)
      .Property("IsGrabbing", &G::IsGrabbing)
      .Operation("StartGrab", &G::StartGrab)
      .Operation("StopGrab", &G::StopGrab);
}

void RigidbodyMouseGrab::OnStart() {
  engine::SceneObject* tagged = nullptr;
  if (core::TagExtensions::TryFindWithTag("MainCamera", tagged)) {
    if (auto* camera = tagged->GetComponent<engine::Camera>()) _camera = camera;
  } else if (engine::Camera* main = engine::Camera::GetMain()) {
    _camera = main;
  }
}

void RigidbodyMouseGrab::OnOnEnable() {
  core::InputPlayer* player = _inputPlayer.Get();
  if (!player) return;
  if (player->GetActivated()) OnInputPlayerActivated();
  player->OnActivated.AddListener(engine::Bind(this, &RigidbodyMouseGrab::OnInputPlayerActivated));
  player->OnDeactivated.AddListener(engine::Bind(this, &RigidbodyMouseGrab::OnInputPlayerDeactivated));
}

void RigidbodyMouseGrab::OnOnDisable() {
  core::InputPlayer* player = _inputPlayer.Get();
  if (!player) return;
  player->OnActivated.RemoveListener(engine::Bind(this, &RigidbodyMouseGrab::OnInputPlayerActivated));
  player->OnDeactivated.RemoveListener(engine::Bind(this, &RigidbodyMouseGrab::OnInputPlayerDeactivated));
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
  if (_startGrabInputInfo.SameInput(data, false)) StartGrab();
  if (_stopGrabInputInfo.SameInput(data, false)) StopGrab();
}

bool RigidbodyMouseGrab::PointerRay(engine::Ray& ray) const {
  const engine::Camera* camera = _camera.Get();
  if (!camera) return false;
  ray = camera->ScreenPointToRay(GetWorld().Get<engine::Input>().GetMousePosition());
  return true;
}

void RigidbodyMouseGrab::StartGrab() {
  if (_isGrabbing) return;
  engine::Ray ray;
  if (!PointerRay(ray)) return;
  _grabRaycaster.SetOriginType(core::Raycaster::PositionTypes::Vector3);
  _grabRaycaster.SetOriginVector(core::Vector3Value(ray.origin));
  _grabRaycaster.SetDirectionType(core::Raycaster::PositionTypes::Vector3);
  _grabRaycaster.GetDirectionVector() = core::Vector3Value(ray.direction);
  engine::RaycastHit hit;
  if (!_grabRaycaster.CastAndGetNearestHit(hit, _grabColliderChecker) || !hit.collider) return;
  // A grab needs a body to pull; a passing collider without one is not grabbed.
  engine::Rigidbody* body = hit.rigidbody ? hit.rigidbody : hit.collider->GetAttachedRigidbody();
  if (!body) return;
  _isGrabbing = true;
  _grabbedRigidbody = body;
  _localPointOnGrabbedRigidbody = body->GetTransform().InverseTransformPoint(hit.point);
  core::EventController::Invoke(kGrabMessage, engine::Ref<engine::Rigidbody>(body));
  // A loop still waiting for its step from before a quick release goes on for this grab.
  if (!GetWorld().GetScheduler().IsRunning(_pullLoop)) _pullLoop = StartRoutine(PullLoop());
}

void RigidbodyMouseGrab::StopGrab() {
  if (!_isGrabbing) return;
  _isGrabbing = false;
  core::EventController::Invoke(kReleaseMessage, engine::Ref<engine::Rigidbody>(_grabbedRigidbody));
}

engine::Routine RigidbodyMouseGrab::PullLoop() {
  while (_isGrabbing) {
    co_yield engine::Wait::FixedStep();
    engine::Rigidbody* body = _grabbedRigidbody.Get();
    if (!body) {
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
  const Vector3 normal = _grabPlaneType == GrabPlaneTypes::VectorPlane
                             ? _planeNormal
                             : -engine::math::Normalized(_camera->GetTransform().GetForward());
  const float facing = glm::dot(normal, ray.direction);
  if (std::abs(facing) < 1e-6f) return;  // the ray runs along the plane
  const float along = glm::dot(normal, origin - ray.origin) / facing;
  if (along < 0) return;
  const Vector3 target = ray.GetPoint(along) + _grabOffset;
  const Vector3 way = target - origin;
  const float distance = glm::length(way);
  float pull = _maxGrabForce;
  if (_maxGrabForceDistance > 0)
    pull =
        _maxGrabForce *
        std::clamp(distance, _minGrabForceDistance, std::max(_minGrabForceDistance, _maxGrabForceDistance)) /
        _maxGrabForceDistance;
  pull = std::clamp(pull, _minGrabForce, std::max(_minGrabForce, _maxGrabForce));
  const Vector3 direction = distance <= 1e-5f ? Vector3(0) : way / distance;
  if (_grabTypes == GrabTypes::RigidbodyCenterGrab)
    body.AddForce(pull * direction, _forceMode);
  else
    body.AddForceAtPosition(pull * direction,
                            body.GetTransform().TransformPoint(_localPointOnGrabbedRigidbody), _forceMode);
}

void RigidbodyMouseGrabListener::Describe(engine::TypeBuilder<RigidbodyMouseGrabListener>& type) {
  type.Base<engine::Component>()
      .Field("OnThisRigidbodyGrabbed", &RigidbodyMouseGrabListener::OnThisRigidbodyGrabbed)
      .Field("OnThisRigidbodyReleased", &RigidbodyMouseGrabListener::OnThisRigidbodyReleased);
}

void RigidbodyMouseGrabListener::OnOnEnable() {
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
  if (body && body == _rigidbody) OnThisRigidbodyGrabbed.Invoke();
}

void RigidbodyMouseGrabListener::OnRelease(engine::Ref<engine::Rigidbody> body) {
  if (body && body == _rigidbody) OnThisRigidbodyReleased.Invoke();
}

}  // namespace game
