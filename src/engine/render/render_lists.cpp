#include "engine/render/render_lists.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"

namespace engine::render {

namespace {

int MeshOf(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Cylinder:
      return gl::kCylinderMesh;
    case PrimitiveShape::Plane:
      return gl::kPlaneMesh;
    case PrimitiveShape::Custom:
      return gl::kMeshCount;
    default:
      return gl::kRoundedMesh;
  }
}

Vector3 RadiusOf(const MeshRenderer& mesh, Vector3 half) {
  float smallest = std::min({half.x, half.y, half.z});
  switch (mesh.GetShape()) {
    case PrimitiveShape::Sphere:
      return half;
    case PrimitiveShape::Capsule: {
      float radius = std::min(half.x, half.z);
      return {half.x, std::min(radius, half.y), half.z};
    }
    case PrimitiveShape::Plane:
    case PrimitiveShape::Custom:
      return Vector3(0);
    default:
      return Vector3(std::clamp(mesh.GetRoundness(), 0.0f, smallest));
  }
}

}  // namespace

FrameLists Gather(const std::vector<Ref<MeshRenderer>>& meshes, Vector3 eye, bool interfacePass) {
  FrameLists lists;
  struct Transparent {
    float distance;
    size_t order;
    Batch batch;
  };
  std::vector<Transparent> transparent;
  for (const Ref<MeshRenderer>& ref : meshes) {
    MeshRenderer* mesh = ref.Get();
    if (!mesh || !mesh->IsActiveAndEnabled() || mesh->IsDrawnByInterface() != interfacePass) continue;
    const Transform& t = mesh->GetTransform();
    bool custom = mesh->GetShape() == PrimitiveShape::Custom;
    Mesh* built = custom ? mesh->GetMesh() : nullptr;
    if (custom && (!built || built->GetTriangles().empty())) continue;
    // A built mesh's vertices are scaled by the size itself, not by half of it.
    Vector3 half = glm::abs(mesh->GetSize() * t.GetLossyScale()) * (custom ? 1.0f : 0.5f);
    Vector3 radius = RadiusOf(*mesh, half);
    const Material* material = mesh->GetMaterial();
    Color color = material ? material->GetColor() : Color{};
    Vector2 offset = material ? material->GetOffset() : Vector2(0);
    Vector2 tiling = material ? material->GetTiling() : Vector2(1);
    gl::Instance instance;
    Vector3 position = t.GetPosition();
    instance.model = glm::translate(Matrix4(1), position) * glm::mat4_cast(t.GetRotation());
    instance.half = Vector4(half, tiling.x);
    instance.radius = Vector4(radius, tiling.y);
    instance.color = Vector4(color.r, color.g, color.b, color.a);
    instance.params =
        Vector4(material ? material->GetGlow() : 0, offset.x, offset.y, mesh->GetReceiveShadows() ? 1 : 0);
    Batch key{MeshOf(mesh->GetShape()),
              Ref<Mesh>(built),
              material ? MaterialTextureFile(material->GetTexture()) : std::string(),
              mesh->GetCastShadows(),
              {}};
    if (material && material->IsTransparent()) {
      key.instances.push_back(instance);
      transparent.push_back({glm::distance(position, eye), transparent.size(), std::move(key)});
      continue;
    }
    if (key.castsShadows) {
      float reach = custom ? built->GetRadius() * std::max({half.x, half.y, half.z}) : glm::length(half);
      Vector3 low = position - Vector3(reach), high = position + Vector3(reach);
      lists.casterMin = lists.anyCaster ? glm::min(lists.casterMin, low) : low;
      lists.casterMax = lists.anyCaster ? glm::max(lists.casterMax, high) : high;
      lists.anyCaster = true;
    }
    auto same = std::find_if(lists.opaque.begin(), lists.opaque.end(), [&](const Batch& b) {
      return b.mesh == key.mesh && b.custom == key.custom && b.texture == key.texture &&
             b.castsShadows == key.castsShadows;
    });
    if (same == lists.opaque.end()) same = lists.opaque.insert(lists.opaque.end(), std::move(key));
    same->instances.push_back(instance);
  }
  std::sort(transparent.begin(), transparent.end(), [](const Transparent& a, const Transparent& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
  });
  for (Transparent& t : transparent) {
    Batch* last = lists.transparent.empty() ? nullptr : &lists.transparent.back();
    if (last && last->mesh == t.batch.mesh && last->custom == t.batch.custom &&
        last->texture == t.batch.texture)
      last->instances.push_back(t.batch.instances[0]);
    else
      lists.transparent.push_back(std::move(t.batch));
  }
  return lists;
}

