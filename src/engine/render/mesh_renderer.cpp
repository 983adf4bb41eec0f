#include "engine/render/mesh_renderer.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
  type.Base<Component>()
      .Field("_shape", &MeshRenderer::_shape)
      .Note("The shape drawn: Box, Sphere, Capsule, Cylinder, Plane, or Custom (the mesh).")
      .Field("_size", &MeshRenderer::_size)
      .Note("The shape's size in its object's space, in metres; the transform's scale multiplies it.")
      .Field("_roundness", &MeshRenderer::_roundness)
      .Note(
          "The radius of rounded edges on boxes and cylinders, in metres, limited to half the smallest size; "
          "0 is sharp.")
      .Field("_material", &MeshRenderer::_material)
      .Note("The material drawn in; none draws plain white.")
      .Field("_mesh", &MeshRenderer::_mesh)
      .Note("The shape drawn when the shape is Custom, its vertices scaled by the size; none draws nothing.")
      .Field("_castShadows", &MeshRenderer::_castShadows)
      .Note("Lets the shape cast shadows.")
      .Field("_receiveShadows", &MeshRenderer::_receiveShadows)
      .Note("Lets shadows fall on the shape.");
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
