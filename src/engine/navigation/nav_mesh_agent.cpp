/*
 * Keeps an agent standing on a navigation mesh and holds its path. Position, polygon, mesh and
 * mesh version belong together: SetDestination, SetNextPosition and the update first call
 * EnsurePlaced, which renews them when the meshes have changed and marks an existing path for
 * replanning. The update then plans if needed, crosses a link or steers, and last moves the
 * transform. The destination survives such a change, while ResetPath drops it.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/navigation/nav_mesh_private.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

float Planar(Vector3 a, Vector3 b) {
  return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

}  // namespace

NavMeshAgent::NavMeshAgent() = default;
NavMeshAgent::~NavMeshAgent() = default;

Vector3 NavMeshAgent::SearchExtents() const {
  // The floors keep the search usable for tiny agents: radius 0.1 still searches 0.5 to each side,
  // radius 0.5 searches 1.
  float across = std::max(_radius, 0.25f) * 2;
  return {across, std::max(_height, 0.5f), across};
}

bool NavMeshAgent::Place(Vector3 position) {
  auto& service = GetWorld().Get<NavMeshService>();
  // Recorded before the search and kept if it fails, so EnsurePlaced doesn't repeat a fruitless
  // search until the meshes change. A failure leaves _position untouched.
  _meshVersion = service.Version();
  _mesh = service.MeshNear(position, SearchExtents());
  dtPolyRef poly = 0;
  Vector3 nearest{0};
  if (!_mesh || !_mesh->Nearest(position, SearchExtents(), poly, nearest)) {
    _mesh = nullptr;
    _poly = 0;
    return false;
  }
  _poly = poly;
  _position = nearest;
  return true;
}

bool NavMeshAgent::EnsurePlaced() {
  if (_meshVersion == GetWorld().Get<NavMeshService>().Version()) return _mesh != nullptr;
  // The meshes changed (or this is the first look): stand on whichever is here now.
  bool hadPath = _hasPath || _pathPending;
  // The link and the corners refer to the old mesh and can't be carried over. hadPath has to be
  // read before this, as _hasPath is cleared too.
  _link = {};
  _hasPath = false;
  _corners.clear();
  bool placed = Place(_position);
  // Planning is left to the next update; until then the remaining distance reads as infinite.
  _pathPending = placed && hadPath;
  if (!placed) _status = NavMeshPathStatus::PathInvalid;
  return placed;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!EnsurePlaced()) {
    Log::Warning("{}: cannot plan a path: the agent is not on a navigation mesh", GetPath());
    return false;
  }
  _destination = target;
  _hasDestination = true;
  if (Plan()) return true;
  Log::Warning("{}: no path to ({}, {}, {})", GetPath(), target.x, target.y, target.z);
  return false;
}

// Plans from the agent's place to the stored destination. Call it only after EnsurePlaced has
// returned true, since it uses _mesh unchecked. The start is kept in locals, so planning from a
// link's far end doesn't move the agent.
bool NavMeshAgent::Plan() {
  _pathPending = false;
  Vector3 from = _position;
  dtPolyRef poly = _poly;
  // On a link the path goes on from the link's end.
  if (_link.valid && !_mesh->Nearest(_link.endPos, SearchExtents(), poly, from)) poly = 0;
  _status = poly && _hasDestination ? _mesh->Plan(poly, from, _destination, _corners)
                                    : NavMeshPathStatus::PathInvalid;
  _hasPath = _status != NavMeshPathStatus::PathInvalid;
  if (!_hasPath) _corners.clear();
  return _hasPath;
}

void NavMeshAgent::ResetPath() {
  _hasPath = false;
  _pathPending = false;
  _hasDestination = false;
  _corners.clear();
  _status = NavMeshPathStatus::PathInvalid;
  _desiredVelocity = Vector3(0);
}

// Only fills `path`; the agent's own destination and corners aren't replaced by the result.
bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) {
  path.Clear();
  if (!EnsurePlaced()) return false;
  std::vector<PathCorner> corners;
  path.status = _mesh->Plan(_poly, _position, target, corners);
  for (const PathCorner& corner : corners) path.corners.push_back(corner.position);
  return path.status != NavMeshPathStatus::PathInvalid;
}

float NavMeshAgent::CornerDistance() const {
  float distance = 0;
  Vector3 at = _position;
  if (_link.valid) {
    distance += glm::distance(at, _link.endPos);
    at = _link.endPos;
  }
  // The first corner is where the last plan started, which is where the agent stood.
  for (size_t i = _corners.size() > 1 ? 1 : 0; i < _corners.size(); ++i) {
    // With corners at 0, 4 and 7 on a line and the agent at 1, skipping the first gives 3 + 3 = 6;
    // counting it would add the way back and give 8.
    distance += glm::distance(at, _corners[i].position);
    at = _corners[i].position;
  }
  return distance;
}

float NavMeshAgent::GetRemainingDistance() const {
  // Infinity keeps a caller's "close enough" test from passing while there is no path or it is
  // still to be planned.
  if (!_hasPath || _pathPending) return INFINITY;
  return CornerDistance();
}

bool NavMeshAgent::Warp(Vector3 position) {
  ResetPath();
  _link = {};
  _velocity = Vector3(0);
  _meshVersion = GetWorld().Get<NavMeshService>().Version();
  bool placed = Place(position);
  // Off the mesh the agent still goes where it was told, and the false result reports it. Path,
  // link and velocity are gone either way.
  if (!placed) _position = position;
  if (_updatePosition) GetTransform().SetPosition(_position);
  return placed;
}

bool NavMeshAgent::IsOnNavMesh() {
  return EnsurePlaced();
}

void NavMeshAgent::SetNextPosition(Vector3 position) {
  if (!EnsurePlaced()) {
    _position = position;
    return;
  }
  // With radius 0.5 and height 2, arriving means within 0.7 metres in plan and 1 metre in height
  // of the link's end. The mesh isn't consulted, as a link may lead through the air.
  if (_link.valid) {
    // Whoever moves the body across the link ends it by arriving.
    bool arrived = Planar(position, _link.endPos) <= _radius + 0.2f &&
                   std::abs(position.y - _link.endPos.y) <= std::max(_height * 0.5f, 0.5f);
    _position = position;
    if (arrived) CompleteOffMeshLink();
    return;
  }
  Vector3 moved = _mesh->MoveAlong(_poly, _position, position);
  // Compared in plan only, because the walk sets the height from the floor. The fallback is taken
  // only if it lands nearer to the wanted point than the walk did, so a point behind a wall's edge
  // doesn't pull the agent away.
  if (Planar(moved, position) > 0.01f) {
    // The surface does not lead there (a jump, a fall): stand on the mesh under the point instead.
    dtPolyRef poly = 0;
    Vector3 nearest{0};
    if (_mesh->Nearest(position, SearchExtents(), poly, nearest) &&
        glm::distance(nearest, position) < glm::distance(moved, position)) {
      _poly = poly;
      moved = nearest;
    }
  }
  _position = moved;
}

void NavMeshAgent::OnOnEnable() {
  _position = GetTransform().GetPosition();
  // Makes the next EnsurePlaced search afresh from the transform's position.
  _meshVersion = -1;
}

void NavMeshAgent::OnUpdate() {
  float dt = static_cast<float>(GetWorld().Time().deltaTime);
  if (!EnsurePlaced()) {
    _desiredVelocity = Vector3(0);
    _velocity = Vector3(0);
    return;
  }
  // Comes before steering so that the new corners are followed in this same update. Off the mesh
  // the return above leaves the transform alone.
  if (_pathPending) Plan();
  if (_link.valid)
    CrossLink(dt);
  else
    Steer(dt);
  ApplyToTransform(dt);
}

}  // namespace engine
