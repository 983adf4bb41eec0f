/*
 * Turns a collider's shape into world-space triangles appended to a soup. The entry function picks
 * the shape by its type, wraps the soup in a writer holding the collider's matrix, and hands that
 * to a builder for boxes, round shapes or meshes. The builders make local points, keep the indices
 * they get back and join them into triangles, while the writer does the transform and the winding.
 * Since everything is appended, one soup can collect many colliders.
 */
#include <array>
#include <cmath>

#include "engine/navigation/nav_mesh_private.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

// Keep this even: AppendRound splits a capsule at ring kRings / 2, which is the equator only then.
constexpr int kRings = 8;      // latitude bands of a round shape
constexpr int kSegments = 12;  // longitude slices

class SoupWriter {
 public:
  SoupWriter(TriangleSoup& soup, const Matrix4& toWorld, bool twoSided)
      : _soup(soup), _toWorld(toWorld), _twoSided(twoSided) {}

  int Vertex(Vector3 local) {
    Vector4 world = _toWorld * Vector4(local, 1);
    _soup.vertices.insert(_soup.vertices.end(), {world.x, world.y, world.z});
    // The index counts from the start of the soup, not of this shape, so it stays right when
    // earlier colliders have already filled part of it.
    return _soup.VertexCount() - 1;
  }
  /// Adds a triangle, wound so that its normal points away from `inside` (world space).
  void Triangle(int a, int b, int c, Vector3 inside) {
    // Both windings are written, so `inside` plays no part here.
    if (_twoSided) {
      Add(a, b, c);
      Add(a, c, b);
      return;
    }
    Vector3 pa = At(a), pb = At(b), pc = At(c);
    Vector3 normal = glm::cross(pb - pa, pc - pa);
    // A normal facing back towards `inside` means the winding is reversed, and swapping two
    // corners turns it round. This also corrects shapes mirrored by a negative scale. It needs a
    // shape whose faces all look away from that one point, as boxes and capsules do.
    if (glm::dot(normal, (pa + pb + pc) / 3.0f - inside) < 0) std::swap(b, c);
    Add(a, b, c);
  }
  Vector3 World(Vector3 local) const { return Vector3(_toWorld * Vector4(local, 1)); }

 private:
  Vector3 At(int i) const {
    const float* v = &_soup.vertices[static_cast<size_t>(i) * 3];
    return {v[0], v[1], v[2]};
  }
  void Add(int a, int b, int c) { _soup.triangles.insert(_soup.triangles.end(), {a, b, c}); }

  TriangleSoup& _soup;
  Matrix4 _toWorld;
  bool _twoSided;
};

void AppendBox(SoupWriter& out, Vector3 center, Vector3 half) {
  int corners[8];
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the side on x, y and z: corner 5 (binary 101) is (+, -, +).
    Vector3 sign((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
    corners[i] = out.Vertex(center + sign * half);
  }
  // Each face lists its corners around the rim, so the split along the first and third gives two
  // triangles that fill it. The direction of travel doesn't matter, because Triangle settles the
  // winding.
  static constexpr std::array<std::array<int, 4>, 6> kFaces{
      {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}}};
  Vector3 inside = out.World(center);
  for (const auto& f : kFaces) {
    out.Triangle(corners[f[0]], corners[f[1]], corners[f[2]], inside);
    out.Triangle(corners[f[0]], corners[f[2]], corners[f[3]], inside);
  }
}

