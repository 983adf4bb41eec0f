// The baked meshes behind NavMesh, NavMeshSurface and NavMeshAgent, over Detour.
//
// NavMeshService (a world service) holds one NavMeshData per surface, shared with the agents that
// stand on it: a rebake swaps in new data and bumps the service's version, and agents holding the
// old data re-place themselves at their next update.
#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_link.h"

namespace engine {

/// One link as baked, in the direction its component gives.
struct BakedLink {
  Ref<NavMeshLink> link;
  NavMeshLink::Kind kind = NavMeshLink::Kind::Jump;
  Vector3 start{0};
  Vector3 end{0};
};

/// A corner of a planned path; `link` >= 0 when an off-mesh link starts at it (the next corner is
/// its end).
struct PathCorner {
  Vector3 position{0};
  dtPolyRef poly = 0;
  int link = -1;
};

struct NavMeshData {
  NavMeshData() = default;
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;
  ~NavMeshData();

  /// The polygon nearest to `point` within `extents` (half sizes) and the point on it.
  bool Nearest(Vector3 point, Vector3 extents, dtPolyRef& poly, Vector3& nearest) const;
  /// Plans from (startPoly, start) to `goal`; fills `corners` (start first) and returns the status.
  NavMeshPathStatus Plan(dtPolyRef startPoly, Vector3 start, Vector3 goal,
                         std::vector<PathCorner>& corners) const;
  /// Moves along the surface from (poly, from) toward `to`; returns the point reached, updates `poly`.
  Vector3 MoveAlong(dtPolyRef& poly, Vector3 from, Vector3 to) const;
  /// The extents used to find the mesh under an agent-sized point.
  Vector3 SearchExtents() const { return {agentRadius * 2 + 0.5f, agentHeight, agentRadius * 2 + 0.5f}; }

  uint32_t surfaceId = 0;
  float agentRadius = 0.5f;
  float agentHeight = 2;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  std::vector<BakedLink> links;  // indexed by the off-mesh connection's user id
};

class NavMeshService {
 public:
  void Put(uint32_t surfaceId, std::shared_ptr<NavMeshData> data);
  void Remove(uint32_t surfaceId);
  /// The mesh whose surface lies nearest to `point` within `extents`, or null.
  std::shared_ptr<NavMeshData> MeshNear(Vector3 point, Vector3 extents) const;
  /// Bumped by every change of the set of meshes.
  int Version() const { return _version; }

 private:
  std::vector<std::shared_ptr<NavMeshData>> _meshes;  // in the order surfaces baked
  int _version = 0;
};

}  // namespace engine

namespace engine {

class Collider;
class World;

/// Triangles in world space: three floats a vertex, three indices a triangle.
struct TriangleSoup {
  std::vector<float> vertices;
  std::vector<int> triangles;
  int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

/// Adds a collider's shape as triangles facing out (mesh colliders both ways).
void AppendColliderTriangles(const Collider& collider, TriangleSoup& soup);

struct BakeSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2;
  float agentClimb = 0.4f;
  float agentSlope = 45;
  float voxelSize = 0;
  uint32_t layerMask = 0xffffffffu;
};

/// Bakes the world's colliders and links into a mesh; null with `error` set when it fails.
std::shared_ptr<NavMeshData> BakeNavMesh(World& world, const BakeSettings& settings, std::string& error);

}  // namespace engine
