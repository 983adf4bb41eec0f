// MeshRenderer: draws a primitive shape at its object's transform, in a material. Shapes of one
// kind are drawn together in one instanced call. The object owns it; the renderer only lists it
// while it is enabled.
#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

enum class PrimitiveShape : uint8_t {
  Box,       // with edges rounded by `_roundness`
  Sphere,    // an ellipsoid when the size is not even
  Capsule,   // along Y; its radius is half the smaller of the X and Z sizes
  Cylinder,  // along Y, rims rounded by `_roundness`
  Plane,     // in X-Z, facing up
  Custom,    // the renderer's Mesh, its vertices scaled by the size
};

class MeshRenderer : public Component {
 public:
  static void Describe(TypeBuilder<MeshRenderer>& type);

  PrimitiveShape GetShape() const { return _shape; }
  void SetShape(PrimitiveShape shape) { _shape = shape; }
  /// The shape's size in its object's space (the transform's scale multiplies it), metres.
  Vector3 GetSize() const { return _size; }
  void SetSize(Vector3 size) { _size = size; }
  /// The radius of rounded edges in metres, limited to half the smallest size.
  float GetRoundness() const { return _roundness; }
  void SetRoundness(float roundness) { _roundness = roundness; }
  /// Null draws plain white.
  Material* GetMaterial() const { return _material.Get(); }
  void SetMaterial(Material* material) { _material = material; }
  /// This renderer's own material, so that a change shows on this renderer alone: on the first
  /// call a copy of the shared one (plain white for none) replaces it, later calls return that
  /// copy until another material is set. The world owns the copy, as it does any material, so
  /// a copy of this renderer may go on drawing it after this one is gone.
  Material* GetOwnMaterial();
  /// The shape drawn when the shape is Custom; null draws nothing.
  Mesh* GetMesh() const { return _mesh.Get(); }
  void SetMesh(Mesh* mesh) { _mesh = mesh; }
  bool GetCastShadows() const { return _castShadows; }
  bool GetReceiveShadows() const { return _receiveShadows; }
  /// Shown by an interface model (Renderer::DrawModels) instead of in the world.
  bool IsDrawnByInterface() const { return _drawnByInterface; }
  void SetDrawnByInterface(bool on) { _drawnByInterface = on; }

 private:
  void OnOnEnable() override;
  void OnOnDisable() override;

  PrimitiveShape _shape = PrimitiveShape::Box;
  Vector3 _size{1, 1, 1};
  float _roundness = 0.08f;
  Ref<Material> _material;
  Ref<Material> _ownMaterial;  // the copy made by GetOwnMaterial; its own while it is the one drawn
  Ref<Mesh> _mesh;
  bool _castShadows = true;
  bool _receiveShadows = true;
  bool _drawnByInterface = false;
};

}  // namespace engine
