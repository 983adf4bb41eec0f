// MaterialSwitcher: repaints a figure, for instance grey once it is done. Switch gives every mesh
// renderer under `_root` (active or not) that draws in `_fromMaterial` the material `_toMaterial`;
// Restore turns those same renderers back. Renderers in other materials (eyes, a gold head) keep
// theirs. Without a root it repaints its own object's renderers; without a target material Switch
// does nothing.
//
// The scene owns the renderers and the asset store the materials; the switcher only refers to them.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace core {

class MaterialSwitcher final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<MaterialSwitcher>& type);

  void Switch();
  void Restore();

  engine::Ref<engine::Transform> _root;
  engine::Ref<engine::Material> _fromMaterial;
  engine::Ref<engine::Material> _toMaterial;

 private:
  std::vector<engine::Ref<engine::MeshRenderer>> _switched;
  bool _isSwitched = false;
};

}  // namespace core