void UseCoarseMeshes(std::vector<Batch>& batches, const Matrix4& viewProjection, float pixelsPerUnit) {
  constexpr float kCoarsePixels = 6;
  size_t count = batches.size();
  for (size_t i = 0; i < count; ++i) {
    if (batches[i].mesh != gl::kRoundedMesh) continue;
    Batch coarse{gl::kRoundedCoarseMesh, {}, batches[i].texture, batches[i].castsShadows, {}};
    std::erase_if(batches[i].instances, [&](const gl::Instance& instance) {
      float w = (viewProjection * instance.model[3]).w;
      float rounding = std::max({instance.radius.x, instance.radius.y, instance.radius.z});
      if (w <= 0 || rounding * pixelsPerUnit / w >= kCoarsePixels) return false;
      coarse.instances.push_back(instance);
      return true;
    });
    if (!coarse.instances.empty()) batches.push_back(std::move(coarse));
  }
}

Matrix4 FitShadow(const FrameLists& lists, Vector3 toSun, const Matrix4& inverseViewProjection, float far) {
  if (!lists.anyCaster) return Matrix4(1);
  float reach = std::min(far, 35.0f);
  Vector3 low(1e30f), high(-1e30f);
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f}) {
      Vector4 n = inverseViewProjection * Vector4(x, y, -1, 1),
              f = inverseViewProjection * Vector4(x, y, 1, 1);
      Vector3 nearPoint = Vector3(n) / n.w, farPoint = Vector3(f) / f.w;
      Vector3 along = farPoint - nearPoint;
      float length = glm::length(along);
      Vector3 cut = length > reach ? nearPoint + along * (reach / length) : farPoint;
      low = glm::min(low, glm::min(nearPoint, cut));
      high = glm::max(high, glm::max(nearPoint, cut));
    }
  Vector3 boxLow = glm::max(low, lists.casterMin), boxHigh = glm::min(high, lists.casterMax);
  if (glm::any(glm::greaterThan(boxLow, boxHigh))) {
    boxLow = lists.casterMin;
    boxHigh = lists.casterMax;
  }
  Vector3 center = (boxLow + boxHigh) * 0.5f;
  float radius = std::max(glm::length(boxHigh - boxLow) * 0.5f, 0.5f);
  Vector3 up = std::abs(toSun.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  Matrix4 view = glm::lookAt(center + toSun * radius * 2.0f, center, up);
  // Casters outside the view box may still throw shadows into it: the depth range runs long.
  Matrix4 projection = glm::ortho(-radius, radius, -radius, radius, 0.01f, radius * 6.0f);
  return projection * view;
}

EdgeCells::EdgeCells(std::vector<uint8_t>& cells, const Matrix4& viewProjection, int width, int height)
    : cells(cells),
      viewProjection(viewProjection),
      width(width),
      height(height),
      columns((width + kEdgeCell - 1) / kEdgeCell),
      rows((height + kEdgeCell - 1) / kEdgeCell),
      // The eye as a point of four coordinates: where the view's rays meet (w = 0 for a parallel
      // view: the way towards the viewer).
      _eye(-(glm::inverse(viewProjection) * Vector4(0, 0, 1, 0))) {
  cells.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
}

