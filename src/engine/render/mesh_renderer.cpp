#include "engine/render/mesh_renderer.h"

#include "engine/base/serde.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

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

Material* MeshRenderer::GetOwnMaterial() {
  if (_ownMaterial && _ownMaterial == _material) return _ownMaterial.Get();
  auto own = std::make_unique<Material>();
  if (const Material* shared = _material.Get()) {
    own->SetName(shared->GetName());
    own->SetColor(shared->GetColor());
    own->SetTexture(shared->GetTexture());
    own->SetOffset(shared->GetOffset());
    own->SetTiling(shared->GetTiling());
    own->SetTransparent(shared->IsTransparent());
    own->SetGlow(shared->GetGlow());
  }
  _ownMaterial = GetWorld().Adopt(std::move(own), &TypeOf<Material>());
  _material = _ownMaterial;
  return _ownMaterial.Get();
}

void MeshRenderer::OnOnEnable() {
  Renderer::Get().Add(this);
}
void MeshRenderer::OnOnDisable() {
  Renderer::Get().Remove(this);
}

}  // namespace engine
