/*
 * Turns a world's colliders and links into a mesh that Detour can search. Collider triangles are
 * gathered into one soup, voxelised and reduced to polygons by Recast, then packed with the links
 * into a single Detour tile. Cell sizes come from the agent's dimensions, and the same
 * configuration must serve both the Recast and the Detour steps. The links are collected only once
 * polygons exist, and they write their costs and records into the result that the tile's link ids
 * refer to. Each failing step sets an error text and yields null.
 */
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/navigation/nav_mesh_private.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Set on walkable polygons and on every link; the query filter includes only this flag, so a
// polygon left with 0 is never entered.
constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxCells = 4096;  // along one side of the bake grid
// Detour's own limit for vertices in a polygon; dtCreateNavMeshData refuses a larger number.
constexpr int kVertsPerPoly = 6;

// Recast's intermediate results, freed together.
struct Stages {
  // The struct owns these pointers and its destructor frees them on every return path. Pass it by
  // reference, since a copy would free them a second time.
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polys = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  ~Stages() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

// Keeps static colliders and those on kinematic bodies. Bodies moved by the simulation are left
// out, as the mesh would keep their shape where they stood at bake time.
bool Included(const Collider& collider, uint32_t layerMask) {
  if (!collider.IsActiveAndEnabled() || collider.IsTrigger()) return false;
  if (!(layerMask & (1u << collider.GetSceneObject().GetLayer()))) return false;
  const Rigidbody* body = collider.GetAttachedRigidbody();
  return !body || body->IsKinematic();
}

// Does not filter by state: both callers test IsActiveAndEnabled themselves.
template <class T>
std::vector<T*> Gather(World& world) {
  std::vector<T*> found;
  for (SceneObject* root : world.AllRoots()) root->GetComponentsInChildren<T>(found);
  return found;
}

rcConfig MakeConfig(const BakeSettings& s, const TriangleSoup& soup) {
  rcConfig config{};
  // A voxel size of 0 means automatic: radius 0.5 gives cells of about 0.167 m, while radius 0.1
  // is held at 0.05 m.
  config.cs = s.voxelSize > 0 ? s.voxelSize : std::max(0.05f, s.agentRadius / 3);
  config.ch = config.cs * 0.5f;
  config.walkableSlopeAngle = std::clamp(s.agentSlope, 0.0f, 89.9f);
  // Rounding always goes against the agent: height and radius up, climb down. With cells about
  // 0.083 m high, a climb of 0.4 m is 4.8 cells and becomes 4, so no step higher than allowed gets
  // through.
  config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(s.agentClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / config.cs));
  config.maxEdgeLen = static_cast<int>(12 / config.cs);
  config.maxSimplificationError = 1.3f;
  config.minRegionArea = 8 * 8;
  config.mergeRegionArea = 20 * 20;
  config.maxVertsPerPoly = kVertsPerPoly;
  config.detailSampleDist = config.cs * 6;
  config.detailSampleMaxError = config.ch;
  rcCalcBounds(soup.vertices.data(), soup.VertexCount(), config.bmin, config.bmax);
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  return config;
}

bool BuildPolygons(rcContext& ctx, const rcConfig& c, const TriangleSoup& soup, Stages& st) {
  // Starts as 0, Recast's unwalkable area; the marking step below changes only triangles within
  // the slope limit.
  std::vector<unsigned char> areas(static_cast<size_t>(soup.TriangleCount()), 0);
  if (!rcCreateHeightfield(&ctx, *st.solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return false;
  rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, soup.vertices.data(), soup.VertexCount(),
                          soup.triangles.data(), soup.TriangleCount(), areas.data());
  if (!rcRasterizeTriangles(&ctx, soup.vertices.data(), soup.VertexCount(), soup.triangles.data(),
                            areas.data(), soup.TriangleCount(), *st.solid, c.walkableClimb))
    return false;
  // The order matters: low obstacles are first made walkable so agents can step over them, then
  // ledges and spans with too little headroom are taken out again.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *st.solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *st.solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *st.solid);
  // Each stage reads what the one before produced, and the chain stops at the first failure.
  // Erosion comes before the regions, so polygons already keep an agent radius away from walls and
  // edges and paths can treat the agent as a point.
  return rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *st.solid, *st.compact) &&
         rcErodeWalkableArea(&ctx, c.walkableRadius, *st.compact) &&
         rcBuildDistanceField(&ctx, *st.compact) &&
         rcBuildRegions(&ctx, *st.compact, 0, c.minRegionArea, c.mergeRegionArea) &&
         rcBuildContours(&ctx, *st.compact, c.maxSimplificationError, c.maxEdgeLen, *st.contours) &&
         rcBuildPolyMesh(&ctx, *st.contours, c.maxVertsPerPoly, *st.polys) &&
         rcBuildPolyMeshDetail(&ctx, *st.polys, *st.compact, c.detailSampleDist, c.detailSampleMaxError,
                               *st.detail);
}

// Off-mesh connections in Detour's layout; links of one cost share an area whose cost is theirs.
struct LinkArrays {
  std::vector<float> verts, radii;
  std::vector<unsigned short> flags;
  std::vector<unsigned char> areas, directions;
  std::vector<unsigned int> ids;
};

