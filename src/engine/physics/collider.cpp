/*
 * Takes changes to a collider's settings and passes them on to the physics world. Setters that
 * affect the built body store their value and, through ShapeChanged, raise a version and mark the
 * topology dirty, without rebuilding on the spot. The next Entry call on an enabled collider runs
 * PhysicsImpl::Rebuild, which compares versions and remakes stale bodies, so the attached body and
 * the bounds are read through Entry first. Enabling and disabling add the collider to and remove
 * it from the map that Rebuild groups by.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/physics/bullet_world_private.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

PhysicsImpl& ImplOf(const Component& c) {
  return c.GetWorld().Get<PhysicsWorld>().Impl();
}

// NaN and infinity fail isfinite and are refused along with negatives; 0 passes. On false the
// callers return before storing, so the old value stays in force.
bool CheckSize(const Component& c, float value, const char* what) {
  if (std::isfinite(value) && value >= 0) return true;
  Log::Error("{}: refused {} {}; it must be 0 or more", c.GetPath(), what, value);
  return false;
}

}  // namespace

BodyEntry* Collider::Entry() const {
  // A collider added this frame joins the simulation on first use.
  if (IsActiveAndEnabled()) ImplOf(*this).Rebuild();
  return _entry;
}

// The version rises even while the collider is disabled, so an entry built from the old shape no
// longer matches in Rebuild. The dirty flag can wait in that case, since OnOnEnable sets it.
void Collider::ShapeChanged() {
  ++_shapeVersion;
  if (IsActiveAndEnabled()) ImplOf(*this).topologyDirty = true;
}

void Collider::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  if (IsActiveAndEnabled()) ImplOf(*this).ForgetCollider(*this);
  _isTrigger = trigger;
  ShapeChanged();
}
void Collider::SetCenter(Vector3 center) {
  if (!std::isfinite(center.x + center.y + center.z)) {
    Log::Error("{}: refused a non-finite collider centre", GetPath());
    return;
  }
  _center = center;
  ShapeChanged();
}
float Collider::GetFriction() const {
  return _material ? _material->friction : _friction;
}
// BuildEntry reads no collider's friction, so no rebuild is asked for here. Bounciness differs: it
// decides the entry's bouncy flag, which is worked out while building.
void Collider::SetFriction(float friction) {
  _friction = friction;
}
float Collider::GetBounciness() const {
  return _material ? _material->bounciness : _bounciness;
}
void Collider::SetBounciness(float bounciness) {
  _bounciness = bounciness;
  ShapeChanged();
}
void Collider::SetMaterial(PhysicMaterial* material) {
  _material = material;
  ShapeChanged();
}

// Entry() may rebuild and replace _entry, so the call must come before the field is read. Null
// also comes back for a collider that is not simulated.
Rigidbody* Collider::GetAttachedRigidbody() const {
  return Entry() ? _entry->body : nullptr;
}

Bounds Collider::GetBounds() const {
  btCollisionObject* object = nullptr;
  const btCollisionShape* shape = nullptr;
  btTransform pose;
  if (Entry()) {
    if (_isTrigger) {
      for (const TriggerObject& t : _entry->triggers)
        if (t.collider == this)
          object = t.object.get(), shape = t.shape.get(), pose = object->getWorldTransform();
    } else if (_entry->rigid) {
      // solids, shapes and the compound's children share one index, because BuildEntry fills them
      // in the same order. The body's frame sits at the centre of mass and the child transforms
      // are relative to it, so their product is the shape's world pose.
      for (size_t i = 0; i < _entry->solids.size(); ++i)
        if (_entry->solids[i] == this) {
          shape = _entry->shapes[i].get();
          pose =
              _entry->rigid->getWorldTransform() * _entry->compound->getChildTransform(static_cast<int>(i));
        }
    }
  }
  if (!shape) return {GetTransform().GetPosition(), Vector3(0)};
  btVector3 low, high;
  shape->getAabb(pose, low, high);
  // Corners (0, 0, 0) and (2, 4, 6) give centre (1, 2, 3) and extents (1, 2, 3), half the size.
  Bounds bounds{FromBt((low + high) * 0.5f), FromBt((high - low) * 0.5f)};
  return bounds;
}

void Collider::OnOnEnable() {
  PhysicsImpl& impl = ImplOf(*this);
  impl.colliders[GetInstanceID()] = this;
  impl.topologyDirty = true;
  Physics::Install(GetWorld());
}
// The order matters: Rebuild groups what is in the colliders map and returns at once unless the
// topology is dirty, so the erase and the flag must both precede it.
void Collider::OnOnDisable() {
  PhysicsImpl& impl = ImplOf(*this);
  impl.ForgetCollider(*this);
  impl.colliders.erase(GetInstanceID());
  impl.topologyDirty = true;
  // The entry must not keep pointing at a collider that may be freed before the next step.
  if (!GetWorld().IsQuitting()) impl.Rebuild();
}
void Collider::OnOnDestroy() {}

// All three axes are checked before the store, so one bad axis leaves the whole old size in place;
// the first bad one ends the check and is the only one logged.
void BoxCollider::SetSize(Vector3 size) {
  if (!CheckSize(*this, size.x, "size x") || !CheckSize(*this, size.y, "size y") ||
      !CheckSize(*this, size.z, "size z"))
    return;
  _size = size;
  ShapeChanged();
}
void SphereCollider::SetRadius(float radius) {
  if (!CheckSize(*this, radius, "radius")) return;
  _radius = radius;
  ShapeChanged();
}
void CapsuleCollider::SetRadius(float radius) {
  if (!CheckSize(*this, radius, "radius")) return;
  _radius = radius;
  ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
  if (!CheckSize(*this, height, "height")) return;
  _height = height;
  ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Error("{}: refused capsule direction {}; it must be 0, 1 or 2", GetPath(), axis);
    return;
  }
  _direction = axis;
  ShapeChanged();
}
void MeshCollider::SetConvex(bool convex) {
  _convex = convex;
  ShapeChanged();
}
// Every index is checked before either list is moved in, so a refused mesh leaves the old one
// whole. With 4 vertices, 0 to 3 pass and 4 is refused.
void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  for (int index : triangles)
    if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
      Log::Error("{}: refused a mesh with vertex index {} of {} vertices", GetPath(), index, vertices.size());
      return;
    }
  _vertices = std::move(vertices);
  _triangles = std::move(triangles);
  ShapeChanged();
}

void PhysicMaterial::Describe(TypeBuilder<PhysicMaterial>& type) {
  type.Base<DataAsset>()
      .Field("friction", &PhysicMaterial::friction)
      .Note("The surface's friction, 0 for ice and 1 or more for grip.")
      .Field("bounciness", &PhysicMaterial::bounciness)
      .Note("How much of the speed a bounce keeps, 0 none to 1 all.");
}
// _entry and _shapeVersion are not registered: they track the running simulation rather than a
// setting.
void Collider::Describe(TypeBuilder<Collider>& type) {
  type.Base<Component>()
      .Field("_isTrigger", &Collider::_isTrigger)
      .Note("Takes part in no collision and reports what enters and leaves it.")
      .Field("_center", &Collider::_center)
      .Note("The shape's middle in the object's space, in metres.")
      .Field("_friction", &Collider::_friction)
      .Note("The collider's friction when no material is set, 0 and up.")
      .Field("_bounciness", &Collider::_bounciness)
      .Note("How much of the speed a bounce keeps when no material is set, 0 to 1.")
      .Field("_material", &Collider::_material)
      .Note("The surface material whose values win over the collider's own.");
}
void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
  type.Base<Collider>()
      .Field("_size", &BoxCollider::_size)
      .Note("The box's size in local metres; negative or non-finite sizes are refused.");
}
void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
  type.Base<Collider>()
      .Field("_radius", &SphereCollider::_radius)
      .Note("The sphere's radius in local metres; negative or non-finite values are refused.");
}
void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
  type.Base<Collider>()
      .Field("_radius", &CapsuleCollider::_radius)
      .Note("The capsule's radius in local metres.")
      .Field("_height", &CapsuleCollider::_height)
      .Note("The capsule's length in local metres, both caps included.")
      .Field("_direction", &CapsuleCollider::_direction)
      .Note("The axis the capsule lies along: 0 X, 1 Y, 2 Z.");
}
void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
  type.Base<Collider>()
      .Field("_convex", &MeshCollider::_convex)
      .Note(
          "Uses the convex hull of the vertices; off, a triangle mesh, for static and kinematic objects "
          "only.")
      .Field("_vertices", &MeshCollider::_vertices)
      .Note("The mesh's points in local metres.")
      .Field("_triangles", &MeshCollider::_triangles)
      .Note("Three vertex indices per triangle.");
}

}  // namespace engine
