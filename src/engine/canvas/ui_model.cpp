/*
 * Claims the mesh renderers under a root object and draws them through a callback in the
 * interface's draw list. `Collect` runs on enable and every update to keep the claimed set
 * current, and `Release` hands the meshes back on disable. `Populate` only queues the callback;
 * `DrawNow` works out the camera when it runs, from the meshes' positions at that moment.
 */
#include "engine/canvas/ui_model.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/canvas/rect_transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

void UiModel::Describe(TypeBuilder<UiModel>& type) {
  type.Base<Graphic>()
      .Field("_model", &UiModel::_model)
      .Note("The object whose mesh renderers are drawn here instead of in the world; none: this object.")
      .Field("_viewAngles", &UiModel::_viewAngles)
      .Note("Turns the view from looking along +Z, in Euler degrees.")
      .Field("_fieldOfView", &UiModel::_fieldOfView)
      .Note("The view's vertical field of view in degrees.")
      .Field("_margin", &UiModel::_margin)
      .Note("The room kept round the shapes' bounds, as a fraction of their size.")
      .Field("_spinSpeed", &UiModel::_spinSpeed)
      .Note(
          "Turns the view about the vertical axis, in degrees a second of unscaled time; negative turns the "
          "other way.");
}

void UiModel::OnOnEnable() {
  Collect();
}
void UiModel::OnOnDisable() {
  Release();
}

void UiModel::Release() {
  for (const Ref<MeshRenderer>& mesh : _meshes)
    if (mesh) mesh->SetDrawnByInterface(false);
  _meshes.clear();
}

void UiModel::Collect() {
  SceneObject& root = _model ? *_model : GetSceneObject();
  std::vector<MeshRenderer*> found;
  root.GetComponentsInChildren<MeshRenderer>(found, true);
  // Must come before the marking below: releasing afterwards would clear the flags just set.
  // Meshes no longer under the root are handed back here.
  Release();
  for (MeshRenderer* mesh : found) {
    mesh->SetDrawnByInterface(true);
    _meshes.emplace_back(mesh);
  }
}

void UiModel::OnUpdate() {
  _viewAngles.y += _spinSpeed * static_cast<float>(GetWorld().Time().unscaledDeltaTime);
  // floor also handles negative angles: -30 becomes 330, and 725 becomes 5. Keeping the angle
  // small preserves float precision during a long spin.
  if (_viewAngles.y >= 360 || _viewAngles.y < 0) _viewAngles.y -= 360 * std::floor(_viewAngles.y / 360);
  Collect();  // shapes added below the model since the last frame
}

void UiModel::Populate(UiDrawList& list, float) {
  // The callback runs later, so it holds a Ref and does nothing if the component has gone by then.
  Ref<UiModel> self(this);
  list.AddCallback([self](bool clipped, const UiRect& clip) {
    if (self) self->DrawNow(clipped, clip);
  });
}

void UiModel::DrawNow(bool clipped, const UiRect& clip) {
  UiRect screen = GetRectTransform().GetScreenRect();
  // Clipping limits only what is shown; the camera is still framed on the whole rectangle, so a
  // partly scrolled-out model keeps its size.
  UiRect shown = clipped ? screen.Intersect(clip) : screen;
  if (_meshes.empty() || shown.size.x < 1 || shown.size.y < 1) return;
  // Bounds of the shapes' boxes (unturned); the view fits the sphere around them.
  Vector3 low(1e30f), high(-1e30f);
  for (const Ref<MeshRenderer>& mesh : _meshes) {
    if (!mesh || !mesh->IsActiveAndEnabled()) continue;
    const Transform& t = mesh->GetTransform();
    // abs keeps the half size positive under a mirrored (negative) scale.
    Vector3 half = glm::abs(mesh->GetSize() * t.GetLossyScale()) * 0.5f;
    low = glm::min(low, t.GetPosition() - half);
    high = glm::max(high, t.GetPosition() + half);
  }
  // Still inverted when no mesh was active, so there is nothing to frame.
  if (low.x > high.x) return;
  Vector3 center = (low + high) * 0.5f;
  // Half the box's diagonal: a 2 x 2 x 1 box gives 1.5. Fitting a sphere keeps the distance steady
  // while the view spins.
  float radius = std::max(glm::length(high - low) * 0.5f, 1e-3f);
  float aspect = screen.size.x / screen.size.y;
  float halfFov = _fieldOfView * 0.5f * math::kDegToRad;
  // The tighter of the vertical and horizontal half angles. At 30 degrees and an aspect of 0.5 it
  // is 0.268 * 0.5 = 0.134, so a radius of 1.5 with a margin of 0.1 needs 1.65 / 0.134, about 12.3
  // units.
  float fit = std::min(std::tan(halfFov), std::tan(halfFov) * aspect);
  float distance = radius * (1 + _margin) / std::max(fit, 1e-3f);
  Quaternion turn = math::Euler(_viewAngles);
  Vector3 forward = turn * math::kForward;
  Vector3 eye = center - forward * distance;
  // lookAt builds a right-handed view, in which looking along +Z puts +X on the left; the x mirror
  // puts it on the right, and also reverses the triangles' winding on screen.
  Matrix4 view = glm::scale(Matrix4(1), Vector3(-1, 1, 1)) * glm::lookAt(eye, center, turn * math::kUp);
  // The near plane is kept above zero, as a perspective projection needs, even when the camera is
  // close to the sphere.
  Matrix4 projection = glm::perspective(_fieldOfView * math::kDegToRad, aspect,
                                        std::max(distance - radius * 2, 0.01f), distance + radius * 2);
  Renderer::Get().DrawModels(_meshes, view, projection,
                             {screen.position.x, screen.position.y, screen.size.x, screen.size.y},
                             {shown.position.x, shown.position.y, shown.size.x, shown.size.y});
}

}  // namespace engine
