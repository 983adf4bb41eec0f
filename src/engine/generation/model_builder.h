// ModelBuilder: builds one flat-shaded model from simple parts (boxes and ramps) in its object's
// space when it wakes, shows it through the object's MeshRenderer (added when missing) and, with
// `_addCollider`, gives it a matching MeshCollider. The built Mesh belongs to the world; the
// renderer and the collider are the object's. Parts are metres and degrees; a part with a size
// of 0 or less on an axis is skipped with a logged error naming the object and the part.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class ModelBuilder final : public Component {
 public:
  enum class PartShape : int32_t {
    Box = 0,
    Ramp = 1,  // a box whose top slopes from the floor at -Z up to its full height at +Z
  };
  struct Part {
    static void Describe(TypeBuilder<Part>& type);
    PartShape _shape = PartShape::Box;
    Vector3 _position{0};  // the middle of the part's box
    Vector3 _rotation{0};  // Euler degrees
    Vector3 _size{1, 1, 1};
  };

  static void Describe(TypeBuilder<ModelBuilder>& type);

  /// Builds the model again from the parts.
  void Build();
  Mesh* GetMesh() const { return _mesh.Get(); }

  std::vector<Part> _parts;
  Ref<Material> _material;
  bool _addCollider = true;

 private:
  void OnAwake() override;
  void AddPart(const Part& part, std::vector<Vector3>& vertices, std::vector<int>& triangles) const;

  Ref<Mesh> _mesh;
};

}  // namespace engine
