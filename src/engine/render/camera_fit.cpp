#include "engine/render/camera_fit.h"

#include "engine/base/serde.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace engine {

void CameraFit::Describe(TypeBuilder<CameraFit>& type) {
  type.Base<Component>()
      .Field("_center", &CameraFit::_center)
      .Field("_size", &CameraFit::_size)
      .Field("_margin", &CameraFit::_margin)
      .Field("_alignment", &CameraFit::_alignment)
      .Operation("Fit", &CameraFit::Fit);
}

void CameraFit::Fit() {
  Camera* camera = GetSceneObject().GetComponent<Camera>();
  if (!camera) return;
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
