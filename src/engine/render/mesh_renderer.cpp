#include "engine/render/mesh_renderer.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
  type.Base<Component>()
      .Field("_shape", &MeshRenderer::_shape)
      .Field("_size", &MeshRenderer::_size)
      .Field("_roundness", &MeshRenderer::_roundness)
      .Field("_material", &MeshRenderer::_material)
      .Field("_mesh", &MeshRenderer::_mesh)
      .Field("_castShadows", &MeshRenderer::_castShadows)
      .Field("_receiveShadows", &MeshRenderer::_receiveShadows);
}

void MeshRenderer::OnOnEnable() {
  Renderer::Get().Add(this);
}
void MeshRenderer::OnOnDisable() {
  Renderer::Get().Remove(this);
}

}  // namespace engine