// Fills the arrays for Detour and, in step with them, `data.links` and the filter's area costs.
LinkArrays CollectLinks(World& world, const BakeSettings& s, float cell, NavMeshData& data) {
  LinkArrays out;
  std::map<float, unsigned char> areaOfCost;
  for (NavMeshLink* link : Gather<NavMeshLink>(world)) {
    if (!link->IsActiveAndEnabled()) continue;
    // The size is read before the insertion, so numbering starts at 1 and leaves area 0 to the
    // ground. Links costing 1, 3 and 1 get areas 1, 2 and 1.
    auto [it, added] =
        areaOfCost.try_emplace(link->GetCost(), static_cast<unsigned char>(areaOfCost.size() + 1));
    if (it->second >= DT_MAX_AREAS) it->second = DT_MAX_AREAS - 1;  // past 62 costs, the last one is shared
    data.filter.setAreaCost(it->second, link->GetCost());
    BakedLink baked{link, link->GetKind(), link->GetWorldStart(), link->GetWorldEnd()};
    out.verts.insert(out.verts.end(),
                     {baked.start.x, baked.start.y, baked.start.z, baked.end.x, baked.end.y, baked.end.z});
    // The ends must reach the mesh, which stops an agent radius short of every edge.
    out.radii.push_back(std::max(link->GetWidth() * 0.5f, s.agentRadius + 2 * cell));
    out.flags.push_back(kWalkFlag);
    out.areas.push_back(it->second);
    out.directions.push_back(link->IsBidirectional() ? DT_OFFMESH_CON_BIDIR : 0);
    // Taken before the push below, so the id is the link's index in `data.links`.
    out.ids.push_back(static_cast<unsigned int>(data.links.size()));
    data.links.push_back(baked);
  }
  return out;
}

bool MakeDetour(const rcConfig& c, const BakeSettings& s, Stages& st, const LinkArrays& links,
                NavMeshData& data) {
  for (int i = 0; i < st.polys->npolys; ++i) {
    // The flag is set first because the next line overwrites the area it tests. Ground moves from
    // Recast's walkable area to 0, the area given cost 1, which keeps it apart from the areas used
    // by links.
    st.polys->flags[i] = st.polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    if (st.polys->areas[i] == RC_WALKABLE_AREA) st.polys->areas[i] = 0;
  }
  dtNavMeshCreateParams params{};
  params.verts = st.polys->verts;
  params.vertCount = st.polys->nverts;
  params.polys = st.polys->polys;
  params.polyAreas = st.polys->areas;
  params.polyFlags = st.polys->flags;
  params.polyCount = st.polys->npolys;
  params.nvp = st.polys->nvp;
  params.detailMeshes = st.detail->meshes;
  params.detailVerts = st.detail->verts;
  params.detailVertsCount = st.detail->nverts;
  params.detailTris = st.detail->tris;
  params.detailTriCount = st.detail->ntris;
  // With no links these pointers may be null; the count of 0 below keeps them from being read.
  params.offMeshConVerts = links.verts.data();
  params.offMeshConRad = links.radii.data();
  params.offMeshConFlags = links.flags.data();
  params.offMeshConAreas = links.areas.data();
  params.offMeshConDir = links.directions.data();
  params.offMeshConUserID = links.ids.data();
  params.offMeshConCount = static_cast<int>(links.ids.size());
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, st.polys->bmin);
  rcVcopy(params.bmax, st.polys->bmax);
  params.cs = c.cs;
  params.ch = c.ch;
  params.buildBvTree = true;
  unsigned char* bytes = nullptr;
  int size = 0;
  // Copies everything into one block from `bytes`, so the Recast stages can be freed afterwards.
  if (!dtCreateNavMeshData(&params, &bytes, &size)) return false;
  data.mesh = dtAllocNavMesh();
  data.query = dtAllocNavMeshQuery();
  // DT_TILE_FREE_DATA hands `bytes` to the mesh only when init succeeds; on failure they still
  // belong to this function and are freed here.
  if (dtStatusFailed(data.mesh->init(bytes, size, DT_TILE_FREE_DATA))) {
    dtFree(bytes);
    return false;
  }
  return dtStatusSucceed(data.query->init(data.mesh, 2048));
}

}  // namespace

// Builds a result but does not register it with the service; `surfaceId` is left at its default.
std::shared_ptr<NavMeshData> BakeNavMesh(World& world, const BakeSettings& settings, std::string& error) {
  TriangleSoup soup;
  for (Collider* collider : Gather<Collider>(world))
    if (Included(*collider, settings.layerMask)) AppendColliderTriangles(*collider, soup);
  if (soup.TriangleCount() == 0) {
    error = "no colliders to bake on the surface's layers";
    return nullptr;
  }
  rcConfig config = MakeConfig(settings, soup);
  // Only the vertical bounds change, so the grid width and height already computed stay right.
  config.bmin[1] -= 1;
  config.bmax[1] += settings.agentHeight;
  // Checked before the heightfield is allocated, since its memory grows with width times height.
  // At 0.167 m a cell, 4096 cells are about 683 m a side.
  if (config.width > kMaxCells || config.height > kMaxCells) {
    error = "the scene spans more than 4096 cells; raise the voxel size";
    return nullptr;
  }
  rcContext ctx(false);
  Stages stages;
  if (!BuildPolygons(ctx, config, soup, stages)) {
    error = "the walkable surface could not be built";
    return nullptr;
  }
  if (stages.polys->npolys == 0) {
    error = "found no floor an agent of this size can stand on";
    return nullptr;
  }
  auto data = std::make_shared<NavMeshData>();
  data->agentRadius = settings.agentRadius;
  data->agentHeight = settings.agentHeight;
  data->filter.setIncludeFlags(kWalkFlag);
  data->filter.setAreaCost(0, 1);
  LinkArrays links = CollectLinks(world, settings, config.cs, *data);
  if (!MakeDetour(config, settings, stages, links, *data)) {
    error = "the mesh could not be stored";
    return nullptr;
  }
  return data;
}

}  // namespace engine
