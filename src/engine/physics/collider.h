// Colliders: the shapes of a body, or static shapes when no Rigidbody is on the object or above.
//
// A collider joins the nearest Rigidbody on its object or its parents; the object's scale applies
// to its size. A trigger takes part in no collision and reports what enters and leaves it.
// Sizes are local metres; invalid sizes (negative, non-finite) are refused with a logged error.
#pragma once

#include <vector>

#include "engine/base/data_asset.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {

template <class T>
class TypeBuilder;
struct BodyEntry;

/// Surface settings shared by colliders. Friction 0 to 1 and more; bounciness 0 to 1.
class PhysicMaterial final : public DataAsset {
 public:
  static void Describe(TypeBuilder<PhysicMaterial>& type);
  float friction = 0.6f;
  float bounciness = 0;
};

struct Bounds {
  Vector3 center{0};
  Vector3 extents{0};
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }
};

class Collider : public Component {
 public:
  static void Describe(TypeBuilder<Collider>& type);

  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  Vector3 GetCenter() const { return _center; }
  void SetCenter(Vector3 center);
  /// The material's values when one is set, else the collider's own.
  float GetFriction() const;
  void SetFriction(float friction);
  float GetBounciness() const;
  void SetBounciness(float bounciness);
  PhysicMaterial* GetMaterial() const { return _material.Get(); }
  void SetMaterial(PhysicMaterial* material);

  /// The body this collider belongs to, or null for a static collider.
  Rigidbody* GetAttachedRigidbody() const;
  /// World-space axis-aligned bounds (zero extents at the object's position when not in physics).
  Bounds GetBounds() const;
  /// The point of this collider closest to `point`; `point` itself when it is inside.
  Vector3 ClosestPoint(Vector3 point) const;

  /// The simulation's record of this collider's body (null while it is not simulated).
  BodyEntry* Entry() const;
  int ShapeVersion() const { return _shapeVersion; }

 protected:
  Collider() = default;
  void OnOnEnable() override;
  void OnOnDisable() override;
  void OnOnDestroy() override;
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct BodyEntry;
  friend struct PhysicsImpl;
  bool _isTrigger = false;
  Vector3 _center{0};
  float _friction = 0.6f;
  float _bounciness = 0;
  Ref<PhysicMaterial> _material;
  BodyEntry* _entry = nullptr;
  int _shapeVersion = 0;
};

class BoxCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<BoxCollider>& type);
  Vector3 GetSize() const { return _size; }
  void SetSize(Vector3 size);

 private:
  Vector3 _size{1};
};

class SphereCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<SphereCollider>& type);
  float GetRadius() const { return _radius; }
  void SetRadius(float radius);

 private:
  float _radius = 0.5f;
};

/// A capsule along local axis `direction` (0 X, 1 Y, 2 Z); `height` includes both caps.
class CapsuleCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<CapsuleCollider>& type);
  float GetRadius() const { return _radius; }
  void SetRadius(float radius);
  float GetHeight() const { return _height; }
  void SetHeight(float height);
  int GetDirection() const { return _direction; }
  void SetDirection(int axis);

 private:
  float _radius = 0.5f;
  float _height = 2;
  int _direction = 1;
};

/// A convex hull of `vertices`, or (not convex) a triangle mesh for static and kinematic objects;
/// `triangles` holds three vertex indices per triangle.
class MeshCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<MeshCollider>& type);
  bool IsConvex() const { return _convex; }
  void SetConvex(bool convex);
  const std::vector<Vector3>& GetVertices() const { return _vertices; }
  const std::vector<int>& GetTriangles() const { return _triangles; }
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

 private:
  bool _convex = false;
  std::vector<Vector3> _vertices;
  std::vector<int> _triangles;
};

}  // namespace engine
