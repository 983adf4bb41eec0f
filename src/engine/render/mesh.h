// Mesh: a shape built in code (or listed in data) from vertices, normals and triangles, drawn
// by a MeshRenderer whose shape is Custom. A data asset: the world (or whoever adopted it) owns
// it, renderers hold it through Ref. Every change bumps its version, and the renderer uploads
// the new shape before the next frame it draws, so a shape may change each frame (a vision cone).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/data_asset.h"
#include "engine/base/math.h"
#include "engine/base/type_slot.h"

namespace engine {

class Mesh : public DataAsset {
 public:
  static void Describe(TypeBuilder<Mesh>& type);

  /// Points in the renderer's object space, metres.
  const std::vector<Vector3>& GetVertices() const { return _vertices; }
  void SetVertices(std::vector<Vector3> vertices);
  /// One a vertex; when their count differs from the vertices' they are worked out from the
  /// triangles (RecalculateNormals) at upload.
  const std::vector<Vector3>& GetNormals() const { return _normals; }
  /// Texture coordinates, one a vertex; (0, 0) for every vertex when their count differs.
  const std::vector<Vector2>& GetUVs() const { return _uvs; }
  /// Three vertex indices a triangle, clockwise seen from the side it faces. Triangles that
  /// name a vertex out of range are skipped (and reported once by the renderer).
  const std::vector<int>& GetTriangles() const { return _triangles; }
  void SetTriangles(std::vector<int> triangles);
  /// Empties the mesh.
  void Clear();
  /// Smooth normals: each vertex's is the area-weighted sum of its triangles' faces.
  void RecalculateNormals();
  static std::vector<Vector3> SmoothNormals(const std::vector<Vector3>& vertices,
                                            const std::vector<int>& triangles);

  /// Grows with every change.
  uint64_t GetVersion() const { return _version; }
  /// The largest distance of a vertex from the origin, metres.
  float GetRadius() const;
  /// Whether the triangles are whole and in range; `error` says which is not.
  bool Validate(std::string* error) const;

 private:
  std::vector<Vector3> _vertices;
  std::vector<Vector3> _normals;
  std::vector<Vector2> _uvs;
  std::vector<int> _triangles;
  uint64_t _version = 1;
};

}  // namespace engine