namespace {

// The corners of the box from `low` to `high`, placed by `model`: corner i takes the high side
// along x, y and z where bits 0, 1 and 2 of i are set.
void Corners(const Matrix4& model, Vector3 low, Vector3 high, Vector3 (&corners)[8]) {
  for (int i = 0; i < 8; ++i) {
    Vector3 local((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z);
    corners[i] = Vector3(model * Vector4(local, 1));
  }
}

// Where what up to 64 points enclose shows on a picture of `size` pixels: its bounds in pixels,
// from the bottom left; false when all of it is behind the eye. Clipping at the eye leaves the
// points in front and where the lines between those in front and those behind cross.
bool ScreenBounds(const Matrix4& viewProjection, const Vector3* points, size_t count, Vector2 size,
                  Vector2& low, Vector2& high) {
  constexpr float kNear = 1e-4f;
  constexpr size_t kMost = 64;
  low = Vector2(1e30f);
  high = Vector2(-1e30f);
  bool any = false;
  auto add = [&](Vector4 clip) {
    Vector2 pixel = (Vector2(clip) / clip.w * 0.5f + 0.5f) * size;
    low = glm::min(low, pixel);
    high = glm::max(high, pixel);
    any = true;
  };
  Vector4 clips[kMost];
  count = std::min(count, kMost);
  for (size_t i = 0; i < count; ++i) clips[i] = viewProjection * Vector4(points[i], 1);
  for (size_t i = 0; i < count; ++i) {
    if (clips[i].w >= kNear) {
      add(clips[i]);
      continue;
    }
    for (size_t k = 0; k < count; ++k)
      if (clips[k].w >= kNear)
        add(glm::mix(clips[i], clips[k], (kNear - clips[i].w) / (clips[k].w - clips[i].w)));
  }
  return any && low.x <= high.x && low.y <= high.y;
}

}  // namespace

bool EdgeCells::Span(const Vector3* points, size_t count, Rect& span) const {
  Vector2 low, high;
  if (!ScreenBounds(viewProjection, points, std::min<size_t>(count, 8), Vector2(width, height), low, high))
    return false;
  constexpr float kReach = 3;  // the filter changes the pixels on both sides of an edge
  low -= kReach;
  high += kReach;
  if (high.x < 0 || high.y < 0 || low.x >= static_cast<float>(width) || low.y >= static_cast<float>(height))
    return false;
  auto cell = [](float v, int count) {
    return std::clamp(static_cast<int>(std::min(v, 1e8f)) / kEdgeCell, 0, count - 1);
  };
  span = {cell(std::max(low.x, 0.0f), columns), cell(std::max(low.y, 0.0f), rows), cell(high.x, columns),
          cell(high.y, rows)};
  return true;
}

void EdgeCells::Fill(const Rect& span) {
  for (int y = span.y0; y <= span.y1; ++y)
    std::fill_n(cells.begin() + static_cast<std::ptrdiff_t>(y * columns + span.x0), span.x1 - span.x0 + 1,
                uint8_t{1});
}

void EdgeCells::Reach(const Rect& span) {
  bool none = reached.x1 < reached.x0;
  reached = {none ? span.x0 : std::min(reached.x0, span.x0), none ? span.y0 : std::min(reached.y0, span.y0),
             none ? span.x1 : std::max(reached.x1, span.x1), none ? span.y1 : std::max(reached.y1, span.y1)};
}

void EdgeCells::Mark(const Vector3* points, size_t count) {
  if (Rect span; Span(points, count, span)) {
    Fill(span);
    Reach(span);
  }
}

void EdgeCells::Box(const Matrix4& model, Vector3 half) {
  Vector3 corners[8];
  Corners(model, -half, half, corners);
  Mark(corners, 8);
}

void EdgeCells::RoundedBox(const Matrix4& model, Vector3 half, Vector3 radius) {
  Vector3 corners[8];
  Corners(model, -half, half, corners);
  Rect whole;
  if (!Span(corners, 8, whole)) return;
  Reach(whole);
  // A shape a few cells across is marked whole: its edges would fill it anyway.
  constexpr int kSmall = 4;
  if (whole.x1 - whole.x0 < kSmall || whole.y1 - whole.y0 < kSmall) {
    Fill(whole);
    return;
  }
  // The surface lies within `radius` of the core box; its outline and its creases lie within
  // `radius` of the core's twelve edges, and its faces between them are flat.
  radius = glm::max(radius, Vector3(0));
  Vector3 core = glm::max(half - radius, Vector3(0));
  for (int axis = 0; axis < 3; ++axis) {
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float su : {-1.0f, 1.0f})
      for (float sv : {-1.0f, 1.0f}) {
        Vector3 from(0);
        from[u] = su * core[u];
        from[v] = sv * core[v];
        from[axis] = -core[axis];
        Vector3 to = from;
        to[axis] = core[axis];
        Vector3 ends[2] = {Vector3(model * Vector4(from, 1)), Vector3(model * Vector4(to, 1))};
        Vector3 normalU(0), normalV(0);
        normalU[u] = su;
        normalV[v] = sv;
        if (!ShowsEdge(ends, glm::mat3(model) * normalU, glm::mat3(model) * normalV, radius[u], radius[v]))
          continue;
        Rect along;
        int pieces = 1;
        if (Span(ends, 2, along))
          pieces = std::clamp(std::max(along.x1 - along.x0, along.y1 - along.y0), 1, 128);
        // Pieces about a cell long on the screen, each widened by the radius around the edge.
        for (int i = 0; i < pieces; ++i) {
          Vector3 low = from - radius, high = from + radius;
          low[axis] = glm::mix(-core[axis], core[axis], static_cast<float>(i) / static_cast<float>(pieces));
          high[axis] =
              glm::mix(-core[axis], core[axis], static_cast<float>(i + 1) / static_cast<float>(pieces));
          low[axis] -= i == 0 ? radius[axis] : 0;
          high[axis] += i + 1 == pieces ? radius[axis] : 0;
          Corners(model, low, high, corners);
          Mark(corners, 8);
        }
      }
  }
}

