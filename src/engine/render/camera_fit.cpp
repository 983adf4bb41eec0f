/*
 * Passes the stored rectangle to the Camera on the same object and remembers the pixel size it was
 * fitted for. Each late update compares that size with the present one and fits again only on a
 * difference.
 */
#include "engine/render/camera_fit.h"

#include "engine/base/type_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace engine {

void CameraFit::Describe(TypeBuilder<CameraFit>& type) {
  type.Base<Component>()
      .Field("_center", &CameraFit::_center)
      .Note("The middle of the rectangle kept in view, in world space.")
      .Field("_size", &CameraFit::_size)
      .Note(
          "The rectangle's width and height in metres, facing the camera; a size not positive changes "
          "nothing.")
      .Field("_margin", &CameraFit::_margin)
      .Note("Extra room in metres kept on every side of the rectangle.")
      .Field("_alignment", &CameraFit::_alignment)
      .Note(
          "Where the rectangle sits in the direction with room to spare: 0 at the left or bottom, 1 at the "
          "right or top, 0.5 centred.")
      .Operation("Fit", &CameraFit::Fit)
      .Note("Fits now, and again when the rectangle or the window changes.");
}

void CameraFit::Fit() {
  Camera* camera = GetSceneObject().GetComponent<Camera>();
  if (!camera) return;
  // Recorded only when there is a camera. If one is added after enabling, the remembered size is
  // still the old one, so the next late update sees a difference and fits.
  _fittedPixels = camera->GetPixelSize();
  camera->FitRectangle(_center, _size, _margin, _alignment);
}

void CameraFit::SetRectangle(Vector3 center, Vector2 size) {
  _center = center;
  _size = size;
  Fit();
}

void CameraFit::OnOnEnable() {
  Fit();
}

void CameraFit::OnLateUpdate() {
  Camera* camera = GetSceneObject().GetComponent<Camera>();
  if (camera && camera->GetPixelSize() != _fittedPixels) Fit();
}

}  // namespace engine
