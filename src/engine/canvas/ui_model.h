// UiModel: shows 3D shapes inside the interface, framed in its rectangle (items in a shop).
//
// The mesh renderers below `_model` (this object when unset) are taken out of the world's
// drawing while this component is enabled and drawn here instead, lit from the upper left of
// the view, without shadows, in the interface's order and clip. The camera looks along +Z turned
// by `_viewAngles` (Euler degrees) at the shapes' bounds, fitted with `_margin` (a fraction) to
// spare; `_spinSpeed` (degrees per second of unscaled time) turns it about the vertical axis.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/canvas/graphic.h"

namespace engine {

class MeshRenderer;
class SceneObject;

class UiModel : public Graphic {
 public:
  static void Describe(TypeBuilder<UiModel>& type);

  void Populate(UiDrawList& list, float alpha) override;

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnUpdate() override;
  /// Marks the meshes below the model as the interface's, and forgets those that left.
  void Collect();
  void Release();
  void DrawNow(bool clipped, const UiRect& clip);

  Ref<SceneObject> _model;
  Vector3 _viewAngles{15, -30, 0};
  float _fieldOfView = 30;
  float _margin = 0.1f;
  float _spinSpeed = 0;
  std::vector<Ref<MeshRenderer>> _meshes;
};

}  // namespace engine