bool EdgeCells::Pixel(Vector3 point, Vector2& pixel) const {
  Vector4 clip = viewProjection * Vector4(point, 1);
  if (clip.w < 1e-4f) return false;
  pixel = (Vector2(clip) / clip.w * 0.5f + 0.5f) * Vector2(width, height);
  return true;
}

bool EdgeCells::ShowsEdge(const Vector3 (&ends)[2], Vector3 normalU, Vector3 normalV, float radiusU,
                          float radiusV) const {
  // A point of the band at angle t from face U faces the eye by cos t·a + sin t·b − r·w, with
  // a and b the faces' normals against the way to the eye (w = 0 for a parallel view).
  float narrow = std::min(radiusU, radiusV), wide = std::max(radiusU, radiusV);
  bool facing = true, away = true;
  for (const Vector3& end : ends) {
    Vector3 toEye = Vector3(_eye) - end * _eye.w;
    float a = glm::dot(normalU, toEye), b = glm::dot(normalV, toEye);
    facing = facing && std::min(a, b) > wide * _eye.w;
    float most = a >= 0 && b >= 0 ? std::hypot(a, b) : std::max(a, b);
    away = away && most < narrow * _eye.w;
  }
  if (away) return false;    // behind the shape's own front
  if (!facing) return true;  // its outline runs along it
  // Facing the eye all along, the band shades smoothly from one face to the other, unless it is
  // so narrow on the screen that it shows as a crease.
  constexpr float kSmooth = 4;  // pixels across
  for (const Vector3& end : ends) {
    Vector2 onU, onV;
    if (!Pixel(end + normalU * radiusU, onU) || !Pixel(end + normalV * radiusV, onV) ||
        glm::distance(onU, onV) < kSmooth)
      return true;
  }
  return false;
}

void EdgeCells::Batches(const std::vector<Batch>& batches) {
  for (const Batch& batch : batches) {
    const Mesh* custom = batch.custom.Get();
    for (const gl::Instance& instance : batch.instances) {
      Vector3 half(instance.half);
      if (custom) {
        // A built mesh's vertices reach its radius times its size from the middle.
        Vector3 reach(custom->GetRadius() * std::max({half.x, half.y, half.z}));
        Box(glm::translate(Matrix4(1), Vector3(instance.model[3])), reach);
      } else if (batch.mesh == gl::kCylinderMesh) {
        Box(instance.model, half);
      } else {
        RoundedBox(instance.model, half, Vector3(instance.radius));
      }
    }
  }
}

void EdgeCells::Lines(const std::vector<gl::LineVertex>& vertices, size_t group) {
  group = std::clamp<size_t>(group, 1, 3);
  for (size_t i = 0; i + group <= vertices.size(); i += group) {
    Vector3 points[3];
    for (size_t k = 0; k < group; ++k)
      points[k] = {vertices[i + k].position[0], vertices[i + k].position[1], vertices[i + k].position[2]};
    Mark(points, group);
  }
}

