// NavMesh: queries on the walkable meshes that NavMeshSurface components bake.
//
// The meshes live in the world's services; each surface owns one and a rebake replaces it. A
// query uses the mesh nearest to its start point. Without any mesh, or with the start point
// farther from every mesh than the query allows, queries report failure (false, an invalid path).
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace engine {

class NavMeshLink;

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

/// A path as the corners an agent walks through, start first; a partial path ends at the reachable
/// point closest to the goal.
struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  void Clear() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
  /// Metres along the corners.
  float Length() const;
};

struct NavMeshHit {
  Vector3 position{0};
  Vector3 normal{0};
  float distance = 0;  // metres from the query's origin
  bool hit = false;
};

/// The off-mesh link an agent stands on: where it starts and ends in the agent's direction of travel,
/// and the link component that made it.
struct OffMeshLinkData {
  bool valid = false;
  Vector3 startPos{0};
  Vector3 endPos{0};
  Ref<NavMeshLink> link;
  NavMeshLink* GetLink() const { return link.Get(); }
};

namespace NavMesh {

/// The point on a mesh closest to `source` within `maxDistance` metres.
bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance);
/// Plans from `from` to `to` (both within a metre or two of the mesh). True when a path, complete or
/// partial, was found.
bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);
/// Walks the mesh surface from `from` toward `to`: true when an edge blocks it, with `hit` at the edge
/// (else `hit` at `to`, projected on the mesh).
bool Raycast(Vector3 from, Vector3 to, NavMeshHit& hit);

}  // namespace NavMesh

}  // namespace engine
