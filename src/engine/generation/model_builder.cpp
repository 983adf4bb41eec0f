/*
 * Expands a list of boxes and ramps into one triangle mesh. Waking runs the build: each part
 * becomes eight corner points, and its faces are appended to vertex and triangle lists that the
 * parts share. Each face brings its own vertices, so recalculated normals stay flat instead of
 * blending across edges. The mesh is adopted by the world on the first build and refilled on later
 * ones, then handed to the renderer and, if wanted, the collider.
 */
#include "engine/generation/model_builder.h"

#include <array>

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Corners of the unit box, index bits: x (1), y (2), z (4).
Vector3 Corner(int bits) {
  // Corner 5 has the x and z bits set, so it is (0.5, -0.5, 0.5).
  return {bits & 1 ? 0.5f : -0.5f, bits & 2 ? 0.5f : -0.5f, bits & 4 ? 0.5f : -0.5f};
}

// Appends a flat face, turned so that it faces away from `inside`.
void AddFace(std::vector<Vector3> corners, Vector3 inside, std::vector<Vector3>& vertices,
             std::vector<int>& triangles) {
  Vector3 middle(0);
  for (Vector3 corner : corners) middle += corner;
  middle /= static_cast<float>(corners.size());
  const Vector3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
  // The winding decides which way the face looks, so callers may list corners either way round.
  // `inside` must lie off the face's plane, or the dot product is 0 and nothing is decided.
  if (glm::dot(normal, middle - inside) < 0) std::reverse(corners.begin(), corners.end());
  const int first = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), corners.begin(), corners.end());
  // A fan from the first corner, which needs a convex face: four corners starting at vertex 8 give
  // 8, 9, 10 and 8, 10, 11.
  for (int i = 1; i + 1 < static_cast<int>(corners.size()); ++i)
    triangles.insert(triangles.end(), {first, first + i, first + i + 1});
}

}  // namespace

void ModelBuilder::Part::Describe(TypeBuilder<Part>& type) {
  type.Field("_shape", &Part::_shape)
      .Note("Box, or Ramp: a box whose top slopes from the floor at -Z up to its full height at +Z.")
      .Field("_position", &Part::_position)
      .Note("The middle of the part's box in the object's space, in metres.")
      .Field("_rotation", &Part::_rotation)
      .Note("The part's rotation in Euler degrees.")
      .Field("_size", &Part::_size)
      .Note("The part's size in metres; a part 0 or less on an axis is skipped with a logged error.");
}

void ModelBuilder::Describe(TypeBuilder<ModelBuilder>& type) {
  type.Base<Component>()
      .Field("_parts", &ModelBuilder::_parts)
      .Note("The parts the model is built from.")
      .Field("_material", &ModelBuilder::_material)
      .Note("The material the model is drawn with.")
      .Field("_addCollider", &ModelBuilder::_addCollider)
      .Note("Gives the object a mesh collider matching the model.")
      .Operation("Build", &ModelBuilder::Build)
      .Note("Builds the model again from the parts.");
}

void ModelBuilder::OnAwake() {
  Build();
}

void ModelBuilder::Build() {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  for (size_t i = 0; i < _parts.size(); ++i) {
    const Part& part = _parts[i];
    if (part._size.x <= 0 || part._size.y <= 0 || part._size.z <= 0) {
      Log::Error("[ModelBuilder]: {}: part {} has a size of 0 or less", GetSceneObject().GetPath(), i);
      continue;
    }
    AddPart(part, vertices, triangles);
  }
  if (!_mesh) _mesh = GetWorld().Adopt(std::make_unique<Mesh>(), &TypeOf<Mesh>());
  _mesh->SetVertices(vertices);
  _mesh->SetTriangles(triangles);
  _mesh->RecalculateNormals();
  SceneObject& object = GetSceneObject();
  auto* renderer = object.GetComponent<MeshRenderer>();
  if (!renderer) renderer = object.AddComponent<MeshRenderer>();
  renderer->SetShape(PrimitiveShape::Custom);
  // The vertices already carry the parts' sizes in metres.
  renderer->SetSize({1, 1, 1});
  renderer->SetMesh(_mesh.Get());
  if (_material) renderer->SetMaterial(_material.Get());
  if (!_addCollider) return;
  auto* collider = object.GetComponent<MeshCollider>();
  if (!collider) collider = object.AddComponent<MeshCollider>();
  // Gives the lists away, so it has to come after the mesh has been filled from them.
  collider->SetMesh(std::move(vertices), std::move(triangles));
}

void ModelBuilder::AddPart(const Part& part, std::vector<Vector3>& vertices,
                           std::vector<int>& triangles) const {
  const Quaternion rotation = math::Euler(part._rotation);
  std::array<Vector3, 8> c;
  for (int bits = 0; bits < 8; ++bits) {
    // The ramp is shaped in the unit box, before size and rotation apply. Corners 2 and 3 drop
    // onto 0 and 1, so a ramp has no -Z face and its sides are triangles.
    Vector3 local = Corner(bits);
    // A ramp's top edge at -Z comes down to the floor.
    if (part._shape == PartShape::Ramp && (bits & 2) && !(bits & 4)) local.y = -0.5f;
    c[static_cast<size_t>(bits)] = part._position + rotation * (local * part._size);
  }
  // The box's middle would not do: a ramp's slope runs through it (y equals z in the unit box). At
  // z 0.25 the slope is at y 0.25, so y -0.25 is inside both shapes.
  const Vector3 inside = part._position + rotation * (Vector3(0, -0.25f, 0.25f) * part._size);
  // Corners must run round the edge of the face, as 0, 1, 5, 4 do; 0, 1, 4, 5 would cross over.
  AddFace({c[0], c[1], c[5], c[4]}, inside, vertices, triangles);  // floor
  AddFace({c[4], c[5], c[7], c[6]}, inside, vertices, triangles);  // +Z
  if (part._shape == PartShape::Box) {
    AddFace({c[2], c[3], c[7], c[6]}, inside, vertices, triangles);  // top
    AddFace({c[0], c[1], c[3], c[2]}, inside, vertices, triangles);  // -Z
    AddFace({c[0], c[2], c[6], c[4]}, inside, vertices, triangles);  // -X
    AddFace({c[1], c[3], c[7], c[5]}, inside, vertices, triangles);  // +X
  } else {
    AddFace({c[0], c[1], c[7], c[6]}, inside, vertices, triangles);  // slope
    AddFace({c[0], c[6], c[4]}, inside, vertices, triangles);        // -X side
    AddFace({c[1], c[7], c[5]}, inside, vertices, triangles);        // +X side
  }
}

}  // namespace engine