namespace {

// What is left of a convex polygon on one side of the plane where coordinate `axis` is `bound`.
void ClipPolygon(std::vector<Vector3>& polygon, int axis, float bound, bool keepBelow,
                 std::vector<Vector3>& scratch) {
  scratch.clear();
  auto inside = [&](const Vector3& p) { return keepBelow ? p[axis] <= bound : p[axis] >= bound; };
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vector3& a = polygon[i];
    const Vector3& b = polygon[(i + 1) % polygon.size()];
    if (inside(a)) scratch.push_back(a);
    if (inside(a) != inside(b)) scratch.push_back(glm::mix(a, b, (bound - a[axis]) / (b[axis] - a[axis])));
  }
  polygon.swap(scratch);
}

}  // namespace

void SplitShadowReceivers(std::vector<Batch>& batches, const Matrix4& lightViewProjection, float reach,
                          const Matrix4& viewProjection, int width, int height) {
  // Boxes in the sun's clip space. Its projection is parallel, so corners map straight there;
  // the farther a point is from the sun, the greater its z.
  struct Placed {
    size_t batch, instance;
    Vector3 corners[8];
    Vector3 low, high;
  };
  std::vector<Placed> casters, receivers;
  for (size_t b = 0; b < batches.size(); ++b) {
    const Batch& batch = batches[b];
    const Mesh* custom = batch.custom.Get();
    if (batch.mesh == gl::kMeshCount && !custom) continue;
    for (size_t i = 0; i < batch.instances.size(); ++i) {
      const gl::Instance& instance = batch.instances[i];
      bool receives = instance.params.w > 0.5f && !custom;  // a built mesh may shadow itself
      if (!batch.castsShadows && !receives) continue;
      Placed placed{b, i, {}, Vector3(1e30f), Vector3(-1e30f)};
      Vector3 half(instance.half);
      if (batch.mesh == gl::kPlaneMesh) half.y = 0;  // a plane lies in its middle
      if (custom) {
        // A built mesh's vertices reach its radius times its size from the middle.
        Vector3 around(custom->GetRadius() * std::max({half.x, half.y, half.z}));
        Corners(lightViewProjection * glm::translate(Matrix4(1), Vector3(instance.model[3])), -around, around,
                placed.corners);
      } else {
        Corners(lightViewProjection * instance.model, -half, half, placed.corners);
      }
      for (const Vector3& corner : placed.corners) {
        placed.low = glm::min(placed.low, corner);
        placed.high = glm::max(placed.high, corner);
      }
      if (batch.castsShadows) casters.push_back(placed);
      if (receives) receivers.push_back(placed);
    }
  }

  // From the sun's clip space to the camera's, for the pixels a part of a receiver covers.
  Matrix4 toView = viewProjection * glm::inverse(lightViewProjection);
  Vector2 size(static_cast<float>(width), static_cast<float>(height));
  auto pixels = [&](Vector2 low, Vector2 high) {
    return PixelBox{std::clamp(static_cast<int>(std::floor(std::max(low.x, -1e8f))) - 1, 0, width),
                    std::clamp(static_cast<int>(std::floor(std::max(low.y, -1e8f))) - 1, 0, height),
                    std::clamp(static_cast<int>(std::ceil(std::min(high.x, 1e8f))) + 1, 0, width),
                    std::clamp(static_cast<int>(std::ceil(std::min(high.y, 1e8f))) + 1, 0, height)};
  };
  // The faces of a box by their corners, in order around each, with their outward axis and side.
  constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  // The way to the sun, as long as a step of 1 in the sun's z.
  Vector3 toSun = Vector3(glm::inverse(lightViewProjection) * Vector4(0, 0, -1, 0));
  float zPerMetre = 1 / std::max(glm::length(toSun), 1e-6f);
  std::vector<Vector3> polygon, scratch, part;
  // Per batch, the instances that move out of it: to its batch without shadows, or alone.
  std::vector<std::vector<bool>> moving(batches.size());
  std::vector<Batch> moved;
  std::vector<int> unshadowedOf(batches.size(), -1);
  // Drawn in two parts, a shape is set up twice: worth it when the taps are left out of a
  // quarter of it or more. A small one is left as it is.
  auto count = [](const PixelBox& box) {
    return box.Empty() ? 0 : int64_t{box.x1 - box.x0} * int64_t{box.y1 - box.y0};
  };
  constexpr int64_t kSmall = 64 * 64;
  for (const Placed& receiver : receivers) {
    Vector2 wholeLow, wholeHigh;
    if (!ScreenBounds(toView, receiver.corners, 8, size, wholeLow, wholeHigh)) continue;
    PixelBox whole = pixels(wholeLow, wholeHigh);
    if (count(whole) < kSmall) continue;
    const gl::Instance& instance = batches[receiver.batch].instances[receiver.instance];
    // Only what faces the sun is lit by it, and so only there does a shadow show. Sunlight
    // comes into the shape's box through the faces that face the sun. Where the box is
    // rounded, a ray that meets the shape meets it within the rounding around an edge or a
    // corner of the box, under 2·√3 radii on from where it came in: along the sun's z.
    glm::mat3 axes(instance.model);
    float rounding = std::max({instance.radius.x, instance.radius.y, instance.radius.z, 0.0f});
    float travel = 2 * std::sqrt(3.0f) * rounding * zPerMetre;
    Vector2 low(1e30f), high(-1e30f);
    bool reached = false;
    for (const Placed& caster : casters) {
      if (caster.batch == receiver.batch && caster.instance == receiver.instance) continue;
      // A caster wholly farther from the sun than the receiver, or beside it, shadows none of it.
      Vector2 from = Vector2(caster.low) - reach, to = Vector2(caster.high) + reach;
      if (caster.low.z >= receiver.high.z || from.x > receiver.high.x || to.x < receiver.low.x ||
          from.y > receiver.high.y || to.y < receiver.low.y)
        continue;
      // The receiver's sunlit faces within the column of shade that the caster's bounds throw,
      // and on along the sun's z as far as a ray may go on to the shape.
      for (int f = 0; f < 6; ++f) {
        Vector3 outward = axes[f / 2] * (f % 2 ? 1.0f : -1.0f);
        if (glm::dot(outward, toSun) <= 0) continue;
        const int* face = kFaces[f];
        polygon.assign({receiver.corners[face[0]], receiver.corners[face[1]], receiver.corners[face[2]],
                        receiver.corners[face[3]]});
        ClipPolygon(polygon, 0, from.x, false, scratch);
        ClipPolygon(polygon, 0, to.x, true, scratch);
        ClipPolygon(polygon, 1, from.y, false, scratch);
        ClipPolygon(polygon, 1, to.y, true, scratch);
        ClipPolygon(polygon, 2, caster.low.z - travel, false, scratch);  // behind its nearest point
        part.assign(polygon.begin(), polygon.end());
        for (const Vector3& point : polygon) part.push_back(point + Vector3(0, 0, travel));
        Vector2 partLow, partHigh;
        if (!ScreenBounds(toView, part.data(), part.size(), size, partLow, partHigh)) continue;
        low = glm::min(low, partLow);
        high = glm::max(high, partHigh);
        reached = true;
      }
    }
    PixelBox area = reached ? pixels(low, high) : PixelBox{};
    area = {std::max(area.x0, whole.x0), std::max(area.y0, whole.y0), std::min(area.x1, whole.x1),
            std::min(area.y1, whole.y1)};
    if (!area.Empty() && count(area) * 4 > count(whole) * 3) continue;
    const Batch& from = batches[receiver.batch];
    std::vector<bool>& out = moving[receiver.batch];
    out.resize(from.instances.size());
    out[receiver.instance] = true;
    if (area.Empty()) {
      int& index = unshadowedOf[receiver.batch];
      if (index < 0) {
        index = static_cast<int>(moved.size());
        moved.push_back({from.mesh, {}, from.texture, from.castsShadows, {}, false, {}});
      }
      moved[static_cast<size_t>(index)].instances.push_back(instance);
    } else {
      moved.push_back({from.mesh, {}, from.texture, from.castsShadows, {instance}, true, area});
    }
  }
  for (size_t b = 0; b < batches.size(); ++b) {
    if (moving[b].empty()) continue;
    size_t i = 0;
    std::erase_if(batches[b].instances, [&](const gl::Instance&) { return moving[b][i++]; });
  }
  for (Batch& batch : moved) batches.push_back(std::move(batch));
}

}  // namespace engine::render
