#include <cmath>

#include "engine/render/gl_backend_private.h"

namespace engine::gl {

namespace {

Vertex Make(Vector3 corner, Vector3 offset, Vector3 normal, Vector2 uv) {
  return {{corner.x, corner.y, corner.z},
          {offset.x, offset.y, offset.z},
          {normal.x, normal.y, normal.z},
          {uv.x, uv.y}};
}

Vector3 At(const Vertex& v) {
  // A sample shape (half 1, radius 0.3) to decide which way each triangle faces.
  Vector3 c(v.corner[0], v.corner[1], v.corner[2]), o(v.offset[0], v.offset[1], v.offset[2]);
  return c * 0.7f + o * 0.3f;
}

// Winds every triangle counter-clockwise seen from outside, whatever order it was made in.
void AddTriangle(const std::vector<Vertex>& vertices, std::vector<uint32_t>& indices, uint32_t a, uint32_t b,
                 uint32_t c) {
  Vector3 pa = At(vertices[a]), pb = At(vertices[b]), pc = At(vertices[c]);
  Vector3 n(vertices[a].normal[0] + vertices[b].normal[0] + vertices[c].normal[0],
            vertices[a].normal[1] + vertices[b].normal[1] + vertices[c].normal[1],
            vertices[a].normal[2] + vertices[b].normal[2] + vertices[c].normal[2]);
  if (glm::dot(glm::cross(pb - pa, pc - pa), n) < 0) std::swap(b, c);
  indices.insert(indices.end(), {a, b, c});
}

void AddQuad(const std::vector<Vertex>& v, std::vector<uint32_t>& indices, uint32_t a, uint32_t b, uint32_t c,
             uint32_t d) {
  AddTriangle(v, indices, a, b, c);
  AddTriangle(v, indices, a, c, d);
}

}  // namespace

// A cube whose faces are split in four: each quarter keeps its corner fixed while its offset
// bends from the face onto the sphere. Radius = half gives a sphere, a small radius a rounded
// box, radius = the X half size a capsule along Y.
std::vector<Vertex> BuildRounded(std::vector<uint32_t>& indices, int steps) {
  std::vector<Vertex> vertices;
  int side = 2 * steps + 2;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      Vector3 n(0), u(0), v(0);
      n[axis] = sign;
      u[(axis + 1) % 3] = 1;
      v[(axis + 2) % 3] = 1;
      auto base = static_cast<uint32_t>(vertices.size());
      for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
          auto param = [&](int k) {
            return k <= steps ? -1.0f + static_cast<float>(k) / steps
                              : static_cast<float>(k - steps - 1) / steps;
          };
          auto corner = [&](int k) { return k <= steps ? -1.0f : 1.0f; };
          Vector3 offset = glm::normalize(n + u * param(i) + v * param(j));
          Vector3 c = n + u * corner(i) + v * corner(j);
          Vector2 uv(static_cast<float>(i) / (side - 1), static_cast<float>(j) / (side - 1));
          vertices.push_back(Make(c, offset, offset, uv));
        }
      }
      for (int j = 0; j + 1 < side; ++j)
        for (int i = 0; i + 1 < side; ++i) {
          uint32_t a = base + static_cast<uint32_t>(j * side + i);
          AddQuad(vertices, indices, a, a + 1, a + 1 + static_cast<uint32_t>(side),
                  a + static_cast<uint32_t>(side));
        }
    }
  }
  return vertices;
}

// Along Y: two caps and a side, joined by rims that bend over `rimSteps` steps.
std::vector<Vertex> BuildCylinder(std::vector<uint32_t>& indices, int segments, int rimSteps) {
  std::vector<Vertex> vertices;
  int rings = 2 * (rimSteps + 1);  // top rim from the cap down to the side, then the bottom rim
  for (int s = 0; s <= segments; ++s) {
    float angle = 2 * math::kPi * static_cast<float>(s) / segments;
    Vector3 d(std::cos(angle), 0, std::sin(angle));
    for (int r = 0; r < rings; ++r) {
      bool top = r <= rimSteps;
      int k = top ? r : rings - 1 - r;
      float phi = 0.5f * math::kPi * static_cast<float>(k) / rimSteps;
      Vector3 up(0, top ? 1.0f : -1.0f, 0);
      Vector3 offset = d * std::sin(phi) + up * std::cos(phi);
      Vector2 uv(static_cast<float>(s) / segments, static_cast<float>(r) / (rings - 1));
      vertices.push_back(Make(d + up, offset, offset, uv));
    }
  }
  for (int s = 0; s < segments; ++s)
    for (int r = 0; r + 1 < rings; ++r) {
      auto a = static_cast<uint32_t>(s * rings + r), b = static_cast<uint32_t>((s + 1) * rings + r);
      AddQuad(vertices, indices, a, b, b + 1, a + 1);
    }
  for (float y : {1.0f, -1.0f}) {
    auto center = static_cast<uint32_t>(vertices.size());
    vertices.push_back(Make({0, y, 0}, {0, y, 0}, {0, y, 0}, {0.5f, 0.5f}));
    int ring = y > 0 ? 0 : rings - 1;
    for (int s = 0; s < segments; ++s)
      AddTriangle(vertices, indices, center, static_cast<uint32_t>(s * rings + ring),
                  static_cast<uint32_t>((s + 1) * rings + ring));
  }
  return vertices;
}

std::vector<Vertex> BuildPlane(std::vector<uint32_t>& indices) {
  std::vector<Vertex> vertices;
  Vector3 up(0, 1, 0);
  for (Vector2 c : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(1, -1)})
    vertices.push_back(Make({c.x, 0, c.y}, {0, 0, 0}, up, (c + 1.0f) * 0.5f));
  AddQuad(vertices, indices, 0, 1, 2, 3);
  return vertices;
}

}  // namespace engine::gl
