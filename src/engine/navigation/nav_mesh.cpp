/*
 * Answers nearest-point, path and raycast queries on Detour meshes and keeps the world's list of
 * them. The service holds one mesh per surface id and counts changes in a version, which tells a
 * holder that its mesh may be out of date. The NavMesh functions share one pattern: take the mesh
 * nearest to the start, snap the start to a polygon, then plan or cast from there. A polygon
 * reference has meaning only for the mesh that returned it, so the two must be kept together.
 */
#include "engine/navigation/nav_mesh.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/navigation/nav_mesh_private.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

constexpr int kMaxPathPolys = 512;
// Half sizes of the search box: a start point may be up to 2 metres off along each axis.
constexpr Vector3 kQueryExtents{2, 2, 2};

// Detour wants three floats in a row, which is how Vector3 stores x, y and z.
const float* Raw(const Vector3& v) {
  return &v.x;
}

}  // namespace

float NavMeshPath::Length() const {
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

NavMeshData::~NavMeshData() {
  // The query points into the mesh, so it is freed first.
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

bool NavMeshData::Nearest(Vector3 point, Vector3 extents, dtPolyRef& poly, Vector3& nearest) const {
  poly = 0;
  if (dtStatusFailed(query->findNearestPoly(Raw(point), Raw(extents), &filter, &poly, &nearest.x)))
    return false;
  // Detour reports success even when the box holds no polygon and leaves the reference 0, so the
  // status alone doesn't prove a find.
  return poly != 0;
}

NavMeshPathStatus NavMeshData::Plan(dtPolyRef startPoly, Vector3 start, Vector3 goal,
                                    std::vector<PathCorner>& corners) const {
  corners.clear();
  dtPolyRef goalPoly = 0;
  Vector3 goalPoint{0};
  if (!Nearest(goal, SearchExtents(), goalPoly, goalPoint)) return NavMeshPathStatus::PathInvalid;
  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  dtStatus status = query->findPath(startPoly, goalPoly, Raw(start), Raw(goalPoint), &filter, polys,
                                    &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return NavMeshPathStatus::PathInvalid;
  // A route that can't reach the goal ends on another polygon. So does one longer than
  // kMaxPathPolys, since the array keeps only its first part; both count as partial.
  bool partial = polys[polyCount - 1] != goalPoly;
  // A partial path ends at the reachable point closest to the goal.
  if (partial) query->closestPointOnPoly(polys[polyCount - 1], Raw(goal), &goalPoint.x, nullptr);

  float points[kMaxPathPolys * 3];
  unsigned char flags[kMaxPathPolys];
  dtPolyRef refs[kMaxPathPolys];
  int count = 0;
  // The polygons form a corridor; this pulls a taut line through it and returns the points where
  // it bends. Should it fail, count stays 0 and the path is reported invalid below.
  query->findStraightPath(Raw(start), Raw(goalPoint), polys, polyCount, points, flags, refs, &count,
                          kMaxPathPolys);
  for (int i = 0; i < count; ++i) {
    PathCorner corner;
    corner.position = {points[i * 3], points[i * 3 + 1], points[i * 3 + 2]};
    corner.poly = refs[i];
    // Only a corner where an off-mesh connection begins gets a link, numbered by the connection's
    // userId.
    if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)
      if (const dtOffMeshConnection* link = mesh->getOffMeshConnectionByRef(refs[i]))
        corner.link = static_cast<int>(link->userId);
    corners.push_back(corner);
  }
  if (corners.empty()) return NavMeshPathStatus::PathInvalid;
  return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

// Slides from `from` towards `to` without leaving the mesh, stopping at its edges. `poly` must be
// the polygon under `from` and is updated to the one reached; on failure both position and polygon
// stay as they were.
Vector3 NavMeshData::MoveAlong(dtPolyRef& poly, Vector3 from, Vector3 to) const {
  Vector3 result = from;
  dtPolyRef visited[16];
  int visitedCount = 0;
  if (dtStatusFailed(
          query->moveAlongSurface(poly, Raw(from), Raw(to), &filter, &result.x, visited, &visitedCount, 16)))
    return from;
  if (visitedCount > 0) poly = visited[visitedCount - 1];
  float height = result.y;
  // The surface walk keeps the height of its start; the detail mesh knows the floor's.
  if (dtStatusSucceed(query->getPolyHeight(poly, Raw(result), &height))) result.y = height;
  return result;
}

void NavMeshService::Put(uint32_t surfaceId, std::shared_ptr<NavMeshData> data) {
  data->surfaceId = surfaceId;
  auto same = [&](const auto& mesh) { return mesh->surfaceId == surfaceId; };
  auto found = std::find_if(_meshes.begin(), _meshes.end(), same);
  if (found != _meshes.end())
    *found = std::move(data);
  else
    _meshes.push_back(std::move(data));
  // Counts for a replacement as well as a new mesh. Whoever still holds the replaced mesh keeps it
  // alive through the shared pointer and learns of the change from this number.
  ++_version;
}

void NavMeshService::Remove(uint32_t surfaceId) {
  auto count = std::erase_if(_meshes, [&](const auto& mesh) { return mesh->surfaceId == surfaceId; });
  // Removing an unknown id leaves the version alone, so agents aren't made to find their place
  // again for nothing.
  if (count > 0) ++_version;
}

std::shared_ptr<NavMeshData> NavMeshService::MeshNear(Vector3 point, Vector3 extents) const {
  std::shared_ptr<NavMeshData> best;
  float bestDistance = INFINITY;
  for (const auto& mesh : _meshes) {
    dtPolyRef poly = 0;
    Vector3 nearest{0};
    if (!mesh->Nearest(point, extents, poly, nearest)) continue;
    float distance = glm::distance(point, nearest);
    // On equal distances the mesh earlier in the list wins.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = mesh;
    }
  }
  return best;
}

namespace NavMesh {

bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) {
  hit = {};
  // Written this way round so that NaN is refused along with zero and negative distances.
  if (!(maxDistance > 0)) return false;
  Vector3 extents(maxDistance);
  auto mesh = World::Current().Get<NavMeshService>().MeshNear(source, extents);
  dtPolyRef poly = 0;
  Vector3 nearest{0};
  if (!mesh || !mesh->Nearest(source, extents, poly, nearest)) return false;
  float distance = glm::distance(source, nearest);
  // The search box reaches farther at its corners than the allowed distance: with a limit of 1, a
  // point offset by (0.9, 0.9, 0) is in the box but about 1.27 away.
  if (distance > maxDistance) return false;
  hit = {nearest, math::kUp, distance, true};
  return true;
}

bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
  path.Clear();
  auto mesh = World::Current().Get<NavMeshService>().MeshNear(from, kQueryExtents);
  dtPolyRef poly = 0;
  Vector3 start{0};
  if (!mesh || !mesh->Nearest(from, kQueryExtents, poly, start)) return false;
  std::vector<PathCorner> corners;
  path.status = mesh->Plan(poly, start, to, corners);
  for (const PathCorner& corner : corners) path.corners.push_back(corner.position);
  return path.status != NavMeshPathStatus::PathInvalid;
}

bool Raycast(Vector3 from, Vector3 to, NavMeshHit& hit) {
  hit = {};
  auto mesh = World::Current().Get<NavMeshService>().MeshNear(from, kQueryExtents);
  dtPolyRef poly = 0;
  Vector3 start{0};
  if (!mesh || !mesh->Nearest(from, kQueryExtents, poly, start)) return false;
  dtRaycastHit ray{};
  dtPolyRef visited[kMaxPathPolys];
  ray.path = visited;
  ray.maxPath = kMaxPathPolys;
  mesh->query->raycast(poly, Raw(start), Raw(to), &mesh->filter, 0, &ray);
  // Detour gives t as the fraction of the way to the wall, and a huge value when nothing is in the
  // way, hence the cap at 1. A wall at t 0.25 on a 10 metre ray stops it after 2.5 metres.
  bool blocked = ray.t < 1;
  float t = std::min(ray.t, 1.0f);
  Vector3 end = start + (to - start) * t;
  // The ray is traced in plan view, so the height on the straight line may be off the floor; the
  // last polygon crossed supplies the real one.
  dtPolyRef last = ray.pathCount > 0 ? visited[ray.pathCount - 1] : poly;
  float height = end.y;
  if (dtStatusSucceed(mesh->query->getPolyHeight(last, Raw(end), &height))) end.y = height;
  Vector3 normal(ray.hitNormal[0], ray.hitNormal[1], ray.hitNormal[2]);
  hit = {end, blocked ? normal : math::kUp, glm::distance(start, end), blocked};
  return blocked;
}

}  // namespace NavMesh

}  // namespace engine
