/*
 * Holds one surface's part in the world's navigation mesh: it checks the settings, bakes, and
 * stores the result in NavMeshService under the component's instance id. BuildNavMesh and
 * RemoveData are the two ways in and out, and `_baked` records whether the service holds a mesh
 * put there by this surface. The start, enable and disable hooks only decide when to call them,
 * with `_wasBaked` carrying the state across a disabled spell.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/navigation/nav_mesh_private.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// NaN and infinity are refused along with zero and negatives, because a plain `value > 0` would
// let infinity through.
bool CheckPositive(const Component& c, float value, const char* what) {
  if (std::isfinite(value) && value > 0) return true;
  Log::Error("{}: refused {} {}; it must be above 0", c.GetPath(), what, value);
  return false;
}

}  // namespace

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& type) {
  type.Base<Component>()
      .Field("_agentRadius", &NavMeshSurface::_agentRadius)
      .Note("How far the mesh keeps from walls and edges, in metres.")
      .Field("_agentHeight", &NavMeshSurface::_agentHeight)
      .Note("The headroom in metres a floor needs to be walkable.")
      .Field("_agentClimb", &NavMeshSurface::_agentClimb)
      .Note("The highest step in metres an agent climbs.")
      .Field("_agentSlope", &NavMeshSurface::_agentSlope)
      .Note("The steepest walkable slope in degrees, below 90.")
      .Field("_layerMask", &NavMeshSurface::_layerMask)
      .Note("The collider layers the bake gathers, one bit a layer.")
      .Field("_buildOnStart", &NavMeshSurface::_buildOnStart)
      .Note("Bakes when the object starts.")
      .Field("_voxelSize", &NavMeshSurface::_voxelSize)
      .Note("The size in metres of the cells the bake works in; 0 picks a third of the agent radius.")
      .Operation("BuildNavMesh", &NavMeshSurface::BuildNavMesh)
      .Note(
          "Bakes now, replacing this surface's previous mesh; false, with a logged error, when no mesh was "
          "made.")
      .Operation("RemoveData", &NavMeshSurface::RemoveData)
      .Note("Forgets the baked mesh.");
}

bool NavMeshSurface::BuildNavMesh() {
  // The old mesh goes before anything is checked, so a refused or failed bake leaves the surface
  // with none rather than a stale one.
  RemoveData();
  BakeSettings settings{_agentRadius, _agentHeight, _agentClimb, _agentSlope, _voxelSize, _layerMask};
  // The voxel size and climb may be 0, unlike the radius and height, so they are tested here
  // instead of through CheckPositive.
  if (!CheckPositive(*this, _agentRadius, "agent radius") ||
      !CheckPositive(*this, _agentHeight, "agent height") ||
      !(std::isfinite(_voxelSize) && _voxelSize >= 0) || !(std::isfinite(_agentClimb) && _agentClimb >= 0)) {
    Log::Error("{}: the navigation mesh was not baked: its settings are out of range", GetPath());
    return false;
  }
  std::string error;
  auto data = BakeNavMesh(GetWorld(), settings, error);
  if (!data) {
    Log::Error("{}: the navigation mesh was not baked: {}", GetPath(), error);
    return false;
  }
  GetWorld().Get<NavMeshService>().Put(GetInstanceID(), std::move(data));
  _baked = true;
  return true;
}

void NavMeshSurface::RemoveData() {
  // Without a bake of its own the surface never touches the service, which makes repeated calls
  // harmless.
  if (!_baked) return;
  GetWorld().Get<NavMeshService>().Remove(GetInstanceID());
  _baked = false;
}

void NavMeshSurface::SetAgentRadius(float radius) {
  // A refused value leaves the old radius in place; an accepted one shows only in the next bake.
  if (CheckPositive(*this, radius, "agent radius")) _agentRadius = radius;
}

void NavMeshSurface::OnStart() {
  // A mesh already baked by an earlier call is kept, not baked twice.
  if (_buildOnStart && !_baked) BuildNavMesh();
}

void NavMeshSurface::OnOnEnable() {
  // A surface disabled after baking bakes again when it comes back.
  if (_wasBaked) BuildNavMesh();
}

void NavMeshSurface::OnOnDisable() {
  // This must be read before RemoveData, which clears `_baked`.
  _wasBaked = _baked;
  RemoveData();
}

}  // namespace engine
