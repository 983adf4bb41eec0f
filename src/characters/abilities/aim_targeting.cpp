/*
 * Geometry and camera helpers for aiming: finding a point to aim at, smoothing or pushing that
 * point, measuring the angle to it and turning the body. The functions keep no state of their own;
 * what they change is the raycaster or the body passed in. Both point finders go through one
 * camera lookup and handle its null result.
 */
#include <cmath>

#include "characters/abilities/ability_controller.h"
#include "characters/abilities/aim_ability.h"
#include "characters/animation_monitor.h"
#include "core/tags/tag_extensions.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace characters::aim_targeting {

namespace {
// An object tagged MainCamera wins; without one, or if it has no Camera component, the engine's
// main camera is used. The result can be null.
engine::Camera* MainCamera() {
  engine::SceneObject* tagged = nullptr;
  if (core::TagExtensions::TryFindWithTag("MainCamera", tagged))
    if (auto* camera = tagged->GetComponent<engine::Camera>()) return camera;
  return engine::Camera::GetMain();
}
}  // namespace

// Scales the offset to the minimum length: a target 0.5 away with a minimum of 2 is scaled by 4. A
// target on the origin gives no direction to push in and comes back unchanged.
engine::Vector3 PushOut(engine::Vector3 origin, engine::Vector3 target, float minDistance) {
  const engine::Vector3 offset = target - origin;
  const float distance = glm::length(offset);
  if (distance >= minDistance || distance <= 1e-5f) return target;
  return origin + offset * (minDistance / distance);
}

// Covers a share of the remaining gap: speed 10 over 0.02 s moves 20% of it. The clamp stops a
// long frame from overshooting the target.
engine::Vector3 Follow(engine::Vector3 current, engine::Vector3 target, float speed, float deltaTime) {
  const float t = engine::math::Clamp01(speed * deltaTime);
  return current + (target - current) * t;
}

// Positive when turning from forward to direction goes round up: forward +z, direction +x and up
// +y give +90. Exactly opposite vectors give +180.
float SignedAngle(engine::Vector3 forward, engine::Vector3 direction, engine::Vector3 up) {
  const engine::Vector3 a = engine::math::Normalized(forward);
  const engine::Vector3 b = engine::math::Normalized(direction);
  if (engine::math::SqrMagnitude(a) == 0 || engine::math::SqrMagnitude(b) == 0) return 0;
  // Rounding can take the dot product just past 1, where acos returns NaN.
  const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
  const float angle = glm::degrees(std::acos(cosine));
  return glm::dot(up, glm::cross(a, b)) >= 0 ? angle : -angle;
}

// Writes hit only when it returns true. Distance solves the plane equation along the ray: 10 above
// a level plane with direction y of -0.5 gives -10 / -0.5 = 20.
bool MousePlanePoint(engine::World& world, engine::Vector3 point, engine::Vector3 normal,
                     engine::Vector3& hit) {
  engine::Camera* camera = MainCamera();
  if (!camera) return false;
  const engine::Ray ray = camera->ScreenPointToRay(world.Get<engine::Input>().GetMousePosition());
  const float denominator = glm::dot(normal, ray.direction);
  // A ray parallel to the plane would divide by almost zero.
  if (std::abs(denominator) < 1e-6f) return false;
  const float distance = glm::dot(point - ray.origin, normal) / denominator;
  // The plane lies behind the ray's origin.
  if (distance < 0) return false;
  hit = ray.GetPoint(distance);
  return true;
}

// Reconfigures the caller's raycaster, which keeps these settings afterwards. Without a camera the
// result is the world origin.
engine::Vector3 CameraForwardPoint(engine::World&, core::Raycaster& raycaster,
                                   const core::ColliderChecker& checker) {
  engine::Camera* camera = MainCamera();
  if (!camera) return engine::Vector3(0);
  const engine::Transform& eye = camera->GetTransform();
  const engine::Vector3 direction = engine::math::Normalized(eye.GetForward());
  raycaster.SetOriginType(core::Raycaster::PositionTypes::Vector3);
  raycaster.SetDirectionType(core::Raycaster::PositionTypes::Vector3);
  raycaster.GetOriginVector().SetValue(eye.GetPosition());
  raycaster.GetDirectionVector().SetValue(direction);
  if (raycaster.CastAndGetNearestHit(checker)) return raycaster.GetRaycastHits()[0].point;
  // With no accepted hit, the far end of the cast stands in for one.
  return eye.GetPosition() + direction * raycaster.GetMaxDistance().GetValue();
}

// In 2D the body flips to the side opposite its current one, and the angle and clips are ignored.
// In 3D it turns toward direction, and a turn clip plays only if both clips exist.
void TurnBody(AbilityController& body, float signedAngle, engine::Vector3 direction, bool is2D,
              bool isFacingRight, const core::AnimationInfo& left, const core::AnimationInfo& right) {
  if (is2D) {
    body.RotateTowards(isFacingRight ? engine::Vector3(-1, 0, 0) : engine::Vector3(1, 0, 0), true, true);
    return;
  }
  body.RotateTowards(direction, true, false);
  AnimationMonitor* monitor = body.GetAnimationMonitor();
  if (!monitor || !left.IsExist() || !right.IsExist()) return;
  // A clip already playing is not restarted, and an angle of 0 starts neither.
  if (signedAngle > 0 && !monitor->IsAnimationPlaying(right)) monitor->PlayAnimation(right);
  if (signedAngle < 0 && !monitor->IsAnimationPlaying(left)) monitor->PlayAnimation(left);
}

// A yaw of 90 counts as right and 270 as left; a missing body or container counts as left.
bool IsFacingRight(const AbilityController* body) {
  const engine::SceneObject* container = body ? body->GetCharacterContainer() : nullptr;
  if (!container) return false;
  return container->GetTransform().GetEulerAngles().y < 180;
}

}  // namespace characters::aim_targeting
