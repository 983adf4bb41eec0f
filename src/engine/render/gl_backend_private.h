// Private: the OpenGL ES 3.0 objects behind the Renderer. Only render/*.cpp include this.
#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/gl_program_private.h"

namespace engine::gl {

/// A primitive's vertex: the shape is `corner * max(half - radius, 0) + offset * radius`, so
/// one mesh serves every size with edges of any radius (see primitive_meshes.cpp).
struct Vertex {
  float corner[3];
  float offset[3];
  float normal[3];
  float uv[2];
};

/// One drawn primitive: rotation and position (no scale), half size, edge radii, colour and
/// (glow, texture offset x, y, receives shadows).
struct Instance {
  Matrix4 model;
  Vector4 half;    // w: texture tiling x
  Vector4 radius;  // w: texture tiling y
  Vector4 color;
  Vector4 params;
};

struct LineVertex {
  float position[3];
  float color[4];
};

/// One quad facing where `right` and `up` say (half extents included), for sprites, particles
/// and glyphs: colour and the texture rectangle (u0, v0, u1, v1).
struct QuadInstance {
  Vector3 center;
  Vector3 right;
  Vector3 up;
  Vector4 color;
  Vector4 uv;
};

/// How the quad program colours a quad.
enum QuadMode { kQuadTextured = 0, kQuadSoftDisc = 1, kQuadDistanceText = 2 };

// kRoundedCoarseMesh: the light path's rounded shape for those small on the screen.
enum MeshKind { kRoundedMesh, kCylinderMesh, kPlaneMesh, kRoundedCoarseMesh, kMeshCount };

struct Mesh {
  GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
  GLsizei indexCount = 0;
};

std::vector<Vertex> BuildRounded(std::vector<uint32_t>& indices, int steps);
std::vector<Vertex> BuildCylinder(std::vector<uint32_t>& indices, int segments, int rimSteps);
std::vector<Vertex> BuildPlane(std::vector<uint32_t>& indices);
Mesh UploadMesh(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices);
void DeleteMesh(Mesh& mesh);

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSkyColor;  // put before both sky programs' sources
extern const char* const kSkyGridVertex;
extern const char* const kSkyGridFragment;
extern const char* const kEdgeVertex;
extern const char* const kEdgeFragment;     // over kEdgeVertex
extern const char* const kPresentFragment;  // over kEdgeVertex
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;

}  // namespace engine::gl