// A sphere of `radius` split at its equator, the halves `2 * halfLength` apart along `axis`: a
// capsule, or a sphere when halfLength is 0.
void AppendRound(SoupWriter& out, Vector3 center, float radius, float halfLength, int axis) {
  // Exchanging two coordinates also mirrors the shape; the winding still comes out right because
  // Triangle works it out from the final points.
  auto onAxis = [&](Vector3 p) {
    // Round shapes are made along Y and turned onto their axis.
    if (axis == 0) return Vector3(p.y, p.x, p.z);
    if (axis == 2) return Vector3(p.x, p.z, p.y);
    return p;
  };
  std::vector<int> rings;
  for (int ring = 0; ring <= kRings; ++ring) {
    float polar = static_cast<float>(M_PI) * static_cast<float>(ring) / kRings;
    // With radius 0.5 and halfLength 0.5, y runs from 1 at the top pole to 0.5 at the equator; the
    // second equator ring lies at -0.5 and the bottom pole at -1.
    float y = std::cos(polar) * radius + (ring <= kRings / 2 ? halfLength : -halfLength);
    float r = std::sin(polar) * radius;
    for (int s = 0; s < kSegments; ++s) {
      float azimuth = 2 * static_cast<float>(M_PI) * static_cast<float>(s) / kSegments;
      rings.push_back(out.Vertex(center + onAxis({std::cos(azimuth) * r, y, std::sin(azimuth) * r})));
    }
    // The equator appears twice for a capsule: once for each cap, with the side between them.
    if (ring == kRings / 2 && halfLength > 0) {
      for (int s = 0; s < kSegments; ++s) {
        float azimuth = 2 * static_cast<float>(M_PI) * static_cast<float>(s) / kSegments;
        rings.push_back(
            out.Vertex(center + onAxis({std::cos(azimuth) * r, y - 2 * halfLength, std::sin(azimuth) * r})));
      }
    }
  }
  Vector3 inside = out.World(center);
  // 9 rings for a sphere, 10 for a capsule with its doubled equator.
  int ringCount = static_cast<int>(rings.size()) / kSegments;
  for (int ring = 0; ring + 1 < ringCount; ++ring)
    for (int s = 0; s < kSegments; ++s) {
      // The last slice joins back to the first: 11 is followed by 0. At the poles a ring shrinks
      // to a point, so one triangle of each pair there has next to no area.
      int next = (s + 1) % kSegments;
      int a = rings[ring * kSegments + s], b = rings[ring * kSegments + next];
      int c = rings[(ring + 1) * kSegments + s], d = rings[(ring + 1) * kSegments + next];
      out.Triangle(a, b, d, inside);
      out.Triangle(a, d, c, inside);
    }
}

void AppendMesh(SoupWriter& out, const MeshCollider& mesh) {
  const auto& vertices = mesh.GetVertices();
  const auto& triangles = mesh.GetTriangles();
  int base = -1;
  for (Vector3 v : vertices) {
    int index = out.Vertex(mesh.GetCenter() + v);
    // Mesh indices count from 0, so they are shifted by the soup index of the mesh's first vertex.
    // Without vertices the base stays -1, but then no index passes the check below.
    if (base < 0) base = index;
  }
  // One or two leftover indices at the end are ignored, and a triangle with an index out of range
  // is dropped alone.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    auto valid = [&](int t) { return t >= 0 && static_cast<size_t>(t) < vertices.size(); };
    if (!valid(triangles[i]) || !valid(triangles[i + 1]) || !valid(triangles[i + 2])) continue;
    out.Triangle(base + triangles[i], base + triangles[i + 1], base + triangles[i + 2], Vector3(0));
  }
}

}  // namespace

void AppendColliderTriangles(const Collider& collider, TriangleSoup& soup) {
  const Matrix4& toWorld = collider.GetTransform().GetLocalToWorldMatrix();
  Vector3 center = collider.GetCenter();
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    SoupWriter out(soup, toWorld, false);
    AppendBox(out, center, box->GetSize() * 0.5f);
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    SoupWriter out(soup, toWorld, false);
    AppendRound(out, center, sphere->GetRadius(), 0, 1);
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    SoupWriter out(soup, toWorld, false);
    float radius = capsule->GetRadius();
    // Height includes both caps: height 2 and radius 0.5 leave a half length of 0.5. A height
    // below the diameter would go negative and is held at 0, giving a sphere.
    float halfLength = std::max(0.0f, capsule->GetHeight() * 0.5f - radius);
    AppendRound(out, center, radius, halfLength, capsule->GetDirection());
  } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
    // A mesh may be open or hollow, so no single inside point could settle its winding; it is
    // written two-sided.
    SoupWriter out(soup, toWorld, true);
    if (!mesh->GetTriangles().empty()) {
      AppendMesh(out, *mesh);
    } else {
      // A hull given only as points stands in as its bounds.
      Bounds bounds = collider.GetBounds();
      // The bounds are taken as world-space already, so this writer gets the identity matrix; the
      // collider's own would transform them twice.
      SoupWriter world(soup, Matrix4(1), false);
      AppendBox(world, bounds.center, bounds.extents);
    }
  }
}

}  // namespace engine
