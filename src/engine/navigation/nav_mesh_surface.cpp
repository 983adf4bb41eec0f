#include "engine/navigation/nav_mesh_surface.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/navigation/nav_mesh_private.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

bool CheckPositive(const Component& c, float value, const char* what) {
  if (std::isfinite(value) && value > 0) return true;
  Log::Error("{}: refused {} {}; it must be above 0", c.GetPath(), what, value);
  return false;
}

}  // namespace

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& type) {
  type.Base<Component>()
      .Field("_agentRadius", &NavMeshSurface::_agentRadius)
      .Field("_agentHeight", &NavMeshSurface::_agentHeight)
      .Field("_agentClimb", &NavMeshSurface::_agentClimb)
      .Field("_agentSlope", &NavMeshSurface::_agentSlope)
      .Field("_layerMask", &NavMeshSurface::_layerMask)
      .Field("_buildOnStart", &NavMeshSurface::_buildOnStart)
      .Field("_voxelSize", &NavMeshSurface::_voxelSize)
      .Operation("BuildNavMesh", &NavMeshSurface::BuildNavMesh)
      .Operation("RemoveData", &NavMeshSurface::RemoveData);
}

bool NavMeshSurface::BuildNavMesh() {
  RemoveData();
  BakeSettings settings{_agentRadius, _agentHeight, _agentClimb, _agentSlope, _voxelSize, _layerMask};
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
  if (!_baked) return;
  GetWorld().Get<NavMeshService>().Remove(GetInstanceID());
  _baked = false;
}

void NavMeshSurface::SetAgentRadius(float radius) {
  if (CheckPositive(*this, radius, "agent radius")) _agentRadius = radius;
}

void NavMeshSurface::OnStart() {
  if (_buildOnStart && !_baked) BuildNavMesh();
}

void NavMeshSurface::OnOnEnable() {
  // A surface disabled after baking bakes again when it comes back.
  if (_wasBaked) BuildNavMesh();
}

void NavMeshSurface::OnOnDisable() {
  _wasBaked = _baked;
  RemoveData();
}

}  // namespace engine
