// Bullet shapes of colliders, poses of scene objects, and closest points on colliders.
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/physics/bullet_world_private.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

// A triangle mesh shape that owns its mesh.
class OwnedMeshShape final : public btBvhTriangleMeshShape {
 public:
  // Bases are built before members, so the Bullet shape reads `mesh.get()` while the parameter
  // still owns the mesh; only then does the mesh move into `_mesh`.
  explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
      : btBvhTriangleMeshShape(mesh.get(), true), _mesh(std::move(mesh)) {}

 private:
  // Bullet's shape keeps a bare pointer to its mesh and never deletes it, so the mesh has to live
  // as long as the shape.
  std::unique_ptr<btTriangleMesh> _mesh;
};

// A mirrored object has a negative scale; the absolute value keeps extents and radii from turning
// negative, so (-2, 1, 1) gives (2, 1, 1).
Vector3 AbsScale(const Collider& collider) {
  return glm::abs(collider.GetTransform().GetLossyScale());
}

// Sizes read from data skip the setters' checks: refuse bad ones here, where the shape is made.
float Size(const Collider& collider, float value, const char* what) {
  // NaN and infinity fail the first test, negatives the second; zero passes.
  if (std::isfinite(value) && value >= 0) return value;
  Log::Error("{}: {} {} is not a size; using 0", collider.GetPath(), what, value);
  return 0;
}

// Each axis is checked alone, so a bad y becomes 0 while x and z stay.
Vector3 Size(const Collider& collider, Vector3 value, const char* what) {
  return {Size(collider, value.x, what), Size(collider, value.y, what), Size(collider, value.z, what)};
}

}  // namespace

// A Bullet transform holds only rotation and position. Scale is left out here and multiplied into
// the shapes by MakeShape.
btTransform PoseOf(const SceneObject& object) {
  const Transform& t = object.GetTransform();
  return btTransform(ToBt(t.GetRotation()), ToBt(t.GetPosition()));
}

// Gives the pose that `ownerPose` must be multiplied by to reach the collider's world pose, with
// the collider's centre as the origin. With no rotation, an owner at x = 10 and a centre at world
// x = 12 give a local x of 2.
btTransform LocalPose(const Collider& collider, const btTransform& ownerPose) {
  const Transform& t = collider.GetTransform();
  btTransform world(ToBt(t.GetRotation()), ToBt(t.TransformPoint(collider.GetCenter())));
  return ownerPose.inverse() * world;
}

// The scale is baked into the shape's dimensions, so a shape fits only the scale it was made with
// and has to be made again when that changes.
std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider) {
  Vector3 scale = AbsScale(collider);
  if (auto* box = dynamic_cast<const BoxCollider*>(&collider))
    return std::make_unique<btBoxShape>(ToBt(Size(collider, box->GetSize(), "box size") * scale * 0.5f));
  // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) becomes 1.5.
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
    return std::make_unique<btSphereShape>(Size(collider, sphere->GetRadius(), "radius") *
                                           std::max({scale.x, scale.y, scale.z}));
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    int axis = std::clamp(capsule->GetDirection(), 0, 2);
    float radiusScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float radius = Size(collider, capsule->GetRadius(), "radius") * radiusScale;
    // Bullet's capsule height is the distance between the cap centres, without the caps. Height 2
    // and radius 0.5 at scale 1 leave 1; a height below twice the radius leaves 0, which is a
    // sphere.
    float cylinder =
        std::max(0.0f, Size(collider, capsule->GetHeight(), "height") * scale[axis] - 2 * radius);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
  if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
    const auto& vertices = mesh->GetVertices();
    const auto& triangles = mesh->GetTriangles();
    if (mesh->IsConvex() || triangles.size() < 3) {
      auto hull = std::make_unique<btConvexHullShape>();
      // `false` puts off the bounds update, which then runs once after the last point instead of
      // for each one.
      for (Vector3 v : vertices) hull->addPoint(ToBt(v * scale), false);
      hull->recalcLocalAabb();
      return hull;
    }
    auto triangleMesh = std::make_unique<btTriangleMesh>();
    // Every index is checked before the first triangle is added, because the vertex lookups below
    // have no bounds check.
    for (int index : triangles)
      if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
        Log::Error("{}: vertex index {} is outside the {} vertices; the mesh is left empty",
                   collider.GetPath(), index, vertices.size());
        return std::make_unique<btSphereShape>(0.0f);
      }
    // One or two indices left over at the end are ignored: 7 indices make 2 triangles.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
      triangleMesh->addTriangle(ToBt(vertices[static_cast<size_t>(triangles[i])] * scale),
                                ToBt(vertices[static_cast<size_t>(triangles[i + 1])] * scale),
                                ToBt(vertices[static_cast<size_t>(triangles[i + 2])] * scale));
    return std::make_unique<OwnedMeshShape>(std::move(triangleMesh));
  }
  return std::make_unique<btSphereShape>(0.0f);
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
  const Transform& t = GetTransform();
  Vector3 scale = glm::abs(t.GetLossyScale());
  Quaternion rotation = t.GetRotation();
  Vector3 center = t.TransformPoint(_center);
  // Undoes rotation and position but not scale, so `local` is in world units and is compared with
  // scaled sizes.
  Vector3 local = glm::inverse(rotation) * (point - center);
  if (auto* box = dynamic_cast<const BoxCollider*>(this)) {
    Vector3 half = box->GetSize() * scale * 0.5f;
    return center + rotation * glm::clamp(local, -half, half);
  }
  // A point within the radius of `core` is its own answer. Otherwise the length exceeds the
  // radius, so with a radius of 0 or more the division never meets zero.
  auto Round = [&](Vector3 core, float radius) {
    Vector3 d = point - core;
    float length = glm::length(d);
    return length <= radius ? point : core + d * (radius / length);
  };
  if (auto* sphere = dynamic_cast<const SphereCollider*>(this))
    return Round(center, sphere->GetRadius() * std::max({scale.x, scale.y, scale.z}));
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(this)) {
    int axis = std::clamp(capsule->GetDirection(), 0, 2);
    float radius = capsule->GetRadius() * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    // Half the segment between the cap centres. The nearest point on that segment acts as the
    // centre of a sphere, which turns the capsule into the sphere case.
    float half = std::max(0.0f, capsule->GetHeight() * scale[axis] * 0.5f - radius);
    Vector3 along(0);
    along[axis] = std::clamp(local[axis], -half, half);
    return Round(center + rotation * along, radius);
  }
  // Meshes: the closest point of the bounds.
  Bounds bounds = GetBounds();
  return glm::clamp(point, bounds.Min(), bounds.Max());
}

}  // namespace engine
