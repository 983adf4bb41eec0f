/*
 * Turns a scene object's pose and the lens settings into view and projection matrices, and
 * converts points between world and screen. The renderer is shared by all cameras: they add and
 * remove themselves there as they are enabled and disabled, and it supplies the pixel size behind
 * the aspect. The conversions and FitRectangle all build on that aspect, so their results change
 * with the window.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/renderer.h"
#include "engine/scene/transform.h"

namespace engine {

void Camera::Describe(TypeBuilder<Camera>& type) {
  type.Base<Component>()
      .Field("_orthographic", &Camera::_orthographic)
      .Note("Draws without perspective, showing the orthographic size whatever the distance.")
      .Field("_fieldOfView", &Camera::_fieldOfView)
      .Note("The vertical field of view in degrees, for perspective.")
      .Field("_orthographicSize", &Camera::_orthographicSize)
      .Note("Half the visible height in metres, for orthographic drawing.")
      .Field("_nearClipPlane", &Camera::_nearClipPlane)
      .Note("The nearest distance in metres that is drawn.")
      .Field("_farClipPlane", &Camera::_farClipPlane)
      .Note("The farthest distance in metres that is drawn.")
      .Field("_clear", &Camera::_clear)
      .Note(
          "What is drawn behind everything: Sky (the light's sky gradient) or SolidColor (the background "
          "colour).")
      .Field("_backgroundColor", &Camera::_backgroundColor)
      .Note("The colour behind everything when clearing to a solid colour.")
      .Property("OrthographicSize", &Camera::_orthographicSize)
      .Property("FieldOfView", &Camera::GetFieldOfView, &Camera::SetFieldOfView)
      .Note("The vertical field of view in degrees, as the field.");
}

Camera* Camera::GetMain() {
  return Renderer::Get().GetMainCamera();
}

void Camera::OnOnEnable() {
  Renderer::Get().Add(this);
}
void Camera::OnOnDisable() {
  Renderer::Get().Remove(this);
}

Vector2 Camera::GetPixelSize() const {
  return Renderer::Get().GetPixelSize();
}

float Camera::GetAspect() const {
  Vector2 size = GetPixelSize();
  // A drawable without height counts as square, which avoids a division by zero.
  return size.y > 0 ? size.x / size.y : 1.0f;
}

Matrix4 Camera::GetViewMatrix() const {
  const Transform& t = GetTransform();
  // The object's right, up and forward become the view's x, y and -z: the world's axes are
  // left-handed (right = up x forward seen from behind), so this view mirrors, and drawing
  // through it winds front faces clockwise.
  Matrix4 eye(1);
  eye[0] = Vector4(t.GetRight(), 0);
  eye[1] = Vector4(t.GetUp(), 0);
  eye[2] = Vector4(-t.GetForward(), 0);
  eye[3] = Vector4(t.GetPosition(), 1);
  // `eye` takes view space to world space; a view matrix does the opposite, hence the inverse.
  return glm::inverse(eye);
}

Matrix4 Camera::GetProjectionMatrix() const {
  float aspect = GetAspect();
  if (_orthographic) {
    float h = _orthographicSize, w = h * aspect;
    return glm::ortho(-w, w, -h, h, _nearClipPlane, _farClipPlane);
  }
  return glm::perspective(_fieldOfView * math::kDegToRad, aspect, _nearClipPlane, _farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector4 view = GetViewMatrix() * Vector4(world, 1);
  Vector4 clip = GetProjectionMatrix() * view;
  Vector2 size = GetPixelSize();
  // In perspective w is the distance in front of the camera, so it is 0 for points level with the
  // eye; a tiny value stands in to keep the division finite.
  float w = clip.w != 0 ? clip.w : 1e-6f;
  return {(clip.x / w * 0.5f + 0.5f) * size.x, (clip.y / w * 0.5f + 0.5f) * size.y, -view.z};
}

// Reverses WorldToScreenPoint by hand instead of inverting the projection, because `screen.z` is a
// distance in metres and not a depth value. With a field of view of 90 degrees and a 200x100
// drawable, the screen point (200, 50, 3) has nx = 1 and ny = 0, so the view point is (6, 0, -3).
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector2 size = GetPixelSize();
  float nx = size.x > 0 ? screen.x / size.x * 2 - 1 : 0;
  float ny = size.y > 0 ? screen.y / size.y * 2 - 1 : 0;
  Vector3 view;
  if (_orthographic) {
    view = {nx * _orthographicSize * GetAspect(), ny * _orthographicSize, -screen.z};
  } else {
    float tanHalf = std::tan(_fieldOfView * math::kDegToRad * 0.5f);
    view = {nx * tanHalf * GetAspect() * screen.z, ny * tanHalf * screen.z, -screen.z};
  }
  return Vector3(glm::inverse(GetViewMatrix()) * Vector4(view, 1));
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  // Two points at different distances under the same pixel give the direction. This serves both
  // modes: rays fan out in perspective and run parallel in orthographic.
  Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, _nearClipPlane});
  Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, _nearClipPlane + 1});
  return {nearPoint, math::Normalized(farPoint - nearPoint)};
}

void Camera::FitRectangle(Vector3 center, Vector2 size, float margin, Vector2 alignment) {
  // Written as a negation so that NaN is refused too.
  if (!(size.x > 0) || !(size.y > 0)) return;
  float halfW = size.x * 0.5f + margin, halfH = size.y * 0.5f + margin;
  float aspect = GetAspect();
  // The rectangle fits when its half height fits and its half width, seen through the
  // window's shape, fits too: the larger need wins.
  float neededHalfHeight = std::max(halfH, halfW / aspect);
  // The view's centre moves off the rectangle's by the room to spare, toward the side away from
  // the edge the rectangle is aligned to.
  Vector2 spare{neededHalfHeight * aspect - halfW, neededHalfHeight - halfH};
  // For a 10x10 rectangle without margin at aspect 0.5, the needed half height is 10 and the spare
  // is (0, 5). Alignment y = 0 shifts the aim up by 5, which puts the rectangle at the bottom; 0.5
  // shifts nothing and 1 shifts down by 5.
  Vector2 shift = spare * (Vector2(1, 1) - 2.0f * glm::clamp(alignment, 0.0f, 1.0f));
  Transform& t = GetTransform();
  Vector3 aim = center + t.GetRight() * shift.x + t.GetUp() * shift.y;
  if (_orthographic) {
    _orthographicSize = neededHalfHeight;
    // Keeps the camera's distance along its view, so only its sideways position changes.
    float along = glm::dot(t.GetPosition() - aim, t.GetForward());
    t.SetPosition(aim + t.GetForward() * along);
    return;
  }
  // The distance at which the half height just fills half the field of view: 10 at 60 degrees
  // gives about 17.3.
  float distance = neededHalfHeight / std::tan(_fieldOfView * math::kDegToRad * 0.5f);
  t.SetPosition(aim - t.GetForward() * distance);
}

}  // namespace engine
