#include "engine/render/mesh.h"

#include <fmt/format.h>

namespace engine {

void Mesh::Describe(TypeBuilder<Mesh>& type) {
  type.Base<DataAsset>()
      .Field("_vertices", &Mesh::_vertices)
      .Note("The points in the renderer's object space, in metres.")
      .Field("_normals", &Mesh::_normals)
      .Note(
          "One normal a vertex; when their count differs from the vertices' they are worked out from the "
          "triangles.")
      .Field("_uvs", &Mesh::_uvs)
      .Note("Texture coordinates, one a vertex; when their count differs, (0, 0) for every vertex.")
      .Field("_triangles", &Mesh::_triangles)
      .Note(
          "Three vertex indices a triangle, clockwise seen from the side it faces; triangles naming a vertex "
          "out of range are skipped.");
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  _vertices = std::move(vertices);
  ++_version;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  _triangles = std::move(triangles);
  ++_version;
}

void Mesh::Clear() {
  _vertices.clear();
  _normals.clear();
  _uvs.clear();
  _triangles.clear();
  ++_version;
}

void Mesh::RecalculateNormals() {
  _normals = SmoothNormals(_vertices, _triangles);
  ++_version;
}

std::vector<Vector3> Mesh::SmoothNormals(const std::vector<Vector3>& vertices,
                                         const std::vector<int>& triangles) {
  std::vector<Vector3> normals(vertices.size(), Vector3(0));
  int count = static_cast<int>(vertices.size());
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    // Clockwise seen from the front in a left-handed space: (b - a) x (c - a) points out.
    Vector3 face = glm::cross(vertices[static_cast<size_t>(b)] - vertices[static_cast<size_t>(a)],
                              vertices[static_cast<size_t>(c)] - vertices[static_cast<size_t>(a)]);
    for (int v : {a, b, c}) normals[static_cast<size_t>(v)] += face;
  }
  for (Vector3& n : normals) n = math::Normalized(n);
  return normals;
}

float Mesh::GetRadius() const {
  float radius = 0;
  for (Vector3 v : _vertices) radius = std::max(radius, glm::length(v));
  return radius;
}

bool Mesh::Validate(std::string* error) const {
  if (_triangles.size() % 3 != 0) {
    if (error)
      *error = fmt::format("{} triangle indices is not a whole number of triangles", _triangles.size());
    return false;
  }
  for (size_t i = 0; i < _triangles.size(); ++i)
    if (_triangles[i] < 0 || static_cast<size_t>(_triangles[i]) >= _vertices.size()) {
      if (error)
        *error = fmt::format("triangle index {} is {}, outside the {} vertices", i, _triangles[i],
                             _vertices.size());
      return false;
    }
  return true;
}

}  // namespace engine
